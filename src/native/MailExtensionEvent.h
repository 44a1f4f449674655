/*
 * Carries one report of the mail module through the event dispatcher. NativeMailWrapper builds it
 * from the report's code and level; listeners register for one of the EventName constants and
 * compare composeResult with the MAIL_RESULT strings. The constants copy NativeModuleNames, which
 * stays the one place to change a value.
 */
#pragma once

#include "platform/Event.h"
#include "platform/native/NativeModuleNames.h"

namespace zorv {

// A status report of the mail module: the type is the report's code, and
// composeResult its level. Neither bubbles nor can be cancelled.
class MailExtensionEvent : public Event {
public:
    inline static const EventName MAIL_COMPOSER_EVENT = NativeModuleNames::MAIL_COMPOSER_EVENT;
    inline static const EventName WILL_SHOW_MAIL_COMPOSER =
        NativeModuleNames::WILL_SHOW_MAIL_COMPOSER;
    inline static const EventName WILL_HIDE_MAIL_COMPOSER =
        NativeModuleNames::WILL_HIDE_MAIL_COMPOSER;
    inline static const EventName MAIL_COMPOSER_DISMISSED =
        NativeModuleNames::MAIL_COMPOSER_DISMISSED;
    inline static const EventName MAIL_COMPOSER_NOT_AVAILABLE =
        NativeModuleNames::MAIL_COMPOSER_NOT_AVAILABLE;
    inline static const QString MAIL_RESULT_CANCELED = NativeModuleNames::MAIL_CANCELLED;
    inline static const QString MAIL_RESULT_SAVED = NativeModuleNames::MAIL_SAVED;
    inline static const QString MAIL_RESULT_SENT = NativeModuleNames::MAIL_SENT;
    inline static const QString MAIL_RESULT_FAILED = NativeModuleNames::MAIL_FAILED;
    inline static const QString MAIL_RESULT_UNKNOWN = NativeModuleNames::MAIL_UNKNOWN;

    // The type is not checked against the constants above, so a code without a constant also
    // becomes an event.
    explicit MailExtensionEvent(const EventName& type, const QString& composeResult = {})
        : Event(type, false, false), composeResult(composeResult) {}

    QString composeResult;

    // Copies as the derived class, so composeResult survives where only an Event is known.
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<MailExtensionEvent>(*this);
    }
};

} // namespace zorv
