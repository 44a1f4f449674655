#pragma once

#include "model/ViewName.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace zorv {

// The data of a "viewChangeHandler" request: the view asked for under
// `screen`, beside what that view reads (help's `index`, `navblock`, `align`).
class ViewChange {
public:
    inline static const QString KEY_SCREEN = QStringLiteral("screen");

    static QVariantMap data(const ViewName& screen, QVariantMap more = {});
    // The request's `screen` as it came, known or not.
    static QString text(const QVariantMap& data);
    // None for a name the app does not know, an absent one included.
    static std::optional<ViewName> screen(const QVariantMap& data);
};

} // namespace zorv
