#pragma once

#include "model/EventConstants.h"
#include "ui/UIView.h"

namespace zorv {

class Event;
class SpriteButton;

// The more-options popup of the editor menu bar: the universal font switch,
// export, help and share, in two rows. Every choice sends "popUpFileNameChange" with
// `menu` and then "close".
class PopupMenu : public UIView {
    Q_OBJECT
public:
    inline static const EventName EVENT_ANSWER = EventConstants::EVENT_POP_FILE_OPTIONS_CHANGE;
    inline static const QString MENU_FONT = QStringLiteral("fontMenuSelection");
    inline static const QString STR_FONT_LABEL = QStringLiteral("Other Language");

    explicit PopupMenu(QGraphicsItem* parent = nullptr);
    ~PopupMenu() override;

    // The user's choice: "fontMenuSelection" (switches the universal font mode
    // first), "docExport", "zorvDocShare" or "zorvHelpView".
    void choose(const QString& menu);
    void closePopup();

    // Its controls, as the tests and tools drive them.
    SpriteButton* fontButton() const { return m_fontButton; }
    SpriteButton* exportButton() const { return m_exportButton; }
    SpriteButton* shareButton() const { return m_shareButton; }
    SpriteButton* helpButton() const { return m_helpButton; }

protected:
    void sizeChanged() override;

private:
    void onTap(Event& e);

    SpriteButton* m_fontButton = nullptr;
    SpriteButton* m_exportButton = nullptr;
    SpriteButton* m_shareButton = nullptr;
    SpriteButton* m_helpButton = nullptr;
};

} // namespace zorv
