#pragma once

#include "graphics/ZorvChartBase.h"
#include "graphics/charts/NonDataChart.h"
#include "graphics/table/Table.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QPointer>
#include <memory>

namespace zorv {

class BarChart;
class FxgRenderer;
class LineChart;
class PieChart;

// The view of one chart, diagram or table graphic: the title and source
// lines and one inner view built after the element's kind, in the colours of
// a theme sequence. It widens a data chart's axis limits to its data and
// answers the theme engine's presenting steps. In edit mode (the chart
// editing surface) the captions take typing and the inner views are
// editable; in view mode it is display only.
class Chart : public UIView {
    Q_OBJECT
public:
    explicit Chart(bool isEditable = false, QGraphicsItem* parent = nullptr);
    ~Chart() override;

    using QGraphicsItem::data;
    using QGraphicsItem::setData;

    bool isEditable() const { return m_editable; }
    // Colours from the style's first sequences element, child at position (from 0).
    void styleData(const QDomElement& style, int position);
    // The charts or table element: builds everything.
    void data(const QDomElement& element);
    QDomElement data() const { return m_element; }

    void setHighLight(bool on);
    bool highLight() const { return m_highLight; }

    // Presenting steps: true when the graphic has nothing more to show.
    bool animate();
    void resetChartAnimation();
    void restoreChartZoomOut();

    void alignChart();
    void resize();
    void clear();

    SpriteTextFeild* titleField() const { return m_title; }
    SpriteTextFeild* sourceField() const { return m_source; }
    QGraphicsObject* innerView() const { return m_inner; }
    double innerWidth() const { return m_innerWidth; }
    double innerHeight() const { return m_innerHeight; }
    double titleHeight() const { return m_titleHeight; }
    double sourceHeight() const { return m_sourceHeight; }
    quint32 titleColor() const { return m_titleColor; }
    quint32 normalColor() const { return m_normalColor; }
    // The presented labels' colour: the normal colour, or one that reads on
    // the background the theme's sequence names.
    quint32 labelColor() const { return m_labelColor; }
    QString chartType() const { return m_chartType; }
    int highlightedIndex() const { return m_highlighted; }

protected:
    void sizeChanged() override;

private:
    void buildInner();
    void sizeCaptions();
    void placeInner();
    bool isDataKind() const;
    void raiseAnimationComplete();

    bool m_editable = false;
    QDomElement m_element;
    QDomElement m_style;
    int m_position = 0;
    quint32 m_titleColor = 0;
    quint32 m_normalColor = 0;
    quint32 m_labelColor = 0;
    QPointer<SpriteTextFeild> m_title;
    QPointer<SpriteTextFeild> m_source;
    static constexpr double kViewTitleHeight = 60;
    static constexpr double kViewSourceHeight = 30;
    double m_titleHeight = kViewTitleHeight;
    double m_sourceHeight = kViewSourceHeight;
    double m_innerWidth = 0;
    double m_innerHeight = 0;
    QString m_chartType = QStringLiteral("normalChart");
    int m_highlighted = -1;
    bool m_highLight = false;
    QPointer<QGraphicsObject> m_inner;
    QPointer<ZorvChartBase> m_dataView;
    QPointer<NonDataChart> m_diagram;
    QPointer<Table> m_table;
    std::unique_ptr<FxgRenderer> m_renderer;
};

} // namespace zorv
