/*
 * Determines which server document the working folder belongs to and derives the user's rights, a
 * version stamp and an update flag. getDocumentPermissions() prefers the id in the stored
 * docInfo.xml to the caller's. With no id it grants every right and reports at once; otherwise it
 * asks the server or, offline, replays the stored file. Both kinds of answer arrive in report(),
 * which passes them to answer(). There the old details are compared with the reply before being
 * replaced, and dispatchResult() sends the outcome.
 */
#include "store/server/DocPermissionEnforcer.h"

#include "model/ManageConstants.h"
#include "model/ManageModel.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/Xml.h"
#include "store/AIRWebConstants.h"
#include "store/StoreLog.h"
#include "store/package/AIRWebUtils.h"
#include "store/package/PackageWorkingFolder.h"
#include "store/server/ValidateResponse.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace zorv {

DocPermissionEnforcer& DocPermissionEnforcer::instance() {
    static QPointer<DocPermissionEnforcer> enforcer;
    if (!enforcer) {
        enforcer = new DocPermissionEnforcer(Lock{});
        enforcer->setParent(QCoreApplication::instance());
    }
    return *enforcer;
}

QString DocPermissionEnforcer::workingFolder() {
    return PackageWorkingFolder().defaultFolder();
}

// The id and the stamp are not reset here; the next check sets the id and the next successful
// answer the stamp.
void DocPermissionEnforcer::clear() {
    cancel();
    m_waiting = false;
    m_docInfo = QDomDocument();
    m_read = m_edit = m_clone = m_public = m_owner = false;
}

void DocPermissionEnforcer::applyPermissions(const QDomElement& permissions) {
    // A missing attribute reads as empty text and so denies the right, as do "TRUE" and "1". A
    // null element therefore clears all five.
    const auto right = [&](const char* name) {
        return permissions.attribute(QString::fromLatin1(name)) == QLatin1String("true");
    };
    m_read = right("read");
    m_edit = right("edit");
    m_clone = right("clone");
    m_public = right("public");
    m_owner = right("owner");
}

// Reads `tsRef` from the first element inside `docinfo`, whatever that element is called. A
// missing stamp comes back as empty text.
QString DocPermissionEnforcer::stampOf(const QDomElement& details) {
    const QDomElement first = Xml::child(details, QStringLiteral("docinfo")).firstChildElement();
    return Xml::child(first, QStringLiteral("tsRef")).text();
}

void DocPermissionEnforcer::dispatchResult(const QVariantMap& data) {
    // Reset before dispatching, so a listener can start a new check from its handler without
    // having its flag cleared afterwards.
    m_waiting = false;
    UIEvent event(AIRWebConstants::EVENT_PERMISSION_LOADED, false, false, data);
    EventDispatcher::instance().dispatchEvent(this, event);
}

void DocPermissionEnforcer::getDocumentPermissions(const std::optional<QString>& docId) {
    cancel();
    m_id = docId.value_or(QString());
    const QString docInfo = workingFolder() + QLatin1Char('/') + FILE_DOC_INFO;
    if (QFileInfo::exists(docInfo)) {
        const auto read = AIRWebUtils::readXMLFile(docInfo);
        if (read.hasValue()) {
            m_docInfo = read.value();
            const QDomElement root = m_docInfo.documentElement();
            const QDomElement document = Xml::child(root, QStringLiteral("document"));
            // The stored file comes in two shapes: a `document` with an id attribute, or a
            // `docinfo` beside a `docId` element. Either replaces the caller's id, even with an
            // empty one, and the package then counts as local. With neither shape, the caller's id
            // stands.
            if (!document.isNull())
                m_id = document.attribute(QStringLiteral("id"));
            else if (!Xml::child(root, QStringLiteral("docinfo")).isNull())
                m_id = Xml::child(root, QStringLiteral("docId")).text();
        } else {
            // Not a server reply we can read: the package opens as a local one.
            qCDebug(lcStore).noquote() << "docInfo.xml cannot be read -" << read.error();
        }
    }
    // The report goes out inside this call, so listeners have to be registered beforehand.
    if (m_id.isEmpty()) {
        m_read = m_edit = m_clone = m_public = m_owner = true;
        dispatchResult({{ValidateResponse::KEY_RESULT, ManageConstants::STR_SUCCESS},
                        {KEY_SERVER_UPDATE, false}});
        return;
    }
    m_waiting = true;
    // Remembered for the whole check, so that the answer is judged by how it was requested even if
    // the network state changes meanwhile.
    m_online = ManageModel::instance().isNetStatus;
    if (m_online)
        send(address(ManageConstants::STR_URL_GET_DOC_UNIFIEDDETAILS,
                     {{QStringLiteral("docId"), m_id}, {QStringLiteral("v"), timeStampText()}}),
             {}, RESULT_TYPE_BINARY);
    else
        sendLocalFile(docInfo);
}

void DocPermissionEnforcer::report(const QVariantMap& result) {
    if (!m_waiting)
        return;
    // A binary request skips the reply rules, so a body that arrived can still be a refusal; they
    // are applied here. sendLocalFile() has already applied them to an offline answer, which goes
    // on without bytes and so is not written back.
    if (m_online && ValidateResponse::isSuccess(result)) {
        // Taken as bytes so that "docInfo.xml" keeps the reply as sent.
        const QByteArray body = result.value(ValidateResponse::KEY_STR_RESULT).toByteArray();
        answer(ValidateResponse::isResponseStatusOK(body), body);
        return;
    }
    answer(result, {});
}

void DocPermissionEnforcer::answer(const QVariantMap& result, const QByteArray& replyText) {
    // A failed answer leaves the rights and the stamp as they were and passes the failure on
    // unchanged.
    if (!ValidateResponse::isSuccess(result)) {
        dispatchResult(result);
        return;
    }
    const QDomElement reply = ValidateResponse::xmlResult(result);
    const bool hasDocument = !Xml::child(reply, QStringLiteral("document")).isNull();
    const bool hasStamp = !Xml::child(reply, QStringLiteral("timestamp")).text().isEmpty();
    m_timestamp = hasDocument && hasStamp ? stampOf(reply) : QString();

    bool serverUpdate;
    // Must be read before m_docInfo is replaced below. A stored stamp "A" against "B" in the
    // reply, or against none, means an update; "A" against "A", or no stored stamp, means none.
    // Without a stored `document` there is nothing to compare, so an online answer counts as an
    // update and an offline one does not.
    const QDomElement before = m_docInfo.documentElement();
    if (!Xml::child(before, QStringLiteral("document")).isNull()) {
        const QString own = stampOf(before);
        serverUpdate = !own.isEmpty() && own != m_timestamp;
    } else {
        serverUpdate = m_online && !m_id.isEmpty();
    }

    QDomDocument kept;
    // The deep import gives `kept` its own copy, so the stored details do not depend on the
    // reply's document.
    kept.appendChild(kept.importNode(reply, true));
    m_docInfo = kept;
    const QDomElement document = Xml::child(reply, QStringLiteral("document"));
    if (!document.isNull())
        ManageModel::instance().strDocName = document.attribute(QStringLiteral("name"));
    applyPermissions(Xml::child(reply, QStringLiteral("permissions")));

    // A failed write is only traced. The check still succeeds with the details in memory, and the
    // next one starts from whatever file the folder holds.
    if (m_online && !replyText.isEmpty()) {
        const auto written =
            AIRWebUtils::writeFileToDisk(workingFolder(), FILE_DOC_INFO, replyText);
        if (written.failed())
            qCDebug(lcStore).noquote() << "docInfo.xml cannot be written -" << written.error();
    }
    dispatchResult({{ValidateResponse::KEY_RESULT, ManageConstants::STR_SUCCESS},
                    {KEY_DOC_ID, m_id},
                    {KEY_SERVER_UPDATE, serverUpdate}});
}

} // namespace zorv
