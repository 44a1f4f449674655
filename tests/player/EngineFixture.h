/*
 * Gives the player tests a scene, a controller and content XML, and drives a show without waiting
 * for real time to pass. startShow() loads the styles and the theme's list entry, begin() creates
 * the controller, attaches the listeners and starts it, and settle() then steps the frame clock
 * until nothing is playing. forward() and backward() do the same for one press and return the
 * sequences that ended. SetUp and TearDown reset the shared models and clock, because these
 * outlive a test.
 */
#pragma once

#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "player/engine/BaseTheme.h"
#include "player/engine/BaseThemesController.h"
#include "support/TestSupport.h"

#include <QDomDocument>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

namespace zorv::test {

// Builds content XML: a top slide, content slides given as inner XML, an end slide.
inline QString contentXml(const QStringList& slides, const QString& theme = "marvel") {
    // Only the opening part goes through arg(), so a percent sign in a slide's text is left as it
    // is. Slides are inserted as raw XML and must already be escaped.
    QString xml = QStringLiteral("<slides theme='%1'><slide type='top'><title>Welcome "
                                 "!!all!!</title></slide>")
                      .arg(theme);
    for (const QString& s : slides)
        xml += QStringLiteral("<slide type='content'>") + s + QStringLiteral("</slide>");
    return xml + QStringLiteral("<slide type='end'><title>Thanks</title></slide></slides>");
}

// Builds the inner XML of a slide with a picture, numbered points and a caption. The extra text
// lands inside the image tag, so it has to be written as attributes. With zero points or an empty
// caption the element is left out altogether rather than written empty.
inline QString pictureSlide(const QString& title, int points, const QString& extra = {},
                            const QString& caption = {}) {
    QString xml =
        QStringLiteral("<title>%1</title><image %2><path>Pictures/a.png</path>").arg(title, extra);
    if (!caption.isEmpty())
        xml += QStringLiteral("<caption>%1</caption>").arg(caption);
    xml += QStringLiteral("</image>");
    if (points > 0) {
        xml += QStringLiteral("<points>");
        for (int p = 1; p <= points; ++p)
            xml += QStringLiteral("<point>Point %1</point>").arg(p);
        xml += QStringLiteral("</points>");
    }
    return xml;
}

// Base of the player tests. GoogleTest creates a new object for each test, so the counters and
// flags below start afresh, while the singletons have to be reset by hand.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& model = ZorvModel::instance();
        model.isImageExport = false;
        model.isPhone = false;
        model.arrAllSnapShots.clear();
        model.arrAllImages.clear();
        // A 4:3 picture in one flat colour is put straight into the cache under the path the
        // slides use. A test can then recognise it in a rendered image by its colour.
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        model.arrAllImages.insert(
            QStringLiteral("Pictures/a.png"),
            ImageCacheEntry{picture, QStringLiteral("Pictures/a.png"), true, {}});
        ManageModel::instance().objTheme.setUniversalMode(false);
        FrameClock::instance().setFrameRate(24);
        scene = std::make_unique<QGraphicsScene>();
    }
    void TearDown() override {
        // The controller goes before the scene, since a scene deletes the items it still holds. A
        // test that deletes the controller itself must set the pointer to null, or it would be
        // deleted a second time here.
        if (controller) {
            controller->clear();
            delete controller;
        }
        controller = nullptr;
        scene.reset();
        ZorvModel::instance().isImageExport = false;
        FrameClock::instance().setFrameRate(24);
    }

    static QString shippedFolder(const QString& module) {
        return Paths::instance().appFolder() + "/projectResources/template/" + module;
    }
    static QString testFolder(const QString& module) {
        return testData("themes/data/template/") + module;
    }
    static QDomElement entryOf(const QString& listFile, const QString& module) {
        // Holds the parsed lists for the rest of the run, so that the returned element refers to a
        // document that still exists.
        static std::vector<Result<QDomDocument>> keep;
        keep.push_back(Xml::parseFile(listFile, true));
        const QDomElement root = keep.back().value().documentElement();
        // Themes sit one level below the root's children, and the first one whose module matches
        // is returned. Without a match the result is a null element.
        for (QDomElement c = root.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            for (QDomElement t = c.firstChildElement("theme"); !t.isNull();
                 t = t.nextSiblingElement("theme"))
                if (t.attribute("module") == module)
                    return t;
        return {};
    }
    static QDomDocument styles(const QString& folder) {
        QFile f(folder + "/theme.xml");
        f.open(QIODevice::ReadOnly);
        QDomDocument d;
        d.setContent(f.readAll());
        return d;
    }

    // Starts a show of a shipped theme (or a test theme) and waits until it is ready.
    void startShow(const QString& module, const QStringList& slides, bool shipped = true) {
        // The content is a member because begin() passes its root element on to the controller, so
        // it has to be set before that call.
        content.setContent(contentXml(slides, module));
        const QString folder = shipped ? shippedFolder(module) : testFolder(module);
        const QString list = shipped
                                 ? Paths::instance().appFolder() + "/projectResources/ThemeList.xml"
                                 : testData("themes/data/ThemeList.xml");
        begin(styles(folder), entryOf(list, module), folder);
        // A failed load ends the wait at once instead of letting it run out; the next line then
        // reports it.
        ASSERT_TRUE(waitFor([this] { return controller->isReady() || failed; }));
        ASSERT_FALSE(failed);
        settle(); // the intro
    }
    // Starts a show from parts already loaded, without waiting for it to be ready. It overwrites
    // the controller pointer, so a test that runs several shows clears and deletes the old
    // controller first.
    void begin(const QDomDocument& style, const QDomElement& entry, const QString& folder) {
        controller = new BaseThemesController();
        scene->addItem(controller);
        controller->resize(1024, 768);
        // These listeners are attached before start(), so an event sent while it runs is counted
        // too, a failed load included.
        auto& d = EventDispatcher::instance();
        d.addEventListener(controller, EventConstants::EVENT_SWF_PLAY_SLIDE_SHOW_END, controller,
                           "test", [this](Event&) { ++showEnds; });
        d.addEventListener(controller, EventConstants::EVENT_EXPORT_IMAGE_FROM_SWF_COMPLETE,
                           controller, "test", [this](Event&) { ++exportEnds; });
        d.addEventListener(controller, EventConstants::EVENT_PROGRESS_BAR_UPDATE, controller,
                           "test", [this](Event&) { ++overlayHides; });
        d.addEventListener(controller, BaseThemesController::EVENT_THEME_LOAD_FAILED, controller,
                           "test", [this](Event& e) {
                               failed = true;
                               failure = e.data.value("message").toString();
                           });
        controller->start(style, entry, folder, content.documentElement());
        // The player is asked for after start(), and its events fill the list that forward() and
        // backward() return.
        d.addEventListener(
            controller->player(), EventConstants::EVENT_SWF_PLAY_SEQ_END, controller, "test",
            [this](Event& e) { sequences.append(e.data.value("sequence").toInt()); });
    }

    // Runs frames until the step in play has finished.
    void settle(int maxFrames = 4000) {
        // The frame limit keeps a show that never comes to rest from hanging the test. At 24
        // frames a second, 4000 frames stand for about 167 seconds of play.
        for (int f = 0; f < maxFrames && controller->isPlaying(); ++f)
            FrameClock::instance().step();
    }
    // One press and its whole step; returns the sequences it played.
    QList<int> forward() {
        // Emptied first, so the result holds just the sequences of this press and not those of the
        // intro or of an earlier one.
        sequences.clear();
        controller->doForwardPlay();
        settle();
        return sequences;
    }
    QList<int> backward() {
        sequences.clear();
        controller->doBackWardPlay();
        settle();
        return sequences;
    }
    // Reads the text of the slot now shown, or an empty string when its field has no document.
    QString shownText() const {
        QGraphicsObject* field = controller->player()->getTextThemeFeild(
            controller->currentSlot(), controller->player()->themeType());
        QTextDocument* doc = BaseTheme::documentOf(field);
        return doc ? doc->toPlainText() : QString();
    }

    std::unique_ptr<QGraphicsScene> scene;
    // A plain pointer, because the scene holds the item as well. TearDown deletes it unless the
    // test has already done so and set it to null.
    BaseThemesController* controller = nullptr;
    QDomDocument content;
    QList<int> sequences;
    int showEnds = 0, exportEnds = 0, overlayHides = 0;
    bool failed = false;
    QString failure;
};

} // namespace zorv::test
