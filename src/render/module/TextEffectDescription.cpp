/*
 * Turns an effect element into timing and starting values. The type picks a preset, then the other
 * attributes replace single values of it. One unusable value rejects the whole element, so callers
 * get either a complete description or none.
 */
#include "render/module/TextEffectDescription.h"

#include "render/module/ModuleEasing.h"

#include <cmath>

namespace zorv {

namespace {
constexpr double kMaxSeconds = 10;
constexpr double kMaxOffset = 2000;
} // namespace

// Four units with a stagger of 0.09 and a duration of 0.5 take 3 * 0.09 + 0.5 = 0.77 seconds, plus
// the delay. Zero units count like one.
double TextEffectDescription::totalSeconds(int units) const {
    return delay + std::max(0, units - 1) * stagger + duration;
}

std::optional<TextEffectDescription> TextEffectDescription::fromElement(const QDomElement& e) {
    if (e.isNull())
        return std::nullopt;
    TextEffectDescription d;
    // A missing type means fadeIn. The type custom keeps the struct's own defaults, and an unknown
    // one rejects the element.
    d.type = e.attribute(QStringLiteral("type"), QStringLiteral("fadeIn"));
    using U = Unit;
    if (d.type == QLatin1String("fadeIn")) {
        d.unit = U::Field;
        d.duration = 0.8;
        d.ease = QEasingCurve::OutQuad;
    } else if (d.type == QLatin1String("typewriter")) {
        d.unit = U::Char;
        d.duration = 0.06;
        d.stagger = 0.045;
        d.ease = QEasingCurve::Linear;
    } else if (d.type == QLatin1String("slideWords")) {
        d.unit = U::Word;
        d.duration = 0.5;
        d.stagger = 0.09;
        d.fromX = 40;
    } else if (d.type == QLatin1String("riseLines")) {
        d.unit = U::Line;
        d.duration = 0.6;
        d.stagger = 0.15;
        d.fromY = 30;
    } else if (d.type == QLatin1String("popChars")) {
        d.unit = U::Char;
        d.duration = 0.35;
        d.stagger = 0.03;
        d.fromScale = 0.2;
        d.ease = QEasingCurve::OutBack;
    } else if (d.type != QLatin1String("custom")) {
        return std::nullopt;
    }
    if (e.hasAttribute(QStringLiteral("unit"))) {
        const QString u = e.attribute(QStringLiteral("unit"));
        if (u == QLatin1String("field"))
            d.unit = U::Field;
        else if (u == QLatin1String("line"))
            d.unit = U::Line;
        else if (u == QLatin1String("word"))
            d.unit = U::Word;
        else if (u == QLatin1String("char"))
            d.unit = U::Char;
        else
            return std::nullopt;
    }
    bool good = true;
    // An absent attribute keeps the preset's value. A bad one clears good, and reading goes on
    // until the check at the end; both limits are themselves allowed.
    auto read = [&](const char* name, double& out, double min, double max) {
        const QString key = QLatin1String(name);
        if (!e.hasAttribute(key))
            return;
        bool ok = false;
        const double v = e.attribute(key).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < min || v > max)
            good = false;
        else
            out = v;
    };
    read("delay", d.delay, 0, kMaxSeconds);
    read("duration", d.duration, 0, kMaxSeconds);
    read("stagger", d.stagger, 0, 2);
    read("fromX", d.fromX, -kMaxOffset, kMaxOffset);
    read("fromY", d.fromY, -kMaxOffset, kMaxOffset);
    read("fromScale", d.fromScale, 0, 20);
    read("fromRotation", d.fromRotation, -3600, 3600);
    read("fromAlpha", d.fromAlpha, 0, 1);
    if (e.hasAttribute(QStringLiteral("ease"))) {
        const auto ease = ModuleEasing::fromName(e.attribute(QStringLiteral("ease")));
        if (!ease)
            good = false;
        else
            d.ease = *ease;
    }
    if (!good)
        return std::nullopt;
    return d;
}

} // namespace zorv
