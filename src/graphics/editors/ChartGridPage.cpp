/*
 * Keeps a fixed set of row editors in step with the items of a slide's charts element, on a drawn
 * sheet of cells. The rule behind it all is that row i shows item i, with the empty rows after the
 * bound ones. Rows send create, delete and highlight events; the handlers change the chart, mark
 * the model as changed and then rebind or reorder the rows. Highlighting also opens a popup for
 * the starred item, and that popup must be closed before its row is unbound or removed.
 */
#include "graphics/editors/ChartGridPage.h"

#include "graphics/content/ChartsElement.h"
#include "graphics/editors/ChartGridEditorItem.h"
#include "graphics/editors/PopupHeightlight.h"
#include "model/AppScaleValue.h"
#include "model/QZEventConstants.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/popup/PopUpManager.h"
#include "ui/FieldTabOrder.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UITextField.h"

#include <QGraphicsScene>
#include <cmath>

namespace zorv {

ChartGridPage::ChartGridPage(QGraphicsItem* parent) : UIView(parent) {}

ChartGridPage::~ChartGridPage() {
    // The popup is registered with PopUpManager, so it has to be taken off there when the page
    // goes away.
    if (m_popup)
        PopUpManager::instance().removePopUp(m_popup);
}

double ChartGridPage::rowHeight() {
    return AppScaleValue::INT_PAD_40 + AppScaleValue::INT_PAD_5;
}

double ChartGridPage::columnWidth() {
    return 4 * AppScaleValue::INT_PAD_40;
}

QDomElement ChartGridPage::charts() const {
    return m_slide.firstChildElement(QStringLiteral("charts"));
}

QList<ChartGridEditorItem*> ChartGridPage::rows() const {
    QList<ChartGridEditorItem*> list;
    for (const auto& r : m_rows)
        list.append(r.data());
    return list;
}

void ChartGridPage::drawSheet() {
    const double R = rowHeight();
    const double C = columnWidth();
    const double s2 = AppScaleValue::INT_PAD_2;
    const double s4 = AppScaleValue::INT_PAD_4;
    const double s10 = AppScaleValue::INT_PAD_10;
    Graphics& g = graphics();
    g.clear();
    g.beginFill(0xC3C3C3);
    g.drawRect(0, 0, width(), height());
    g.endFill();
    // Guards the divisions below against a zero cell size.
    if (R <= 0 || C <= 0)
        return;
    // The loops include this last index, so a partly visible row is drawn too: a height of 400
    // with rows of 45 gives 8, hence nine rows, the last running from 360 to 405.
    const int lastRow = int(std::floor(height() / R));
    const int lastColumn = int(std::floor(width() / C));
    g.beginFill(0xCDCDCD);
    for (int r = 0; r <= lastRow; ++r) {
        g.drawRoundRect(s2, s2 + r * R, R - s4, R - s4, s10);
        for (int c = 0; c <= lastColumn; ++c)
            g.drawRoundRect(s2 + R + c * C, s2 + r * R, C - s4, R - s4, s10);
    }
    g.endFill();
}

void ChartGridPage::data(const QDomElement& slide) {
    for (const auto& r : m_rows)
        if (r)
            QZDisplayUtils::removeAndDispose(r);
    m_rows.clear();
    m_slide = slide;
    const QList<QDomElement> items = ChartsElement::items(charts());
    auto& d = EventDispatcher::instance();
    // There are always maxRow rows: 3 items with a maxRow of 8 give three bound rows and five
    // empty ones. Items beyond maxRow get no row.
    for (int i = 0; i < maxRow; ++i) {
        auto* row = new ChartGridEditorItem(this);
        row->setIndex(i);
        row->setSize(rowHeight() + maxColumn * columnWidth(), rowHeight());
        row->data(i < items.size() ? items[i] : QDomElement());
        d.addEventListener(row, ChartGridEditorItem::EVENT_CREATE, this, &ChartGridPage::onCreate);
        d.addEventListener(row, ChartGridEditorItem::EVENT_DELETE, this, &ChartGridPage::onDelete);
        d.addEventListener(row, ChartGridEditorItem::EVENT_HIGHLIGHT, this,
                           &ChartGridPage::onHighlight);
        d.addEventListener(row, PlatformEvents::KEY_DOWN, this, &ChartGridPage::onKeyDown);
        m_rows.append(row);
    }
    placeRows();
}

// Renumbers and stacks the rows after each change and opens only the first empty one for input.
// With three bound rows out of eight, row 3 accepts a new item and rows 4 to 7 stay disabled.
void ChartGridPage::placeRows() {
    bool firstEmpty = true;
    for (int i = 0; i < m_rows.size(); ++i) {
        ChartGridEditorItem* row = m_rows[i];
        row->setIndex(i);
        row->setPos(0, i * rowHeight());
        const bool empty = row->data().isNull();
        row->setAcceptsNew(empty && firstEmpty);
        if (empty)
            firstEmpty = false;
    }
}

void ChartGridPage::onKeyDown(Event& e) {
    // The cells in reading order; the ones that take input have the tabs.
    QList<SpriteTextFeild*> cells;
    for (const auto& row : m_rows)
        if (row)
            cells << row->labelField() << row->valueField();
    FieldTabOrder::step(e, cells);
}

void ChartGridPage::onCreate(Event& e) {
    auto* row = qobject_cast<ChartGridEditorItem*>(e.target());
    QDomElement chartsElement = charts();
    if (!row || chartsElement.isNull() || !row->data().isNull())
        return;
    if (ChartsElement::items(chartsElement).size() >= maxRow)
        return;
    // The row asking is the first empty one, so its index equals the number of items so far; this
    // relies on the new item being added last.
    row->data(ChartsElement::appendGridItem(chartsElement));
    ZorvModel::instance().hasChanges = true;
    // The row just filled is no longer empty, so the next one has to be opened for input.
    placeRows();
}

void ChartGridPage::onDelete(Event& e) {
    auto* row = qobject_cast<ChartGridEditorItem*>(e.target());
    QDomElement chartsElement = charts();
    if (!row || chartsElement.isNull())
        return;
    const int index = int(m_rows.indexOf(row));
    if (index < 0)
        return;
    // Closing binds the starred row to the popup's item again, so it has to happen before the row
    // is emptied; done later, it would bring the deleted item back into the row.
    if (m_starred == row)
        closePopup();
    // The item is removed by position, which is right only while row i shows item i.
    ChartsElement::removeItem(chartsElement, index);
    ZorvModel::instance().hasChanges = true;
    row->data(QDomElement());
    m_rows.removeAt(index);
    // The emptied row is reused at the end, which keeps the row count fixed. Deleting row 1 of
    // three items moves the old row 2 up to 1, and row 2 becomes the one open for input.
    m_rows.append(row);
    placeRows();
}

void ChartGridPage::onHighlight(Event& e) {
    auto* row = qobject_cast<ChartGridEditorItem*>(e.target());
    QDomElement chartsElement = charts();
    if (!row || chartsElement.isNull() || row->data().isNull())
        return;
    // An earlier popup must be settled first, because m_popup and m_starred can track only one at
    // a time.
    closePopup();
    // The loop variable is a handle to the shared node, so the writes reach the document. The
    // tapped item is set to "false" as well, though its star is already lit.
    for (QDomElement item : ChartsElement::items(chartsElement))
        item.setAttribute(QStringLiteral("highlight"), QStringLiteral("false"));
    ZorvModel::instance().hasChanges = true;
    for (const auto& other : m_rows)
        if (other && other != row)
            other->setHighlight(false);
    // Remembered so that closePopup can refresh this row from the popup's element.
    m_starred = row;

    const double C = columnWidth();
    auto& manager = PopUpManager::instance();
    m_popup = manager.createPopUp<PopupHeightlight>(this, false);
    m_popup->setSize(2.5 * C, AppScaleValue::INT_PAD_40 + AppScaleValue::INT_PAD_20);
    // Opens three rows below the starred one: with rows of 45, a star in row 2 at y 90 puts the
    // popup at 225.
    m_popup->setPos(AppScaleValue::INT_PAD_10 + C / 2, row->y() + 3 * rowHeight());
    m_popup->data(row->data());
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_popup, QZEventConstants::EVENT_CLOSE, this, &ChartGridPage::onPopupClose);
    d.addEventListener(m_popup, PopUpManager::MOUSE_DOWN_OUTSIDE, this,
                       &ChartGridPage::onPopupClose);
}

void ChartGridPage::onPopupClose(Event&) {
    closePopup();
}

void ChartGridPage::closePopup() {
    if (!m_popup)
        return;
    PopupHeightlight* popup = m_popup;
    // Cleared before the popup is told to close, so a close event arriving meanwhile finds no
    // popup and does nothing.
    m_popup.clear();
    if (m_starred)
        m_starred->data(popup->data());
    m_starred.clear();
    EventDispatcher::instance().removeAllListenersOn(popup);
    popup->closePopup();
    PopUpManager::instance().removePopUp(popup);
}

void ChartGridPage::clear() {
    // Comes first because closing still writes to the starred row, which removeAllItems takes away
    // below.
    closePopup();
    EventDispatcher::instance().removeAllListenersOf(this);
    graphics().clear();
    QZDisplayUtils::removeAllItems(this);
    m_rows.clear();
    m_slide = QDomElement();
}

} // namespace zorv
