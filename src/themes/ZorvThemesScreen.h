#pragma once

#include "ui/UIView.h"

#include <QImage>
#include <memory>

namespace zorv {

// What the shell needs of the themes screen ZorvThemes. The shell sizes it,
// reads its width to park it off screen on the right, and listens on it for
// "viewChangeHandler" ({screen "playView"} from Present in its preview),
// "themeListCreationComplete" (bubbling, no data) and "progressBarUpdate"
// (the theme download). The screen lives across presentations until a
// sign-out.
class ZorvThemesScreen : public UIView {
public:
    explicit ZorvThemesScreen(QGraphicsItem* parent = nullptr) : UIView(parent) {}
    ~ZorvThemesScreen() override;

    // The themes screen, or none while it is not part of the app.
    static std::unique_ptr<ZorvThemesScreen> create();
    static bool isAvailable();

    // Clears the search text and rebuilds the categories and tiles from
    // ZorvModel::xmlAppThemes and xmlInnAppOnlineThemes (may be absent),
    // marking the presentation's theme; raises "themeListCreationComplete"
    // within the call.
    virtual void setThemeData() = 0;
    // The bitmapData of selectedTheme: the loaded thumbnail of the selected
    // tile; a null image when no tile is selected, its thumbnail is not
    // loaded, or it shows another theme than the open presentation's (a tile
    // chosen for an earlier presentation).
    virtual QImage selectedThemeBitmapData() const = 0;
    // Closes the theme preview popup when one is open.
    virtual void closePopup() = 0;
    // Does nothing.
    virtual void applyLocalization() = 0;
    // Removes its listeners, the tile grid and every child.
    virtual void clear() = 0;
};

} // namespace zorv
