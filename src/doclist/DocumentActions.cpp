/*
 * Does the file and server work for documents. Names become paths through packagePath, on which
 * the local operations and the transfers rely, so that a refused name never reaches the disk.
 * Server operations build an address and hand the callback on to the request. Upload and download
 * also report their own failures in the shape of a server answer, so a caller needs just one way
 * to read results.
 */
#include "doclist/DocumentActions.h"

#include "model/ManageConstants.h"
#include "model/ManageModel.h"
#include "platform/Paths.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpReply.h"
#include "store/PackageDuplicate.h"
#include "store/package/AIRWebUtils.h"
#include "store/server/DataController.h"
#include "store/server/ValidateResponse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace zorv {

namespace {
const QString kExtension = QStringLiteral(".zorv");

// Uses the keys of a server answer, so the callback cannot tell a local failure from a refusal by
// the form of the map.
QVariantMap fault(const QString& type, const QString& message) {
    return {{ValidateResponse::KEY_RESULT, ManageConstants::STR_FAULT},
            {ValidateResponse::KEY_TYPE, type},
            {ValidateResponse::KEY_MESSAGE, message}};
}
const QString kServerFailureText = QStringLiteral("Server failure. Please try after some time");
} // namespace

DocumentActions::DocumentActions(QObject* parent) : QObject(parent) {}

// The cleaned name gets the extension and must resolve inside the documents folder. A name such as
// "a/b" could still resolve to a place beneath it, so names with a slash or backslash are refused
// as well. An empty result means refused, and callers test for it before touching a file.
QString DocumentActions::packagePath(const QString& name) {
    const ManageModel& model = ManageModel::instance();
    const QString plain = model.validateDocName(name);
    if (plain.isEmpty())
        return {};
    const auto path = Paths::resolveUnder(model.docsStorageDirectory(), plain + kExtension);
    // Only packages directly in the documents folder.
    if (!path || plain.contains(QLatin1Char('/')) || plain.contains(QLatin1Char('\\')))
        return {};
    return *path;
}

// A folder with the package's name does not count, nor does a name that packagePath refuses.
bool DocumentActions::packageExists(const QString& name) {
    const QString path = packagePath(name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool DocumentActions::copySampleWhenMissing() {
    const QString sample =
        Paths::instance().appFile(QStringLiteral("assets/sampledoc/") + STR_SAMPLE_FILE);
    if (sample.isEmpty() || !QFileInfo(sample).isFile())
        return false;
    const QString target =
        QDir(ManageModel::instance().docsStorageDirectory()).filePath(STR_SAMPLE_FILE);
    // An existing file is left alone, so changes the user made to the sample survive the next
    // call.
    if (QFileInfo::exists(target))
        return false;
    if (!QFile::copy(sample, target))
        return false;
    // The package's copy is read-only; the user's copy is theirs to change.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    return true;
}

// All conditions are checked before the copy starts: both names valid, the source a file and the
// target not there.
bool DocumentActions::duplicateLocal(const QString& name, const QString& newName) {
    const QString from = packagePath(name);
    const QString to = packagePath(newName);
    if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isFile() || QFileInfo::exists(to))
        return false;
    return PackageDuplicate::make(from, to).ok();
}

bool DocumentActions::deleteLocal(const QString& name) {
    const QString path = packagePath(name);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    return QFile::remove(path);
}

// The line feed stands between lines, not after the last one. 57 bytes give 76 characters and no
// line feed; 60 bytes give 80 characters, written as 76, a line feed and 4.
QByteArray DocumentActions::base64Lines(const QByteArray& data) {
    const QByteArray plain = data.toBase64();
    QByteArray out;
    out.reserve(plain.size() + plain.size() / 76 + 1);
    for (qsizetype i = 0; i < plain.size(); i += 76) {
        out += plain.mid(i, 76);
        if (i + 76 < plain.size())
            out += '\n';
    }
    return out;
}

QString DocumentActions::freeName(const QString& name) {
    if (!packageExists(name))
        return name;
    // Counting starts at 2 because the plain name stands for the first. With "Plan" and "Plan 2"
    // present the result is "Plan 3". A name that packagePath refuses counts as free and comes
    // back unchanged, so download still checks the path afterwards.
    for (int k = 2;; ++k) {
        const QString candidate = QStringLiteral("%1 %2").arg(name).arg(k);
        if (!packageExists(candidate))
            return candidate;
    }
}

void DocumentActions::serverDelete(const QString& docId, Done done) {
    const QString url = DataController::address(
        STR_URL_DELETE, {{QStringLiteral("docIds"), docId},
                         {QStringLiteral("v"), DataController::timeStampText()}});
    DataController::request(url, {}, std::move(done), this);
}

void DocumentActions::serverClone(const QString& docId, const QString& newName, Done done) {
    const QString url = DataController::address(
        STR_URL_CLONE, {{QStringLiteral("docID"), docId},
                        {QStringLiteral("docName"), newName},
                        {QStringLiteral("docType"), ManageConstants::APP_TYPE_ZORV},
                        {QStringLiteral("v"), DataController::timeStampText()}});
    DataController::request(url, {}, std::move(done), this);
}

void DocumentActions::upload(const QString& name, const QString& newName, Done done) {
    const QString path = packagePath(name);
    // A refused name and a failed read both end up without a value and share the fault below.
    const auto bytes = path.isEmpty() ? Result<QByteArray>::none() : AIRWebUtils::readBytes(path);
    if (!bytes.hasValue()) {
        done(fault(ValidateResponse::STR_SERVER_FAILURE, kServerFailureText));
        return;
    }
    const QString url = DataController::address(
        STR_URL_IMPORT, {{QStringLiteral("timeStamp"), DataController::timeStampText()}});
    DataController::FormFields fields{
        {QStringLiteral("docName"), newName},
        {QStringLiteral("docType"), ManageConstants::APP_TYPE_ZORV.toUpper()},
        {QStringLiteral("zippedData"), QString::fromLatin1(base64Lines(bytes.value()))}};
    // The whole package travels as base64 text in a form field, so its bytes and their encoded
    // copy are in memory together.
    DataController::request(url, fields, std::move(done), this);
}

void DocumentActions::download(const QString& docId, const QString& newName, Done done) {
    const QUrl url(DataController::address(
        STR_URL_EXPORT, {{QStringLiteral("docId"), docId},
                         {QStringLiteral("exportDocType"), ManageConstants::APP_TYPE_ZORV}}));
    HttpClient::instance().get(
        url,
        [newName, done = std::move(done)](const Result<HttpReply>& reply) {
            // A package is a zip; an XML refusal or an error page is not.
            if (!reply.ok() || !reply.value().body.startsWith("PK\x03\x04")) {
                done(fault(ValidateResponse::STR_SERVER_FAILURE, kServerFailureText));
                return;
            }
            // The free name is looked for when the reply has arrived, not when the download was
            // asked for, so a package made in the meantime is not replaced.
            const QString name = freeName(newName);
            const QString path = packagePath(name);
            const auto written =
                path.isEmpty()
                    ? Result<QString>::fail(QStringLiteral("bad name"))
                    : AIRWebUtils::writeFileToDisk(ManageModel::instance().docsStorageDirectory(),
                                                   QFileInfo(path).fileName(), reply.value().body);
            if (!written.ok()) {
                done(fault(ValidateResponse::STR_SERVER_FAILURE, kServerFailureText));
                return;
            }
            // Reports the name really used: when "Plan" is taken the caller gets "Plan 2" and must
            // show or open that one.
            done({{ValidateResponse::KEY_RESULT, ManageConstants::STR_SUCCESS},
                  {QStringLiteral("fileName"), name}});
        },
        this);
}

} // namespace zorv
