#pragma once

#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"

#include <QString>

class QGraphicsItem;
class QGraphicsObject;

namespace zorv {

// What the chart, diagram and table views share in making their parts: text
// fields and icon buttons of the toolkit, touch switches and the small number
// rules of the views.
class ChartViewUtils {
public:
    ChartViewUtils() = delete;

    // A text field of the style, colour and size; input with the prompt when
    // editable, else display text without prompt that takes no touches.
    static SpriteTextFeild* createField(QGraphicsItem* parent, const QString& styleName,
                                        quint32 color, double width, double height, bool editable,
                                        const QString& prompt = QString(), int maxChar = 40);
    // An icon button of the default button style, size x size, with the tip
    // of that key among the menu's tips.
    static SpriteButton* createIconButton(QGraphicsItem* parent, const QString& icon, double size,
                                          const QString& tip);
    // Keeps a view and its children from the pointer (view mode).
    static void setTouchable(QGraphicsObject* view, bool on);
    // An empty view whose drawing covers w x h almost invisibly, so the area
    // takes touches and has bounds.
    static UIView* createHitArea(QGraphicsItem* parent, double w, double h, quint32 color,
                                 double alpha);

    // Views made inside a view that is on the stage already do not hear that
    // they joined it; the edit views make sure the pointer events run there.
    static void ensurePointerEvents(QGraphicsItem* view);

    // The text without any white space.
    static QString withoutWhitespace(const QString& text);
    // A number written with exactly d decimals (d = 0: a whole number).
    static QString numberText(double value, int decimals);
    // 0xRRGGBB moved amount (0..1) towards white.
    static quint32 towardsWhite(quint32 rgb, double amount);
    // Releases a view: clears its listeners, takes it off the stage and
    // disposes it once the current handler has finished.
    static void dispose(QGraphicsItem* item);
};

} // namespace zorv
