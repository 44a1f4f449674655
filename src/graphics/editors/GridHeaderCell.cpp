/*
 * Sets up one SpriteTextFeild as a still label and returns it, already placed under the given
 * parent in that parent's coordinates.
 */
#include "graphics/editors/GridHeaderCell.h"

#include "model/StyleUtils.h"

namespace zorv {

SpriteTextFeild* GridHeaderCell::create(QGraphicsItem* parent, const QString& text, double x,
                                        double y, double w, double h) {
    auto* cell = new SpriteTextFeild(parent);
    cell->setEditable(false);
    cell->setStyleName(StyleUtils::STYLE_CHART_GRID_14);
    cell->setStyle(QStringLiteral("backgroundAlpha"), 0.0);
    cell->setStyle(QStringLiteral("borderVisible"), false);
    cell->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    cell->setText(text);
    cell->setSize(w, h);
    cell->setPos(x, y);
    // Qt skips an item that accepts no button when it delivers a press, so presses reach whatever
    // lies beneath the header.
    cell->setAcceptedMouseButtons(Qt::NoButton);
    cell->setProperty("mouseEnabled", false);
    cell->setProperty("mouseChildren", false);
    return cell;
}

} // namespace zorv
