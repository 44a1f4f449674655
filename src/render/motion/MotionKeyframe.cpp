/*
 * Reads one keyframe element into optional properties and supplies the easing curve towards the
 * next keyframe. An attribute that is missing or not a finite number leaves its property unset,
 * and Motion::track() then skips this keyframe for that property.
 */
#include "render/motion/MotionKeyframe.h"

#include "platform/Xml.h"

#include <algorithm>
#include <cmath>

namespace zorv {

namespace {

std::optional<double> attr(const QDomElement& e, const char* name) {
    const QString key = QLatin1String(name);
    if (!e.hasAttribute(key))
        return std::nullopt;
    const auto v = Xml::parseNumber(e.attribute(key));
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

} // namespace

ColorTransform MotionKeyframe::colorFromElement(const QDomElement& e) {
    ColorTransform t;
    auto take = [&](const char* name, double& field) {
        if (auto v = attr(e, name))
            field = *v;
    };
    take("redMultiplier", t.redMultiplier);
    take("greenMultiplier", t.greenMultiplier);
    take("blueMultiplier", t.blueMultiplier);
    take("alphaMultiplier", t.alphaMultiplier);
    take("redOffset", t.redOffset);
    take("greenOffset", t.greenOffset);
    take("blueOffset", t.blueOffset);
    take("alphaOffset", t.alphaOffset);
    // Brightness replaces the red, green and blue values read above: 0.5 gives multiplier 0.5 and
    // offset 127.5, a shift towards white, while -0.5 gives multiplier 0.5 and offset 0, towards
    // black.
    if (auto b = attr(e, "brightness")) {
        const double v = std::clamp(*b, -1.0, 1.0);
        const double m = 1 - std::abs(v);
        const double o = v > 0 ? v * 255 : 0;
        t.redMultiplier = t.greenMultiplier = t.blueMultiplier = m;
        t.redOffset = t.greenOffset = t.blueOffset = o;
    }
    // Read last, so a tint wins over brightness. Alpha is not copied from it and keeps the values
    // read above. Without a tintMultiplier the amount is 0.
    if (e.hasAttribute(QStringLiteral("tintColor"))) {
        const auto c = Xml::parseColor(e.attribute(QStringLiteral("tintColor")));
        const double m = attr(e, "tintMultiplier").value_or(0);
        const ColorTransform tint = ColorTransform::tint(c.value_or(QColor(Qt::black)), m);
        t.redMultiplier = tint.redMultiplier;
        t.greenMultiplier = tint.greenMultiplier;
        t.blueMultiplier = tint.blueMultiplier;
        t.redOffset = tint.redOffset;
        t.greenOffset = tint.greenOffset;
        t.blueOffset = tint.blueOffset;
    }
    return t;
}

MotionKeyframe MotionKeyframe::fromElement(const QDomElement& e) {
    MotionKeyframe k;
    // Clamped as a double, because casting one outside the int range is undefined.
    k.index = int(std::clamp(attr(e, "index").value_or(0), 0.0, 1e6));
    k.x = attr(e, "x");
    k.y = attr(e, "y");
    k.scaleX = attr(e, "scaleX");
    k.scaleY = attr(e, "scaleY");
    k.skewX = attr(e, "skewX");
    k.skewY = attr(e, "skewY");
    // Rotation overrides both skews, since equal skews are a rotation.
    if (auto r = attr(e, "rotation")) {
        k.skewX = r;
        k.skewY = r;
    }
    // The colour part is the first child, <color><Color .../></color>.
    const QDomElement colorHolder = Xml::childByLocalName(e, "color");
    const QDomElement color = colorHolder.firstChildElement();
    if (!color.isNull())
        k.color = colorFromElement(color);
    const QDomElement ease =
        Xml::childByLocalName(Xml::childByLocalName(e, "tweens"), "SimpleEase");
    // Outside -1 to 1 the curve would leave the range 0 to 1 on its way.
    if (!ease.isNull())
        k.ease = std::clamp(attr(ease, "ease").value_or(0), -1.0, 1.0);
    return k;
}

// Either branch runs from 0 at t = 0 to 1 at t = 1. Half way, ease 1 gives 0.75, ease 0.5 gives
// 0.625 and ease -1 gives 0.25.
double MotionKeyframe::easeProgress(double t, double ease) {
    t = std::clamp(t, 0.0, 1.0);
    if (ease == 0)
        return t;
    if (ease < 0)
        return t * (t * -ease + (1 + ease));
    return t * ((2 - t) * ease + (1 - ease));
}

} // namespace zorv
