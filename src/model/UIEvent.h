#pragma once

#include "platform/Event.h"

#include <QDomElement>

Q_DECLARE_METATYPE(QDomElement)

namespace zorv {

// The event of nearly every notification between parts. The data record is
// shared by every listener and never changed by them. Where the payload is a
// single XML element it travels under the key "xml".
class UIEvent : public Event {
public:
    explicit UIEvent(const EventName& type, bool bubbles = false, bool cancelable = false,
                     const QVariantMap& data = {})
        : Event(type, bubbles, cancelable, data) {}

    std::unique_ptr<Event> clone() const override { return std::make_unique<UIEvent>(*this); }
    QString toString() const;

    static QVariant element(const QDomElement& e) { return QVariant::fromValue(e); }
    static QDomElement element(const QVariant& v) { return v.value<QDomElement>(); }
};

} // namespace zorv
