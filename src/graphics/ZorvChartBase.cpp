#include "graphics/ZorvChartBase.h"

#include "graphics/content/ChartsElement.h"
#include "model/AppScaleValue.h"

namespace zorv {

ZorvChartBase::ZorvChartBase(bool editable, QGraphicsItem* parent)
    : QGraphicsObject(parent), isEditable(editable) {
    if (editable) {
        pad10 = int(AppScaleValue::INT_PAD_10);
        pad20 = int(AppScaleValue::INT_PAD_20);
        pad30 = int(AppScaleValue::INT_PAD_30);
        pad40 = int(AppScaleValue::INT_PAD_40);
        pad60 = int(2 * AppScaleValue::INT_PAD_30);
    }
}

void ZorvChartBase::data(const QDomElement& value) {
    xmlChart = value;
    if (const auto n = ChartsElement::intervalCount(value))
        intervalCount = *n;
    showAxis = ChartsElement::showAxisLine(value);
    setData();
}

void ZorvChartBase::fontStyle(quint32 normal, quint32 highlight, const QString& family) {
    normalColor = normal;
    highLightColor = highlight;
    fontFamily = family;
}

} // namespace zorv
