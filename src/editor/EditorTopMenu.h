#pragma once

#include "editor/AssetMenu.h"
#include "editor/PopupMenu.h"
#include "model/EventConstants.h"
#include "model/ViewName.h"
#include "store/server/DataController.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QPointer>
#include <QString>

namespace zorv {

class AssetMenu;
class DataController;
class Event;
class PopupMenu;
class SpriteButton;
class SpriteTextFeild;

// The two-row bar above the outline: navigation, the presentation's name,
// the outline commands, the more-options popup, and the host of the
// graphics menu while a slide's graphic is edited.
class EditorTopMenu : public UIView {
    Q_OBJECT
public:
    inline static const EventName EVENT_VIEW_CHANGE = EventConstants::EVENT_VIEW_CHANGE;
    inline static const EventName EVENT_TOP_MENU_UPDATE = EventConstants::EVENT_TOP_MENU_UPDATE;
    inline static const QString FILE_EXISTS_LABEL = QStringLiteral("filenamealreadyexits");

    explicit EditorTopMenu(QGraphicsItem* parent = nullptr);
    ~EditorTopMenu() override;

    QDomElement data() const { return m_data; }
    void setData(const QDomElement& slide) { m_data = slide; }
    void updateViewData(const QString& state, const QString& menu = QString(),
                        bool selector = false);
    QString currScreen() const { return m_currScreen; }
    void updateDocName(const QString& name);
    void rename(const QString& newName, bool showInLabel = false);
    void closePopup(Event* e = nullptr);
    void applyLocalization();

    // The Delete and Reorder toggles, with every effect of a tap on them.
    void setDeleteMode(bool on);
    void setReorderMode(bool on);
    bool deleteMode() const { return m_deleteOn; }
    bool reorderMode() const { return m_reorderOn; }
    bool editOn() const { return m_editOn; }
    bool themeOn() const { return m_themeOn; }
    PopupMenu* popUp() const { return m_popUp; }
    AssetMenu* assetMenu() const { return m_assetMenu; }
    // The height the menu's rows take: one bar for a graphics menu without
    // commands (a picker, a diagram), else two.
    double usedHeight() const;
    QString docNameText() const;
    void openPopup();
    // The name label's editing ended (soft keyboard down): rename when changed.
    void nameEditEnded();
    // A server rename is waiting for its reply.
    bool renamePending() const { return !m_server.isNull(); }

    // Its controls, as the tests and tools drive them.
    SpriteButton* backButton() const { return m_backButton; }
    SpriteTextFeild* docNameLabel() const { return m_docNameLabel; }
    SpriteButton* slidesButton() const { return m_slidesButton; }
    SpriteButton* themeButton() const { return m_themeButton; }
    SpriteButton* playButton() const { return m_playButton; }
    SpriteButton* saveButton() const { return m_saveButton; }
    SpriteButton* moreOptionButton() const { return m_moreOptionButton; }
    SpriteButton* reorderSlidesButton() const { return m_reorderSlidesButton; }
    SpriteButton* deleteSlidesButton() const { return m_deleteSlidesButton; }
    SpriteButton* duplicateSlideButton() const { return m_duplicateSlideButton; }
    SpriteButton* newSlideButton() const { return m_newSlideButton; }
    SpriteTextFeild* footerLabel() const { return m_footerLabel; }

protected:
    void sizeChanged() override;

private:
    SpriteButton* makeButton(const QString& icon, const QString& skin, double w);
    void onTap(Event& e);
    void sendView(const ViewName& screen, const QVariantMap& extra = {});
    void sendMenu(const QString& menu, const QVariant& menuData = {}, bool bubbles = false);
    void showOutlineControls(bool show);
    void applyModes();
    // Each toggle shows whether it is on.
    void showToggles();
    void layout();
    void showDocName(const QString& name);
    // Shows the name within room, shortened with an ellipsis when it must be.
    void fitDocName(double room);
    void drawBars();
    void onRenameResult(Event& e);
    void onPopupAnswer(Event& e);

    QDomElement m_data;
    QString m_currScreen;
    bool m_editOn = true;
    bool m_themeOn = false;
    bool m_deleteOn = false;
    bool m_reorderOn = false;
    QPointer<PopupMenu> m_popUp;
    QPointer<AssetMenu> m_assetMenu;
    QPointer<DataController> m_server;
    SpriteButton* m_backButton = nullptr;
    SpriteTextFeild* m_docNameLabel = nullptr;
    QString m_docName; // whole, while the label may show it shortened
    SpriteButton* m_slidesButton = nullptr;
    SpriteButton* m_themeButton = nullptr;
    SpriteButton* m_playButton = nullptr;
    SpriteButton* m_saveButton = nullptr;
    SpriteButton* m_moreOptionButton = nullptr;
    SpriteButton* m_reorderSlidesButton = nullptr;
    SpriteButton* m_deleteSlidesButton = nullptr;
    SpriteButton* m_duplicateSlideButton = nullptr;
    SpriteButton* m_newSlideButton = nullptr;
    SpriteTextFeild* m_footerLabel = nullptr;
};

} // namespace zorv
