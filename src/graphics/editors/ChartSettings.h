#pragma once

#include "ui/CustomNumericStpper.h"
#include "ui/CustomToogleButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UILabel.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <optional>

namespace zorv {

class CustomNumericStpper;
class CustomToogleButton;
class Event;
class SpriteTextFeild;
class UILabel;

// The Settings tab of a data chart: axis line switch, value-axis limits,
// interval count, prefix, suffix and number format, each written straight
// into the slide's charts element. Refused limits are put back with a notice.
class ChartSettings : public UIView {
    Q_OBJECT
public:
    static constexpr int INT_MAX_INTERVALS = 10;
    inline static const QString STR_INTERVAL_NOTICE =
        QStringLiteral("Select 10 intervals or fewer");
    static const QStringList& formats();

    explicit ChartSettings(QGraphicsItem* parent = nullptr);

    using QGraphicsItem::data;
    void data(const QDomElement& slide);
    QDomElement charts() const { return m_charts; }

    // A text read as a decimal number: optional minus, digits, optional
    // fraction after one point; empty reads 0; anything else is none.
    static std::optional<double> readNumber(const QString& text);
    static QString numberText(double value);

    CustomToogleButton* axisSwitch() const { return m_switch; }
    SpriteTextFeild* minField() const { return m_min; }
    SpriteTextFeild* maxField() const { return m_max; }
    SpriteTextFeild* intervalField() const { return m_interval; }
    SpriteTextFeild* prefixField() const { return m_prefix; }
    SpriteTextFeild* suffixField() const { return m_suffix; }
    CustomNumericStpper* formatStepper() const { return m_format; }

    void clear();

protected:
    void sizeChanged() override { resize(); }

private:
    // Writes one attribute of the chart element and marks the presentation changed.
    void write(const QString& attribute, const QString& value);
    void fill(const QDomElement& slide);
    void drawLayout();
    void addEvents();
    void resize();
    SpriteTextFeild* makeField(const QString& name, const QString& restrict, int maxChar,
                               const QString& prompt);
    void onSwitch(Event& e);
    void txtMinValueFocusOutHandler(Event& e);
    void txtMaxValueFocusOutHandler(Event& e);
    void txtIntervalFocusOutHandler(Event& e);
    void onTyping(Event& e);
    void onFormat(Event& e);
    double lowestItemValue() const;

    QDomElement m_slide;
    QDomElement m_charts;
    double m_rememberedMin = 0;
    double m_rememberedMax = 0;
    QPointer<UILabel> m_axisHeading;
    QPointer<UILabel> m_otherHeading;
    QList<QPointer<UILabel>> m_labels;
    QPointer<CustomToogleButton> m_switch;
    QPointer<SpriteTextFeild> m_min;
    QPointer<SpriteTextFeild> m_max;
    QPointer<SpriteTextFeild> m_interval;
    QPointer<SpriteTextFeild> m_prefix;
    QPointer<SpriteTextFeild> m_suffix;
    QPointer<CustomNumericStpper> m_format;
    bool m_filling = false;
};

} // namespace zorv
