/*
 * Fits an image into the view and redraws on each new picture or size; a view without area draws
 * nothing.
 */
#include "graphics/editors/ChartPreview.h"

#include <QTransform>
#include <algorithm>

namespace zorv {

void ChartPreview::setPicture(const QImage& image) {
    m_image = image;
    // Qt reads "@2x" files at a pixel ratio of 2; the fit below counts pixels.
    m_image.setDevicePixelRatio(1);
    draw();
}

void ChartPreview::draw() {
    Graphics& g = graphics();
    g.clear();
    const double w = width();
    const double h = height();
    if (w <= 0 || h <= 0)
        return;
    if (m_image.isNull()) {
        g.lineStyle(1, 0xCCCCCC);
        g.beginFill(0xF7F7F7);
        g.drawRect(0, 0, w, h);
        g.endFill();
        update();
        return;
    }
    // The smaller ratio keeps the whole picture visible: 200x100 in a 400x300 box gives min(2, 3)
    // = 2, so 400x200 drawn at y = 50.
    const double scale = std::min(w / m_image.width(), h / m_image.height());
    const double dw = m_image.width() * scale;
    const double dh = m_image.height() * scale;
    const double x = (w - dw) / 2;
    const double y = (h - dh) / 2;
    QTransform matrix;
    // QTransform applies the later scale first, so the offset stays unscaled.
    matrix.translate(x, y);
    matrix.scale(scale, scale);
    g.beginBitmapFill(m_image, matrix, false, true);
    g.drawRect(x, y, dw, dh);
    g.endFill();
    update();
}

} // namespace zorv
