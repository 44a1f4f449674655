/*
 * Takes a chart from its XML element to a built view and checks the axis limits typed in edit
 * mode. data() stores the element, reads its settings and ends in setData(), where a view builds
 * itself with the help of prepareBuild(). The element is a shared handle, not a copy, so an
 * accepted limit is written straight into the chart's document and then announced by
 * notifyUpdate().
 */
#include "graphics/ZorvChartBase.h"

#include "graphics/ChartEventConstants.h"
#include "graphics/ZorvUtils.h"
#include "graphics/charts/ChartViewUtils.h"
#include "graphics/content/ChartsElement.h"
#include "graphics/content/ContentText.h"
#include "model/AppScaleValue.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UserAlertsController.h"

namespace zorv {

ZorvChartBase::ZorvChartBase(bool editable, QGraphicsItem* parent)
    : QGraphicsObject(parent), isEditable(editable) {
    if (editable) {
        pad10 = int(AppScaleValue::INT_PAD_10);
        pad20 = int(AppScaleValue::INT_PAD_20);
        pad30 = int(AppScaleValue::INT_PAD_30);
        pad40 = int(AppScaleValue::INT_PAD_40);
        // Doubled before it is cut, so it can be one more than twice pad30: a scaled 22.5 gives 22
        // there and 45 here.
        pad60 = int(2 * AppScaleValue::INT_PAD_30);
    }
}

void ZorvChartBase::data(const QDomElement& value) {
    xmlChart = value;
    // Without a count in the element the earlier one stays, which is 5 on a new view.
    if (const auto n = ChartsElement::intervalCount(value))
        intervalCount = *n;
    showAxis = ChartsElement::showAxisLine(value);
    setData();
}

// The label size is worked out from the height at this moment, so a height set later does not
// change it.
void ZorvChartBase::fontStyle(quint32 normal, quint32 highlight, const QString& family) {
    normalColor = normal;
    highLightColor = highlight;
    fontFamily = family;
    if (!isEditable)
        labelLook = ChartLabelLook(ChartLabelLook::fontSizeFor(m_height), normal);
}

void ZorvChartBase::setLabelColor(quint32 color) {
    if (!isEditable)
        labelLook = ChartLabelLook(ChartLabelLook::fontSizeFor(m_height), color);
}

bool ZorvChartBase::prepareBuild() {
    if (xmlChart.isNull())
        return false;
    if (isEditable)
        ChartViewUtils::ensurePointerEvents(this);
    refreshExtremes();
    return true;
}

void ZorvChartBase::refreshExtremes() {
    // The highest value comes first because the search for the lowest starts just above it.
    // Without any numeric item the pair is 0 and 1.
    maxValue = ZorvUtils::findTheHighestValue(xmlChart);
    minValue = ZorvUtils::findTheMinValue(xmlChart, maxValue);
}

void ZorvChartBase::notifyUpdate() {
    UIEvent update(ChartEventConstants::EVENT_CHART_VALUE_UPDATE, true, true);
    EventDispatcher::instance().dispatchEvent(this, update);
}

SpriteTextFeild* ZorvChartBase::startLimit() const {
    return m_startLimit;
}

SpriteTextFeild* ZorvChartBase::endLimit() const {
    return m_endLimit;
}

void ZorvChartBase::setLimitFields(SpriteTextFeild* start, SpriteTextFeild* end) {
    m_startLimit = start;
    m_endLimit = end;
    if (start)
        start->setObjectName(QStringLiteral("txtStartLimit"));
    if (end)
        end->setObjectName(QStringLiteral("txtEndLimit"));
    if (!isEditable)
        return;
    auto& d = EventDispatcher::instance();
    d.addEventListener(start, PlatformEvents::FOCUS_OUT, this, QStringLiteral("upper"),
                       [this](Event&) { limitEntered(true); });
    d.addEventListener(end, PlatformEvents::FOCUS_OUT, this, QStringLiteral("lower"),
                       [this](Event&) { limitEntered(false); });
}

void ZorvChartBase::limitEntered(bool upper) {
    SpriteTextFeild* field = upper ? m_startLimit : m_endLimit;
    if (!field)
        return;
    const QString typed = ChartViewUtils::withoutWhitespace(field->text());
    const auto number = ContentText::numberEmptyZero(typed);
    // Read again, since item values may have changed after the build. With items 10 and 80, an
    // upper limit of 80 passes and 79 fails; a lower limit of 10 passes and 11 fails.
    refreshExtremes();
    const bool accepted = number && (upper ? maxValue <= *number : minValue >= *number);
    const QString attribute =
        upper ? QStringLiteral("maxChartValue") : QStringLiteral("minChartValue");
    if (!accepted) {
        UserAlertsController::instance().addNewTip(upper ? QStringLiteral("maxchart")
                                                         : QStringLiteral("minchart"));
        field->setText(xmlChart.attribute(attribute));
        return;
    }
    // The text is stored as typed, less its whitespace, not as a reformatted number.
    xmlChart.setAttribute(attribute, typed);
    notifyUpdate();
}

} // namespace zorv
