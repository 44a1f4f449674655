/*
 * Builds the invitation mail around one exported file and passes it to the native mail composer.
 * sendMail looks the file up by name in the attachment folder, takes a MIME type from the
 * extension and calls the iOS or the Android entry of the wrapper. Whenever the composer is not
 * reached, or the native call throws, notice() keeps the text and shows it as a tip. An empty
 * entry list does nothing.
 */
#include "export/MailController.h"

#include "model/Constants.h"
#include "model/ManageModel.h"
#include "native/NativeMailWrapper.h"
#include "platform/Paths.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"

#include <QDir>
#include <QFileInfo>
#include <QVariantMap>
#include <exception>

namespace zorv {

MailController& MailController::instance() {
    static MailController controller;
    return controller;
}

// The environment is read on each call, and an empty variable counts as unset.
QString MailController::appPageUrl() {
    const QByteArray env = qgetenv("ZORV_APP_PAGE");
    return env.isEmpty() ? QStringLiteral("http://www.zorv.com") : QString::fromUtf8(env);
}

QString MailController::messageBody() {
    const QString url = appPageUrl();
    return QStringLiteral("The attached file is a zorv presentation that you can open on your "
                          "mobile or tablet with the free zorv app \u2013 get it for your "
                          "iPhone/iPad or Android device here:") +
           QStringLiteral("<a href=%1>%1</a> ").arg(url);
}

// Only the text after the last dot counts: "a.b.pdf" gives the PDF type, while "a.zorv" or a name
// without a dot gets the general binary type.
QString MailController::mimeTypeFor(const QString& fileName) {
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? fileName.mid(dot + 1) : QString();
    if (ext == QLatin1String("pdf"))
        return QStringLiteral("application/pdf");
    if (ext == QLatin1String("pptx"))
        return QStringLiteral(
            "application/vnd.openxmlformats-officedocument.presentationml.presentation");
    return QStringLiteral("application/octet-stream");
}

QString MailController::attachmentFolder() {
    return ManageModel::instance().appStorageDirectory.path() + QStringLiteral("/export");
}

void MailController::sendMail(const QVariantList& entries) {
    if (entries.isEmpty())
        return;
    QString name;
    // Later names replace earlier ones: "a.pdf", "" and "b.pdf" leave "b.pdf".
    for (const QVariant& v : entries) {
        const QString n = v.toMap().value(Constants::EXPORT_FILE_NAME).toString();
        if (!n.isEmpty())
            name = n;
    }
    // A name that would leave the attachment folder is not attached.
    const auto path = name.isEmpty() ? std::nullopt : Paths::resolveUnder(attachmentFolder(), name);
    const QString failed = QStringLiteral("Email failed");
    try {
        NativeMailWrapper wrapper;
        // The composer is asked about only when the file is there. If a condition fails, control
        // runs past the try block to the notice at the end.
        if (path && QFileInfo::exists(*path) && wrapper.isMailComposerAvailable()) {
            const QString native = QDir::toNativeSeparators(*path);
            const QString mime = mimeTypeFor(name);
            // iOS takes each attachment as one string, "path|mime|name"; Android takes the MIME
            // type and the path as separate arguments.
            if (ManageModel::instance().isIOSVersion)
                wrapper.sendMailIOS(STR_SUBJECT, messageBody(), {}, {}, {},
                                    {native + QLatin1Char('|') + mime + QLatin1Char('|') + name},
                                    true);
            else
                wrapper.sendMailANDROID(STR_SUBJECT, messageBody(), mime, native);
            return;
        }
    } catch (const std::exception& e) {
        // The native side is outside code: its failure ends here, as a notice.
        notice(failed, QString::fromLocal8Bit(e.what()));
        return;
    } catch (...) {
        notice(failed);
        return;
    }
    notice(failed);
}

void MailController::notice(const QString& key, const QString& message) {
    m_lastNotice = message.isEmpty() ? key : message;
    UserAlertsController::instance().addNewTip(key, message);
}

} // namespace zorv
