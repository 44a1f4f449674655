#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

class QGraphicsItem;

namespace zorv {

class CustomPanelButton;
class UIButton;
class UILabel;

// Class-level helpers of the views.
class QZDisplayUtils {
public:
    QZDisplayUtils() = delete;

    // Empties a view: children leave from the first (bottom-most) to the last;
    // one that offers its own removeAllItems() (ItemsRemovable) runs it first.
    // A child taken out leaves the stage and is destroyed (a QObject later, by
    // the event loop, so that a handler on the stack may finish).
    static void removeAllItems(QGraphicsItem* container);
    // Takes one view out of its parent and off the stage, and destroys it likewise.
    static void removeAndDispose(QGraphicsItem* item);

    // A new platform text label; style name, width, height and text are
    // applied in this order.
    static std::unique_ptr<UILabel> createLabel(const QString& text, const QString& styleName,
                                                double width, double height);
    // A new platform push button with that caption and size.
    static std::unique_ptr<UIButton> createButton(const QString& caption, double width,
                                                  double height);

    // A new panel button with its label, blue scheme flag, width and height.
    static std::unique_ptr<CustomPanelButton> createCustomPanelButton(const QString& caption,
                                                                      double width, double height,
                                                                      bool isBlueButton = false);

    // JPEG at quality 100 of the whole bitmap; empty for a null bitmap.
    static QByteArray encodeBitmap(const QImage& bitmap);
    // The item and every shown child drawn into a transparent picture of the
    // given size in the item's own units, without what lies around it.
    static QImage snapshot(const QGraphicsItem* item, const QSizeF& size);
    // The same bytes as encodeBitmap: every bitmap part the store writes is JPEG.
    static QByteArray encodePNGBitmap(const QImage& bitmap) { return encodeBitmap(bitmap); }

    // Adds a child to a parent, which then owns it.
    template <class T> static T* addChild(QGraphicsItem* parent, std::unique_ptr<T> child);
};

} // namespace zorv

#include <QGraphicsItem>

namespace zorv {
template <class T> T* QZDisplayUtils::addChild(QGraphicsItem* parent, std::unique_ptr<T> child) {
    T* raw = child.release();
    if (raw)
        raw->setParentItem(parent);
    return raw;
}
} // namespace zorv
