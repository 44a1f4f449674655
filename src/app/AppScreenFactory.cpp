/*
 * Connects the shell's view names to the concrete screens. isAvailable answers by name through a
 * table of the screens' own static checks, while each create method hands a new screen from its
 * class to the caller, who owns it. The two sides are independent: a create method does not
 * consult the table.
 */
#include "app/AppScreenFactory.h"

#include "doclist/FileOptionPopup.h"
#include "doclist/ZorvDocListScreen.h"
#include "doclist/ZorvHelpScreen.h"
#include "doclist/ZorvLoginScreen.h"
#include "doclist/ZorvRegisterScreen.h"
#include "doclist/ZorvSharePopup.h"
#include "editor/ZorvEditorScreen.h"
#include "export/ZorvExportPopup.h"
#include "model/Constants.h"
#include "player/ZorvPlayScreen.h"
#include "themes/ZorvThemesScreen.h"

#include <QHash>

namespace zorv {

bool AppScreenFactory::isAvailable(const ViewName& name) const {
    // Built once, on the first call. It holds function pointers, not answers, so a screen's check
    // runs anew on each query. A new view needs a row here as well as a create method.
    static const QHash<ViewName, bool (*)()> available = {
        {Constants::STR_VIEW_DOC_LIST, &ZorvDocListScreen::isAvailable},
        {Constants::STR_VIEW_EDITOR, &ZorvEditorScreen::isAvailable},
        {Constants::STR_VIEW_THEME, &ZorvThemesScreen::isAvailable},
        {Constants::STR_VIEW_PLAY, &ZorvPlayScreen::isAvailable},
        {Constants::STR_VIEW_HELP, &ZorvHelpScreen::isAvailable},
        {Constants::STR_VIEW_LOGIN, &ZorvLoginScreen::isAvailable},
        {Constants::STR_VIEW_REGISTER, &ZorvRegisterScreen::isAvailable},
        {Constants::STR_VIEW_DOC_EXPORT, &ZorvExportPopup::isAvailable},
        {Constants::STR_VIEW_SHARE, &ZorvSharePopup::isAvailable},
        {Constants::STR_POP_TYPE_DOC_CREATE_WITH_NAME, &FileOptionPopup::isAvailable},
    };
    const auto it = available.constFind(name);
    // A name without a row counts as not available; the end test must come first, because the
    // iterator is dereferenced to make the call.
    return it != available.constEnd() && (*it)();
}

// The document list is the one screen that is given the store; the others are created without
// arguments.
std::unique_ptr<ZorvDocListScreen> AppScreenFactory::createDocList(AIRWebController* store) {
    return ZorvDocListScreen::create(store);
}
std::unique_ptr<ZorvEditorScreen> AppScreenFactory::createEditor() {
    return ZorvEditorScreen::create();
}
std::unique_ptr<ZorvThemesScreen> AppScreenFactory::createThemes() {
    return ZorvThemesScreen::create();
}
std::unique_ptr<ZorvPlayScreen> AppScreenFactory::createPlay() {
    return ZorvPlayScreen::create();
}
std::unique_ptr<ZorvHelpScreen> AppScreenFactory::createHelp() {
    return ZorvHelpScreen::create();
}
std::unique_ptr<ZorvLoginScreen> AppScreenFactory::createLogin() {
    return ZorvLoginScreen::create();
}
std::unique_ptr<ZorvRegisterScreen> AppScreenFactory::createRegister() {
    return ZorvRegisterScreen::create();
}
// Its availability is listed under STR_POP_TYPE_DOC_CREATE_WITH_NAME, a popup type rather than a
// view name.
std::unique_ptr<FileOptionPopup> AppScreenFactory::createFileOption() {
    return FileOptionPopup::create();
}
std::unique_ptr<ZorvSharePopup> AppScreenFactory::createShare() {
    return ZorvSharePopup::create();
}
std::unique_ptr<ZorvExportPopup> AppScreenFactory::createExport() {
    return ZorvExportPopup::create();
}

} // namespace zorv
