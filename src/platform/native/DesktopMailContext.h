#pragma once

#include "platform/native/NativeExtensionContext.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace zorv {

// The mail module on the desktop. "as_isEmailConfigured" answers whether an
// xdg-email program is there. "as_sendEmail" takes the iOS form (subject,
// body, to, cc, bcc, attachments "path|mime|name", useHtml) or the Android
// form (subject, body, mime type, file path) and hands the message to the
// desktop's mail client: xdg-email run with an argument list, never through a
// shell. Status reports: WILL_SHOW_MAIL_COMPOSER when the program started,
// MAIL_COMPOSER_DISMISSED/MAIL_UNKNOWN when it handed the message over (the
// desktop does not tell whether it was sent), MAIL_COMPOSER_EVENT/MAIL_FAILED
// when it refused, MAIL_COMPOSER_NOT_AVAILABLE/MAIL_FAILED when there is no
// program. A started mail client outlives the context.
class DesktopMailContext : public NativeExtensionContext {
public:
    explicit DesktopMailContext(QString program);
    ~DesktopMailContext() override;

    QVariant call(const QString& functionName, const QVariantList& arguments) override;

    // The argument list given to xdg-email for a send call's arguments;
    // empty when the call cannot be turned into one.
    static QStringList commandArguments(const QVariantList& arguments);

private:
    void send(const QVariantList& arguments);
    void reportLater(const QString& code, const QString& level);

    QString m_program;
    std::shared_ptr<DesktopMailContext*> m_self; // reports of a finished process find us through it
};

} // namespace zorv
