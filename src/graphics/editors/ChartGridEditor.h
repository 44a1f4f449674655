#pragma once

#include "graphics/editors/ChartGridPage.h"
#include "graphics/editors/ColumnHeaderContainer.h"
#include "graphics/editors/RowHeaderContainer.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QPointer>

namespace zorv {

class ChartGridPage;
class ColumnHeaderContainer;
class RowHeaderContainer;

// The value grid of a data chart: column letters, row numbers and the sheet
// whose rows edit the chart's items in place. Set the size, then data.
class ChartGridEditor : public UIView {
    Q_OBJECT
public:
    explicit ChartGridEditor(QGraphicsItem* parent = nullptr);

    using QGraphicsItem::data;
    void data(const QDomElement& slide);

    ChartGridPage* page() const { return m_page; }
    RowHeaderContainer* rowHeader() const { return m_rowHeader; }
    ColumnHeaderContainer* columnHeader() const { return m_columnHeader; }

    void clear();

protected:
    void sizeChanged() override { drawBackground(); }

private:
    void drawBackground();

    QPointer<ChartGridPage> m_page;
    QPointer<RowHeaderContainer> m_rowHeader;
    QPointer<ColumnHeaderContainer> m_columnHeader;
};

} // namespace zorv
