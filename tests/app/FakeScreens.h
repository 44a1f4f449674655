/*
 * Gives the shell screens that finish their work inside the call. A screen reports back through
 * raise, which sends an event from the screen itself, so the shell reacts before the fake's method
 * returns. Document name, id and mode flags pass through the shared ManageModel and ZorvModel
 * singletons, which is why the fakes write them before they raise the open event. That state
 * outlives a fake, while its counters start at zero with each new object. A test that keeps
 * numbers across a screen change must therefore read them before the old screen goes.
 */
#pragma once

// Fakes of the screens and popups the shell drives: each does what the
// shell counts on (the events it raises within a call, the effects on the
// models) and counts the calls it gets.

#include "doclist/FileOptionPopup.h"
#include "doclist/ZorvDocListScreen.h"
#include "doclist/ZorvHelpScreen.h"
#include "doclist/ZorvLoginScreen.h"
#include "doclist/ZorvRegisterScreen.h"
#include "doclist/ZorvSharePopup.h"
#include "editor/ZorvEditorScreen.h"
#include "export/ZorvExportPopup.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "player/ZorvPlayScreen.h"
#include "themes/ZorvThemesScreen.h"

#include <QImage>

namespace zorv::test {

// The event lives on this stack frame only, so a listener must not keep its address after the
// call. It bubbles unless the caller says otherwise.
inline void raise(QObject* target, const EventName& type, const QVariantMap& data = {},
                  bool bubbles = true) {
    UIEvent e(type, bubbles, false, data);
    EventDispatcher::instance().dispatchEvent(target, e);
}

// The view name goes in last, so a "screen" key already in more is overwritten by view.
inline void requestView(QObject* screen, const QString& view, const QVariantMap& more = {}) {
    QVariantMap data = more;
    data.insert(QStringLiteral("screen"), view);
    raise(screen, EventConstants::EVENT_VIEW_CHANGE, data);
}

class FakeDocList : public ZorvDocListScreen {
public:
    // Empties id and name but leaves isWebEnabled and hasChanges as they are. The progress event
    // comes last and takes away the overlay that was up while the list was loading.
    void init(bool online) override {
        inits << online;
        ManageModel::instance().strDocId.clear();
        ManageModel::instance().strDocName.clear();
        raise(this, EventConstants::EVENT_PROGRESS_BAR_UPDATE, {{QStringLiteral("show"), false}});
    }
    void updateWebOptions() override { ++webOptions; }
    void applyLocalization() override { ++localized; }
    bool hasPopUp() const override { return ownPopup; }
    void closePopup() override {
        ++popupsClosed;
        ownPopup = false;
    }
    void clear() override { ++cleared; }

    // What the row actions do before asking the shell.
    void edit(const QString& name, const QString& id = {}, bool play = false) {
        // The overlay is asked for first, as the open event below may already end in a refusal
        // that has to take it down again.
        raise(this, EventConstants::EVENT_PROGRESS_BAR_UPDATE, {{QStringLiteral("show"), true}});
        ManageModel::instance().strDocName = name;
        ManageModel::instance().strDocId = id;
        // An id marks a server presentation: edit("Remote", "55") sets this to true, edit("Plan")
        // to false. All four model fields must be set before the open event, since the shell
        // handles that event within the raise.
        ZorvModel::instance().isWebEnabled = !id.isEmpty();
        ZorvModel::instance().isDirectPlay = play;
        raise(
            this, EventConstants::EVENT_OPEN_DOC_FROM_DOCLIST,
            {{QStringLiteral("type"), play ? QStringLiteral("playDoc") : QStringLiteral("editDoc")},
             {QStringLiteral("newDoc"), false}});
    }
    void create() {
        raise(this, EventConstants::EVENT_PROGRESS_BAR_UPDATE, {{QStringLiteral("show"), true}});
        // Only the play flag is set. Name, id and isWebEnabled keep whatever an earlier
        // presentation left, so clearing them for a new document falls to the shell.
        ZorvModel::instance().isDirectPlay = false;
        raise(this, EventConstants::EVENT_OPEN_DOC_FROM_DOCLIST,
              {{QStringLiteral("type"), QStringLiteral("editDoc")},
               {QStringLiteral("newDoc"), true}});
    }

    QList<bool> inits;
    int webOptions = 0, localized = 0, popupsClosed = 0, cleared = 0;
    // Set by a test to pretend the list has a popup of its own; closePopup resets it.
    bool ownPopup = false;
};

class FakeEditor : public ZorvEditorScreen {
public:
    // The content is stored before the event, so a listener that looks at the editor during the
    // raise finds it there.
    void setData(const QDomElement& content) override {
        data = content;
        raise(this, EventConstants::EVENT_EDITOR_CREATION_COMPLETE);
    }
    QString editorScreen() const override { return area; }
    // Takes the overlay down, so a shown overlay after an open means that the editor has not been
    // animated yet.
    void animate() override {
        ++animated;
        raise(this, EventConstants::EVENT_PROGRESS_BAR_UPDATE, {{QStringLiteral("show"), false}});
    }
    // Not a plain query: each true answer uses up one open mode. With openModes at 2, two calls
    // return true and the third returns false.
    bool hasPopUp() override {
        if (openModes > 0) {
            --openModes; // closes its own popup, or leaves a mode
            return true;
        }
        return false;
    }
    void swapFont() override { ++swapped; }
    void removeOtherLang() override { ++removedLang; }
    void updateDocName() override { ++nameUpdates; }
    // Clears both shared models along with the screen, so a name or content meant for the next
    // presentation has to be kept elsewhere or set after this call.
    void clear() override {
        ++cleared;
        ManageModel::instance().clear();
        ZorvModel::instance().clear();
    }

    QDomElement data;
    QString area = QStringLiteral("slideEditor");
    int openModes = 0, animated = 0, swapped = 0, removedLang = 0, nameUpdates = 0, cleared = 0;
};

class FakeThemes : public ZorvThemesScreen {
public:
    // Reports the list as built within the call, so the shell needs no waiting time for it.
    void setThemeData() override {
        ++rebuilt;
        raise(this, EventConstants::EVENT_THEME_LIST_CREATION_COMPLETE);
    }
    QImage selectedThemeBitmapData() const override { return thumbnail; }
    void closePopup() override { ++popupsClosed; }
    void applyLocalization() override {}
    void clear() override { ++cleared; }

    // A null image until a test assigns one, which stands for no selected theme.
    QImage thumbnail;
    int rebuilt = 0, popupsClosed = 0, cleared = 0;
};

class FakePlay : public ZorvPlayScreen {
public:
    void init() override { ++inits; }
    // Names no fixed target: "previousView" leaves it to the shell to know where playing began.
    void closeHandler() override {
        ++closed;
        requestView(this, QStringLiteral("previousView"));
    }
    void applyLocalization() override {}
    void clear() override { ++cleared; }
    int inits = 0, closed = 0, cleared = 0;
};

class FakeHelp : public ZorvHelpScreen {
public:
    // Keeps the arguments for a test to compare. An index still at -1 means that init has not run.
    void init(int i, bool n, const QString& a) override {
        index = i;
        navblock = n;
        align = a;
    }
    void clear() override { ++cleared; }
    int index = -1;
    bool navblock = false;
    QString align;
    int cleared = 0;
};

class FakeLogin : public ZorvLoginScreen {
public:
    void clear() override { ++cleared; }
    void goBack() override { ++backs; }
    int cleared = 0;
    int backs = 0;
};

class FakeRegister : public ZorvRegisterScreen {
public:
    void clear() override { ++cleared; }
    void goBack() override { ++backs; }
    int cleared = 0;
    int backs = 0;
};

class FakeNamePrompt : public FileOptionPopup {
public:
    FakeNamePrompt() { setHeight(200); }
    QString popupType() const override { return m_type; }
    void setPopupType(const QString& type) override { m_type = type; }
    // Only counts. The prompt raises no close event here, so a test that plays the user closing it
    // raises EVENT_CLOSE itself.
    void closePopup() override { ++closed; }
    // A name the prompt accepts: it becomes the presentation's name first.
    void accept(const QString& name) {
        ManageModel::instance().strDocName = name;
        // The callback and its arguments go back just as they were set on the popup, which lets
        // the listener resume what asked for the name. The event does not bubble, so it is heard
        // on the prompt itself.
        raise(this, EventConstants::EVENT_POP_FILE_OPTIONS_CHANGE,
              {{QStringLiteral("type"), m_type},
               {QStringLiteral("fileName"), name},
               {QStringLiteral("funcCallBack"), QVariant::fromValue(funcCallBack)},
               {QStringLiteral("arrCallBackArgs"), arrCallBackArgs}},
              false);
    }
    int closed = 0;

private:
    QString m_type;
};

class FakeShare : public ZorvSharePopup {
public:
    FakeShare() { setHeight(300); }
    void closePopup() override { ++closed; }
    int closed = 0;
};

class FakeExport : public ZorvExportPopup {
public:
    FakeExport() { setHeight(400); }
    void closePopup() override { ++closed; }
    int closed = 0;
};

} // namespace zorv::test
