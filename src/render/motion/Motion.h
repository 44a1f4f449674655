#pragma once

#include "render/filters/ColorTransform.h"
#include "render/motion/MotionKeyframe.h"

#include <QDomElement>
#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

namespace zorv {

// A keyframe motion: a duration in frames and keyframes that set position,
// scale, rotation (skew), alpha and tint, each property tweened between the
// keyframes that set it.
class Motion {
public:
    struct Frame {
        double x = 0, y = 0; // offset from the rest position
        double scaleX = 1, scaleY = 1;
        double skewX = 0, skewY = 0; // degrees; equal skews are a rotation
        bool hasColor = false;
        ColorTransform color;
    };

    // The namespaces a motion declares: its own, and its geometry elements'
    // ("geom:"). Reading goes by local names and does not look at them.
    static constexpr const char* kNamespace = "urn:zorv:motion";
    static constexpr const char* kGeometryNamespace = "urn:zorv:geometry";

    static constexpr int kMaxDuration = 14400; // ten minutes at 24 frames a second
    static constexpr int kMaxKeyframes = 1000;

    static Motion fromElement(const QDomElement& motion);

    bool isNull() const { return m_keyframes.empty(); }
    int duration() const { return m_duration; }
    const std::vector<MotionKeyframe>& keyframes() const { return m_keyframes; }
    // Size of the source and the point (fractions of it) that scale and rotation turn about.
    std::optional<QRectF> dimensions() const { return m_dimensions; }
    QPointF transformationPoint() const { return m_transformationPoint; }
    bool drivesColor() const { return m_drivesColor; }

    // The values at a frame (0 .. duration - 1; outside it, the nearest end).
    Frame frameAt(int frame) const;

private:
    template <class T, class Get> std::optional<T> track(int frame, Get get) const;

    int m_duration = 0;
    std::vector<MotionKeyframe> m_keyframes;
    std::optional<QRectF> m_dimensions;
    QPointF m_transformationPoint{0.5, 0.5};
    bool m_drivesColor = false;
};

} // namespace zorv
