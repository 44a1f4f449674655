/*
 * Turns the easing names written in modules and text effects into Qt curves by an exact lookup in
 * one fixed table.
 */
#include "render/module/ModuleEasing.h"

#include <QHash>

namespace zorv {

// An empty name and an unknown name give different results: empty means no easing was asked for
// and yields a linear curve, while an unknown one yields nullopt, so the caller can tell a
// misspelling from a default. Matching is case-sensitive: "outQuad" is found, "OutQuad" is not.
std::optional<QEasingCurve> ModuleEasing::fromName(const QString& name) {
    // Built on the first call and shared by later ones. "linear" and "none" are two spellings of
    // the same curve.
    static const QHash<QString, QEasingCurve::Type> table = {
        {QStringLiteral("linear"), QEasingCurve::Linear},
        {QStringLiteral("none"), QEasingCurve::Linear},
        {QStringLiteral("inQuad"), QEasingCurve::InQuad},
        {QStringLiteral("outQuad"), QEasingCurve::OutQuad},
        {QStringLiteral("inOutQuad"), QEasingCurve::InOutQuad},
        {QStringLiteral("inCubic"), QEasingCurve::InCubic},
        {QStringLiteral("outCubic"), QEasingCurve::OutCubic},
        {QStringLiteral("inOutCubic"), QEasingCurve::InOutCubic},
        {QStringLiteral("inQuart"), QEasingCurve::InQuart},
        {QStringLiteral("outQuart"), QEasingCurve::OutQuart},
        {QStringLiteral("inOutQuart"), QEasingCurve::InOutQuart},
        {QStringLiteral("inQuint"), QEasingCurve::InQuint},
        {QStringLiteral("outQuint"), QEasingCurve::OutQuint},
        {QStringLiteral("inOutQuint"), QEasingCurve::InOutQuint},
        {QStringLiteral("inSine"), QEasingCurve::InSine},
        {QStringLiteral("outSine"), QEasingCurve::OutSine},
        {QStringLiteral("inOutSine"), QEasingCurve::InOutSine},
        {QStringLiteral("inExpo"), QEasingCurve::InExpo},
        {QStringLiteral("outExpo"), QEasingCurve::OutExpo},
        {QStringLiteral("inOutExpo"), QEasingCurve::InOutExpo},
        {QStringLiteral("inBack"), QEasingCurve::InBack},
        {QStringLiteral("outBack"), QEasingCurve::OutBack},
        {QStringLiteral("inOutBack"), QEasingCurve::InOutBack},
        {QStringLiteral("inElastic"), QEasingCurve::InElastic},
        {QStringLiteral("outElastic"), QEasingCurve::OutElastic},
        {QStringLiteral("inBounce"), QEasingCurve::InBounce},
        {QStringLiteral("outBounce"), QEasingCurve::OutBounce},
    };
    if (name.isEmpty())
        return QEasingCurve(QEasingCurve::Linear);
    const auto it = table.find(name);
    if (it == table.end())
        return std::nullopt;
    // The table holds only the curve type, so each caller gets a fresh curve with Qt's default
    // amplitude, period and overshoot.
    return QEasingCurve(it.value());
}

} // namespace zorv
