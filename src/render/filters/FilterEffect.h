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
    ~FilterEffect() override;

    const FilterChain& chain() const { return m_chain; }
    void setChain(FilterChain chain);
    void setColorTransform(const ColorTransform& t);
    const ColorTransform& colorTransform() const { return m_chain.colorTransform(); }

    // The item's FilterEffect, made and installed when it has no effect yet;
    // none when another kind of effect is installed.
    static FilterEffect* ensureOn(class QGraphicsItem* item);

    QRectF boundingRectFor(const QRectF& rect) const override;

    // What the filtered pictures of all effects may hold together.
    static constexpr qint64 KEPT_BYTES_LIMIT = 64ll << 20;
    static qint64 keptBytes();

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
    // The filtered picture of the source as Qt last handed it over: while Qt
    // hands over the same source, filtering it again would give these pixels.
    struct Filtered {
        QImage image;
        qint64 sourceKey = 0;
    };
    void keepFiltered(const QImage& image, qint64 sourceKey);
    void forgetPictures(); // the chain changed: what was drawn with it is stale

    FilterChain m_chain;
    Cached m_cached;
    Filtered m_filtered;
};

} // namespace zorv
