#pragma once

#include <QString>
#include <QVariantList>

namespace zorv {

// Hands an exported file to the device's mail composer, with a fixed subject
// and an invitation to get the app. The file lies in the attachment folder of
// the storage folder, never in the documents folder, so that mailing an
// export cannot replace a file of the user's.
class MailController {
public:
    static MailController& instance();

    inline static const QString STR_SUBJECT = QStringLiteral("Hello");
    // The app's web page; a setting of the build (ZORV_APP_PAGE overrides it).
    static QString appPageUrl();
    static QString messageBody();
    static QString mimeTypeFor(const QString& fileName);
    // "export/" under the storage folder.
    static QString attachmentFolder();

    // entries: maps with "fileName"; the last non-empty one is attached.
    void sendMail(const QVariantList& entries);

    // The last notice raised (also shown through UserAlertsController).
    QString lastNotice() const { return m_lastNotice; }

private:
    MailController() = default;
    void notice(const QString& key, const QString& message = {});
    QString m_lastNotice;
};

} // namespace zorv
