/*
 * Supplies the shell with fake screens and popups and gives a test a way to reach them. Each
 * create method hands ownership to its caller and keeps a QPointer to the fake, which turns null
 * when the fake is destroyed, so a test can wait for a screen to come or go. Names put into the
 * missing set are reported as unavailable and yield null. The share popup can be the app's real
 * one instead.
 */
#pragma once

#include "FakeScreens.h"
#include "app/ScreenFactory.h"

#include <QPointer>
#include <QSet>
#include <memory>

namespace zorv::test {

// Makes fakes, for every name unless it was marked missing; keeps the last
// made of each kind.
class FakeScreenFactory : public ScreenFactory {
public:
    bool isAvailable(const ViewName& name) const override { return !missing.contains(name); }

    std::unique_ptr<ZorvDocListScreen> createDocList(AIRWebController* s) override {
        store = s;
        // The counter goes up before make runs, so a request for a missing screen is counted too.
        return make(QStringLiteral("docListView"), docList, ++docLists);
    }
    std::unique_ptr<ZorvEditorScreen> createEditor() override {
        return make(QStringLiteral("editorView"), editor, ++editors);
    }
    std::unique_ptr<ZorvThemesScreen> createThemes() override {
        return make(QStringLiteral("themeView"), themes, ++themesMade);
    }
    std::unique_ptr<ZorvPlayScreen> createPlay() override {
        return make(QStringLiteral("playView"), play, ++plays);
    }
    std::unique_ptr<ZorvHelpScreen> createHelp() override {
        return make(QStringLiteral("zorvHelpView"), help, ++helps);
    }
    std::unique_ptr<ZorvLoginScreen> createLogin() override {
        return make(QStringLiteral("loginView"), login, ++logins);
    }
    std::unique_ptr<ZorvRegisterScreen> createRegister() override {
        return make(QStringLiteral("registerView"), registration, ++registrations);
    }
    std::unique_ptr<FileOptionPopup> createFileOption() override {
        return make(QStringLiteral("createWithName"), prompt, ++prompts);
    }
    std::unique_ptr<ZorvSharePopup> createShare() override {
        // The missing set wins over the real popup. The real one is not a FakeShare, so share
        // keeps its earlier value.
        if (realShare && !missing.contains(QStringLiteral("zorvDocShare"))) {
            ++shares;
            return ZorvSharePopup::create();
        }
        return make(QStringLiteral("zorvDocShare"), share, ++shares);
    }
    std::unique_ptr<ZorvExportPopup> createExport() override {
        return make(QStringLiteral("docExport"), exporter, ++exports);
    }

    // Holds the names that the create methods pass to make, such as "zorvHelpView".
    QSet<QString> missing;
    bool realShare = false; // the app's own share popup instead of a fake
    AIRWebController* store = nullptr;
    QPointer<FakeDocList> docList;
    QPointer<FakeEditor> editor;
    QPointer<FakeThemes> themes;
    QPointer<FakePlay> play;
    QPointer<FakeHelp> help;
    QPointer<FakeLogin> login;
    QPointer<FakeRegister> registration;
    QPointer<FakeNamePrompt> prompt;
    QPointer<FakeShare> share;
    QPointer<FakeExport> exporter;
    int docLists = 0, editors = 0, themesMade = 0, plays = 0, helps = 0, logins = 0,
        registrations = 0, prompts = 0, shares = 0, exports = 0;

private:
    // The unnamed int only gives the callers a place to raise their counter. For a missing name
    // the pointer to the last fake stays as it was.
    template <class T> std::unique_ptr<T> make(const QString& name, QPointer<T>& last, int) {
        if (missing.contains(name))
            return nullptr;
        auto made = std::make_unique<T>();
        last = made.get();
        return made;
    }
};

} // namespace zorv::test
