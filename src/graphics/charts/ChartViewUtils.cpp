/*
 * Makes the text fields, icon buttons and hit areas that the chart views are assembled from, and
 * holds their small number and colour conversions. The functions keep no chart state. Each view
 * they create belongs to the parent passed in and comes back styled and sized but not positioned,
 * so placing it is left to the caller.
 */
#include "graphics/charts/ChartViewUtils.h"

#include "model/DataHelper.h"
#include "model/StyleUtils.h"
#include "ui/IconParser.h"
#include "ui/PointerBridge.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"

#include <QRegularExpression>
#include <cmath>

namespace zorv {

SpriteTextFeild* ChartViewUtils::createField(QGraphicsItem* parent, const QString& styleName,
                                             quint32 color, double width, double height,
                                             bool editable, const QString& prompt, int maxChar) {
    auto* field = new SpriteTextFeild(parent); // owned by the parent view
    field->setStyleName(styleName);
    field->setStyle(QStringLiteral("color"), uint(color));
    field->setEditable(editable);
    field->setPrompt(editable ? prompt : QString());
    field->setMaxChar(maxChar);
    field->setSize(width, height);
    if (!editable)
        setTouchable(field, false);
    return field;
}

SpriteButton* ChartViewUtils::createIconButton(QGraphicsItem* parent, const QString& icon,
                                               double size, const QString& tip) {
    auto* button = new SpriteButton(parent); // owned by the parent view
    button->setToolTip(DataHelper::getToolTipText(tip, QStringLiteral("menu")));
    button->setStyleName(StyleUtils::STYLE_DEFAULT_SPRITE_BUTTON);
    button->setIcon(IconParser::instance().getIcon(icon));
    button->setStyle(QStringLiteral("iconPlacement"), QStringLiteral("center"));
    button->setSize(size, size);
    return button;
}

void ChartViewUtils::setTouchable(QGraphicsObject* view, bool on) {
    if (!view)
        return;
    // These are properties set by name. Qt does not reject a name it does not know but stores it
    // as a dynamic property, so a misspelt name would go unnoticed.
    view->setProperty("mouseEnabled", on);
    view->setProperty("mouseChildren", on);
}

UIView* ChartViewUtils::createHitArea(QGraphicsItem* parent, double w, double h, quint32 color,
                                      double alpha) {
    auto* area = new UIView(parent); // owned by the parent view
    Graphics& g = area->graphics();
    g.beginFill(color, alpha);
    g.drawRect(0, 0, w, h);
    g.endFill();
    area->setSize(w, h);
    return area;
}

// Does nothing until the view is in a scene, so it has to be called after the view was added to
// one.
void ChartViewUtils::ensurePointerEvents(QGraphicsItem* view) {
    if (view && view->scene())
        PointerBridge::install(view->scene());
}

// White space inside the text goes too, so "1 200" becomes "1200". The expression is static and
// therefore built only once, and the copy is needed because remove() changes the string in place.
QString ChartViewUtils::withoutWhitespace(const QString& text) {
    static const QRegularExpression ws(QStringLiteral("\\s+"));
    QString s = text;
    return s.remove(ws);
}

// NaN and infinity are written as zero, and a negative count of decimals is taken as 0.
QString ChartViewUtils::numberText(double value, int decimals) {
    if (!std::isfinite(value))
        value = 0;
    QString s = QString::number(value, 'f', std::max(0, decimals));
    // No "-0" for a value that rounds to zero.
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).toDouble() == 0)
        s.remove(0, 1);
    return s;
}

// Each channel is blended on its own: 100 with an amount of 0.5 gives 50 + 127.5 = 177.5, rounded
// to 178. The amount must stay within 0 to 1, or a channel leaves 0..255 and spills into its
// neighbour's bits.
quint32 ChartViewUtils::towardsWhite(quint32 rgb, double amount) {
    auto ch = [amount](int v) { return int(std::lround(v * (1 - amount) + 255 * amount)); };
    return quint32(ch((rgb >> 16) & 0xFF) << 16 | ch((rgb >> 8) & 0xFF) << 8 | ch(rgb & 0xFF));
}

void ChartViewUtils::dispose(QGraphicsItem* item) {
    QZDisplayUtils::removeAndDispose(item);
}

} // namespace zorv
