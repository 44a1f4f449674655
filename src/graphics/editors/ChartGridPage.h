#pragma once

#include "graphics/editors/ChartGridEditorItem.h"
#include "graphics/editors/PopupHeightlight.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QList>
#include <QPointer>

namespace zorv {

class ChartGridEditorItem;
class Event;
class PopupHeightlight;

// The sheet of the value grid: the drawn cells and the 8 rows, row i bound
// to item i of the slide's charts element; it creates, deletes and
// highlights items for its rows and runs the caption popup.
class ChartGridPage : public UIView {
    Q_OBJECT
public:
    explicit ChartGridPage(QGraphicsItem* parent = nullptr);
    ~ChartGridPage() override;

    int maxRow = 8;
    int maxColumn = 2;

    using QGraphicsItem::data;
    void data(const QDomElement& slide);
    QDomElement charts() const;

    // Rows from the top.
    QList<ChartGridEditorItem*> rows() const;
    PopupHeightlight* popup() const { return m_popup; }
    ChartGridEditorItem* starredRow() const { return m_starred; }
    static double rowHeight();
    static double columnWidth();

    void closePopup();
    void clear();

protected:
    void sizeChanged() override { drawSheet(); }

private:
    void drawSheet();
    void placeRows();
    // Tab and Shift+Tab move to the next and the previous cell.
    void onKeyDown(Event& e);
    void onCreate(Event& e);
    void onDelete(Event& e);
    void onHighlight(Event& e);
    void onPopupClose(Event& e);

    QDomElement m_slide;
    QList<QPointer<ChartGridEditorItem>> m_rows;
    QPointer<PopupHeightlight> m_popup;
    QPointer<ChartGridEditorItem> m_starred;
};

} // namespace zorv
