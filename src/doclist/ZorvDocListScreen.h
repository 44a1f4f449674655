#pragma once

#include "ui/UIView.h"

#include <memory>

namespace zorv {

class AIRWebController;

// What the shell needs of the home screen ZorvDocList. It is made with the
// shell's document store; the shell sizes it to the full area and listens on
// it for "openDocFromDocList", "viewChangeHandler", "progressBarUpdate" and
// "logoutSuccess". When built it copies the sample presentation into the
// documents folder when that package is absent there.
//
// Events it raises: "openDocFromDocList" {type "editDoc" or "playDoc", newDoc
// true for Create}, after "progressBarUpdate" {show: true} and after it has
// set ManageModel::strDocName and strDocId of the row (Create: neither),
// ZorvModel::isWebEnabled and isDirectPlay; "viewChangeHandler" {screen
// "loginView"} or {screen "zorvHelpView"}; "progressBarUpdate" {show, msg};
// "logoutSuccess" (bubbling) after Logout.
class ZorvDocListScreen : public UIView {
public:
    explicit ZorvDocListScreen(QGraphicsItem* parent = nullptr) : UIView(parent) {}
    ~ZorvDocListScreen() override;

    // The home screen on the store, or none while it is not part of the app.
    static std::unique_ptr<ZorvDocListScreen> create(AIRWebController* store);
    static bool isAvailable();

    // False: empties ManageModel::strDocId and strDocName and shows the local
    // list (getRecentDocumentsList), raising "progressBarUpdate" {show:
    // false} once it is shown. True: loads the server list.
    virtual void init(bool online = false) = 0;
    // Shows the Local/Online toggle only while signed in and online, and the
    // account button's name or "Login".
    virtual void updateWebOptions() = 0;
    // Tooltips of Create, Sort and Help from the group "doclist" of "en.xml".
    virtual void applyLocalization() = 0;
    // True while a popup of its own is open (delete question, name prompts).
    virtual bool hasPopUp() const = 0;
    virtual void closePopup() = 0;
    // Removes its listeners, its popup and every child.
    virtual void clear() = 0;
};

} // namespace zorv
