#pragma once

#include "ui/UIView.h"

#include <QDomElement>
#include <QString>
#include <memory>

namespace zorv {

// What the shell needs of the editor screen ZorvEditor (menu bar, outline of
// slides and points, graphics panel). The shell makes at most one, sizes it
// to the full area and listens on it for "viewChangeHandler",
// "editorCreationComplete" and "progressBarUpdate".
//
// Events it raises (bubbling): "viewChangeHandler" with `screen`
// "docListView" (back), "editorView" (Edit), "themeView" (Theme), "playView"
// (Present), "docSave", "docExport", "zorvDocShare", "zorvHelpView" (index
// "9", navblock true, align "top") and "fontPopup"; "editorCreationComplete"
// (no data) once the outline is built; "progressBarUpdate" {show: false} at
// the end of animate().
class ZorvEditorScreen : public UIView {
public:
    explicit ZorvEditorScreen(QGraphicsItem* parent = nullptr) : UIView(parent) {}
    ~ZorvEditorScreen() override;

    // The editor screen, or none while the editor is not part of the app.
    static std::unique_ptr<ZorvEditorScreen> create();
    static bool isAvailable();

    // `data`: the presentation content (ZorvModel::xmlDocContent), set once
    // right after creation. Builds one outline row per title and point, edits
    // that XML in place from then on, and raises "editorCreationComplete"
    // within the call.
    virtual void setData(const QDomElement& content) = 0;
    // The current area: "slideEditor" (first), "assetEditor" or "assetChooser".
    virtual QString editorScreen() const = 0;
    // Makes the editor visible, slides the outline in (0.6 s after 0.2 s),
    // then raises "progressBarUpdate" {show: false}.
    virtual void animate() = 0;
    // With effects: closes the outline's own popup, or leaves delete mode, or
    // leaves reorder mode, answering true; otherwise false.
    virtual bool hasPopUp() = 0;
    // Flips the universal font mode of ManageModel::objTheme and redraws.
    virtual void swapFont() = 0;
    // Does nothing.
    virtual void removeOtherLang() = 0;
    // Shows ManageModel::strDocName without its extension in the menu bar.
    virtual void updateDocName() = 0;
    // Clears the permissions, ManageModel and ZorvModel (name, id, image
    // cache), the outline and every child; the editor is not used afterwards.
    virtual void clear() = 0;
};

} // namespace zorv
