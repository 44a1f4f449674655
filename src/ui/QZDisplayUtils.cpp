#include "ui/QZDisplayUtils.h"

#include "ui/CustomPanelButton.h"
#include "ui/ItemsRemovable.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <QBuffer>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QImageWriter>

namespace zorv {

void QZDisplayUtils::removeAndDispose(QGraphicsItem* item) {
    if (!item)
        return;
    item->setParentItem(nullptr);
    if (QGraphicsScene* s = item->scene())
        s->removeItem(item);
    if (QGraphicsObject* o = item->toGraphicsObject()) {
        o->hide();
        o->deleteLater();
    } else {
        delete item;
    }
}

void QZDisplayUtils::removeAllItems(QGraphicsItem* container) {
    if (!container)
        return;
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

} // namespace zorv
