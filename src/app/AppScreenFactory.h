#pragma once

#include "app/ScreenFactory.h"

namespace zorv {

// The app's screens: each made by its own subsystem's create(), answering
// "not available" until that subsystem provides it.
class AppScreenFactory : public ScreenFactory {
public:
    bool isAvailable(const ViewName& name) const override;

    std::unique_ptr<ZorvDocListScreen> createDocList(AIRWebController* store) override;
    std::unique_ptr<ZorvEditorScreen> createEditor() override;
    std::unique_ptr<ZorvThemesScreen> createThemes() override;
    std::unique_ptr<ZorvPlayScreen> createPlay() override;
    std::unique_ptr<ZorvHelpScreen> createHelp() override;
    std::unique_ptr<ZorvLoginScreen> createLogin() override;
    std::unique_ptr<ZorvRegisterScreen> createRegister() override;
    std::unique_ptr<FileOptionPopup> createFileOption() override;
    std::unique_ptr<ZorvSharePopup> createShare() override;
    std::unique_ptr<ZorvExportPopup> createExport() override;
};

} // namespace zorv
