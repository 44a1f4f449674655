/*
 * Draws one table cell as a rounded box with a text field and, in edit mode, writes typed text
 * back to the cell's element. The style, the edit flag and the grid position are only stored by
 * their setters, so they have to be set before create(), which reads them for the colours and the
 * field. After that, focus events flip m_focused and redraw the box, while change events copy the
 * field's text into the element. create() begins with clear(), so a cell can be built again.
 */
#include "graphics/table/Cell.h"

#include "graphics/charts/ChartLabelLook.h"
#include "graphics/charts/ChartViewUtils.h"
#include "graphics/content/ContentText.h"
#include "graphics/content/TableElement.h"
#include "model/StyleUtils.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"

namespace zorv {

namespace {
constexpr quint32 kEditEmphasisText = 0xCCCCCC;
}

Cell::Cell(QGraphicsItem* parent) : UIView(parent) {}

Cell::~Cell() {
    // The listeners from create() capture this, so they must be gone before the cell is.
    EventDispatcher::instance().removeAllListenersOf(this);
}

void Cell::fontStyle(quint32 normal, quint32 highlight, const QString& family, int R, int C) {
    m_normal = normal;
    m_highlight = highlight;
    m_family = family;
    m_R = R;
    m_C = C;
}

void Cell::setGridPosition(int row, int column) {
    m_row = row;
    m_column = column;
}

bool Cell::isEmphasised() const {
    int r = m_row, c = m_column;
    // The element's own row and column win over the grid position, which serves only a cell
    // without an element.
    if (!m_cells.isEmpty()) {
        r = ContentText::wholeNumber(m_cells.first().attribute(TableElement::STR_ROW));
        c = ContentText::wholeNumber(m_cells.first().attribute(TableElement::STR_COLUMN));
    }
    // With R 0 and C 2, row 0 and column 2 are emphasised, 7 of the 16 cells. R -3 matches no real
    // row and stands for rows 0 and 3 together.
    return r == m_R || c == m_C || (m_R == -3 && (r == 0 || r == 3));
}

quint32 Cell::fillColor() const {
    if (isEmphasised())
        return m_normal;
    // A plain cell is white while edited and takes the highlight colour when presented.
    return m_editable ? 0xFFFFFF : m_highlight;
}

quint32 Cell::textColor() const {
    // In edit mode an emphasised cell shows light grey on m_normal, and a plain one shows m_normal
    // on white.
    if (m_editable)
        return isEmphasised() ? kEditEmphasisText : m_normal;
    // Presented, the theme's colour where it reads on the fill, else black or white.
    return ChartLabelLook::readableOn(fillColor(), {isEmphasised() ? m_highlight : m_normal});
}

void Cell::create(double width, double height, const QList<QDomElement>& cells) {
    clear();
    m_cells = cells;
    // Fractions are cut off: a width of 133.33 becomes 133, and the box and the field both use
    // that size.
    setSize(int(width), int(height));
    drawBox();
    QString text;
    for (const QDomElement& cell : cells)
        text += ContentText::text(cell);
    m_field = ChartViewUtils::createField(this, StyleUtils::STYLE_CUSTOM_PLAIN_CHART, textColor(),
                                          this->width(), this->height(),
                                          m_editable && !cells.isEmpty(), QStringLiteral("Empty"));
    m_field->setStyle(QStringLiteral("wordWrap"), true);
    m_field->setStyle(QStringLiteral("multiLine"), false);
    m_field->setText(text);
    m_field->setPos(0, 0);
    // The change handler calls m_cells.first(), which needs a non-empty list, so a cell without an
    // element gets no listeners.
    if (!m_editable || cells.isEmpty())
        return;
    auto& d = EventDispatcher::instance();
    SpriteTextFeild* field = m_field;
    d.addEventListener(field, PlatformEvents::CHANGE, this, QStringLiteral("change"),
                       [this, field](Event&) {
                           // Edits go to the first cell of the column.
                           QDomElement first = m_cells.first();
                           // A QDomElement copy refers to the same node, so writing through first
                           // changes the document itself.
                           ContentText::setText(first, field->text());
                       });
    d.addEventListener(field, PlatformEvents::FOCUS_IN, this, QStringLiteral("in"), [this](Event&) {
        m_focused = true;
        drawBox();
    });
    d.addEventListener(field, PlatformEvents::FOCUS_OUT, this, QStringLiteral("out"),
                       [this](Event&) {
                           m_focused = false;
                           drawBox();
                       });
}

void Cell::drawBox() {
    Graphics& g = graphics();
    g.clear();
    const double w = width(), h = height();
    if (m_focused) {
        g.lineStyle(2, 0x000000, 1);
        g.beginFill(fillColor(), 0.8);
        // For a width of 100 this box runs from 2.5 to 98.5, the unfocused one from 1 to 99, which
        // leaves more room for the line.
        g.drawRoundRect(2.5, 2.5, w - 4, h - 4, 5, 5);
    } else {
        g.lineStyle();
        g.beginFill(fillColor(), 0.8);
        g.drawRoundRect(1, 1, w - 2, h - 2, 5, 5);
    }
    g.endFill();
}

void Cell::clear() {
    // Listeners go first, because the change handler holds a plain pointer to the field that is
    // removed next.
    EventDispatcher::instance().removeAllListenersOf(this);
    QZDisplayUtils::removeAllItems(this);
    m_field = nullptr;
    m_focused = false;
    graphics().clear();
}

} // namespace zorv
