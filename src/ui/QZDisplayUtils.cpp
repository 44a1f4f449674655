/*
 * Creates, empties, destroys and pictures display items for the views. The create functions hand
 * back a unique_ptr, so the caller owns the new item until it is given to a parent. Emptying a
 * container goes through removeAndDispose() for each child still attached, and snapshot() walks an
 * item's tree with paintTree().
 */
#include "ui/QZDisplayUtils.h"

#include "ui/CustomPanelButton.h"
#include "ui/ItemsRemovable.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <QBuffer>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QImageWriter>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace zorv {

void QZDisplayUtils::removeAndDispose(QGraphicsItem* item) {
    if (!item)
        return;
    // An item without a parent stays in its scene as a top-level item, so it still has to be
    // removed from the scene below.
    item->setParentItem(nullptr);
    if (QGraphicsScene* s = item->scene())
        s->removeItem(item);
    if (QGraphicsObject* o = item->toGraphicsObject()) {
        o->hide();
        o->deleteLater();
    } else {
        // A plain item has no deferred deletion and is gone at once, so the caller must not touch
        // it afterwards.
        delete item;
    }
}

void QZDisplayUtils::removeAllItems(QGraphicsItem* container) {
    if (!container)
        return;
    // The child list is read afresh on each pass, because a child's own clean-up may change it. A
    // child must survive its own removeAllItems(), as its parent is read right after that call.
    while (!container->childItems().isEmpty()) {
        QGraphicsItem* child = container->childItems().first();
        if (auto* removable = dynamic_cast<ItemsRemovable*>(child))
            removable->removeAllItems();
        // The clean-up may have taken the child out already.
        if (child->parentItem() == container)
            removeAndDispose(child);
    }
}

std::unique_ptr<UILabel> QZDisplayUtils::createLabel(const QString& text, const QString& styleName,
                                                     double width, double height) {
    auto label = std::make_unique<UILabel>();
    label->setStyleName(styleName);
    label->setWidth(width);
    label->setHeight(height);
    label->setText(text);
    return label;
}

std::unique_ptr<UIButton> QZDisplayUtils::createButton(const QString& caption, double width,
                                                       double height) {
    auto button = std::make_unique<UIButton>();
    button->setLabel(caption);
    button->setSize(width, height);
    return button;
}

std::unique_ptr<CustomPanelButton> QZDisplayUtils::createCustomPanelButton(const QString& caption,
                                                                           double width,
                                                                           double height,
                                                                           bool isBlueButton) {
    auto button = std::make_unique<CustomPanelButton>();
    button->setLabel(caption);
    // The scheme is chosen before the first drawing at the button's size.
    button->setIsBlueButton(isBlueButton);
    button->setSize(width, height);
    return button;
}

QByteArray QZDisplayUtils::encodeBitmap(const QImage& bitmap) {
    // An empty result stands for a null bitmap as well as for a failed write.
    if (bitmap.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    // JPEG keeps no transparency: the colour channels are written as they are.
    if (!writer.write(bitmap.convertToFormat(QImage::Format_RGB32)))
        return QByteArray();
    return bytes;
}

namespace {
// Paints children flagged to stack behind their parent, then the item, then the other children. A
// hidden item ends its whole branch.
void paintTree(QPainter& p, const QGraphicsItem* item, const QGraphicsItem* root,
               double rootOpacity) {
    if (!item->isVisible())
        return;
    const auto children = item->childItems(); // in stacking order
    auto paintChildren = [&](bool behind) {
        for (const QGraphicsItem* c : children)
            if (c->flags().testFlag(QGraphicsItem::ItemStacksBehindParent) == behind)
                paintTree(p, c, root, rootOpacity);
    };
    paintChildren(true);
    p.save();
    // Each item gets its full transform to the root, so the painter is restored before the
    // children that follow are painted.
    p.setWorldTransform(item->itemTransform(root), true);
    // Effective opacity includes the root and its ancestors, which is divided out here: a root at
    // 0.5 and a child at 0.25 give 0.5.
    p.setOpacity(rootOpacity > 0 ? item->effectiveOpacity() / rootOpacity : 1);
    QStyleOptionGraphicsItem option;
    option.exposedRect = item->boundingRect();
    const_cast<QGraphicsItem*>(item)->paint(&p, &option, nullptr);
    p.restore();
    paintChildren(false);
}
} // namespace

QImage QZDisplayUtils::snapshot(const QGraphicsItem* item, const QSizeF& size) {
    // Part pixels round up: 10.2 by 5 gives an 11 by 5 image, while the clip below keeps the exact
    // size. A size without area gives a null image.
    const QSize pixels(int(std::ceil(size.width())), int(std::ceil(size.height())));
    if (!item || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(QRectF(QPointF(0, 0), size));
    paintTree(p, item, item, item->effectiveOpacity());
    return image;
}

} // namespace zorv
