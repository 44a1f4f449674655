#pragma once

#include "ui/Graphics.h"

#include <QGraphicsObject>

namespace zorv {

// The base of the toolkit's views: a display object that reports the width
// and height set on it (not its painted bounds), carries a vector drawing
// surface of its own (graphics(), painted under its children) and takes
// touches where that drawing is. It hears when it joins and leaves the stage
// (a scene), and installs the pointer events on the scene it joins.
class UIView : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(double width READ width WRITE setWidth)
    Q_PROPERTY(double height READ height WRITE setHeight)
public:
    explicit UIView(QGraphicsItem* parent = nullptr);
    ~UIView() override;

    double width() const { return m_width; }
    double height() const { return m_height; }
    virtual void setWidth(double w);
    virtual void setHeight(double h);
    void setSize(double w, double h);

    // The drawing surface; changing it repaints the view.
    Graphics& graphics();
    const Graphics& graphics() const { return m_graphics; }

    bool isOnStage() const { return scene() != nullptr; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // After a write of width or height.
    virtual void sizeChanged() {}
    virtual void addedToStage() {}
    // Before the view leaves its scene (the scene is still set).
    virtual void leavingStage() {}
    // After the view has left its scene.
    virtual void removedFromStage() {}
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    double m_width = 0;
    double m_height = 0;
    Graphics m_graphics;
};

} // namespace zorv
