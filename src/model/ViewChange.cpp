/*
 * Writes and reads the view name inside a request's data, going through plain text so that an
 * unknown name can still be shown.
 */
#include "model/ViewChange.h"

namespace zorv {

QVariantMap ViewChange::data(const ViewName& screen, QVariantMap more) {
    // Replaces a `screen` the caller already put into `more`.
    more.insert(KEY_SCREEN, screen.toString());
    return more;
}

QString ViewChange::text(const QVariantMap& data) {
    return data.value(KEY_SCREEN).toString();
}

std::optional<ViewName> ViewChange::screen(const QVariantMap& data) {
    return ViewName::find(text(data));
}

} // namespace zorv
