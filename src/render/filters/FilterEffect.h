#pragma once

#include "render/filters/FilterChain.h"

#include <QGraphicsEffect>
#include <QImage>
#include <QTransform>

namespace zorv {

// A view's one effect: its colour transform and display filters, drawn in
// device pixels (filters keep their size when the view is scaled).
class FilterEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit FilterEffect(QObject* parent = nullptr);

    const FilterChain& chain() const { return m_chain; }
    void setChain(FilterChain chain);
    void setColorTransform(const ColorTransform& t);
    const ColorTransform& colorTransform() const { return m_chain.colorTransform(); }

    // The item's FilterEffect, made and installed when it has no effect yet;
    // none when another kind of effect is installed.
    static FilterEffect* ensureOn(class QGraphicsItem* item);

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    // The last filtered picture, kept only while the stage's scale animates.
    struct Cached {
        QImage image;
        QPoint offset;       // in device pixels when it was made
        QTransform device;   // the painter's transform then
        QRectF sourceBounds; // the source in item coordinates then
        quint64 generation = 0;
    };
    bool drawCached(QPainter* painter);

    FilterChain m_chain;
    Cached m_cached;
};

} // namespace zorv
