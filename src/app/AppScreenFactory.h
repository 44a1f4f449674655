#pragma once

#include "app/ScreenFactory.h"

namespace zorv {

// The app's screens: each made by its own subsystem's create(), answering
// "not available" until that subsystem provides it.
class AppScreenFactory : public ScreenFactory {
public:
    bool isAvailable(const QString& name) const override;

    ZorvDocListScreen* createDocList(AIRWebController* store) override;
    ZorvEditorScreen* createEditor() override;
    ZorvThemesScreen* createThemes() override;
    ZorvPlayScreen* createPlay() override;
    ZorvHelpScreen* createHelp() override;
    ZorvLoginScreen* createLogin() override;
    ZorvRegisterScreen* createRegister() override;
    FileOptionPopup* createFileOption() override;
    ZorvSharePopup* createShare() override;
    ZorvExportPopup* createExport() override;
};

} // namespace zorv
