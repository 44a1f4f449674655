/*
 * Sends mail through the native composer module and turns its status reports into events on the
 * wrapper. Every public call first goes through ensureContext, which creates the context on first
 * use; the send methods then attach the status handler and make the call. Without a context they
 * return silently and no event follows, so ask isMailComposerAvailable first.
 */
#include "native/NativeMailWrapper.h"

#include "native/MailExtensionEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/native/NativeBridge.h"

#include <QPointer>

namespace zorv {

NativeMailWrapper::NativeMailWrapper(QObject* parent) : QObject(parent) {}

// Defined here because the unique_ptr needs the complete NativeExtensionContext to delete it.
NativeMailWrapper::~NativeMailWrapper() = default;

bool NativeMailWrapper::ensureContext() {
    if (!m_context && !m_triedContext) {
        // Created once: a module that is missing stays missing for this wrapper.
        m_triedContext = true;
        m_context = NativeBridge::instance().createExtensionContext(
            NativeModuleNames::MAIL_EXTENSION_ID, QString());
    }
    return m_context != nullptr;
}

bool NativeMailWrapper::isMailComposerAvailable() {
    if (!ensureContext())
        return false;
    return m_context->call(NativeModuleNames::CALL_IS_EMAIL_CONFIGURED).toBool();
}

// Needs an existing context, so call it only after ensureContext has answered true.
void NativeMailWrapper::attachStatusListener() {
    // The handler holds a guarded pointer, which turns null once the wrapper is destroyed; a late
    // report is then dropped.
    QPointer<NativeMailWrapper> self(this);
    // Replaces any earlier handler, so each report gives one event.
    m_context->setStatusHandler([self](const QString& code, const QString& level) {
        if (!self)
            return;
        // The code is the bridge's own report name.
        MailExtensionEvent event(EventName::fromRuntime(code), level);
        EventDispatcher::instance().dispatchEvent(self.data(), event);
    });
}

void NativeMailWrapper::sendMailIOS(const QString& subject, const QString& messageBody,
                                    const QString& toRecipients, const QString& ccRecipients,
                                    const QString& bccRecipients,
                                    const QStringList& attachmentsData, bool useHtml) {
    if (!ensureContext())
        return;
    // Attached before the call, so that a report sent while the call is still running is not lost.
    attachStatusListener();
    m_context->call(NativeModuleNames::CALL_SEND_EMAIL,
                    {subject, messageBody, toRecipients, ccRecipients, bccRecipients,
                     attachmentsData, useHtml});
}

// Uses the same module call as sendMailIOS but with four arguments instead of seven; their order
// is what tells the module which is which.
void NativeMailWrapper::sendMailANDROID(const QString& subject, const QString& messageBody,
                                        const QString& mineType, const QString& filePath) {
    if (!ensureContext())
        return;
    attachStatusListener();
    m_context->call(NativeModuleNames::CALL_SEND_EMAIL, {subject, messageBody, mineType, filePath});
}

} // namespace zorv
