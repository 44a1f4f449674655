/*
 * Lays out a value grid from a column header, a row header and a page that holds the editable
 * rows. Each call of data tears the old parts down and builds new ones from the current size; a
 * later resize redraws only the background, so data must be called again to fit the parts.
 */
#include "graphics/editors/ChartGridEditor.h"

#include "graphics/editors/ChartGridPage.h"
#include "graphics/editors/ColumnHeaderContainer.h"
#include "graphics/editors/RowHeaderContainer.h"
#include "model/AppScaleValue.h"
#include "ui/QZDisplayUtils.h"

namespace zorv {

ChartGridEditor::ChartGridEditor(QGraphicsItem* parent) : UIView(parent) {}

void ChartGridEditor::drawBackground() {
    Graphics& g = graphics();
    g.clear();
    g.beginFill(0xE5E5E5);
    g.drawRect(0, 0, width(), height());
    g.endFill();
}

void ChartGridEditor::data(const QDomElement& slide) {
    clear();
    drawBackground();
    const double s40 = AppScaleValue::INT_PAD_40;
    const double s5 = AppScaleValue::INT_PAD_5;
    m_columnHeader = new ColumnHeaderContainer(this);
    // Lines the header up with the page's first value column. With pads of 40 and 5 it starts at
    // 85: the page's x of 40 plus its leading square column of 45.
    m_columnHeader->setPos(2 * s40 + s5, 0);
    m_columnHeader->setSize(std::max(0.0, width() - (2 * s40 + s5)), s40);
    m_rowHeader = new RowHeaderContainer(this);
    m_rowHeader->setPos(0, s40);
    m_rowHeader->setSize(s40, std::max(0.0, height() - s40));
    m_page = new ChartGridPage(this);
    m_page->setPos(s40, s40);
    m_page->setSize(std::max(0.0, width() - s40), std::max(0.0, height() - s40));
    // Both limits must be set before the page's data call, which creates maxRow rows and sizes
    // them by maxColumn.
    m_page->maxColumn = 2;
    m_page->maxRow = 8;
    m_page->data(slide);
}

void ChartGridEditor::clear() {
    // The page goes first so that it can close its popup while its rows still exist.
    if (m_page)
        m_page->clear();
    graphics().clear();
    QZDisplayUtils::removeAllItems(this);
}

} // namespace zorv
