/*
 * Gives document list tests a scene with no window, a store on real files and a screen whose
 * events are recorded. SetUp puts the shared singletons into a known signed-out, offline state
 * before a test builds its screen with makeScreen, which must come before any helper that reads
 * the screen. Input helpers send events straight to the scene, and the results are read from the
 * rows, the files in the documents folder, the recorded events or the notice view. TearDown takes
 * it all apart in dependency order, because the singletons outlive each test.
 */
#pragma once

#include "doclist/DocumentActions.h"
#include "doclist/DocumentListItemRender.h"
#include "doclist/PopupFileOption.h"
#include "doclist/ZorvDocList.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "platform/popup/PopUpManager.h"
#include "platform/popup/Stage.h"
#include "store/AIRWebController.h"
#include "store/server/ValidateLogin.h"
#include "support/SceneInput.h"
#include "ui/PopupCustomAlert.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIButton.h"
#include "ui/UserAlertsController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>

namespace zorv::test {

// A 1024 x 768 stage with the popup layer, the resource tables loaded, a
// real document store and pointer and key input sent to the scene.
class DocListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<QGraphicsScene>(0, 0, 1024, 768);
        input = SceneInput(scene.get());
        // A scene with no view attached is never activated by a window, and items in an inactive
        // scene don't get keyboard focus, so the activation is sent by hand.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene.get(), &activate);
        Stage::instance().setScene(scene.get());
        auto load = [](const char* file) {
            return Xml::parseFile(Paths::instance().appFile(QString::fromLatin1(file)))
                .value()
                .documentElement();
        };
        ZorvModel::instance().xmlLabel = load("assets/xml/labels.xml");
        ZorvModel::instance().xmlUserAlert = load("assets/xml/useralerts.xml");
        DataHelper::xmlTooltips = load("assets/xml/en.xml");
        ZorvModel::instance().isPhone = false;
        ManageModel::instance().strAppType = QStringLiteral("zorv");
        ManageModel::instance().arrDocFileExtensions = {QStringLiteral("zorv")};
        ManageModel::instance().strDocName.clear();
        ManageModel::instance().strDocId.clear();
        ManageModel::instance().isNetStatus = false;
        ValidateLogin::instance().resetState();
        store = std::make_unique<AIRWebController>();
        docs = ManageModel::instance().docsStorageDirectory();
    }
    // The order matters: the screen holds the store's bare pointer and sits in the scene, so it
    // goes first, and the store and scene go last.
    void TearDown() override {
        // Null when the test never called makeScreen.
        if (screen) {
            screen->clear();
            delete screen;
        }
        PopUpManager::instance().removeAll();
        ValidateLogin::instance().resetState();
        ManageModel::instance().signOut();
        ManageModel::instance().isNetStatus = false;
        Stage::instance().setScene(nullptr);
        // No event loop runs here, so objects queued with deleteLater are deleted now, while the
        // store and scene still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        store.reset();
        scene.reset();
        Paths::instance().setAppFolder(QString());
    }

    // The screen on the stage, full size, with its events recorded.
    ZorvDocList* makeScreen() {
        screen = new ZorvDocList(store.get());
        scene->addItem(screen);
        screen->setSize(1024, 768);
        for (const EventName& type :
             {EventConstants::EVENT_OPEN_DOC_FROM_DOCLIST, EventConstants::EVENT_VIEW_CHANGE,
              EventConstants::EVENT_PROGRESS_BAR_UPDATE, QZEventConstants::EVENT_LOGOUT_SUCCESS}) {
            const QString name = type.toString();
            // The name is captured by value because the loop's own copy is gone by the time an
            // event arrives. Each event is kept as a pair of name and data, in the order of
            // arrival.
            EventDispatcher::instance().addEventListener(
                screen, type, screen, QStringLiteral("test.") + name, [this, name](Event& e) {
                    events.append({name, e.data});
                });
        }
        return screen;
    }

    // The screen without the sample it copied.
    ZorvDocList* makeScreenWithoutSample() {
        makeScreen();
        // Needs the screen made first, since the sample is copied while it is set up. Only the
        // file is removed; no refresh is asked for here.
        QFile::remove(QDir(docs).filePath(DocumentActions::STR_SAMPLE_FILE));
        return screen;
    }

    // The default bytes start with a zip signature but hold no real archive, enough for tests that
    // need only a file by that name.
    void writePackage(const QString& name, const QByteArray& bytes = "PK\x03\x04 package") {
        QFile f(QDir(docs).filePath(name + QStringLiteral(".zorv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool hasPackage(const QString& name) const {
        return QFileInfo::exists(QDir(docs).filePath(name + QStringLiteral(".zorv")));
    }
    QStringList rowNames() const {
        QStringList out;
        for (auto* row : screen->rows())
            out << row->docName();
        return out;
    }
    // Returns the data of matching events, oldest first, or an empty list when none came.
    QList<QVariantMap> eventsNamed(const QString& name) const {
        QList<QVariantMap> out;
        for (const auto& e : events)
            if (e.first == name)
                out << e.second;
        return out;
    }
    // Reads the message whether or not the view is visible; empty when there is no view.
    QString lastNotice() const {
        auto* view = UserAlertsController::instance().view();
        return view ? view->message() : QString();
    }
    static QString notice(const char* key) {
        return UserAlertsController::instance().getAlertMessage(QString::fromLatin1(key));
    }

    void press(QPointF pos) { input.press(pos); }
    void release(QPointF pos) { input.release(pos); }
    void click(QPointF pos) { input.click(pos); }
    // Aims at the item's middle: one of 200 by 40 is clicked at its own (100, 20), mapped to the
    // scene.
    void clickOn(const QGraphicsItem* item) {
        click(item->mapToScene(QPointF(Stage::widthOf(item) / 2, Stage::heightOf(item) / 2)));
    }
    // Return carries a carriage return as its text, as a keyboard sends it; other keys carry none,
    // so letters go through typeInto.
    void key(int qtKey) {
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier,
                    qtKey == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QCoreApplication::sendEvent(scene.get(), &e);
    }
    // Types into a name field as the user would, after focusing it.
    static void typeInto(SpriteTextFeild* field, const QString& text) {
        field->txtLabel()->setFocus();
        field->txtLabel()->typeText(text);
    }
    static void advance(double ms) { FrameClock::instance().advance(ms); }

    std::unique_ptr<QGraphicsScene> scene;
    SceneInput input;
    std::unique_ptr<AIRWebController> store;
    ZorvDocList* screen = nullptr;
    QString docs;
    QList<QPair<QString, QVariantMap>> events;
};

} // namespace zorv::test
