/*
 * Describes an event in one line of text by its type and two flags, without its data.
 */
#include "model/UIEvent.h"

namespace zorv {

QString UIEvent::toString() const {
    // One arg call with three strings fills the places in a single pass, so a "%2" inside the type
    // stays as it is.
    return QStringLiteral("[ComponentEvent type=\"%1\" bubbles=%2 cancelable=%3]")
        .arg(type(), bubbles() ? QStringLiteral("true") : QStringLiteral("false"),
             cancelable() ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace zorv
