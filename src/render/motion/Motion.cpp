/*
 * Reads a motion element into sorted keyframes and works out the tweened values at a given frame.
 * fromElement() sorts and clamps the keyframes once, and track() relies on that order when it
 * looks for the neighbours of a frame. frameAt() runs track() separately for each property, so x
 * and scaleX can be tweened between different pairs of keyframes.
 */
#include "render/motion/Motion.h"

#include "platform/Xml.h"

#include <algorithm>
#include <cmath>

namespace zorv {

namespace {

// NaN is turned away here because it would pass through clamp() and reach the int cast of the
// duration.
double num(const QDomElement& e, const char* name, double fallback) {
    const auto v = Xml::parseNumber(e.attribute(QLatin1String(name)));
    return (v && std::isfinite(*v)) ? *v : fallback;
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

} // namespace

Motion Motion::fromElement(const QDomElement& e) {
    Motion m;
    // Another element gives a motion without keyframes, for which isNull() is true.
    if (e.isNull() || Xml::localName(e) != QLatin1String("Motion"))
        return m;
    m.m_duration = int(std::clamp(num(e, "duration", 0), 0.0, double(kMaxDuration)));
    const QDomElement source = Xml::childByLocalName(Xml::childByLocalName(e, "source"), "Source");
    const QDomElement rect =
        Xml::childByLocalName(Xml::childByLocalName(source, "dimensions"), "Rectangle");
    if (!rect.isNull())
        m.m_dimensions = QRectF(num(rect, "left", 0), num(rect, "top", 0), num(rect, "width", 0),
                                num(rect, "height", 0));
    const QDomElement point =
        Xml::childByLocalName(Xml::childByLocalName(source, "transformationPoint"), "Point");
    if (!point.isNull())
        m.m_transformationPoint = QPointF(num(point, "x", 0.5), num(point, "y", 0.5));
    for (QDomElement k = e.firstChildElement(); !k.isNull(); k = k.nextSiblingElement()) {
        if (Xml::localName(k) != QLatin1String("Keyframe"))
            continue;
        // The limit counts in document order, before sorting, so what is dropped is the end of the
        // element and not the highest indexes.
        if (int(m.m_keyframes.size()) >= kMaxKeyframes)
            break;
        m.m_keyframes.push_back(MotionKeyframe::fromElement(k));
    }
    // The stable sort keeps keyframes with the same index in document order; once the frame
    // reaches them, track() takes the last one that sets the property.
    std::stable_sort(
        m.m_keyframes.begin(), m.m_keyframes.end(),
        [](const MotionKeyframe& a, const MotionKeyframe& b) { return a.index < b.index; });
    // With at least one frame, index 0 is a valid place for a keyframe.
    if (!m.m_keyframes.empty())
        m.m_duration = std::max(m.m_duration, 1);
    for (auto& k : m.m_keyframes) {
        // Keyframes beyond the end move to the last frame: with a duration of 10, index 15 becomes
        // 9. The sorted order survives this.
        k.index = std::min(k.index, std::max(0, m.m_duration - 1));
        m.m_drivesColor = m.m_drivesColor || k.color.has_value();
    }
    return m;
}

// A property's value at a frame: between the nearest keyframes that set it,
// eased by the earlier one; before the first and after the last, held.
template <class T, class Get> std::optional<T> Motion::track(int frame, Get get) const {
    const MotionKeyframe* before = nullptr;
    const MotionKeyframe* after = nullptr;
    // As indexes ascend, before ends up as the last setter at or before the frame, and after as
    // the first one beyond it.
    for (const auto& k : m_keyframes) {
        if (!get(k))
            continue;
        if (k.index <= frame)
            before = &k;
        else if (!after)
            after = &k;
    }
    if (!before && !after)
        return std::nullopt;
    if (!before)
        return *get(*after);
    if (!after || after->index == before->index)
        return *get(*before);
    // Between x = 0 at frame 0 and x = 100 at frame 10, frame 5 gives 50 with ease 0 and 75 with
    // ease 1.
    const double t = MotionKeyframe::easeProgress(
        double(frame - before->index) / double(after->index - before->index), before->ease);
    if constexpr (std::is_same_v<T, ColorTransform>)
        return ColorTransform::interpolate(*get(*before), *get(*after), t);
    else
        return lerp(*get(*before), *get(*after), t);
}

Motion::Frame Motion::frameAt(int frame) const {
    frame = std::clamp(frame, 0, std::max(0, m_duration - 1));
    Frame f;
    f.x = track<double>(frame, [](const MotionKeyframe& k) { return k.x; }).value_or(0);
    f.y = track<double>(frame, [](const MotionKeyframe& k) { return k.y; }).value_or(0);
    f.scaleX = track<double>(frame, [](const MotionKeyframe& k) { return k.scaleX; }).value_or(1);
    f.scaleY = track<double>(frame, [](const MotionKeyframe& k) { return k.scaleY; }).value_or(1);
    f.skewX = track<double>(frame, [](const MotionKeyframe& k) { return k.skewX; }).value_or(0);
    f.skewY = track<double>(frame, [](const MotionKeyframe& k) { return k.skewY; }).value_or(0);
    // Without colour in any keyframe hasColor stays false, and MotionPlayer leaves the target's
    // opacity and colour alone.
    if (m_drivesColor) {
        f.hasColor = true;
        // A keyframe without a colour part counts as no colour change.
        f.color = track<ColorTransform>(frame, [](const MotionKeyframe& k) {
                      return k.color ? k.color : std::optional<ColorTransform>(ColorTransform());
                  }).value_or(ColorTransform());
    }
    return f;
}

} // namespace zorv
