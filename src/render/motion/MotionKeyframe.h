#pragma once

#include "render/filters/ColorTransform.h"

#include <QDomElement>
#include <optional>

namespace zorv {

// One keyframe of a motion: the frame it stands at, the properties it sets
// (each optional) and the easing towards the next keyframe.
class MotionKeyframe {
public:
    int index = 0;
    std::optional<double> x, y, scaleX, scaleY, skewX, skewY;
    std::optional<ColorTransform> color;
    double ease = 0; // -1 (ease in) .. 0 (linear) .. 1 (ease out)

    static MotionKeyframe fromElement(const QDomElement& keyframe);
    // The colour part of a keyframe (a Color element) as a colour transform.
    static ColorTransform colorFromElement(const QDomElement& color);
    // The eased progress: a quadratic curve bent by ease.
    static double easeProgress(double t, double ease);
};

} // namespace zorv
