#pragma once

#include "render/module/ModuleLoader.h"
#include "ui/BusyClip.h"
#include "ui/SpriteButton.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QPointer>

namespace zorv {

// The theme preview popup: the theme's name, its animated preview (the
// installed theme's header module, else the server's preview module) stopped
// at its poster frame until the user plays it, its description, and one
// action: "Present" for an installed theme, "Download" for another.
//
// Raises "close" (bubbling, cancelable) from the back button,
// "playThemeFromPopup" (no data) from Present and "downloadTheme" {id} from
// Download; the last two neither bubble nor can be cancelled.
class PopupBuyThumbnail : public UIView {
    Q_OBJECT
public:
    static constexpr uint COLOR_SEPARATOR = 0xECECEC;
    static constexpr uint COLOR_DESCRIPTION = 0x848484;
    static constexpr uint COLOR_ACTION = 0x2BAC64;
    inline static const QString STR_PRESENT = QStringLiteral("Present");
    inline static const QString STR_DOWNLOAD = QStringLiteral("Download");

    explicit PopupBuyThumbnail(QGraphicsItem* parent = nullptr);
    ~PopupBuyThumbnail() override;

    QDomElement data() const { return m_data; }
    void setData(const QDomElement& entry);
    // Stops the preview and its sounds, unloads it and removes every view.
    void closePopup();

    bool isPlaying() const { return m_play; }
    void togglePlay();
    // The action as it reads, the preview area in popup coordinates, and
    // whether the preview module is in and shown.
    QString actionLabel() const;
    QRectF previewArea() const;
    bool isPreviewShown() const;
    int previewFrame() const;
    // Where the preview module of an entry is read from.
    static QString moduleSource(const QDomElement& entry);
    // The frame the preview stands at before it plays: an installed theme's
    // first held title frame, else the first frame.
    static int posterFrame(const QDomElement& entry);

    SpriteButton* backButton() const { return m_back; }
    SpriteButton* playButton() const { return m_playButton; }
    UIButton* actionButton() const { return m_action; }

protected:
    void sizeChanged() override;

private:
    void layout();
    void moduleLoaded();
    void action();

    QDomElement m_data;
    bool m_play = false;
    bool m_closed = false;
    QPointer<SpriteButton> m_back;
    QPointer<UILabel> m_title;
    QPointer<UIView> m_area;
    QPointer<ModuleLoader> m_loader;
    QPointer<BusyClip> m_busy;
    QPointer<SpriteButton> m_playButton;
    QPointer<UILabel> m_help;
    QPointer<UIButton> m_action;
    QObject* m_requests = nullptr;
};

} // namespace zorv
