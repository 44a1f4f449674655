/*
 * Lets the user edit the axis and number settings of a slide's charts element, with handlers that
 * write straight into its XML. The constructor builds the controls and then connects them; data()
 * fills them while m_filling is set, so values echoed by the controls do not count as edits.
 * Minimum and maximum are checked against the chart's values when their field loses focus and fall
 * back to a remembered number if refused. Prefix, suffix and format are stored as they change.
 * Without a charts element the handlers write nothing.
 */
#include "graphics/editors/ChartSettings.h"

#include "graphics/ZorvUtils.h"
#include "model/AppScaleValue.h"
#include "model/StyleUtils.h"
#include "model/ZorvModel.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "ui/CustomNumericStpper.h"
#include "ui/CustomToogleButton.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UILabel.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"

#include <QRegularExpression>

namespace zorv {

namespace {
const QString kDigitsSigned = QStringLiteral("0-9.,\\-");
const QString kDigits = QStringLiteral("0-9,.");
constexpr uint kPaneColor = 0xE5E5E5;
constexpr uint kBandColor = 0xD6D6D6;
constexpr uint kStripColor = 0xF4F4F4;
} // namespace

// The text of an item, not its index, is compared with the stored format attribute. Items can
// therefore change places without altering saved slides, but a reworded item no longer matches
// them and the first item is shown instead.
const QStringList& ChartSettings::formats() {
    static const QStringList list{QStringLiteral("1,000"),    QStringLiteral("1,000.00"),
                                  QStringLiteral("1,000.0"),  QStringLiteral("1000"),
                                  QStringLiteral("1.000"),    QStringLiteral("1.000,0"),
                                  QStringLiteral("1.000,00"), QStringLiteral("1,00,000")};
    return list;
}

ChartSettings::ChartSettings(QGraphicsItem* parent) : UIView(parent) {
    // Must precede addEvents, which registers listeners on the controls created here.
    drawLayout();
    addEvents();
}

// Tells a number from text that is none. Empty text counts as 0, "12." reads as 12 and "-.5" as
// -0.5, while "-" and "1,000" give no value. The comma is refused although the fields let it be
// typed.
std::optional<double> ChartSettings::readNumber(const QString& text) {
    if (text.isEmpty())
        return 0.0;
    static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    QString t = text;
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString ChartSettings::numberText(double value) {
    // Fifteen significant digits are enough to print 0.1 as "0.1" without showing the binary
    // rounding error behind it.
    return QString::number(value, 'g', 15);
}

// The object name is more than a label: onTyping uses it as the name of the attribute to write, so
// for prefix and suffix it must equal the name that fill() reads. An empty restrict string leaves
// the field's input unrestricted.
SpriteTextFeild* ChartSettings::makeField(const QString& name, const QString& restrict, int maxChar,
                                          const QString& prompt) {
    auto* field = new SpriteTextFeild(this);
    field->setObjectName(name);
    field->setStyleName(StyleUtils::STYLE_CHART_SETTING_VALUE);
    if (!restrict.isEmpty())
        field->setRestrict(restrict);
    field->setMaxChar(maxChar);
    field->setPrompt(prompt);
    field->setText(QString());
    return field;
}

void ChartSettings::drawLayout() {
    const QStringList texts{QStringLiteral("Show Internals"), QStringLiteral("Minimum Value"),
                            QStringLiteral("Maximum Value"),  QStringLiteral("Number of Intervals"),
                            QStringLiteral("Add Prefix"),     QStringLiteral("Add Suffix"),
                            QStringLiteral("Show Format")};
    // The parent item owns the label after release(); the guarded pointer only watches it.
    auto heading = [this](const QString& text) {
        auto label = QZDisplayUtils::createLabel(text, StyleUtils::STYLE_CHART_SETTING_LABEL, 200,
                                                 AppScaleValue::INT_PAD_30);
        label->setParentItem(this);
        return QPointer<UILabel>(label.release());
    };
    m_axisHeading = heading(QStringLiteral("AXIS SETTINGS"));
    m_otherHeading = heading(QStringLiteral("OTHER SETTINGS"));
    // The order of the texts is the order of the rows: resize() pairs m_labels[i] with
    // controls[i], so a new row needs an entry at the same place in both lists.
    for (const QString& t : texts)
        m_labels.append(heading(t));

    m_switch = new CustomToogleButton(this);
    m_min =
        makeField(QStringLiteral("minChartValue"), kDigitsSigned, 40, QStringLiteral("Enter Text"));
    m_max =
        makeField(QStringLiteral("maxChartValue"), kDigitsSigned, 40, QStringLiteral("Enter Text"));
    m_interval = makeField(QStringLiteral("legendCount"), kDigits, 2, QStringLiteral("Enter Text"));
    m_prefix = makeField(QStringLiteral("prefix"), QString(), 40, QStringLiteral("none"));
    m_suffix = makeField(QStringLiteral("suffix"), QString(), 40, QStringLiteral("none"));
    m_format = new CustomNumericStpper(this);
    m_format->setColor(0x000000);
    m_format->setData(formats());
    m_format->setSelectedIndex(0);
}

void ChartSettings::addEvents() {
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_switch, PlatformEvents::CHANGE, this, &ChartSettings::onSwitch);
    // Minimum and maximum are checked only when the field is left, because a half-typed number
    // could fail the check: the "1" of "150" is below a highest value of 120.
    d.addEventListener(m_min, PlatformEvents::FOCUS_OUT, this,
                       &ChartSettings::txtMinValueFocusOutHandler);
    d.addEventListener(m_max, PlatformEvents::FOCUS_OUT, this,
                       &ChartSettings::txtMaxValueFocusOutHandler);
    d.addEventListener(m_interval, PlatformEvents::FOCUS_OUT, this,
                       &ChartSettings::txtIntervalFocusOutHandler);
    for (SpriteTextFeild* f : {m_interval.data(), m_prefix.data(), m_suffix.data()})
        d.addEventListener(f, PlatformEvents::CHANGE, this, &ChartSettings::onTyping);
    d.addEventListener(m_format, CustomNumericStpper::EVENT_SELECTION_CHANGE, this,
                       &ChartSettings::onFormat);
}

void ChartSettings::data(const QDomElement& slide) {
    // Filling the rows echoes the stored values back: no change of the user's.
    m_filling = true;
    fill(slide);
    m_filling = false;
}

void ChartSettings::fill(const QDomElement& slide) {
    m_slide = slide;
    m_charts = slide.firstChildElement(QStringLiteral("charts"));
    // The controls keep what they showed before, but with m_charts null their handlers write
    // nothing.
    if (m_charts.isNull())
        return;
    // A missing attribute counts as switched on; only the exact text "false" switches it off.
    m_switch->setSelected(m_charts.attribute(QStringLiteral("showAxisLine")) !=
                          QLatin1String("false"));
    // The default is put straight into the element, so opening the settings does not mark the
    // model as changed.
    if (!m_charts.hasAttribute(QStringLiteral("intervalCount")))
        m_charts.setAttribute(QStringLiteral("intervalCount"), QStringLiteral("5"));
    m_interval->setText(m_charts.attribute(QStringLiteral("intervalCount")));
    const int index = int(formats().indexOf(m_charts.attribute(QStringLiteral("format"))));
    m_format->setSelectedIndex(index < 0 ? 0 : index);
    const QString minText = m_charts.attribute(QStringLiteral("minChartValue"));
    const QString maxText = m_charts.attribute(QStringLiteral("maxChartValue"));
    m_min->setText(minText);
    m_max->setText(maxText);
    // These are the numbers a refused entry falls back to. A stored text that is empty or no
    // number is remembered as 0.
    m_rememberedMin = readNumber(minText).value_or(0);
    m_rememberedMax = readNumber(maxText).value_or(0);
    m_prefix->setText(m_charts.attribute(QStringLiteral("prefix")));
    m_suffix->setText(m_charts.attribute(QStringLiteral("suffix")));
}

void ChartSettings::onSwitch(Event&) {
    write(QStringLiteral("showAxisLine"),
          m_switch->selected() ? QStringLiteral("true") : QStringLiteral("false"));
}

// The way the handlers reach the XML. QDomElement is a shared handle, so setting the attribute on
// m_charts changes the slide's own tree.
void ChartSettings::write(const QString& attribute, const QString& value) {
    if (m_charts.isNull())
        return;
    m_charts.setAttribute(attribute, value);
    if (!m_filling)
        ZorvModel::instance().hasChanges = true;
}

double ChartSettings::lowestItemValue() const {
    return ZorvUtils::findTheMinValue(m_charts, ZorvUtils::findTheHighestValue(m_charts));
}

void ChartSettings::txtMinValueFocusOutHandler(Event&) {
    if (m_charts.isNull())
        return;
    const QString typed = m_min->text();
    const auto value = readNumber(typed);
    // The axis may start at the lowest item value or below it: with a lowest value of 20, "20"
    // passes and "21" is refused. Empty text is tested as 0 but stored empty, since the typed text
    // is kept as it is.
    if (value && *value <= lowestItemValue()) {
        write(QStringLiteral("minChartValue"), typed);
        return;
    }
    // The field and the attribute get the same fallback, so what is shown and what is stored agree
    // when the tip appears.
    const QString back = numberText(m_rememberedMin);
    m_min->setText(back);
    write(QStringLiteral("minChartValue"), back);
    UserAlertsController::instance().addNewTip(QStringLiteral("minchart"));
}

void ChartSettings::txtMaxValueFocusOutHandler(Event&) {
    if (m_charts.isNull())
        return;
    const auto value = readNumber(m_max->text());
    // Mirrors the minimum: with a highest value of 50, "50" passes and "49" is refused. Here the
    // parsed number is stored, so "100." is written as "100" while the field keeps the typed text.
    if (value && *value >= ZorvUtils::findTheHighestValue(m_charts)) {
        const QString stored = numberText(*value);
        write(QStringLiteral("maxChartValue"), stored);
        return;
    }
    const QString back = numberText(m_rememberedMax);
    m_max->setText(back);
    write(QStringLiteral("maxChartValue"), back);
    UserAlertsController::instance().addNewTip(QStringLiteral("maxchart"));
}

void ChartSettings::txtIntervalFocusOutHandler(Event&) {
    if (m_charts.isNull())
        return;
    const QString typed = m_interval->text();
    const auto value = readNumber(typed);
    // The limit itself is still accepted; only a number above it is replaced, in the field and in
    // the attribute alike, and reported with a tip.
    if (value && *value > INT_MAX_INTERVALS) {
        const QString limit = QString::number(INT_MAX_INTERVALS);
        m_interval->setText(limit);
        write(QStringLiteral("intervalCount"), limit);
        UserAlertsController::instance().addNewTip(STR_INTERVAL_NOTICE);
        return;
    }
    write(QStringLiteral("intervalCount"), typed);
}

void ChartSettings::onTyping(Event& e) {
    if (m_charts.isNull())
        return;
    // One handler serves several fields, so the field that raised the event is taken from the
    // event and names its attribute.
    auto* field = qobject_cast<SpriteTextFeild*>(e.currentTarget());
    if (field)
        write(field->objectName(), field->text());
}

void ChartSettings::onFormat(Event&) {
    write(QStringLiteral("format"), m_format->shownText());
}

// Lays out two headed groups from top to bottom. The lambdas share y by reference and move it on,
// so the order of the calls below is the layout.
void ChartSettings::resize() {
    const double w = width();
    const double rowH = AppScaleValue::INT_PAD_40 + AppScaleValue::INT_PAD_30 / 2;
    const double gap = AppScaleValue::INT_PAD_1;
    const double left = AppScaleValue::INT_PAD_20;
    const double headH = AppScaleValue::INT_PAD_30;
    Graphics& g = graphics();
    g.clear();
    g.beginFill(kPaneColor);
    g.drawRect(0, 0, w, height());
    g.endFill();

    double y = AppScaleValue::INT_PAD_10;
    auto placeHeading = [&](UILabel* label) {
        label->setPos(left, y);
        label->setSize(std::max(0.0, w - left), headH);
        y += headH;
    };
    auto band = [&](double top, int rows) {
        // A gap lies between rows but not after the last: 4 rows of 55 with gaps of 1 make 223.
        const double h = rows * rowH + (rows - 1) * gap;
        g.beginFill(kBandColor);
        g.drawRect(0, top, w, h);
        g.endFill();
        g.beginFill(kStripColor);
        g.drawRect(0, top, AppScaleValue::INT_PAD_20, h);
        g.endFill();
    };
    // Same order as the labels; placeRow also relies on it by treating 0 as the switch, 3 as the
    // interval and 6 as the format.
    QList<QGraphicsObject*> controls{m_switch, m_min,    m_max,   m_interval,
                                     m_prefix, m_suffix, m_format};
    auto placeRow = [&](int i) {
        m_labels[i]->setPos(left, y);
        m_labels[i]->setSize(std::max(0.0, w - left), rowH);
        double cw = 2 * AppScaleValue::INT_PAD_40;
        double ch = rowH - 2 * AppScaleValue::INT_PAD_5;
        double right = AppScaleValue::INT_PAD_20;
        if (i == 0) {
            cw = m_switch->width() > 0 ? m_switch->width() : 2 * AppScaleValue::INT_PAD_30;
            ch = m_switch->height();
        } else if (i == 3) {
            cw = 3 * AppScaleValue::INT_PAD_30;
        } else if (i == 6) {
            cw = 4 * AppScaleValue::INT_PAD_40;
            right = AppScaleValue::INT_PAD_10;
        }
        // The cast is unchecked, so each control in the list must derive from UIView.
        auto* view = static_cast<UIView*>(controls[i]);
        // The switch keeps its own size and is only positioned.
        if (i != 0)
            view->setSize(cw, ch);
        // Aligned to the right edge and centred in the row: a width of 400, a margin of 20 and a
        // control 80 wide give x = 300.
        view->setPos(w - right - cw, y + (rowH - view->height()) / 2);
        y += rowH + gap;
    };
    placeHeading(m_axisHeading);
    // The band is drawn from the present y, before placeRow moves it past the rows.
    band(y, 4);
    for (int i = 0; i < 4; ++i)
        placeRow(i);
    // The last row has added a gap with no row after it; it is taken back so that the groups stand
    // exactly INT_PAD_10 apart.
    y += AppScaleValue::INT_PAD_10 - gap;
    placeHeading(m_otherHeading);
    band(y, 3);
    for (int i = 4; i < 7; ++i)
        placeRow(i);
    update();
}

void ChartSettings::clear() {
    // The listeners go first, so that taking the controls away cannot start a handler. Controls
    // and listeners are set up only in the constructor, and a cleared view does not get them back.
    EventDispatcher::instance().removeAllListenersOf(this);
    graphics().clear();
    QZDisplayUtils::removeAllItems(this);
    m_slide = QDomElement();
    m_charts = QDomElement();
}

} // namespace zorv
