/*
 * Puts the process-wide models, the stage, the popup layer and the scale metrics into a known
 * state around a test of the theme screen. SetUp fills the singletons and copies the shipped
 * themes into the storage folder. A test that wants a server then calls goOnline before makeScreen
 * and setThemeData, so the catalogue is already in the model when the rows are built. makeScreen
 * also records three kinds of dispatched event in events, which count reads. The other helpers
 * find tiles by module name, click through the scene and move the frame clock by hand.
 */
#pragma once

#include "docserver/DocServer.h"
#include "docserver/ThemeCatalogueFixture.h"
#include "model/AppScaleValue.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "platform/popup/PopUpManager.h"
#include "platform/popup/Stage.h"
#include "support/SceneInput.h"
#include "support/TestSupport.h"
#include "themes/ImageThumbnails.h"
#include "themes/PopupBuyThumbnail.h"
#include "themes/ThemeLister.h"
#include "themes/ZorvThemes.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsScene>
#include <gtest/gtest.h>
#include <memory>

namespace zorv::test {

// A 1024 x 768 stage with the popup layer, the shipped themes installed in
// the storage folder, a presentation open in "marvel", and (when asked) the
// loopback document server with its theme catalogue.
class ThemesScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<QGraphicsScene>(0, 0, 1024, 768);
        input = SceneInput(scene.get());
        // A QGraphicsScene without an active window reports no item as focused. This event makes
        // it active, so the search field's hasFocus can become true.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene.get(), &activate);
        Stage::instance().setScene(scene.get());
        ZorvModel& model = ZorvModel::instance();
        model.xmlLabel = load("assets/xml/labels.xml");
        model.xmlUserAlert = load("assets/xml/useralerts.xml");
        model.isPhone = false;
        model.xmlInnAppOnlineThemes = XmlTree();
        ManageModel::instance().isIOSVersion = false;
        // A loopback address, so a test that does not call goOnline builds its server URLs on this
        // machine.
        ManageModel::instance().appBaseURL = QStringLiteral("http://127.0.0.1:9/");
        const QString resources = Paths::instance().storageFolder() + "/projectResources";
        copyTree(Paths::instance().appFile("projectResources"), resources);
        // The list is read from the copy in the storage folder, so copyTree has to run first.
        model.xmlAppThemes = Xml::parseFile(resources + "/ThemeList.xml").value().documentElement();
        model.xmlDocContent =
            Xml::parse(QByteArray("<slides theme=\"marvel\"/>")).value().documentElement();
    }
    void TearDown() override {
        // The screen is deleted before the scene because the scene's destructor deletes the items
        // it still holds. Deleting it here takes it out of the scene, so it is not freed twice.
        if (screen) {
            screen->clear();
            delete screen;
        }
        PopUpManager::instance().removeAll();
        Stage::instance().setScene(nullptr);
        // Runs pending deleteLater calls now, while the scene those objects may belong to still
        // exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scene.reset();
        ZorvModel::instance().isPhone = false;
        ZorvModel::instance().xmlInnAppOnlineThemes = XmlTree();
        ManageModel::instance().isIOSVersion = false;
        // The scale is shared by the whole process, and a test may have changed it with
        // scaleMetrics.
        AppScaleValue::resetMetrics();
    }

    static QDomElement load(const char* file) {
        return Xml::parseFile(Paths::instance().appFile(QString::fromLatin1(file)))
            .value()
            .documentElement();
    }
    // Keeps the layout below from: a file from/a/b.jpg lands in to/a/b.jpg. mkpath comes first
    // because QFile::copy creates no folders. It does not overwrite either, so a target that
    // already exists stays as it is.
    static void copyTree(const QString& from, const QString& to) {
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = to + "/" + QDir(from).relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
    }
    static QString resources() { return Paths::instance().storageFolder() + "/projectResources"; }

    // The loopback server with the catalogue, loaded as the shell loads it.
    void goOnline() {
        server = std::make_unique<DocServer>();
        ThemeCatalogueFixture::install(*server, testData("themes/data/template"));
        // A fatal assertion returns from this helper alone, and the test body goes on with the
        // model still holding its earlier URL and empty catalogue.
        ASSERT_TRUE(server->start());
        ManageModel::instance().appBaseURL = server->baseUrl();
        ManageModel::instance().isNetStatus = true;
        ZorvModel::instance().xmlInnAppOnlineThemes =
            Xml::parse(ThemeCatalogueFixture::catalogue()).value().documentElement();
    }

    ZorvThemes* makeScreen(double w = 1024, double h = 724) {
        screen = new ZorvThemes();
        scene->addItem(screen);
        screen->setSize(w, h);
        // The listeners are in place before the test calls setThemeData, so the events sent while
        // the list is built are recorded too.
        for (const EventName& type :
             {EventConstants::EVENT_THEME_LIST_CREATION_COMPLETE, EventConstants::EVENT_VIEW_CHANGE,
              EventConstants::EVENT_PROGRESS_BAR_UPDATE}) {
            const QString name = type.toString();
            EventDispatcher::instance().addEventListener(
                screen, type, screen, QStringLiteral("test.") + name, [this, name](Event& e) {
                    events.append({name, e.data});
                });
        }
        return screen;
    }
    QStringList tileModules() const {
        QStringList out;
        for (ImageThumbnails* t : screen->grid()->tiles())
            out << t->data().attribute("module");
        return out;
    }
    // Searches the tiles now in the grid and gives null for a module that is not among them. Fetch
    // the tile again after a search or a change of row, since those rebuild the grid.
    ImageThumbnails* tile(const QString& module) const {
        for (ImageThumbnails* t : screen->grid()->tiles())
            if (t->data().attribute("module") == module)
                return t;
        return nullptr;
    }
    // Settled means no tile is loading any more. Tiles whose picture failed count as settled, and
    // so does an empty grid.
    bool thumbnailsSettled() const {
        for (ImageThumbnails* t : screen->grid()->tiles())
            if (t->isLoading())
                return false;
        return true;
    }
    int count(const QString& name) const {
        int n = 0;
        for (const auto& e : events)
            n += e.first == name;
        return n;
    }
    QString lastNotice() const {
        auto* view = UserAlertsController::instance().view();
        return view ? view->message() : QString();
    }
    QString currentTheme() const { return DataHelper::instance().getCurrentTheme(); }

    void click(QPointF pos) { input.click(pos); }
    // A negative x in at stands for the middle of the item, so an item 564 by 564 is clicked at
    // (282, 282). The item must not be null.
    void clickOn(const QGraphicsItem* item, QPointF at = {-1, -1}) {
        if (at.x() < 0)
            at = QPointF(Stage::widthOf(item) / 2, Stage::heightOf(item) / 2);
        click(item->mapToScene(at));
    }
    static void advance(double ms) { FrameClock::instance().advance(ms); }

    std::unique_ptr<QGraphicsScene> scene;
    SceneInput input;
    std::unique_ptr<DocServer> server;
    ZorvThemes* screen = nullptr;
    QList<QPair<QString, QVariantMap>> events;
};

} // namespace zorv::test
