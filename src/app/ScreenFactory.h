#pragma once

#include "model/ViewName.h"

#include <memory>

namespace zorv {

class AIRWebController;
class FileOptionPopup;
class ZorvDocListScreen;
class ZorvEditorScreen;
class ZorvExportPopup;
class ZorvHelpScreen;
class ZorvLoginScreen;
class ZorvPlayScreen;
class ZorvRegisterScreen;
class ZorvSharePopup;
class ZorvThemesScreen;

// Where the shell gets its screens and popups. A screen that is not part of
// the app yet is "not available": its create answers none and the shell falls
// back (a notice, or the screen it stands on). Keys of isAvailable are the
// view names ("docListView", "editorView", "themeView", "playView",
// "zorvHelpView", "loginView", "registerView", "docExport", "zorvDocShare")
// and the name prompt's type "createWithName". The caller owns what it gets.
class ScreenFactory {
public:
    virtual ~ScreenFactory();

    virtual bool isAvailable(const ViewName& name) const = 0;

    virtual std::unique_ptr<ZorvDocListScreen> createDocList(AIRWebController* store) = 0;
    virtual std::unique_ptr<ZorvEditorScreen> createEditor() = 0;
    virtual std::unique_ptr<ZorvThemesScreen> createThemes() = 0;
    virtual std::unique_ptr<ZorvPlayScreen> createPlay() = 0;
    virtual std::unique_ptr<ZorvHelpScreen> createHelp() = 0;
    virtual std::unique_ptr<ZorvLoginScreen> createLogin() = 0;
    virtual std::unique_ptr<ZorvRegisterScreen> createRegister() = 0;
    virtual std::unique_ptr<FileOptionPopup> createFileOption() = 0;
    virtual std::unique_ptr<ZorvSharePopup> createShare() = 0;
    virtual std::unique_ptr<ZorvExportPopup> createExport() = 0;
};

} // namespace zorv
