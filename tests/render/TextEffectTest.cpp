/*
 * Runs text effects against a real graphics scene, moving time by hand through the shared frame
 * clock, and judges them by how many dark pixels are drawn. The running tests put an effect on the
 * stage's holder, give it a description and then a target field, in that order, and advance the
 * clock in milliseconds while the descriptions count in seconds. One table-driven test looks at
 * parsing alone, without a scene.
 */
#include "render/module/TextEffect.h"

#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Xml.h"
#include "render/module/ModuleTextField.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

// The text must be well-formed, because value() is taken without looking at the parse result.
QDomElement effect(const QString& xml) {
    return Xml::parse(xml).value().documentElement();
}

// Members initialise in the order declared: the scene must exist before addRect is called, and the
// holder before the field is placed on it.
struct Stage {
    QGraphicsScene scene{0, 0, 400, 200};
    QGraphicsRectItem* holder = scene.addRect(0, 0, 400, 200);
    ModuleTextField* field = new ModuleTextField(holder);
    Stage() {
        field->setWidth(380);
        field->setHeight(120);
        ModuleTextFormat f;
        f.size = 30;
        f.color = Qt::black;
        field->setDefaultTextFormat(f);
        field->setText(QStringLiteral("Hello brave new world"));
    }
    // How much ink the scene shows.
    int ink() {
        // The image has the scene's own size, 400 by 200, so rendering is one to one. It is filled
        // first because a new QImage holds undefined pixels.
        QImage img(400, 200, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        scene.render(&p);
        p.end();
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                dark += qGray(img.pixel(x, y)) < 128;
        // Pixels with a grey value below 128 count, so the paler edges of smoothed letters are
        // left out.
        return dark;
    }
};

} // namespace

TEST(TextEffect, DescriptionsByTypeAndRefusals) {
    const struct {
        const char* xml;
        bool usable;
        TextEffectDescription::Unit unit;
    } cases[] = {
        {"<effect type=\"fadeIn\"/>", true, TextEffectDescription::Unit::Field},
        {"<effect type=\"typewriter\"/>", true, TextEffectDescription::Unit::Char},
        {"<effect type=\"slideWords\" fromX=\"-60\"/>", true, TextEffectDescription::Unit::Word},
        {"<effect type=\"custom\" unit=\"line\" fromY=\"20\"/>", true,
         TextEffectDescription::Unit::Line},
        {"<effect type=\"explode\"/>", false, {}},
        {"<effect type=\"fadeIn\" duration=\"9999\"/>", false, {}},
        {"<effect type=\"fadeIn\" duration=\"abc\"/>", false, {}},
        {"<effect type=\"fadeIn\" ease=\"wobble\"/>", false, {}},
        {"<effect type=\"custom\" unit=\"page\"/>", false, {}},
    };
    for (const auto& c : cases) {
        const auto d = TextEffectDescription::fromElement(effect(QString::fromUtf8(c.xml)));
        EXPECT_EQ(d.has_value(), c.usable) << c.xml;
        // The unit is compared only for a usable row. The empty unit in the refused rows is a
        // filler and is not checked.
        if (d && c.usable) {
            EXPECT_EQ(d->unit, c.unit) << c.xml;
        }
    }
}

TEST(TextEffect, FadeInHidesTheFieldThenShowsItAndReportsCompletion) {
    Stage s;
    const int full = s.ink();
    ASSERT_GT(full, 100);
    auto* fx = new TextEffect(s.holder);
    ASSERT_TRUE(
        fx->setDescription(effect(QStringLiteral("<effect type=\"fadeIn\" duration=\"1\"/>"))));
    bool complete = false;
    QObject owner;
    // The listener is in place before setTarget starts the effect, so completion cannot be missed.
    EventDispatcher::instance().addEventListener(fx, TextEffect::EVENT_COMPLETE, &owner,
                                                 QStringLiteral("k"),
                                                 [&](Event&) { complete = true; });
    fx->setTarget(s.field);
    EXPECT_FALSE(s.field->isVisible());
    EXPECT_LT(s.ink(), full / 4);
    // 1100 ms is just past the one-second duration.
    FrameClock::instance().advance(1100);
    EXPECT_TRUE(complete);
    EXPECT_TRUE(s.field->isVisible());
    EXPECT_FALSE(fx->isRunning());
    EXPECT_EQ(s.ink(), full);
}

TEST(TextEffect, TypewriterRevealsCharacterByCharacter) {
    Stage s;
    const int full = s.ink();
    auto* fx = new TextEffect(s.holder);
    ASSERT_TRUE(fx->setDescription(
        effect(QStringLiteral("<effect type=\"typewriter\" duration=\"0\" stagger=\"0.1\"/>"))));
    fx->setTarget(s.field);
    EXPECT_EQ(fx->unitCount(), 18); // the letters, not the blanks
    // With no duration, letters appear 0.1 s apart, so the last of the 18 starts at about 1.7 s.
    // The clock stands at 0.5 s for the early count, 1.3 s for the later one, and 2.3 s at the
    // end, when the field itself is back.
    FrameClock::instance().advance(500);
    const int early = s.ink();
    FrameClock::instance().advance(800);
    const int later = s.ink();
    EXPECT_GT(early, 0);
    EXPECT_GT(later, early);
    EXPECT_LT(later, full);
    FrameClock::instance().advance(1000);
    EXPECT_TRUE(s.field->isVisible());
}

TEST(TextEffect, SlideInByWordMovesWordsIntoPlace) {
    Stage s;
    auto* fx = new TextEffect(s.holder);
    ASSERT_TRUE(fx->setDescription(effect(QStringLiteral("<effect type=\"slideWords\"/>"))));
    fx->setTarget(s.field);
    EXPECT_EQ(fx->unitCount(), 4);
    // At 200 ms the words are still moving; at 2200 ms in total the default timing must have run
    // out.
    FrameClock::instance().advance(200);
    EXPECT_TRUE(fx->isRunning());
    FrameClock::instance().advance(2000);
    EXPECT_FALSE(fx->isRunning());
}

TEST(TextEffect, RemovingTheEffectShowsTheField) {
    Stage s;
    auto* fx = new TextEffect(s.holder);
    fx->setDescription(effect(QStringLiteral("<effect type=\"fadeIn\" duration=\"5\"/>")));
    fx->setTarget(s.field);
    FrameClock::instance().advance(100);
    EXPECT_FALSE(s.field->isVisible());
    // Deleted 0.1 s into a five-second fade, so the destructor has to bring the field back, not
    // the normal completion.
    delete fx;
    EXPECT_TRUE(s.field->isVisible());
}
