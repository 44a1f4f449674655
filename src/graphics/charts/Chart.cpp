/*
 * Builds and lays out one chart, diagram or table between a title line and a source line. The
 * element's chartType and chartName pick the inner view, which is kept both as m_inner and in one
 * typed pointer, and later calls branch on which typed pointer is set. styleData has to run before
 * data, because the inner view receives its colours while it is built. resize works out the inner
 * size from the caption heights, and placeInner then positions the built view, so the two run in
 * that order. Presenting steps either toggle a data chart's highlight or go to the diagram, and
 * clear takes down what data built.
 */
#include "graphics/charts/Chart.h"

#include "graphics/ChartConstants.h"
#include "graphics/ChartEventConstants.h"
#include "graphics/ZorvUtils.h"
#include "graphics/charts/BarChart.h"
#include "graphics/charts/ChartLabelLook.h"
#include "graphics/charts/ChartViewUtils.h"
#include "graphics/charts/LineChart.h"
#include "graphics/charts/NonDataChart.h"
#include "graphics/charts/PieChart.h"
#include "graphics/content/ChartsElement.h"
#include "graphics/table/Table.h"
#include "model/AppScaleValue.h"
#include "model/ManageModel.h"
#include "model/StyleUtils.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/Xml.h"
#include "render/fxg/FxgRenderer.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"

#include <cmath>

namespace zorv {

namespace {

// An attribute that is absent, does not parse, or is negative or not finite gives black. Larger
// numbers are capped at 0xFFFFFF before the cast, because converting a double that does not fit
// the unsigned type is undefined: 16777300 becomes 16777215.
quint32 colourOf(const QDomElement& sequence, const char* name) {
    const auto v = Xml::parseNumber(sequence.attribute(QLatin1String(name)));
    if (!v || !std::isfinite(*v) || *v < 0)
        return 0;
    return quint32(std::min(*v, double(0xFFFFFF)));
}

} // namespace

// The caption heights must be settled before the fields are made, since they are passed in as the
// field heights. Edit mode replaces the header's fixed 60 and 30 with one height in app units for
// both lines. The fields start 0 wide and get their width and place from resize().
Chart::Chart(bool editable, QGraphicsItem* parent) : UIView(parent), m_editable(editable) {
    if (editable) {
        m_titleHeight = AppScaleValue::INT_PAD_40 + AppScaleValue::INT_PAD_5;
        m_sourceHeight = m_titleHeight;
    }
    m_title = ChartViewUtils::createField(
        this, editable ? StyleUtils::STYLE_EDIT_22 : StyleUtils::STYLE_PLAIN_22, 0, 0,
        m_titleHeight, editable, QStringLiteral("Chart Title"), ChartsElement::INT_MAX_TITLE);
    m_source = ChartViewUtils::createField(
        this, editable ? StyleUtils::STYLE_EDIT_18 : StyleUtils::STYLE_PLAIN_18, 0, 0,
        m_sourceHeight, editable, QStringLiteral("Source"), ChartsElement::INT_MAX_TITLE);
    resize();
}

// The caption listeners capture the bare this pointer, so they have to go before the object does.
Chart::~Chart() {
    EventDispatcher::instance().removeAllListenersOf(this);
}

void Chart::sizeChanged() {
    resize();
}

// Only stores and derives colours; a view that is already built keeps the ones it was given. With
// three sequences, position 2 walks to the third, while position 3 runs off the end to a null
// element and leaves both colours black.
void Chart::styleData(const QDomElement& style, int position) {
    m_style = style;
    m_position = position;
    QDomElement sequence = style.firstChildElement(QStringLiteral("sequences")).firstChildElement();
    for (int i = 0; i < position && !sequence.isNull(); ++i)
        sequence = sequence.nextSiblingElement();
    // The loop does not run for a negative position and would leave the first sequence selected,
    // so that case is turned into "no sequence" here.
    if (position < 0)
        sequence = QDomElement();
    m_titleColor = sequence.isNull() ? 0 : colourOf(sequence, "highLightColor");
    m_normalColor = sequence.isNull() ? 0 : colourOf(sequence, "normalColor");
    // A theme may name the colour its slot shows behind the slide; the chart's
    // labels then take a colour that reads on it, else the theme's text colour.
    m_labelColor = m_normalColor;
    if (!sequence.isNull() && sequence.hasAttribute(QStringLiteral("backgroundColor")))
        m_labelColor = ChartLabelLook::readableOn(colourOf(sequence, "backgroundColor"),
                                                  {m_normalColor, m_titleColor});
    for (SpriteTextFeild* f : {m_title.data(), m_source.data()})
        if (f)
            f->setStyle(QStringLiteral("color"), uint(m_normalColor));
}

// Presented at 800 x 600 with the default caption heights, sourceY is 600 - 30 - 20 = 550, the
// inner height 550 - 60 - 40 = 450 and the inner width 760. The inner view itself is not moved or
// resized here; alignChart() follows up with placeInner().
void Chart::resize() {
    const double w = width(), h = height();
    // Presented, a source line higher than its place takes from the margin below.
    const double sourceY = m_editable ? h - m_sourceHeight : h - kViewSourceHeight - 20;
    if (m_editable) {
        // Phones too keep a margin each side: the add button stands just
        // right of the chart, and with a hairline margin it was off the screen.
        m_innerWidth = w - 2 * AppScaleValue::INT_PAD_40;
        // Of the three margins, placeInner() puts two between the title and a data chart, which
        // leaves one between the chart and the source line.
        m_innerHeight = sourceY - m_titleHeight - 3 * AppScaleValue::INT_PAD_40;
    } else {
        m_innerWidth = w - 40;
        m_innerHeight = sourceY - m_titleHeight - 40;
    }
    if (m_title) {
        m_title->setSize(w, m_titleHeight);
        m_title->setPos(0, 0);
    }
    if (m_source) {
        m_source->setSize(w, m_sourceHeight);
        m_source->setPos(0, sourceY);
    }
    // Almost invisible, so the host covers its whole area for touches and bounds.
    Graphics& g = graphics();
    g.clear();
    g.beginFill(0x000000, 0.00001);
    g.drawRect(0, 0, w, h);
    g.endFill();
}

// A QDomElement is a handle to a shared node, so m_element and the caller's element are the same
// data and every setAttribute made here shows in the caller's document. A null element is
// remembered but builds nothing.
void Chart::data(const QDomElement& element) {
    m_element = element;
    if (element.isNull())
        return;
    m_title->setText(element.attribute(QStringLiteral("chartTitle")));
    m_source->setText(element.attribute(QStringLiteral("chartSource")));
    // This has to come before buildInner(), which hands the same element to the inner view.
    ChartsElement::widenAxisLimits(m_element);

    auto& d = EventDispatcher::instance();
    if (m_editable) {
        // Typed captions go straight into the element, so data() returns the current text without
        // a separate save step. The source text passes through sourceFromTyped first, unlike the
        // title.
        d.addEventListener(
            m_title, PlatformEvents::CHANGE, this, QStringLiteral("title"), [this](Event&) {
                m_element.setAttribute(QStringLiteral("chartTitle"), m_title->text());
            });
        d.addEventListener(
            m_source, PlatformEvents::CHANGE, this, QStringLiteral("source"), [this](Event&) {
                m_element.setAttribute(QStringLiteral("chartSource"),
                                       ChartsElement::sourceFromTyped(m_source->text()));
            });
    }
    // If several children are marked, the last one wins. The index counts child elements of any
    // tag, and setHighLight() walks the children in the same way, so the two loops must stay in
    // step.
    m_highlighted = -1;
    int i = 0;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement(), ++i)
        if (c.attribute(QStringLiteral("highlight")) == QLatin1String("true"))
            m_highlighted = i;

    // sizeCaptions() takes its font size from the inner height of the previous layout and may
    // change the caption heights. The resize() after it brings the inner size up to date before
    // buildInner() uses it.
    if (!m_editable)
        sizeCaptions();
    resize();
    buildInner();
    for (SpriteTextFeild* f : {m_title.data(), m_source.data()})
        if (f)
            f->setStyle(QStringLiteral("color"), uint(m_normalColor));
}

// An inner height of 600 gives labels of 24, a source line of 24 and a title of round(33.6) = 34.
// The fonts are set before the heights are read, because heightFor() measures the text as it is
// styled at that moment.
void Chart::sizeCaptions() {
    // In step with the labels, which follow the chart's size; each line is at
    // least as high as its font's lines, so no descender is cut.
    const double label = ChartLabelLook::fontSizeFor(m_innerHeight);
    m_title->setStyle(QStringLiteral("fontSize"), std::round(label * 1.4));
    m_source->setStyle(QStringLiteral("fontSize"), label);
    m_titleHeight = std::max(kViewTitleHeight, ChartLabelLook::heightFor(m_title));
    // The upper limit of 50 equals the source line's 30 plus the margin of 20 that resize() leaves
    // below it, so even the highest source line ends at the chart's bottom edge. The title has no
    // such limit, and a higher title makes the inner area smaller.
    m_sourceHeight =
        std::clamp(ChartLabelLook::heightFor(m_source), kViewSourceHeight, kViewSourceHeight + 20);
}

bool Chart::isDataKind() const {
    const QString name = m_element.attribute(QStringLiteral("chartName"));
    return name == ChartConstants::CHART_TYPE_NORMAL_PIE ||
           name == ChartConstants::CHART_TYPE_NORMAL_LINE ||
           name == ChartConstants::CHART_TYPE_NORMAL_BAR ||
           name == ChartConstants::horizontalBarName();
}

// An empty chartType counts as a normal chart, and the resolved type is stored because animate()
// and restoreChartZoomOut() test it later. A type or chart name that matches no branch leaves the
// graphic with its captions only.
void Chart::buildInner() {
    const QString type = m_element.attribute(QStringLiteral("chartType"));
    m_chartType = type.isEmpty() ? ChartConstants::CHART_TYPE_NORMAL : type;
    const QString name = m_element.attribute(QStringLiteral("chartName"));
    const QString family = ManageModel::instance().objTheme.universalFont;

    if (m_chartType == ChartConstants::CHART_TYPE_NORMAL) {
        if (m_editable)
            m_title->setPrompt(QStringLiteral("Chart Title"));
        ZorvChartBase* view = nullptr;
        double w = m_innerWidth;
        if (name == ChartConstants::CHART_TYPE_NORMAL_BAR ||
            name == ChartConstants::horizontalBarName())
            view = new BarChart(m_editable, this); // owned by the host
        else if (name == ChartConstants::CHART_TYPE_NORMAL_LINE)
            view = new LineChart(m_editable, this);
        else if (name == ChartConstants::CHART_TYPE_NORMAL_PIE) {
            view = new PieChart(m_editable, this);
            // The edit pie takes its width from the height, not from the space available: with
            // INT_PAD_40 at 40, an inner height of 400 gives 2 * 400 - 40 = 760. placeInner()
            // centres by the view's own width, so it stays in the middle.
            if (m_editable)
                w = 2 * m_innerHeight - AppScaleValue::INT_PAD_40;
        }
        if (!view)
            return;
        // Size, fonts and colours come before data(), because a chart such as LineChart lays
        // itself out from them when it builds.
        view->setWidth(w);
        view->setHeight(m_innerHeight);
        view->fontStyle(m_normalColor, m_titleColor, family);
        view->setLabelColor(m_labelColor);
        m_dataView = view;
        m_inner = view;
        // A data chart can be placed before it has content, since its size was set explicitly
        // above. The diagram and the table are placed after they are filled, because their
        // position depends on what they have drawn.
        placeInner();
        view->data(m_element);
    } else if (m_chartType == ChartConstants::CHART_TYPE_NON_DATA) {
        if (m_editable) {
            const QString sub = m_element.attribute(QStringLiteral("subName"));
            m_title->setPrompt(sub.isEmpty() ? QStringLiteral("Diagram Title")
                                             : sub + QStringLiteral(" Title"));
        }
        // The chart owns the renderer and the diagram only gets a raw pointer to it, so clear()
        // resets it after the diagram has been cleared.
        m_renderer = std::make_unique<FxgRenderer>();
        auto* diagram = new NonDataChart(this); // owned by the host
        diagram->setRenderer(m_renderer.get());
        diagram->setEditable(m_editable);
        diagram->fontStyle(m_normalColor, m_titleColor, family);
        m_diagram = diagram;
        m_inner = diagram;
        diagram->data(ChartsElement::diagramChild(m_element));
        placeInner();
    } else if (m_chartType == ChartConstants::DATA_TABLE) {
        if (m_editable)
            m_title->setPrompt(QStringLiteral("Table Title"));
        auto* table = new Table(this); // owned by the host
        table->setIsEditable(m_editable);
        table->fontStyle(m_normalColor, m_titleColor, family);
        table->create(4, 4, m_innerWidth, m_innerHeight, m_element);
        m_table = table;
        m_inner = table;
        placeInner();
    }
}

// Relies on the caption heights and inner size left by resize(). Of the three kinds of view, only
// the diagram is rescaled here; a data chart or table is just moved.
void Chart::placeInner() {
    const double w = width();
    const double titleBottom = m_titleHeight;
    const double s40 = AppScaleValue::INT_PAD_40;
    if (m_dataView) {
        m_dataView->setPos((w - m_dataView->width()) / 2,
                           titleBottom + (m_editable ? 2 * s40 : 20));
    } else if (m_diagram) {
        const double s1 = AppScaleValue::INT_PAD_1;
        // Going back to scale 1 makes every call fit from the same start, so repeated alignChart()
        // calls do not build on an earlier scale.
        m_diagram->setScale(1);
        const QRectF drawn = m_diagram->drawnRect();
        // While editing, the box is capped at 700 x 550 app units. With INT_PAD_1 at 1, an inner
        // area of 900 x 500 gives a box of 700 x 500; presented, the whole inner area is used.
        const double boxW = m_editable && m_innerWidth > 700 * s1 ? 700 * s1 : m_innerWidth;
        const double boxH = m_editable && m_innerHeight > 550 * s1 ? 550 * s1 : m_innerHeight;
        ZorvUtils::resizeAssetsToRefrenceBG(m_diagram, drawn.width(), drawn.height(), boxW, boxH);
        // The scale is read back after the fit, because the position needs the size as shown and
        // not the size as drawn.
        const double scaledW = drawn.width() * m_diagram->scale();
        const double scaledH = drawn.height() * m_diagram->scale();
        // While editing, the leftover height is split above and below: 300 shown in an inner
        // height of 500 with a margin of 40 starts 40 + 100 = 140 under the title. Presented, the
        // diagram starts 20 under it.
        m_diagram->setPos((w - scaledW) / 2,
                          titleBottom + (m_editable ? s40 + (m_innerHeight - scaledH) / 2 : 20));
    } else if (m_table) {
        m_table->setPos((w - m_table->drawnWidth()) / 2, titleBottom + (m_editable ? s40 : 20));
    }
}

void Chart::alignChart() {
    resize();
    placeInner();
}

// The title line doubles as the caption of the highlighted item. The item's text replaces it only
// if hasItemCaption() agrees, otherwise the title stays. Turning the highlight off reads
// chartTitle from the element again, so no copy of the old title is kept.
void Chart::setHighLight(bool on) {
    m_highLight = on;
    if (!on) {
        m_title->setText(m_element.attribute(QStringLiteral("chartTitle")));
    } else if (m_highlighted >= 0) {
        QDomElement item = m_element.firstChildElement();
        for (int i = 0; i < m_highlighted && !item.isNull(); ++i)
            item = item.nextSiblingElement();
        if (ChartsElement::hasItemCaption(item))
            m_title->setText(item.attribute(QStringLiteral("caption")));
    }
    if (m_dataView)
        m_dataView->setHighLight(on);
}

// Not limited to diagrams, despite the event's name: animate() raises it for charts and tables too
// when it completes the step itself.
void Chart::raiseAnimationComplete() {
    UIEvent done(ChartEventConstants::EVENT_NON_DATA_CHART_ANIMATION_COMPLETE, true, true);
    EventDispatcher::instance().dispatchEvent(this, done);
}

// A chart with a highlighted item takes two steps. The first turns the highlight on and returns
// false, as there is one more to come; the second turns it off and returns true.
bool Chart::animate() {
    if (m_chartType == ChartConstants::CHART_TYPE_NORMAL && m_highlighted >= 0) {
        setHighLight(!m_highLight);
        raiseAnimationComplete();
        return !m_highLight;
    }
    // The diagram runs its own sequence and decides the result; no completion event is raised from
    // here.
    if (m_chartType == ChartConstants::CHART_TYPE_NON_DATA && m_diagram)
        return m_diagram->animate();
    // Tables and charts without a highlighted item have nothing to step through, so they report
    // completion at once.
    raiseAnimationComplete();
    return true;
}

void Chart::resetChartAnimation() {
    if (m_diagram)
        m_diagram->resetAnimation();
}

// A diagram restores itself, and a data chart loses its highlight together with the item caption
// in its title. Tables are left as they are.
void Chart::restoreChartZoomOut() {
    if (m_diagram) {
        m_diagram->restoreOnZoomOut();
        return;
    }
    if (m_chartType == ChartConstants::CHART_TYPE_NORMAL && isDataKind())
        setHighLight(false);
}

// The data view is held by its base type, so the casts find the class whose clear() to call.
// qobject_cast of null gives null, so the chain falls through when there is no data view.
void Chart::clear() {
    if (auto* bar = qobject_cast<BarChart*>(m_dataView.data()))
        bar->clear();
    else if (auto* line = qobject_cast<LineChart*>(m_dataView.data()))
        line->clear();
    else if (auto* pie = qobject_cast<PieChart*>(m_dataView.data()))
        pie->clear();
    if (m_diagram)
        m_diagram->clear();
    if (m_table)
        m_table->deleteRows();
    EventDispatcher::instance().removeAllListenersOf(this);
    QZDisplayUtils::removeAllItems(this);
    // A QPointer empties itself only when its object is destroyed. Setting these to null makes
    // calls such as placeInner() skip the old views at once, whenever that happens.
    m_inner = nullptr;
    m_dataView = nullptr;
    m_diagram = nullptr;
    m_table = nullptr;
    m_renderer.reset();
}

} // namespace zorv
