/*
 * Checks a text widget that wraps an inner UITextField, from prompt, typing limits and password
 * mask to painting, fitting, fonts, events and release. Text goes in through setText or, once
 * focus() has put the keyboard on the inner field, through simulated keys. Many checks compare the
 * widget's text() with what the inner field shows, because the two differ while a prompt stands in
 * for empty text or a mask covers it. Losing the focus is the step that settles whether the prompt
 * returns, so several tests end with unfocus().
 */
#include "ui/SpriteTextFeild.h"

#include "UiTestSupport.h"
#include "model/Constants.h"
#include "platform/input/DeviceInput.h"
#include "platform/popup/Stage.h"
#include "ui/AppFonts.h"
#include "ui/PointerBridge.h"

#include <QTextDocument>

namespace zorv::test {

class SpriteTextFeildTest : public UiTest {
protected:
    // Fields are staged at 10,10, so one of the default size covers 10 to 210 by 10 to 50 in the
    // scene.
    SpriteTextFeild* makeField(double w = 200, double h = 40) {
        auto* f = stage(std::make_unique<SpriteTextFeild>(), QPointF(10, 10));
        f->setSize(w, h);
        return f;
    }
    // The focus has to go to the inner field, which is the item that receives the keys, and not to
    // the widget around it.
    void focus(SpriteTextFeild* f) { scene->setFocusItem(f->txtLabel(), Qt::MouseFocusReason); }
    void unfocus() { scene->setFocusItem(nullptr); }
};

TEST_F(SpriteTextFeildTest, EmptyTextShowsThePromptOnlyOnInputFields) {
    auto* f = makeField();
    // A new field shows nothing at all. The prompt appears once setText is called, even with an
    // empty string.
    EXPECT_TRUE(f->txtLabel()->text().isEmpty());
    f->setText(QString());
    EXPECT_EQ(f->txtLabel()->text(), QStringLiteral("Enter Text"));
    EXPECT_DOUBLE_EQ(f->txtLabel()->opacity(), 0.5);
    // text() stays empty while the prompt is up, so an owner cannot mistake the prompt for input.
    EXPECT_TRUE(f->text().isEmpty());

    auto* label = makeField();
    label->setEditable(false);
    label->setText(QString());
    EXPECT_TRUE(label->txtLabel()->text().isEmpty());
}

TEST_F(SpriteTextFeildTest, TextEqualToThePromptIsKept) {
    auto* title = makeField();
    // Whether the prompt is up is kept as a state of its own and not worked out by comparing
    // strings. Otherwise a title that happens to read like the prompt would vanish on focus and be
    // reported as empty.
    title->setText(QStringLiteral("Enter Text"));
    EXPECT_EQ(title->text(), QStringLiteral("Enter Text"));
    EXPECT_FALSE(title->isPromptShown());
    focus(title);
    EXPECT_EQ(title->txtLabel()->text(), QStringLiteral("Enter Text")) << "focus keeps real text";
    unfocus();
    EXPECT_EQ(title->text(), QStringLiteral("Enter Text"));

    // Now the same words start as the prompt and are then typed by the user. They must count as
    // real text, at full opacity, after the focus has gone.
    auto* typed = makeField();
    typed->setText(QString());
    focus(typed);
    EXPECT_TRUE(typed->txtLabel()->text().isEmpty()) << "the prompt gives way";
    typeKeys(QStringLiteral("Enter Text"));
    EXPECT_EQ(typed->text(), QStringLiteral("Enter Text"));
    unfocus();
    EXPECT_EQ(typed->text(), QStringLiteral("Enter Text"));
    EXPECT_DOUBLE_EQ(typed->txtLabel()->opacity(), 1);
}

TEST_F(SpriteTextFeildTest, OnlyBlanksTypedBringThePromptBack) {
    auto* f = makeField();
    f->setText(QString());
    focus(f);
    // Text made only of blanks counts as empty when the focus leaves: the three spaces are dropped
    // and text() returns nothing.
    typeKeys(QStringLiteral("   "));
    unfocus();
    EXPECT_TRUE(f->isPromptShown());
    EXPECT_EQ(f->txtLabel()->text(), QStringLiteral("Enter Text"));
    EXPECT_TRUE(f->text().isEmpty());
    EXPECT_EQ(scene->focusItem(), nullptr);
}

TEST_F(SpriteTextFeildTest, CharacterLimitAndAllowedCharacters) {
    auto* f = makeField();
    f->setText(QString());
    focus(f);
    // Of the 45 characters typed only 40 are taken. A limit of 0 means no limit, so the five that
    // follow bring the length to 45.
    typeKeys(QString(45, QLatin1Char('a')));
    EXPECT_EQ(f->text().size(), 40) << "the default limit";
    f->setMaxChar(0);
    typeKeys(QStringLiteral("bbbbb"));
    EXPECT_EQ(f->text().size(), 45);

    auto* name = makeField();
    name->setRestrict(Constants::STR_RESTRICT_DOC_NAME);
    name->setText(QString());
    focus(name);
    // Refused characters are dropped one by one and the rest keep their order: the dot, the hyphen
    // and the accented letter go, while spaces and the underscore stay.
    typeKeys(QStringLiteral("My plan.v2-final_é"));
    EXPECT_EQ(name->text(), QStringLiteral("My planv2final_"));

    struct Case {
        QString pattern;
        QString allowed, refused;
    };
    // A leading caret allows everything but the set after it, and a caret further on takes
    // characters out of the range before it, so A-Z^Q accepts A but not Q. A backslash makes the
    // hyphen a plain character. A null pattern puts no restriction on the input.
    const Case cases[] = {
        {QStringLiteral("0-9"), QStringLiteral("0459"), QStringLiteral("a-.")},
        {QStringLiteral("^0-9"), QStringLiteral("a-. "), QStringLiteral("07")},
        {QStringLiteral("A-Z^Q"), QStringLiteral("AKZ"), QStringLiteral("Qa1")},
        {QStringLiteral("0-9\\-"), QStringLiteral("5-"), QStringLiteral("a")},
        {QString(), QStringLiteral("a.\u00e9"), QString()},
        {QStringLiteral(""), QString(), QStringLiteral("a0")},
    };
    UITextField probe;
    for (const Case& c : cases) {
        probe.setRestrict(c.pattern);
        for (QChar ch : c.allowed)
            EXPECT_TRUE(probe.allows(ch))
                << c.pattern.toStdString() << " " << QString(ch).toStdString();
        for (QChar ch : c.refused)
            EXPECT_FALSE(probe.allows(ch))
                << c.pattern.toStdString() << " " << QString(ch).toStdString();
    }
}

TEST_F(SpriteTextFeildTest, PasswordIsMaskedInTheDeviceFamilyOnlyWhileTextShows) {
    auto* f = makeField();
    f->setDispAsPassword(true);
    f->setPrompt(QStringLiteral("Password"));
    f->setText(QString());
    UITextField* inner = f->txtLabel();
    // The mask is off while the prompt is up, since the prompt has to be readable. It comes on
    // only when there is text to hide.
    EXPECT_FALSE(inner->displayAsPassword());
    EXPECT_EQ(inner->document()->toPlainText(), QStringLiteral("Password"));
    EXPECT_EQ(f->defaultTextFormat().font, QStringLiteral("ZorvFontFalse"));

    focus(f);
    typeKeys(QStringLiteral("s3cret"));
    EXPECT_EQ(f->text(), QStringLiteral("s3cret"));
    EXPECT_TRUE(inner->displayAsPassword());
    // The inner document holds one bullet for each character, six for s3cret, while text() returns
    // the real characters. Reading the document of a password field therefore gives the mask.
    EXPECT_EQ(inner->document()->toPlainText(), QString(6, QChar(0x2022)));
    // Masked text changes to the device font and turns embedding off. The format carries one font
    // name, but the characters are drawn in the family named by DEVICE_FONT_FACE.
    EXPECT_EQ(f->defaultTextFormat().font, QStringLiteral("Helvatica"));
    EXPECT_FALSE(inner->embedFonts());
    EXPECT_EQ(inner->charFormatAt(0).fontFamilies().toStringList().value(0),
              AppFonts::DEVICE_FONT_FACE);

    // Backspace has to shorten the hidden text along with the bullets.
    pressKey(Qt::Key_Backspace);
    EXPECT_EQ(f->text(), QStringLiteral("s3cre"));
    // Five more strokes remove the remaining s3cre, so leaving the field brings back the unmasked
    // prompt.
    for (int i = 0; i < 5; ++i)
        pressKey(Qt::Key_Backspace);
    unfocus();
    EXPECT_TRUE(f->isPromptShown());
    EXPECT_EQ(inner->document()->toPlainText(), QStringLiteral("Password"));
}

TEST_F(SpriteTextFeildTest, BackgroundIsAlwaysTouchableAndBordersAtLeastOneUnit) {
    auto* f = makeField(120, 40);
    f->setStyle(QStringLiteral("backgroundAlpha"), 0);
    // The field covers 10 to 130 by 10 to 50. The first two points lie one unit inside opposite
    // corners and are still hit with a fully transparent background; 131 is just past the right
    // edge.
    for (QPointF p : {QPointF(11, 11), QPointF(129, 49), QPointF(70, 30)})
        EXPECT_EQ(PointerBridge::hitTarget(scene.get(), p) != nullptr, true);
    EXPECT_EQ(PointerBridge::hitTarget(scene.get(), QPointF(131, 30)), nullptr);

    f->setStyle(QStringLiteral("borderVisible"), true);
    // A stroke of 0 still draws a visible line. Row 10 is the top edge of the field and row 13 is
    // already inside it, where the transparent background shows nothing.
    f->setStyle(QStringLiteral("stroke"), 0);
    f->setStyle(QStringLiteral("borderColor"), 0xFF0000u);
    f->setStyle(QStringLiteral("borderAlpha"), 1);
    const QImage image = render(QRectF(0, 0, 200, 100));
    EXPECT_GT(alphaAt(image, 70, 10), 100) << "the top border line";
    EXPECT_TRUE(near(rgbAt(image, 70, 10), 0xFF0000, 60));
    EXPECT_LT(alphaAt(image, 70, 13), 10) << "inside stays clear";
}

TEST_F(SpriteTextFeildTest, SquareWithFullCornerRadiusIsACircle) {
    auto* badge = makeField(30, 30);
    badge->setEditable(false);
    badge->setStyle(QStringLiteral("backgroundColor"), 0x0000FFu);
    badge->setStyle(QStringLiteral("backgroundAlpha"), 1);
    // A radius equal to the side gives the inscribed circle of radius 15. The pixel at 1,1 is
    // about 19 units from the centre and stays empty, while 15,2 is about 12.5 away and is filled.
    badge->setStyle(QStringLiteral("cornerRadius"), 30);
    const QImage image = render(QRectF(10, 10, 30, 30));
    EXPECT_EQ(alphaAt(image, 1, 1), 0);
    EXPECT_EQ(alphaAt(image, 28, 28), 0);
    EXPECT_EQ(rgbAt(image, 15, 2), 0x0000FFu);
    EXPECT_EQ(rgbAt(image, 2, 15), 0x0000FFu);
}

TEST_F(SpriteTextFeildTest, FittingToTextAndLayout) {
    auto* empty = makeField(150, 50);
    // With no text there is nothing to fit to, so the size that was set is kept.
    empty->updateTextWidth();
    EXPECT_EQ(empty->width(), 150);
    EXPECT_EQ(empty->height(), 50);

    auto* f = makeField(150, 50);
    f->setText(QStringLiteral("Revenue"));
    UITextField* inner = f->txtLabel();
    const double lines = inner->numLines();
    const double th = inner->measuredTextHeight();
    // The inner field is as tall as its text plus two units a line and a pad, and is then centred
    // in the widget. With one line and an inner height of 24, y is INT_PAD_2 + (50 - 2 - 24) / 2,
    // which is 12 below that pad.
    EXPECT_DOUBLE_EQ(inner->height(), th + 2 * lines + AppScaleValue::INT_PAD_4);
    EXPECT_DOUBLE_EQ(inner->y(), AppScaleValue::INT_PAD_2 + (50 - 2 * lines - inner->height()) / 2);
    EXPECT_DOUBLE_EQ(inner->x(), AppScaleValue::INT_PAD_5);
    EXPECT_DOUBLE_EQ(inner->width(), 150 - 2 * AppScaleValue::INT_PAD_5);

    // Fitting shrinks the widget to the text and then centres the inner field again by the same
    // sum. The line count read earlier is used again, so the text must not wrap differently at the
    // new width.
    f->updateTextWidth();
    EXPECT_DOUBLE_EQ(f->width(), inner->measuredTextWidth() + AppScaleValue::INT_PAD_20 +
                                     AppScaleValue::INT_PAD_4);
    EXPECT_DOUBLE_EQ(f->height(), inner->measuredTextHeight() + AppScaleValue::INT_PAD_5);
    EXPECT_DOUBLE_EQ(inner->y(), 0 + AppScaleValue::INT_PAD_2 +
                                     (f->height() - 2 * lines - inner->height()) / 2);
}

TEST_F(SpriteTextFeildTest, OwnerColourHoldsUntilTheNextStyleChange) {
    auto* f = makeField();
    f->setStyle(QStringLiteral("color"), 0x00AA00u);
    // defaultTextFormat() gives access to the live format, so an owner can colour the next text
    // directly. Changing any style, here only the font size, builds the format from the styles
    // again and drops that colour.
    f->defaultTextFormat().color = 0xFF0000u;
    f->setText(QStringLiteral("Alert"));
    EXPECT_EQ(f->txtLabel()->charFormatAt(1).foreground().color().rgb() & 0xFFFFFF, 0xFF0000u);
    f->setStyle(QStringLiteral("fontSize"), 20);
    EXPECT_EQ(f->txtLabel()->charFormatAt(1).foreground().color().rgb() & 0xFFFFFF, 0x00AA00u);
}

TEST_F(SpriteTextFeildTest, UniversalFontModeIsPickedUpAtTheNextRedisplay) {
    auto* f = makeField();
    f->setText(QStringLiteral("Hola"));
    EXPECT_EQ(f->txtLabel()->charFormatAt(1).fontFamilies().toStringList().value(0),
              AppFonts::APP_FONT_FACE);
    ManageModel::instance().objTheme.setUniversalMode(true);
    EXPECT_EQ(f->txtLabel()->charFormatAt(1).fontFamilies().toStringList().value(0),
              AppFonts::APP_FONT_FACE)
        << "no listening for the switch";
    // The mode is read when text is set. After switching it, an owner has to set the text again
    // for the new font to show.
    f->setText(QStringLiteral("Привет"));
    EXPECT_EQ(f->txtLabel()->charFormatAt(1).fontFamilies().toStringList().value(0),
              AppFonts::DEVICE_FONT_FACE);
    EXPECT_FALSE(f->txtLabel()->embedFonts());
}

TEST_F(SpriteTextFeildTest, EventsOfTheInnerFieldReachOwnersOnTheWidget) {
    auto* f = makeField();
    f->setText(QString());
    auto changes = listen(f, PlatformEvents::CHANGE);
    auto focusIns = listen(f, PlatformEvents::FOCUS_IN);
    auto keyUps = listen(f, PlatformEvents::KEY_UP);
    // The flag is read inside the handler, at the moment owners hear of the focus leaving. A check
    // after unfocus() would also pass if the prompt came back too late.
    bool promptBackFirst = false;
    EventDispatcher::instance().addEventListener(
        f, PlatformEvents::FOCUS_OUT, changes.get(), QStringLiteral("out"),
        [&](Event&) { promptBackFirst = f->isPromptShown(); });
    // The tap lands on the widget, and the focus ends up on the inner field.
    tapAt(QPointF(50, 30));
    EXPECT_EQ(scene->focusItem(), f->txtLabel());
    EXPECT_GE(focusIns->count, 1);
    typeKeys(QStringLiteral("ab"));
    EXPECT_EQ(changes->count, 2);
    EXPECT_EQ(keyUps->count, 2);
    f->setText(QStringLiteral("code")); // no change event for text set in code
    EXPECT_EQ(changes->count, 2);
    // The field is emptied first, so that there is a prompt to bring back when the focus goes.
    f->setText(QString());
    unfocus();
    EXPECT_TRUE(promptBackFirst) << "the prompt is back before owners hear focus out";
}

TEST_F(SpriteTextFeildTest, KeysOfTheFieldCarryTheStagesKeyCodes) {
    auto* f = makeField();
    focus(f);
    QList<int> codes;
    EventDispatcher::instance().addEventListener(
        f, PlatformEvents::KEY_DOWN, f, QStringLiteral("keys"),
        [&codes](Event& e) { codes.append(e.data.value(QStringLiteral("keyCode")).toInt()); });
    // Qt's own key values are different numbers (Key_Home is 0x01000010), so the widget has to
    // translate them. Letters arrive as their upper-case code, a as 65, and the comma as its
    // character code.
    for (int key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Shift, Qt::Key_Back})
        pressKey(key);
    typeKeys(QStringLiteral("a,"));
    pressKey(Qt::Key_Enter);
    EXPECT_EQ(codes, (QList<int>{36, 35, 16, DeviceInput::KEY_BACK, 'A', ',', Stage::KEY_ENTER}));
}

TEST_F(SpriteTextFeildTest, LeavingTheStageReleasesTheWidget) {
    auto* f = makeField();
    // A QPointer turns null when its object is destroyed, which lets the test see the deletion
    // after the widget has let go of the field.
    QPointer<UITextField> inner = f->txtLabel();
    scene->removeItem(f);
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(f->txtLabel(), nullptr);
    // A released widget has no inner field, yet clear() and setText() must still work, and the
    // text is kept in the widget itself.
    f->clear();
    f->setText(QStringLiteral("after"));
    EXPECT_EQ(f->text(), QStringLiteral("after"));
    // No event loop runs in the test, so deferred deletions have to be delivered by hand before
    // the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(inner.isNull());
    delete f;
}

} // namespace zorv::test
