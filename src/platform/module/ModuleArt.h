#pragma once

#include "platform/module/ModuleDocument.h"

#include <QGraphicsObject>
#include <QImage>
#include <memory>

namespace zorv {

// The module's own static art. Drawn once into a picture at the scale it is
// shown at, then reused on every frame: animation moves the clip, not the art.
class ModuleArt : public QGraphicsObject {
    Q_OBJECT
public:
    explicit ModuleArt(std::shared_ptr<const ModuleArtDef> def, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

    // Draws the shapes directly (no cache, no shadow).
    void paintShapes(QPainter* painter) const;

private:
    void render(double scale);

    std::shared_ptr<const ModuleArtDef> m_def;
    QRectF m_shapeBounds;
    QRectF m_bounds;
    QImage m_cache;
    double m_cacheScale = 0;
};

} // namespace zorv
