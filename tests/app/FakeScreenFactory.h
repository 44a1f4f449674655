#pragma once

#include "FakeScreens.h"
#include "app/ScreenFactory.h"

#include <QPointer>
#include <QSet>

namespace zorv::test {

// Makes fakes, for every name unless it was marked missing; keeps the last
// made of each kind.
class FakeScreenFactory : public ScreenFactory {
public:
    bool isAvailable(const QString& name) const override { return !missing.contains(name); }

    ZorvDocListScreen* createDocList(AIRWebController* s) override {
        store = s;
        return make(QStringLiteral("docListView"), docList, ++docLists);
    }
    ZorvEditorScreen* createEditor() override {
        return make(QStringLiteral("editorView"), editor, ++editors);
    }
    ZorvThemesScreen* createThemes() override {
        return make(QStringLiteral("themeView"), themes, ++themesMade);
    }
    ZorvPlayScreen* createPlay() override {
        return make(QStringLiteral("playView"), play, ++plays);
    }
    ZorvHelpScreen* createHelp() override {
        return make(QStringLiteral("zorvHelpView"), help, ++helps);
    }
    ZorvLoginScreen* createLogin() override {
        return make(QStringLiteral("loginView"), login, ++logins);
    }
    ZorvRegisterScreen* createRegister() override {
        return make(QStringLiteral("registerView"), registration, ++registrations);
    }
    FileOptionPopup* createFileOption() override {
        return make(QStringLiteral("createWithName"), prompt, ++prompts);
    }
    ZorvSharePopup* createShare() override {
        if (realShare && !missing.contains(QStringLiteral("zorvDocShare"))) {
            ++shares;
            return ZorvSharePopup::create();
        }
        return make(QStringLiteral("zorvDocShare"), share, ++shares);
    }
    ZorvExportPopup* createExport() override {
        return make(QStringLiteral("docExport"), exporter, ++exports);
    }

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
    template <class T> T* make(const QString& name, QPointer<T>& last, int) {
        if (missing.contains(name))
            return nullptr;
        auto* made = new T;
        last = made;
        return made;
    }
};

} // namespace zorv::test
