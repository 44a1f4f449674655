#pragma once

#include "graphics/image/CropHandle.h"
#include "platform/EventName.h"
#include "ui/ItemsRemovable.h"
#include "ui/UIView.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <optional>

namespace zorv {

// The crop overlay of the image panel: lies over the picture area, veils the
// picture outside a crop rectangle, and offers eight handles and a move drag.
// It does not draw the picture. Positions are the overlay's own, in scaled
// units. At the end of every drag (also a press and lift without movement)
// it dispatches the plain "handlesResized" on itself.
class CropImage : public UIView, public ItemsRemovable, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName EVENT_HANDLES_RESIZED = name(u"handlesResized");
    static constexpr double minCropSize = 15;

    explicit CropImage(QGraphicsItem* parent = nullptr);

    QImage source() const { return m_source; }
    void setSource(const QImage& source) { m_source = source; }
    // The starting crop in source pixels; none stands for the whole picture.
    std::optional<QRectF> rectClip() const { return m_rectClip; }
    void setRectClip(const std::optional<QRectF>& clip) { m_rectClip = clip; }

    double realWidth() const { return m_realWidth; }
    double realHeight() const { return m_realHeight; }

    // The picture rectangle, the crop rectangle and the reference rectangle.
    QRectF objOrgCoord() const { return m_org; }
    QRectF objCroppedCoord() const { return m_cropped; }
    QRectF objCropRefCoord() const { return m_ref; }

    void resize();
    void storeCroppedRef() { m_ref = m_cropped; }
    void setCoordIfOutofBounds();
    void removeAllItems() override;

    // The name of the handle being dragged, or the empty text.
    QString dragHandle() const { return m_handleName; }
    bool isDragging() const { return m_dragging; }
    const QList<QPointer<CropHandle>>& handles() const { return m_handles; }
    UIView* handleLayer() const { return m_handleLayer; }
    UIView* veilLayer() const { return m_veil; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void layoutHandles();
    void drawMask();
    void drawBackground();
    void dragHandleTo(const QPointF& p);
    void moveTo(const QPointF& p);
    void endDrag();
    QString handleAt(const QPointF& p) const;

    QImage m_source;
    std::optional<QRectF> m_rectClip;
    double m_realWidth = 0;
    double m_realHeight = 0;
    QRectF m_org;
    QRectF m_cropped;
    QRectF m_ref;
    QString m_handleName;
    QPointF m_dragOffset;
    bool m_dragging = false;
    bool m_moved = false;
    bool m_removed = false;
    QPointer<UIView> m_veil;
    QPointer<UIView> m_handleLayer;
    QList<QPointer<CropHandle>> m_handles;
};

} // namespace zorv
