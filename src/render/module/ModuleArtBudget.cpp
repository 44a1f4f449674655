/*
 * Caps a picture's scale by the stage, and turns bounds and scale into whole pixels and bytes.
 */
#include "render/module/ModuleArtBudget.h"

#include <algorithm>

namespace zorv {

double ModuleArtBudget::pictureScale(const QRectF& bounds, double scale) const {
    const double w = m_stage.width() * MAX_STAGE_SIDES, h = m_stage.height() * MAX_STAGE_SIDES;
    // For a 100 x 100 stage, bounds of 400 x 100 give min(200/400, 200/100), halving the scale.
    if (bounds.width() > w || bounds.height() > h)
        scale *= std::min(w / bounds.width(), h / bounds.height());
    return scale;
}

QRect ModuleArtBudget::pixelRect(const QRectF& bounds, double scale) {
    const QRectF r(bounds.topLeft() * scale, bounds.size() * scale);
    constexpr double far = 1 << 30;
    // NaN fails both comparisons, so it also gives the empty rectangle.
    const auto inRange = [](double v) { return v > -far && v < far; };
    if (!inRange(r.left()) || !inRange(r.right()) || !inRange(r.top()) || !inRange(r.bottom()))
        return {};
    return r.toAlignedRect();
}

qint64 ModuleArtBudget::pictureBytes(const QRectF& bounds, double scale) {
    const QRect px = pixelRect(bounds, scale);
    // Widened before multiplying, so a large area does not overflow int.
    return px.isEmpty() ? 0 : qint64(px.width()) * px.height() * 4;
}

} // namespace zorv
