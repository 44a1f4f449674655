#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace zorv {

class NativeExtensionContext;

// The mail composer module "com.zorv.nativemail". One wrapper per send; its
// status reports come back as MailExtensionEvents dispatched on the wrapper.
class NativeMailWrapper : public QObject {
    Q_OBJECT
public:
    explicit NativeMailWrapper(QObject* parent = nullptr);
    ~NativeMailWrapper() override;

    // True when the device can compose and send mail.
    bool isMailComposerAvailable();

    // Each attachment is "path|MIME type|shown name"; the body is HTML when
    // useHtml is set.
    void sendMailIOS(const QString& subject = {}, const QString& messageBody = {},
                     const QString& toRecipients = {}, const QString& ccRecipients = {},
                     const QString& bccRecipients = {}, const QStringList& attachmentsData = {},
                     bool useHtml = true);
    // Hands the one file at filePath to the system's mail sending.
    void sendMailANDROID(const QString& subject = {}, const QString& messageBody = {},
                         const QString& mineType = {}, const QString& filePath = {});

private:
    bool ensureContext();
    void attachStatusListener();

    std::unique_ptr<NativeExtensionContext> m_context;
    bool m_triedContext = false;
};

} // namespace zorv
