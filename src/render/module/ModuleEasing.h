#pragma once

#include <QEasingCurve>
#include <QString>
#include <optional>

namespace zorv {

// Easing names of the module and text-effect formats ("linear", "inQuad",
// "outCubic", "inOutSine", "outBack", "outElastic", "outBounce", ...).
class ModuleEasing {
public:
    static std::optional<QEasingCurve> fromName(const QString& name);
};

} // namespace zorv
