/*
 * Shows one theme in a popup with its title, a playable preview, a description and a button that
 * presents or downloads it. setData() fills the texts and starts the preview, loading an installed
 * theme's header module from its folder and fetching another theme's from the server. Both ways
 * lead to moduleLoaded(), which parks the clip on its poster frame and swaps the busy clip for the
 * preview. Back and action clicks go out as events for others to act on. After closePopup(),
 * setData(), layout(), togglePlay() and action() do nothing.
 */
#include "themes/PopupBuyThumbnail.h"

#include "model/AppScaleValue.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/QZStyleFactory.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "render/module/ModuleLoader.h"
#include "themes/ThemeAssetFetch.h"
#include "themes/ThemeEntry.h"
#include "themes/ThemeFolder.h"
#include "themes/ThemeRows.h"
#include "themes/ThemeStyleFile.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteButton.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <algorithm>

namespace zorv {

PopupBuyThumbnail::PopupBuyThumbnail(QGraphicsItem* parent) : UIView(parent) {
    m_requests = new QObject(this);
    m_back = new SpriteButton(this);
    m_back->setStyleName(QStringLiteral("iconButtonSkin"));
    m_back->setIcon(IconParser::instance().getIcon(QStringLiteral("ico_dropbox_back")));
    m_back->setStyle(QStringLiteral("color"), 0x333333); // on white
    m_back->setSize(AppScaleValue::INT_PAD_40, AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT);

    m_title = new UILabel(this);
    m_title->setStyleName(QStringLiteral("inputPopTitleStyle"));
    m_title->setStyle(QStringLiteral("maxDisplayedLines"), 1);

    // Clips its children, so shapes that a module moves beyond its edges do not paint over the
    // title or the description.
    m_area = new UIView(this);
    m_area->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    m_loader = new ModuleLoader(m_area);
    m_loader->setVisible(false);
    m_busy = new BusyClip(m_area);
    m_busy->setColor(QColor(0x84, 0x84, 0x84)); // on the white preview area
    m_busy->setScale(AppScaleValue::INT_PAD_1);

    // Created after m_area, so Qt stacks it above the preview.
    m_playButton = new SpriteButton(this);
    m_playButton->setStyleName(QStringLiteral("iconButtonSkin"));
    m_playButton->setIcon(IconParser::instance().getIcon(QStringLiteral("ico_preview_play")));
    m_playButton->setStyle(QStringLiteral("iconPlacement"), QStringLiteral("center"));
    m_playButton->setSize(AppScaleValue::INT_PAD_30 * 3, AppScaleValue::INT_PAD_30 * 3);

    m_help = new UILabel(this);
    m_help->setStyleName(QZStyleFactory::STYLE_BLACK_CONTENT);
    m_help->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    m_help->setStyle(QStringLiteral("color"), COLOR_DESCRIPTION);
    m_help->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_14);

    m_action = QZDisplayUtils::addChild(
        this,
        QZDisplayUtils::createButton(QString(), 0, AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT));
    m_action->setStyleName(QStringLiteral("menuSelectionButtonSkin"));
    m_action->setStyle(QStringLiteral("backgroundColor"), COLOR_ACTION);
    m_action->setStyle(QStringLiteral("rollOverColor"), COLOR_ACTION);
    m_action->setStyle(QStringLiteral("cornerRadius"), 0);

    auto& d = EventDispatcher::instance();
    // Closing is only announced here; closePopup() is left to whoever hears the event.
    d.addEventListener(m_back, PlatformEvents::CLICK, this, QStringLiteral("back"), [this](Event&) {
        UIEvent e(QZEventConstants::EVENT_CLOSE, true, true);
        EventDispatcher::instance().dispatchEvent(this, e);
    });
    d.addEventListener(m_playButton, PlatformEvents::CLICK, this, QStringLiteral("play"),
                       [this](Event&) { togglePlay(); });
    // The play button is hidden during play, so a tap on the preview is what stops it.
    d.addEventListener(m_loader, PlatformEvents::CLICK, this, QStringLiteral("tap"),
                       [this](Event&) { togglePlay(); });
    d.addEventListener(m_action, PlatformEvents::CLICK, this, QStringLiteral("action"),
                       [this](Event&) { action(); });
    layout();
}

PopupBuyThumbnail::~PopupBuyThumbnail() = default;

// Module "abc", not yet installed, gives "flex/zorv/assets/preview/abc" plus the module extension,
// below appBaseURL. An empty string means an invalid name or no theme folder, and setData() then
// starts no load.
QString PopupBuyThumbnail::moduleSource(const QDomElement& entry) {
    const QString module = entry.attribute(QStringLiteral("module"));
    if (!ThemeEntry::isValidModuleName(module))
        return {};
    if (ThemeRows::isPurchased(entry)) {
        const auto folder = ThemeFolder::forModule(module);
        return folder ? folder->headerModule() : QString();
    }
    return ManageModel::instance().appBaseURL + QStringLiteral("flex/zorv/assets/preview/") +
           module + ModuleLoader::MODULE_EXTENSION;
}

// Falls back to frame 1 when the theme is not installed, has no folder or no triples, or when its
// first triple is not playable. A first triple of {2,70,84} gives 70.
int PopupBuyThumbnail::posterFrame(const QDomElement& entry) {
    if (!ThemeRows::isPurchased(entry))
        return 1;
    // A header may open on a curtain: the theme shows itself where its title
    // first holds still.
    const auto folder = ThemeFolder::forModule(entry.attribute(QStringLiteral("module")));
    if (!folder)
        return 1;
    const ThemeStyleFile style = ThemeStyleFile::parseFile(folder->styleFile());
    if (style.headerTriples.isEmpty() || !style.headerTriples.first().isPlayable())
        return 1;
    // isPlayable() looks at first and end only, so {2,0,84} gets this far; max() turns its 0 into
    // frame 1.
    return std::max(1, style.headerTriples.first().middle);
}

void PopupBuyThumbnail::setData(const QDomElement& entry) {
    if (m_closed)
        return;
    // Stored first, because actionLabel() reads m_data and not the parameter.
    m_data = entry;
    m_action->setLabel(actionLabel());
    m_title->setText(entry.attribute(QStringLiteral("name")));
    m_help->setText(entry.attribute(QStringLiteral("description")));
    m_busy->setVisible(true);
    m_loader->setVisible(false);
    m_play = false;
    m_playButton->setVisible(false);

    auto& d = EventDispatcher::instance();
    // Listeners go on before the load starts, so a module that completes at once is still heard.
    d.addEventListener(m_loader, ModuleLoader::EVENT_COMPLETE, this, QStringLiteral("complete"),
                       [this](Event&) { moduleLoaded(); });
    // A preview that cannot be had leaves the indicator up; nothing is reported.
    d.addEventListener(m_loader, ModuleLoader::EVENT_IO_ERROR, this, QStringLiteral("error"),
                       [](Event&) {});
    const QString source = moduleSource(entry);
    if (source.isEmpty())
        return;
    // This way out skips the layout() at the end; moduleLoaded() does one when the content is
    // there.
    if (!ThemeAssetFetch::isRemote(source)) {
        m_loader->load(source);
        return;
    }
    // The answer may come after the loader is gone, so the lambda holds a guarded pointer to it
    // and does not capture this.
    QPointer<ModuleLoader> loader = m_loader;
    ThemeAssetFetch::fetch(source, ModuleLimits().maxFileBytes, m_requests,
                           [loader](bool ok, const QByteArray& bytes) {
                               // A server module brings no files of its own along.
                               if (ok && loader)
                                   loader->loadData(bytes, QString());
                           });
    layout();
}

void PopupBuyThumbnail::moduleLoaded() {
    auto& d = EventDispatcher::instance();
    // The two listeners serve one load; setData() adds them anew for the next.
    d.removeEventListener(m_loader, ModuleLoader::EVENT_COMPLETE, this, QStringLiteral("complete"));
    d.removeEventListener(m_loader, ModuleLoader::EVENT_IO_ERROR, this, QStringLiteral("error"));
    if (m_closed || !m_loader->content())
        return;
    // Moved while the loader is still hidden, so no other frame flashes up before the poster
    // frame.
    m_loader->content()->gotoAndStop(posterFrame(m_data));
    m_busy->setVisible(false);
    m_loader->setVisible(true);
    m_playButton->setVisible(!m_play);
    // The scale depends on the module's own size, which is known only now.
    layout();
}

bool PopupBuyThumbnail::isPreviewShown() const {
    return m_loader && m_loader->isVisible() && m_loader->content();
}

// 0 stands for no preview; it cannot be taken for a poster frame, as those start at 1.
int PopupBuyThumbnail::previewFrame() const {
    return isPreviewShown() ? m_loader->content()->currentFrame() : 0;
}

void PopupBuyThumbnail::togglePlay() {
    if (m_closed)
        return;
    m_play = !m_play;
    m_playButton->setVisible(!m_play);
    if (ModuleClip* clip = m_loader ? m_loader->content() : nullptr) {
        if (m_play)
            clip->play();
        else
            clip->stop();
    }
}

QString PopupBuyThumbnail::actionLabel() const {
    return ThemeRows::isPurchased(m_data) ? STR_PRESENT : STR_DOWNLOAD;
}

// Asks the same question as actionLabel(), but anew at the click.
void PopupBuyThumbnail::action() {
    if (m_closed)
        return;
    if (ThemeRows::isPurchased(m_data)) {
        UIEvent e(EventConstants::EVENT_PLAY_THEME);
        EventDispatcher::instance().dispatchEvent(this, e);
        return;
    }
    UIEvent e(EventConstants::EVENT_DOWNLOAD_THEME, false, false,
              {{QStringLiteral("id"), m_data.attribute(QStringLiteral("id"))}});
    EventDispatcher::instance().dispatchEvent(this, e);
}

void PopupBuyThumbnail::closePopup() {
    if (m_closed)
        return;
    // Set before anything is torn down, so a second call or a layout() set off on the way returns
    // at once instead of using children that are going.
    m_closed = true;
    delete m_requests;
    m_requests = nullptr;
    auto& d = EventDispatcher::instance();
    // Listeners go before the clip is stopped and unloaded, so events raised by that no longer
    // reach the popup.
    d.removeAllListenersOf(this);
    ModuleLoader::stopAllSounds();
    if (m_loader) {
        if (ModuleClip* clip = m_loader->content())
            clip->stop();
        m_loader->unload();
    }
    QZDisplayUtils::removeAllItems(this);
    graphics().clear();
}

void PopupBuyThumbnail::sizeChanged() {
    layout();
}

// The area keeps 4:3. With INT_PAD_30 at 30 and a width of 800, a is 800 - 120 = 680 and the
// height 680 - 170 = 510, starting 60 from the left. A popup narrower than the pads gives an empty
// area, not a negative one.
QRectF PopupBuyThumbnail::previewArea() const {
    const double w = width();
    const double a = std::max(0.0, w - AppScaleValue::INT_PAD_30 * 4);
    const double top = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT + AppScaleValue::INT_PAD_20 +
                       AppScaleValue::INT_PAD_20;
    return {AppScaleValue::INT_PAD_30 * 2, top, a, a - a / 4};
}

void PopupBuyThumbnail::layout() {
    if (m_closed || !m_back)
        return;
    const double w = width(), h = height();
    const double pad5 = AppScaleValue::INT_PAD_5, pad20 = AppScaleValue::INT_PAD_20;
    const double bar = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    m_back->setPos(pad5, pad5);
    const double titleX = m_back->x() + m_back->width() + AppScaleValue::INT_PAD_10;
    const double titleH = bar + pad20;
    m_title->setPos(titleX, 0);
    // Taking titleX off both sides centres the title's box in the popup and keeps it clear of the
    // back button.
    m_title->setSize(std::max(0.0, w - 2 * titleX), titleH);

    const QRectF area = previewArea();
    m_area->setPos(area.topLeft());
    m_area->setSize(area.width(), area.height());
    Graphics& ag = m_area->graphics();
    ag.clear();
    ag.beginFill(0xFFFFFF, 1);
    ag.drawRect(0, 0, area.width(), area.height());
    ag.endFill();
    m_busy->setPos((area.width() - m_busy->width()) / 2, (area.height() - m_busy->height()) / 2);
    if (ModuleClip* clip = m_loader->content()) {
        const ModuleDocument* doc = clip->document();
        const double mw = doc ? doc->width : 1024, mh = doc ? doc->height : 768;
        // The smaller ratio fits the whole clip in. An area of 680 x 510 and a module of 1280 x
        // 720 give min(0.53125, 0.708), so the clip is drawn 680 x 382.5 and the 127.5 left over
        // is split above and below.
        const double s = std::min(area.width() / mw, area.height() / mh);
        m_loader->setScale(s);
        m_loader->setPos((area.width() - mw * s) / 2, (area.height() - mh * s) / 2);
    }
    m_playButton->setPos(area.x() + (area.width() - m_playButton->width()) / 2,
                         area.y() + (area.height() - m_playButton->height()) / 2);

    const double helpY = area.bottom() + AppScaleValue::INT_PAD_30;
    m_help->setPos(area.x(), helpY);
    // The description takes what is left above the action button; in a low popup that would fall
    // below 0, hence the clamp.
    m_help->setSize(area.width(), std::max(0.0, h - bar - pad20 - helpY));
    m_action->setPos(0, h - bar);
    m_action->setSize(w, bar);

    Graphics& g = graphics();
    g.clear();
    g.lineStyle(1, 0x000000, 0.7);
    g.beginFill(0xFFFFFF, 1);
    g.drawRect(0, 0, w, h);
    g.endFill();
    // Drawn after the white fill, which would otherwise cover it; titleH is the lower edge of the
    // title.
    g.lineStyle(1, COLOR_SEPARATOR, 1);
    g.moveTo(pad20, titleH);
    g.lineTo(w - pad20, titleH);
    g.lineStyle();
}

} // namespace zorv
