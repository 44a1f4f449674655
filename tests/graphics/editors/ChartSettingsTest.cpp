/*
 * Drives a ChartSettings pane with simulated taps and keystrokes and checks what it leaves on the
 * slide's `charts` element. open() builds the slide, stages the pane at 600 x 700 and hands it the
 * element; a test then acts on the pane's fields and reads the result back through attr() and
 * has(). Pane and fixture hold handles to the same DOM node, so writes show up without a save
 * step. The tests separate values written while typing from those held back until the field loses
 * focus.
 */
#include "graphics/editors/ChartSettings.h"

#include "EditorsTestSupport.h"

namespace zorv::test {

class ChartSettingsTest : public EditorsTest {
protected:
    // The attributes are pasted unescaped into the start tag, so they must be well-formed
    // `name="value"` pairs; an empty string gives a chart with no stored settings. The scene owns
    // the returned pane.
    ChartSettings* open(const QString& chartsAttributes) {
        m_slide = slide(QStringLiteral("<charts chartName=\"lineChart\" ") + chartsAttributes +
                        QStringLiteral(">") + sixItems() + QStringLiteral("</charts>"));
        auto* pane = stage(new ChartSettings());
        pane->setSize(600, 700);
        pane->data(m_slide);
        return pane;
    }
    QString attr(const QString& name) const {
        return m_slide.firstChildElement(QStringLiteral("charts")).attribute(name);
    }
    // attribute() returns an empty string both for a missing attribute and for an empty one, so a
    // test that cares about the difference needs this check.
    bool has(const QString& name) const {
        return m_slide.firstChildElement(QStringLiteral("charts")).hasAttribute(name);
    }
    // Points at the slide of the latest open(). After a second open() in one test, attr() and
    // has() no longer see the first pane's slide.
    QDomElement m_slide;
};

TEST_F(ChartSettingsTest, OpeningAFreshChartWritesDefaults) {
    auto* pane = open(QStringLiteral("format=\"1,000\" maxChartValue=\"100\" minChartValue=\"0\""));
    // Neither this attribute nor intervalCount was in the markup, so data() itself must have
    // written both.
    EXPECT_EQ(attr("showAxisLine"), "true");
    EXPECT_EQ(attr("intervalCount"), "5");
    EXPECT_EQ(pane->intervalField()->text(), "5");
    EXPECT_EQ(pane->formatStepper()->shownText(), "1,000");
    EXPECT_EQ(pane->minField()->text(), "0");
    EXPECT_EQ(pane->maxField()->text(), "100");
    EXPECT_TRUE(pane->prefixField()->isPromptShown());
    EXPECT_EQ(pane->prefixField()->txtLabel()->text(), "none");
    // Writing defaults on opening does not count as an edit.
    // EveryChangeMarksThePresentationChanged relies on this when it asserts a clear flag before
    // acting.
    EXPECT_FALSE(ZorvModel::instance().hasChanges) << "the pane leaves the flag alone";
}

TEST_F(ChartSettingsTest, StoredValuesFillTheRows) {
    auto* pane =
        open(QStringLiteral("showAxisLine=\"false\" intervalCount=\"7\" format=\"1.000,0\" "
                            "prefix=\"$\" suffix=\"m\" minChartValue=\"\" maxChartValue=\"90\""));
    EXPECT_FALSE(pane->axisSwitch()->selected());
    EXPECT_EQ(attr("showAxisLine"), "false");
    EXPECT_EQ(pane->intervalField()->text(), "7");
    EXPECT_EQ(pane->formatStepper()->shownText(), "1.000,0");
    EXPECT_EQ(pane->prefixField()->text(), "$");
    EXPECT_EQ(pane->suffixField()->text(), "m");

    // A format that is not in the stepper's list is shown as the first entry, "1,000". Just the
    // shown text is checked here, not the stored attribute.
    auto* unknown = open(QStringLiteral("format=\"#.##\""));
    EXPECT_EQ(unknown->formatStepper()->shownText(), "1,000");
}

TEST_F(ChartSettingsTest, TheSwitchWritesAtEveryTap) {
    auto* pane = open(QString());
    // No showAxisLine was given, so the switch starts from the default "true" and the first tap
    // turns it off.
    tap(pane->axisSwitch());
    EXPECT_EQ(attr("showAxisLine"), "false");
    tap(pane->axisSwitch());
    EXPECT_EQ(attr("showAxisLine"), "true");
}

// Items 40..80, limits 0 and 100.
TEST_F(ChartSettingsTest, AxisLimitsAreCheckedAgainstTheData) {
    // The data runs from 30 to 80, and both limits are inclusive: a minimum of 30 and a maximum of
    // 80 pass, 35 and 75 do not. Unreadable text such as "1,5" is refused with the same notice as
    // a value out of range, while an empty minimum is accepted and stored empty. An accepted
    // maximum is stored as a plain number, so "0100" becomes "100" and "85." becomes "85".
    struct Case {
        const char* field;
        const char* typed;
        const char* stored;
        const char* notice; // empty: accepted
    };
    const Case cases[] = {
        {"min", "25", "25", ""},
        {"min", "30", "30", ""},
        {"min", "35", "0", "Select a value lower than the minimum value of your data points"},
        {"min", "1,5", "0", "Select a value lower than the minimum value of your data points"},
        {"min", "-", "0", "Select a value lower than the minimum value of your data points"},
        {"min", "1.2.3", "0", "Select a value lower than the minimum value of your data points"},
        {"min", "-12.5", "-12.5", ""},
        {"min", "", "", ""},
        {"max", "90", "90", ""},
        {"max", "80", "80", ""},
        {"max", "0100", "100", ""},
        {"max", "85.", "85", ""},
        {"max", "75", "100", "Select a value higher than the maximum value of your data points"},
        {"max", "9,5", "100", "Select a value higher than the maximum value of your data points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        auto* pane = open(QStringLiteral("maxChartValue=\"100\" minChartValue=\"0\""));
        // The alerts controller outlives each case, so a known message is put up first. An
        // accepted value must leave it standing; otherwise a notice from an earlier refused case
        // could be mistaken for a new one.
        UserAlertsController::instance().addNewTip(QStringLiteral("none yet"));
        const bool min = QLatin1String(c.field) == QLatin1String("min");
        SpriteTextFeild* field = min ? pane->minField() : pane->maxField();
        enter(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(attr(min ? "minChartValue" : "maxChartValue"), QString::fromUtf8(c.stored));
        if (*c.notice) {
            EXPECT_EQ(lastNotice(), QString::fromUtf8(c.notice));
            EXPECT_EQ(field->text(), QString::fromUtf8(c.stored)) << "the field is put back";
        } else {
            EXPECT_EQ(lastNotice(), "none yet");
        }
        // Each pane stays in the scene at the same position, so its rows are removed before the
        // next case stages another on top.
        pane->clear();
    }
}

TEST_F(ChartSettingsTest, LimitsAreWrittenOnlyWhenTheFieldLosesFocus) {
    auto* pane = open(QStringLiteral("maxChartValue=\"100\" minChartValue=\"0\""));
    focus(pane->minField());
    // Focusing alone keeps the existing "0" and the key is added after it, giving "02". The value
    // 2 is below the data's 30, so it is accepted, and the minimum is stored as typed.
    typeKeys(QStringLiteral("2"));
    EXPECT_EQ(attr("minChartValue"), "0");
    unfocus();
    EXPECT_EQ(attr("minChartValue"), "02");
}

TEST_F(ChartSettingsTest, IntervalCountIsCappedAtTen) {
    auto* pane = open(QString());
    focus(pane->intervalField());
    // The field opens with the default "5", so this key makes it "53". legendCount takes that at
    // once; intervalCount is judged on focus out, where 53 is cut to 10.
    typeKeys(QStringLiteral("3"));
    EXPECT_EQ(attr("legendCount"), "53") << "every keystroke copies the whole text";
    EXPECT_EQ(attr("intervalCount"), "5") << "the count waits for focus out";
    unfocus();
    EXPECT_EQ(attr("intervalCount"), "10") << "53 is above the limit";
    EXPECT_EQ(pane->intervalField()->text(), "10");
    EXPECT_EQ(lastNotice(), ChartSettings::STR_INTERVAL_NOTICE);

    enter(pane->intervalField(), QStringLiteral("3"));
    EXPECT_EQ(attr("legendCount"), "3");
    EXPECT_EQ(attr("intervalCount"), "3");
    // Going from 3 up to 8 shows that the cap is the fixed 10 and not the previously stored count.
    enter(pane->intervalField(), QStringLiteral("8"));
    EXPECT_EQ(attr("intervalCount"), "8") << "the limit stays 10";
    enter(pane->intervalField(), QStringLiteral("12"));
    EXPECT_EQ(attr("intervalCount"), "10");
    enter(pane->intervalField(), QStringLiteral("0,"));
    EXPECT_EQ(attr("intervalCount"), "0,") << "not a number: stored as typed";
    enter(pane->intervalField(), QStringLiteral("123"));
    EXPECT_EQ(pane->intervalField()->text(), "10") << "at most two characters, then capped";
}

TEST_F(ChartSettingsTest, PrefixAndSuffixFollowEveryKeystroke) {
    auto* pane = open(QString());
    focus(pane->prefixField());
    typeKeys(QStringLiteral("$"));
    EXPECT_EQ(attr("prefix"), "$");
    // Deleting the single character must leave an empty attribute rather than remove it, which
    // attr() alone could not show.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(scene.get(), &del);
    EXPECT_TRUE(has("prefix"));
    EXPECT_EQ(attr("prefix"), "");
    unfocus();
    // The label shows the prompt again once the empty field loses focus, so txtLabel() text is not
    // always the user's value.
    EXPECT_EQ(pane->prefixField()->txtLabel()->text(), "none");
    enter(pane->suffixField(), QStringLiteral("%"));
    EXPECT_EQ(attr("suffix"), "%");
}

TEST_F(ChartSettingsTest, FormatStepperStopsAtBothEnds) {
    auto* pane = open(QStringLiteral("format=\"1,000\""));
    auto* stepper = pane->formatStepper();
    // "1,000" is the first format, so stepping back keeps it instead of wrapping round to the
    // last.
    tap(stepper->previousArrow());
    EXPECT_EQ(stepper->shownText(), "1,000");
    EXPECT_EQ(attr("format"), "1,000");
    tap(stepper->nextArrow());
    EXPECT_EQ(attr("format"), "1,000.00");

    // From here attr() reads the second slide. "1,00,000" is the last format: stepping on changes
    // nothing, and stepping back gives its neighbour "1.000,00".
    auto* last = open(QStringLiteral("format=\"1,00,000\""));
    tap(last->formatStepper()->nextArrow());
    EXPECT_EQ(attr("format"), "1,00,000");
    tap(last->formatStepper()->previousArrow());
    EXPECT_EQ(attr("format"), "1.000,00");
}

// Empty text reads as 0, and a point needs digits on just one side. A comma, a second point, or a
// minus that is doubled, trailing or alone makes the text unreadable, which is why the limit
// fields refuse "1,5", "1.2.3" and "-".
TEST_F(ChartSettingsTest, NumberReading) {
    EXPECT_EQ(ChartSettings::readNumber(""), 0.0);
    EXPECT_EQ(ChartSettings::readNumber("-5"), -5.0);
    EXPECT_EQ(ChartSettings::readNumber(".5"), 0.5);
    EXPECT_EQ(ChartSettings::readNumber("5."), 5.0);
    for (const char* bad : {"-", ".", "1,5", "1.2.3", "--1", "1-"})
        EXPECT_FALSE(ChartSettings::readNumber(QString::fromUtf8(bad))) << bad;
}

TEST_F(ChartSettingsTest, ClearStopsWriting) {
    auto* pane = open(QString());
    pane->clear();
    EXPECT_TRUE(pane->childItems().isEmpty());
    // With the rows gone and the element handle null, the pane has nothing left to write from or
    // to.
    EXPECT_TRUE(pane->charts().isNull());
}

TEST_F(ChartSettingsTest, RowsAreLaidOutFromTheRight) {
    auto* pane = open(QString());
    // One row under the base metrics set in SetUp. Neighbouring rows lie one unit further apart
    // than this, 56 in all.
    const double rowH = 40 + 15;
    EXPECT_DOUBLE_EQ(pane->minField()->width(), 80);
    // Right edges are measured from the pane's width of 600: the limit field ends at 580, so it
    // starts at 500, while the stepper ends at 590 and starts at 430.
    EXPECT_DOUBLE_EQ(pane->minField()->x() + 80, 600 - 20);
    EXPECT_DOUBLE_EQ(pane->intervalField()->width(), 90);
    EXPECT_DOUBLE_EQ(pane->formatStepper()->width(), 160);
    EXPECT_DOUBLE_EQ(pane->formatStepper()->x() + 160, 600 - 10);
    // Comparing the fields' centres keeps the row distance independent of how tall a field is.
    const double minTop = pane->minField()->y() + pane->minField()->height() / 2;
    const double maxTop = pane->maxField()->y() + pane->maxField()->height() / 2;
    EXPECT_DOUBLE_EQ(maxTop - minTop, rowH + 1);
    EXPECT_GT(pane->prefixField()->y(), pane->intervalField()->y() + rowH);
}

} // namespace zorv::test

namespace zorv::test {

TEST_F(ChartSettingsTest, EveryChangeMarksThePresentationChanged) {
    // Each action takes the pane as an argument because the loop opens a new one per entry. A
    // refused minimum is listed too: 99 is above the data's 30 and gets put back, yet the flag
    // must still be set.
    const std::vector<std::pair<const char*, std::function<void(ChartSettings*)>>> actions = {
        {"axis switch", [this](ChartSettings* p) { tap(p->axisSwitch()); }},
        {"minimum", [this](ChartSettings* p) { enter(p->minField(), "10"); }},
        {"refused minimum", [this](ChartSettings* p) { enter(p->minField(), "99"); }},
        {"maximum", [this](ChartSettings* p) { enter(p->maxField(), "90"); }},
        {"interval", [this](ChartSettings* p) { enter(p->intervalField(), "4"); }},
        {"prefix", [this](ChartSettings* p) { enter(p->prefixField(), "$"); }},
        {"suffix", [this](ChartSettings* p) { enter(p->suffixField(), "%"); }},
        {"format", [this](ChartSettings* p) { tap(p->formatStepper()->nextArrow()); }},
    };
    for (const auto& [name, act] : actions) {
        SCOPED_TRACE(name);
        auto* pane = open(QStringLiteral("maxChartValue=\"100\" minChartValue=\"0\""));
        ASSERT_FALSE(ZorvModel::instance().hasChanges);
        act(pane);
        EXPECT_TRUE(ZorvModel::instance().hasChanges);
        // SetUp clears the flag once per test, not per entry, so without this the next
        // ASSERT_FALSE would stop the loop.
        ZorvModel::instance().hasChanges = false;
        pane->clear();
    }
}

} // namespace zorv::test
