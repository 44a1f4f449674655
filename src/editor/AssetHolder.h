#pragma once

#include "platform/EventName.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QPointer>
#include <QString>

namespace zorv {

class Event;
class ChartSelector;
class ImageLayout;
class SpriteButton;

// The graphics panel of a content slide: the four kind buttons (picture,
// chart, diagram, table) and the pane that edits the slide's graphic. It
// asks the editor screen for room with "assetScreenUpdate" and for the
// matching graphics menu with "assetSelectionChange".
class AssetHolder : public UIView {
    Q_OBJECT
public:
    explicit AssetHolder(QGraphicsItem* parent = nullptr);
    ~AssetHolder() override;

    QDomElement data() const { return m_data; }
    void setData(const QDomElement& slide);
    // Shows the kind buttons, or goes straight on to the slide's graphic.
    void animate();
    // The kind chosen (or the slide's own): asks for the full width.
    void chooseKind(const QString& kind);
    // The user left the chooser: a choice still gliding asks for nothing.
    void cancelChoice();
    // Builds the editor of the chosen kind once the panel has the full width.
    void createAssets();
    // A graphics-menu command.
    void updateScreen(const QString& menu, const QVariant& menuData);
    // Back to the outline.
    void hideCurrentScreen();
    // A new type for the slide's chart or diagram: a catalogue row (element or chartName).
    void updateChart(const QVariant& choice);
    void clearLayouts();
    void align();
    QString currentKind() const { return m_kind; }
    // The pane shown: image panel, editing surface, value grid or axis settings.
    UIView* currentPane() const { return m_pane; }
    ChartSelector* picker() const { return m_picker; }

    // Its controls, as the tests and tools drive them.
    SpriteButton* imageButton() const { return m_imageButton; }
    SpriteButton* chartButton() const { return m_chartButton; }
    SpriteButton* diagramButton() const { return m_diagramButton; }
    SpriteButton* tableButton() const { return m_tableButton; }

protected:
    void sizeChanged() override;

private:
    void onTap(Event& e);
    void raise(const EventName& type, const QVariantMap& data);
    void showButtons(bool show);
    void showPane(UIView* pane, double fadeSeconds);
    // The pane replaces the current one, transparent, at the panel's size.
    void placePane(UIView* pane, double z);
    void fadeIn(UIView* pane, double seconds);
    void drawBackground();
    void dropPane();
    void createSelector(const QString& kind);
    void openSurface(const QString& kind);
    void openImage();

    // Whether this showing changed nothing: the slide as it was when the
    // panel opened on a presentation without unsaved changes, and no save since.
    bool leftUntouched() const;

    QDomElement m_data;
    QString m_kind;
    bool m_openedClean = false;
    int m_openedSaves = 0;
    QString m_openedSlide;
    QPointer<UIView> m_pane;
    // False while a command replaces the shown graphic (Chart tab, Select):
    // the next surface takes the slower hand-over from the picker.
    bool m_animate = true;
    // Counts the choices; a glide ends into its choice only while it is the latest.
    int m_choice = 0;
    ChartSelector* m_picker = nullptr;
    SpriteButton* m_imageButton = nullptr;
    SpriteButton* m_chartButton = nullptr;
    SpriteButton* m_diagramButton = nullptr;
    SpriteButton* m_tableButton = nullptr;
};

} // namespace zorv
