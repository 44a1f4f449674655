/*
 * Runs a slide show on screen or, in an image export, drives the same show for snapshots with its
 * controls hidden. init() gathers the pictures, reads the theme's styles, waits for a phone to
 * turn if need be, and only then creates the controller that plays the slides. The bar and swipes
 * act through that controller, while m_endBg marks a show that is over and blocks most of them.
 * Replay swaps the controller for a new one. clear() ends everything, and m_cleared keeps late
 * callbacks from starting a show again.
 */
#include "player/ZorvPlay.h"

#include "graphics/content/ImageElement.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/UIEvent.h"
#include "model/ViewChange.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Tween.h"
#include "platform/Xml.h"
#include "platform/input/StageOrientation.h"
#include "player/PlayerLog.h"
#include "player/ShowPictures.h"
#include "player/engine/BaseThemesController.h"
#include "themes/ThemeFolder.h"
#include "ui/ButtonListItemRender.h"
#include "ui/CustomNumericStpper.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteButton.h"
#include "ui/TouchList.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"
#include "ui/ViewRetirement.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <algorithm>
#include <cmath>

namespace zorv {

namespace {
const QString KEY = QStringLiteral("zorvPlay");
const QString GROUP = QStringLiteral("preview");
// Each entry is a number with a one-letter unit; the stepper's listener cuts off exactly one
// character before it reads the number.
const QStringList DELAYS = {QStringLiteral("2s"),  QStringLiteral("5s"),  QStringLiteral("15s"),
                            QStringLiteral("30s"), QStringLiteral("60s"), QStringLiteral("120s"),
                            QStringLiteral("180s")};
// Equals the first entry of DELAYS, which showStepper selects at first, so the two have to change
// together.
constexpr double DEFAULT_DELAY_MS = 2000;
} // namespace

// Stacking is fixed by z values: background -2, show -1, tap layer 1, bar 2, slide list 3, end
// overlay 10. The tap layer lies over the show so that it gets the swipes, and under the bar so
// that the buttons still get their clicks.
ZorvPlay::ZorvPlay(QGraphicsItem* parent) : ZorvPlayScreen(parent) {
    setFlag(ItemIsFocusable);
    m_background = new UIView(this);
    m_background->setZValue(-2); // under the stage, which sits at -1
    m_tapLayer = new UIView(this);
    m_tapLayer->setZValue(1);
    buildBar();
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_tapLayer, PlatformEvents::GESTURE_SWIPE, this, &ZorvPlay::onSwipe);
    d.addEventListener(m_tapLayer, PlatformEvents::CLICK, this, &ZorvPlay::onTap);
}

// An owner may call clear() early; otherwise the cleanup happens here.
ZorvPlay::~ZorvPlay() {
    if (!m_cleared)
        clear();
}

// ---- bar -------------------------------------------------------------------

UIButton* ZorvPlay::addBarButton(const QString& icon, bool toggle, void (ZorvPlay::*action)()) {
    // The button is a child of the bar and goes with it. The action is a member pointer copied
    // into the listener, so handlers need no Event parameter.
    auto* b = new UIButton(toggle, m_bar);
    b->setStyleName(QStringLiteral("iconButtonSkin"));
    b->setIcon(IconParser::instance().getIcon(icon));
    b->setSize(AppScaleValue::INT_PAD_40, AppScaleValue::INT_PAD_40);
    EventDispatcher::instance().addEventListener(b, PlatformEvents::CLICK, this, KEY,
                                                 [this, action](Event&) { (this->*action)(); });
    return b;
}

void ZorvPlay::buildBar() {
    m_bar = new UIView(this);
    m_bar->setZValue(2);
    m_btnGoToPlay =
        addBarButton(QStringLiteral("ico_present_menu"), true, &ZorvPlay::slideListHandler);
    m_btnStopZoom = addBarButton(QStringLiteral("ico_playzoom"), true, &ZorvPlay::stopZoomHandler);
    m_btnStopZoom->setStyle(QStringLiteral("type"), QStringLiteral("toogle"));
    m_btnHelp = addBarButton(QStringLiteral("ico_doclist_help"), false, &ZorvPlay::helpHandler);
    m_btnPrev =
        addBarButton(QStringLiteral("ico_present_previous"), false, &ZorvPlay::previousHandler);
    m_btnNext = addBarButton(QStringLiteral("ico_present_next"), false, &ZorvPlay::nextHandler);
    m_btnAutoPlay =
        addBarButton(QStringLiteral("ico_present_autoplay"), true, &ZorvPlay::autoPlayHandler);
    m_btnReply =
        addBarButton(QStringLiteral("ico_present_replay"), false, &ZorvPlay::replayHandler);
    m_btnClose = addBarButton(QStringLiteral("ico_play_close"), false, &ZorvPlay::closeHandler);
    applyLocalization();
}

void ZorvPlay::applyLocalization() {
    // The close button is the last one buildBar makes, so it stands for the whole bar here;
    // clear() sets it to null along with the others.
    if (!m_btnClose)
        return;
    const auto tip = [](const char* key) {
        return DataHelper::getToolTipText(QString::fromLatin1(key), GROUP);
    };
    m_btnGoToPlay->setToolTip(tip("gotoplay"));
    m_btnStopZoom->setToolTip(tip("stopzoom"));
    m_btnPrev->setToolTip(tip("previousslide"));
    m_btnNext->setToolTip(tip("nextslide"));
    m_btnAutoPlay->setToolTip(tip("autoplay"));
    m_btnReply->setToolTip(tip("replay"));
    m_btnClose->setToolTip(tip("closeplay"));
}

// Places three groups: list, zoom and help at the left, previous and next about the middle, the
// rest counted back from the right edge. Each position builds on its neighbour's, so the order of
// these lines matters.
void ZorvPlay::layoutBar() {
    const double w = width();
    const double pad10 = AppScaleValue::INT_PAD_10, pad20 = AppScaleValue::INT_PAD_20;
    const double side = AppScaleValue::INT_PAD_40;
    m_bar->setSize(w, side);
    m_btnGoToPlay->setPos(pad10, 0);
    m_btnStopZoom->setPos(m_btnGoToPlay->x() + side + pad20, 0);
    m_btnHelp->setPos(m_btnStopZoom->x() + side + pad20, 0);
    m_btnPrev->setPos(w / 2 - pad20 - side, 0);
    m_btnNext->setPos(w / 2 + pad20, 0);
    m_btnClose->setPos(w - pad10 - side, 0);
    m_btnReply->setPos(m_btnClose->x() - pad10 - side, 0);
    m_btnAutoPlay->setPos(m_btnReply->x() - pad10 - side, 0);
    // With buttons of 40 and pads of 10 and 20, a width of 360 puts help at 130 and previous at
    // 120; 130 + 40 + 10 is past 120, so the groups would collide.
    if (m_btnHelp->x() + side + pad10 > m_btnPrev->x() ||
        m_btnNext->x() + side + pad10 > m_btnAutoPlay->x()) {
        // Too narrow for three groups (a phone upright): the buttons share the bar evenly.
        const QList<UIButton*> order = {m_btnGoToPlay, m_btnStopZoom, m_btnHelp,  m_btnPrev,
                                        m_btnNext,     m_btnAutoPlay, m_btnReply, m_btnClose};
        // Eight buttons have nine gaps, counting both ends: (360 - 320) / 9 is about 4.4. Below
        // the width of eight buttons the gap stays at 0 and the row runs past the right edge.
        const double gap = std::max(0.0, (w - order.size() * side) / (order.size() + 1));
        for (int i = 0; i < order.size(); ++i)
            order[i]->setPos(gap + i * (side + gap), 0);
    }
    // The delay controls exist only during auto play, and they follow the auto play button
    // wherever it was just put.
    if (m_lblTime) {
        m_lblTime->setPos(m_btnAutoPlay->x() - 5 * side, AppScaleValue::INT_PAD_2);
        if (m_stepper)
            m_stepper->setPos(m_lblTime->x() + m_lblTime->width() - pad10, 0);
    }
}

void ZorvPlay::placeBar(bool shown, bool animate) {
    // Holds where the bar is heading, not where it is during a tween, so a swipe in mid-move turns
    // it round.
    m_barShown = shown;
    // At a height of 600 with a bar of 40, y is 560 when shown and 600, just below the edge, when
    // hidden.
    const double y = shown ? height() - AppScaleValue::INT_PAD_40 : height();
    // A tween still running would go on writing y and override the position set below.
    Tween::killTweensOf(m_bar);
    if (animate) {
        TweenOptions options;
        options.delay = 0.1;
        Tween::to(m_bar, 0.6, {{QStringLiteral("y"), y}}, options);
    } else
        m_bar->setY(y);
}

// Redraws the three surfaces at the current size; each is cleared first, so the new shape replaces
// the old one.
void ZorvPlay::drawBackgrounds() {
    const double w = width(), h = height();
    m_background->setSize(w, h);
    m_background->graphics().clear();
    m_background->graphics().beginFill(0x000000, 1);
    m_background->graphics().drawRect(0, 0, w, h);
    m_background->graphics().endFill();
    // Invisible, but it must draw to take presses.
    m_tapLayer->setSize(w, h);
    m_tapLayer->graphics().clear();
    // An alpha of 0.004 is about 1 of 255 (0.004 * 255 = 1.02), so the fill counts as painted yet
    // cannot be seen.
    m_tapLayer->graphics().beginFill(0x000000, 0.004);
    m_tapLayer->graphics().drawRect(0, 0, w, h);
    m_tapLayer->graphics().endFill();
    m_bar->graphics().clear();
    m_bar->graphics().beginFill(0x000000, 0.85);
    m_bar->graphics().drawRect(0, 0, w, AppScaleValue::INT_PAD_40);
    m_bar->graphics().endFill();
}

// Brings everything to a new size. After clear() the child pointers are null, so it must return
// before it touches them.
void ZorvPlay::sizeChanged() {
    if (m_cleared)
        return;
    drawBackgrounds();
    layoutBar();
    // A resize brings a hidden bar back at once, since its old y belongs to the old height.
    placeBar(true, false);
    // Before the show starts there is no controller; createController passes the size on itself.
    if (m_controller)
        m_controller->resize(width(), height());
    layoutSlideList();
    layoutEndOverlay();
}

// ---- preparation -----------------------------------------------------------

void ZorvPlay::setThemeSource(const QDomElement& entry, const QString& folder) {
    // Has to come before init(), which reads these fields. m_themeGiven, not the entry, decides
    // whether the current theme is looked up, so even a null entry counts as given and ends in a
    // theme failure.
    m_themeEntry = entry;
    m_themeFolder = folder;
    m_themeGiven = true;
}

// Starts the preparation. It can end in a running show, a wait for the phone's turn or a theme
// failure, all decided in readStylesAndStart.
void ZorvPlay::init() {
    if (m_cleared)
        return;
    if (ZorvModel::instance().isImageExport) {
        // Snapshots picture the scene under the stage: only the show, over white.
        m_background->setVisible(false);
        m_tapLayer->setVisible(false);
        m_bar->setVisible(false);
    }
    // loadPictures goes on from m_intCount, so the count must return to 0 together with the list.
    m_intCount = 0;
    m_missingPictures = 0;
    m_imageList.clear();
    const QDomElement content = ZorvModel::instance().xmlDocContent;
    if (!content.isNull()) {
        // Finds image elements at any depth below the content, in document order.
        const QDomNodeList images = content.elementsByTagName(QStringLiteral("image"));
        for (int i = 0; i < images.count(); ++i)
            m_imageList.append(images.item(i).toElement());
    }
    // A snapshot run decodes each picture as its slide comes near.
    if (!ZorvModel::instance().isImageExport)
        loadPictures();
    readStylesAndStart();
}

// Decodes the whole list before the show begins, so no slide has to wait for its picture. A
// picture that fails is counted and the loop goes on.
void ZorvPlay::loadPictures() {
    const auto& cache = ZorvModel::instance().arrAllImages;
    // Empty while the screen is in no view; fitFor then falls back to the full bound of 2048 x
    // 1536.
    const QSizeF onScreen = stageOnScreen();
    for (; m_intCount < m_imageList.size(); ++m_intCount) {
        const QDomElement& image = m_imageList[m_intCount];
        const QString path = ImageElement::path(image).trimmed();
        // Successful decoding puts the path into the cache, so a picture used on several slides is
        // decoded once. The checks run from left to right, and only a path that is neither empty
        // nor cached reaches the decoder.
        if (!path.isEmpty() && !cache.contains(path) &&
            !ShowPictures::decode(
                path, ShowPictures::fitFor(onScreen, ImageElement::clipPartCount(image) >= 4)))
            ++m_missingPictures;
    }
}

// Gives the device pixels this screen covers: its rectangle goes to scene coordinates, through the
// view's transform, and is then multiplied by the pixel ratio. For example, 1000 x 600 at a zoom
// of 0.5 and a ratio of 2 gives 1000 x 600 again.
QSizeF ZorvPlay::stageOnScreen() const {
    const QGraphicsScene* stage = scene();
    if (!stage || stage->views().isEmpty() || width() <= 0 || height() <= 0)
        return {};
    // Only the first view counts when a scene has several.
    const QGraphicsView* view = stage->views().first();
    const QRectF mine = mapRectToScene(QRectF(0, 0, width(), height()));
    return view->viewportTransform().mapRect(mine).size() * view->devicePixelRatioF();
}

// Adds up both ways of loading: loadPictures before a show on screen, and m_runPictures during an
// export. Releasing the run's pictures leaves its count as it was, so the sum still holds after
// the controller is gone.
int ZorvPlay::missingPictures() const {
    return m_missingPictures + (m_runPictures ? m_runPictures->missing() : 0);
}

void ZorvPlay::readStylesAndStart() {
    if (!m_themeGiven) {
        m_themeEntry = DataHelper::instance().getCurrentThemeXml();
        // A module without a folder leaves m_themeFolder empty; no styles are read then, and the
        // title check below reports the failure.
        const auto folder =
            ThemeFolder::forModule(m_themeEntry.attribute(QStringLiteral("module")));
        m_themeFolder = folder ? folder->path() : QString();
    }
    const QDomElement entry = m_themeEntry;
    // Starts empty, so a file that fails to parse cannot leave the styles of an earlier theme in
    // place.
    m_styles = QDomDocument();
    if (!m_themeFolder.isEmpty()) {
        // The guarded parser: no DTD, bounded depth, whatever the theme's origin.
        Result<QDomDocument> parsed =
            Xml::parseFile(m_themeFolder + QStringLiteral("/theme.xml"), true);
        if (parsed.ok())
            m_styles = parsed.value();
    }
    // The title element is the least a theme must have, because setFontState takes the fonts from
    // it.
    if (entry.isNull() ||
        m_styles.documentElement().firstChildElement(QStringLiteral("title")).isNull()) {
        themeFailure();
        return;
    }
    // The fonts go into the shared models before any controller exists, whichever way the show
    // then starts.
    setFontState();
    auto& stage = StageOrientation::instance();
    if (ZorvModel::instance().isPhone && stage.orientation() != Qt::Horizontal) {
        // The show starts when the stage reports the turn; platforms that never
        // report it start after a short wait. Nothing starts after clear.
        m_turned = true;
        // Both the listener and the fallback are in place before the turn is asked for below, so a
        // report that comes during that call is heard too.
        m_turnListener = stage.addTurnListener([this](Qt::Orientation o) {
            if (o == Qt::Horizontal)
                turnDone();
        });
        m_turnWait = FrameClock::instance().schedule(TURN_FALLBACK_MS, this, [this] {
            // The timer has fired, so its id is dropped and not cancelled later. The listener is
            // still set, which lets turnDone pass its check.
            m_turnWait = -1;
            turnDone();
        });
        stage.setOrientation(Qt::Horizontal);
        return;
    }
    startShow();
}

// Reached from the turn's report and from the fallback. The first to come clears both, so the
// second finds nothing to wait for and the show starts only once.
void ZorvPlay::turnDone() {
    if (m_turnWait < 0 && !m_turnListener)
        return;
    stopWaitingForTurn();
    startShow();
}

// Here -1 means no timer and 0 no listener. Both are reset after use, so closeHandler and clear()
// may each call this in turn.
void ZorvPlay::stopWaitingForTurn() {
    if (m_turnWait >= 0)
        FrameClock::instance().cancel(m_turnWait);
    m_turnWait = -1;
    if (m_turnListener)
        StageOrientation::instance().removeTurnListener(m_turnListener);
    m_turnListener = 0;
}

// Called when an export completes, on close and on clear; resetting m_turned makes the later calls
// do nothing.
void ZorvPlay::turnBack() {
    // Only a turn this screen made is undone.
    if (m_turned)
        StageOrientation::instance().setOrientation(Qt::Vertical);
    m_turned = false;
}

// Needs m_styles to be loaded. With the universal font on, all three settings get the same family
// and the theme's own fonts are ignored.
void ZorvPlay::setFontState() {
    auto& theme = ManageModel::instance().objTheme;
    auto& model = ZorvModel::instance();
    if (theme.boolUniversalFont) {
        theme.universalFont = model.normalFont = model.highLightFont =
            Constants::STR_APPLICATION_UNIVERSAL_FONT_FAMILY;
        return;
    }
    const QDomElement title = m_styles.documentElement().firstChildElement(QStringLiteral("title"));
    theme.universalFont = model.normalFont = title.attribute(QStringLiteral("fontFamily"));
    // Without a highlight element or its attribute this is an empty string, as Qt's null elements
    // answer with empty attributes.
    model.highLightFont = title.firstChildElement(QStringLiteral("highlight"))
                              .attribute(QStringLiteral("fontFamily"));
}

// The single way into the show, with or without a turn.
void ZorvPlay::startShow() {
    if (m_cleared)
        return;
    createController(m_styles);
    takeFocus();
    placeBar(true, false);
}

// Wires up a fresh controller and starts it; used for the first start and for each replay. The
// caller must have removed the former controller.
void ZorvPlay::createController(const QDomDocument& styles) {
    m_controller = new BaseThemesController(this);
    m_controller->setZValue(-1);
    m_controller->setVisible(true);
    auto& d = EventDispatcher::instance();
    // All listeners are added before start(), so that an end or a failure reported during the
    // start is not lost.
    d.addEventListener(m_controller.data(), EventConstants::EVENT_SWF_PLAY_SLIDE_SHOW_END, this,
                       &ZorvPlay::onShowEnd);
    d.addEventListener(m_controller.data(), BaseThemesController::EVENT_THEME_LOAD_FAILED, this,
                       &ZorvPlay::onThemeFailed);
    // Once the images are exported the phone can turn back without waiting for the screen to
    // close.
    d.addEventListener(m_controller.data(), EventConstants::EVENT_EXPORT_IMAGE_FROM_SWF_COMPLETE,
                       this, KEY, [this](Event&) { turnBack(); });
    if (ZorvModel::instance().isImageExport) {
        m_runPictures = std::make_unique<ShowPictures>();
        // The two callbacks keep this bare pointer, so m_runPictures must live as long as the
        // controller may call them.
        ShowPictures* pictures = m_runPictures.get();
        m_controller->setPictureFeed(
            [pictures](int slide, const QDomElement& s) {
                // A slide without an image or path gives an empty text, which need() ignores.
                pictures->need(slide, s.firstChildElement(QStringLiteral("image"))
                                          .firstChildElement(QStringLiteral("path"))
                                          .text()
                                          .trimmed());
            },
            [pictures](int slide) { pictures->done(slide); });
    }
    // The size comes before start(), so the controller knows its stage when it begins.
    m_controller->resize(width(), height());
    m_controller->start(styles, m_themeEntry, m_themeFolder, ZorvModel::instance().xmlDocContent);
}

// Takes the controller away first and then lets go of the pictures it was fed. The ShowPictures
// object itself stays, for the sake of its count of missing pictures.
void ZorvPlay::removeController() {
    ViewRetirement::retire(m_controller, this);
    if (m_runPictures)
        m_runPictures->release();
}

// ---- failure ---------------------------------------------------------------

void ZorvPlay::onThemeFailed(Event&) {
    themeFailure();
}

// The common end of failures found before the controller exists and those it reports itself.
void ZorvPlay::themeFailure() {
    if (m_themeFailed)
        return;
    // Set before the events go out, so a listener that leads back here finds the failure already
    // handled. It also makes replayHandler refuse from now on.
    m_themeFailed = true;
    // Without a sequencer nobody else reports the failure: the shell's busy
    // overlay would stay up and a snapshot run would wait forever.
    if (!m_controller) {
        auto& d = EventDispatcher::instance();
        if (!ZorvModel::instance().isImageExport) {
            UIEvent hide(EventConstants::EVENT_PROGRESS_BAR_UPDATE, true, false,
                         {{QStringLiteral("show"), false}});
            d.dispatchEvent(this, hide);
        }
        // Sent from this screen, under the same event name the controller uses, so an owner
        // listens for one kind of failure only.
        UIEvent failed(BaseThemesController::EVENT_THEME_LOAD_FAILED, true, false,
                       {{QStringLiteral("message"), STR_NOTICE_THEME_FAILED}});
        d.dispatchEvent(this, failed);
        // After clear() the tap layer and the close button are null, and showEndOverlay would use
        // both.
        if (m_cleared)
            return; // the owner (an export run) has let the screen go
    }
    UserAlertsController::instance().addNewTip(STR_NOTICE_THEME_FAILED);
    showEndOverlay(true);
}

// ---- controls --------------------------------------------------------------

void ZorvPlay::takeFocus() {
    if (scene())
        setFocus();
}

// Serves the bar's button and the swipe alike. While the end overlay is up the show stands still,
// but the focus is taken all the same.
void ZorvPlay::nextHandler() {
    takeFocus();
    if (m_controller && !m_endBg)
        m_controller->doForwardPlay();
}

void ZorvPlay::previousHandler() {
    takeFocus();
    if (m_controller && !m_endBg)
        m_controller->doBackWardPlay();
}

void ZorvPlay::autoPlayHandler() {
    // A refused click must not leave the toggle in the wrong state, so it is set from the
    // controller again.
    if (!m_controller || m_endBg) {
        m_btnAutoPlay->setSelected(m_controller && m_controller->autoPlay());
        return;
    }
    const bool on = !m_controller->autoPlay();
    // The delay is set before auto play goes on, so the first step already uses it.
    if (on)
        m_controller->setAutoPlayTimer(DEFAULT_DELAY_MS);
    m_controller->setAutoPlay(on);
    // Read back from the controller, so that the button and the stepper show what it really does.
    m_btnAutoPlay->setSelected(m_controller->autoPlay());
    showStepper(m_controller->autoPlay());
}

// Swaps the previous and next buttons for the delay controls and back. Either state may be asked
// for twice: off with nothing there only shows the buttons, on with a stepper there keeps it.
void ZorvPlay::showStepper(bool on) {
    m_btnPrev->setVisible(!on);
    m_btnNext->setVisible(!on);
    if (!on) {
        if (m_stepper)
            QZDisplayUtils::removeAndDispose(m_stepper.data());
        if (m_lblTime)
            QZDisplayUtils::removeAndDispose(m_lblTime.data());
        m_stepper = nullptr;
        m_lblTime = nullptr;
        return;
    }
    if (m_stepper)
        return;
    auto label =
        QZDisplayUtils::createLabel(QStringLiteral("Delay"), QStringLiteral("whiteContent"),
                                    2 * AppScaleValue::INT_PAD_30, AppScaleValue::INT_PAD_40);
    label->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_16);
    label->setStyle(QStringLiteral("color"), 0xFFFFFF);
    m_lblTime = QZDisplayUtils::addChild(m_bar, std::move(label));
    m_stepper = new CustomNumericStpper(m_bar);
    m_stepper->setSize(4 * AppScaleValue::INT_PAD_40, AppScaleValue::INT_PAD_40);
    m_stepper->setData(DELAYS);
    m_stepper->setSelectedIndex(0);
    // Listening begins after the first index is set, so that setting is not taken for a choice;
    // autoPlayHandler has already set the same delay.
    EventDispatcher::instance().addEventListener(
        m_stepper.data(), CustomNumericStpper::EVENT_SELECTION_CHANGE, this, KEY, [this](Event& e) {
            // For \"15s\" the controller gets 15 * 1000 = 15000 milliseconds.
            QString text = e.data.value(QStringLiteral("selectedItem")).toString();
            text.chop(1); // "120s" -> 120
            if (m_controller)
                m_controller->setAutoPlayTimer(text.toDouble() * 1000);
        });
    // The new controls have no position until the bar is laid out again.
    layoutBar();
}

void ZorvPlay::stopZoomHandler() {
    if (!m_controller || m_endBg) {
        m_btnStopZoom->setSelected(m_controller && !m_controller->allowZoomOption());
        return;
    }
    // The button shows the opposite of the option: when zoom was allowed, a click forbids it,
    // selects the button and reports \"Enabled\".
    m_controller->setAllowZoomOption(!m_controller->allowZoomOption());
    const bool fast = !m_controller->allowZoomOption();
    m_btnStopZoom->setSelected(fast);
    UserAlertsController::instance().addNewTip(fast ? QStringLiteral("Enabled")
                                                    : QStringLiteral("Disabled"));
}

void ZorvPlay::slideListHandler() {
    // A second click on the button closes the list.
    if (m_slideList) {
        closeSlideList();
        return;
    }
    // No jumping while a slide is playing or auto play is on, so the toggle is released again.
    if (!m_controller || m_endBg || m_controller->isPlaying() || m_controller->autoPlay()) {
        m_btnGoToPlay->setSelected(false);
        return;
    }
    const QDomElement content = ZorvModel::instance().xmlDocContent;
    QList<QDomElement> slides;
    for (QDomElement s = content.firstChildElement(QStringLiteral("slide")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("slide")))
        slides.append(s);
    // The first and last slides are left out: of five slides, 0 to 4, the list shows 1 to 3. With
    // two or fewer it stays empty.
    if (slides.size() > 2)
        slides = slides.mid(1, slides.size() - 2);
    else
        slides.clear();
    // Placed after construction, so that the list hears its arrival on the stage
    // and starts taking drags.
    m_slideList = new TouchList(width() / 4, 0);
    m_slideList->setParentItem(this);
    m_slideList->setZValue(3);
    // Kept on the list itself, so layoutSlideList can work out the height again after a resize
    // without the slides.
    m_slideList->setProperty("rows", int(slides.size()));
    // The list scrolls one column; the rows stand one under another in it.
    auto* column = new UIView();
    const double pitch = ButtonListItemRender::rowHeight();
    column->setSize(width() / 4, slides.size() * pitch);
    auto& d = EventDispatcher::instance();
    for (int i = 0; i < slides.size(); ++i) {
        auto* row = new ButtonListItemRender(column);
        row->setData(slides[i]);
        row->setSize(width() / 4, pitch);
        row->setPos(0, i * pitch);
        // Row 0 stands for slide 1, as the first slide is left out; hence i + 1.
        d.addEventListener(row, PlatformEvents::CLICK, this, KEY, [this, i](Event&) {
            // A press that dragged the list scrolled it; it picks nothing.
            if (m_slideList && std::abs(m_slideList->scrollY() - m_listPressScroll) < 1)
                pickSlide(i + 1);
        });
    }
    // Notes the scroll position at the press, against which a row's click is measured: from 0 to
    // 35 is a drag, a change below 1 a tap.
    d.addEventListener(column, PlatformEvents::MOUSE_DOWN, this, KEY, [this](Event&) {
        if (m_slideList)
            m_listPressScroll = m_slideList->scrollY();
    });
    m_slideList->addListItem(column);
    layoutSlideList();
    m_btnGoToPlay->setSelected(true);
}

void ZorvPlay::layoutSlideList() {
    if (!m_slideList)
        return;
    const int rows = m_slideList->property("rows").toInt();
    // As high as its rows, but at most half the screen less two pads, and never negative. With
    // rows of 50 and pads of 20 on a height of 800 the limit is 360: three rows take 150, ten are
    // cut to 360 and scroll.
    const double h = std::max(0.0, std::min(rows * (AppScaleValue::INT_PAD_10 +
                                                    AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT),
                                            height() / 2 - 2 * AppScaleValue::INT_PAD_20));
    m_slideList->resize(width() / 4, h);
    // The list's lower edge rests on the upper edge of the shown bar.
    m_slideList->setPos(AppScaleValue::INT_PAD_5, height() - AppScaleValue::INT_PAD_40 - h);
}

// Also works without a list, so callers need not check; the button is released either way.
void ZorvPlay::closeSlideList() {
    if (m_slideList)
        QZDisplayUtils::removeAndDispose(m_slideList.data());
    m_slideList = nullptr;
    m_btnGoToPlay->setSelected(false);
}

void ZorvPlay::pickSlide(int row) {
    // The row number was passed by value, so it stays valid after the list and its rows are
    // disposed of.
    closeSlideList();
    if (m_controller)
        m_controller->jumpToSlide(row);
}

void ZorvPlay::helpHandler() {
    // This screen does not open the help itself; it asks for the change by an event, as
    // closeHandler does for leaving.
    UIEvent e(EventConstants::EVENT_VIEW_CHANGE, true, false,
              ViewChange::data(Constants::STR_VIEW_HELP,
                               {{QStringLiteral("index"), HELP_INDEX},
                                {QStringLiteral("navblock"), true},
                                {QStringLiteral("align"), QStringLiteral("bottom")}}));
    EventDispatcher::instance().dispatchEvent(this, e);
}

void ZorvPlay::replayHandler() {
    // A theme that failed would fail again, so only a show that had a working theme is replayed.
    if (!m_controller || m_themeFailed)
        return;
    // The overlay has to go first: as long as m_endBg is set, the next, previous and auto play
    // handlers refuse.
    removeEndOverlay();
    closeSlideList();
    // Taken before the controller is removed; if it has none, the styles read at the start serve
    // again.
    const QDomDocument styles = m_controller->themeStyle();
    removeController();
    createController(styles.isNull() ? m_styles : styles);
    // These toggles showed the state of the controller just removed, so they are released by hand.
    m_btnStopZoom->setSelected(false);
    m_btnAutoPlay->setSelected(false);
    showStepper(false);
}

// ---- gestures --------------------------------------------------------------

void ZorvPlay::onSwipe(Event& e) {
    if (m_endBg)
        return;
    // Any sideways movement wins over up and down: -1 across and 30 down still means next. Only a
    // purely vertical swipe hides or shows the bar.
    const int dx = e.data.value(QStringLiteral("offsetX")).toInt();
    const int dy = e.data.value(QStringLiteral("offsetY")).toInt();
    if (dx < 0)
        nextHandler();
    else if (dx > 0)
        previousHandler();
    else if (dy != 0)
        placeBar(!m_barShown, true);
}

void ZorvPlay::onTap(Event&) {
    takeFocus();
}

// ---- end overlay -----------------------------------------------------------

void ZorvPlay::onShowEnd(Event&) {
    // An export gets no overlay, as nobody is there to press its buttons; the controller goes on
    // with addBaImage instead.
    if (ZorvModel::instance().isImageExport) {
        if (m_controller) {
            // Removed first, so that another end event from this controller cannot bring the call
            // below a second time.
            EventDispatcher::instance().removeEventListener(
                m_controller.data(), EventConstants::EVENT_SWF_PLAY_SLIDE_SHOW_END, this,
                &ZorvPlay::onShowEnd);
            m_controller->addBaImage();
        }
        return;
    }
    showEndOverlay(false);
}

void ZorvPlay::showEndOverlay(bool failure) {
    // An overlay already there stays as it is, even if a failure follows the normal end.
    if (m_endBg)
        return;
    closeSlideList();
    m_endBg = new UIView(this);
    m_endBg->setZValue(10);
    // The overlay offers its own close button, so the bar's one and the swipes are off until
    // removeEndOverlay turns them on again.
    m_tapLayer->setEnabled(false);
    m_btnClose->setEnabled(false);
    const auto button = [this](const QString& icon, const QString& tip,
                               void (ZorvPlay::*action)()) {
        // A child of the overlay, so disposing of m_endBg takes the buttons along.
        auto* b = new SpriteButton(m_endBg);
        const double side = AppScaleValue::INT_PAD_40 + AppScaleValue::INT_PAD_10;
        b->setSize(side, side);
        b->setStyle(QStringLiteral("backgroundColor"), 0x1F1F1F);
        b->setStyle(QStringLiteral("backgroundAlpha"), 0.8);
        b->setStyle(QStringLiteral("cornerRadius"), AppScaleValue::INT_PAD_5);
        b->setIcon(IconParser::instance().getIcon(icon));
        b->setToolTip(tip);
        EventDispatcher::instance().addEventListener(b, PlatformEvents::CLICK, this, KEY,
                                                     [this, action](Event&) { (this->*action)(); });
        return b;
    };
    // After a failure only closing is offered, which matches the check in replayHandler.
    if (!failure)
        m_btnReplayEnd = button(QStringLiteral("ico_slideshow_replay"), QStringLiteral("Replay"),
                                &ZorvPlay::replayHandler);
    m_btnCloseEnd = button(QStringLiteral("ico_slideshow_close"),
                           QStringLiteral("Close Presentation"), &ZorvPlay::closeHandler);
    layoutEndOverlay();
}

// Runs when the overlay appears and on each resize, and does nothing without one.
void ZorvPlay::layoutEndOverlay() {
    if (!m_endBg)
        return;
    const double w = width(), h = height();
    m_endBg->setSize(w, h);
    m_endBg->graphics().clear();
    // The first drawing dims in dark grey, a later layout pass in black.
    const bool first = !m_endBg->property("drawn").toBool();
    // The mark sits on the overlay item, so the overlay of the next run starts in grey again.
    m_endBg->setProperty("drawn", true);
    m_endBg->graphics().beginFill(first ? 0x121212 : 0x000000, first ? 0.8 : 0.6);
    m_endBg->graphics().drawRect(0, 0, w, h);
    m_endBg->graphics().endFill();
    // Must equal the side the buttons were given in showEndOverlay. At a height of 800 and a side
    // of 50, y is 600 - 25 = 575 off the phone, which centres them at three quarters.
    const double side = AppScaleValue::INT_PAD_40 + AppScaleValue::INT_PAD_10;
    const double gap = AppScaleValue::INT_PAD_10;
    // Below the closing title and its ornaments, which the themes centre.
    const double y = ZorvModel::instance().isPhone ? AppScaleValue::INT_PAD_40
                                                   : std::round(h * 3 / 4 - side / 2);
    // Both buttons are centred as one pair: for a width of 1000, side 50 and gap 10 they stand at
    // 445 and 505, leaving 445 on either side. A lone close button is centred by itself.
    if (m_btnReplayEnd) {
        m_btnReplayEnd->setPos((w - 2 * side - gap) / 2, y);
        if (m_btnCloseEnd)
            m_btnCloseEnd->setPos(m_btnReplayEnd->x() + side + gap, y);
    } else if (m_btnCloseEnd) {
        m_btnCloseEnd->setPos((w - side) / 2, y);
    }
}

void ZorvPlay::removeEndOverlay() {
    if (m_endBg)
        QZDisplayUtils::removeAndDispose(m_endBg.data());
    m_endBg = nullptr;
    // The buttons went with the overlay, so their pointers are only reset. Calling this without an
    // overlay merely enables the controls again.
    m_btnReplayEnd = nullptr;
    m_btnCloseEnd = nullptr;
    m_tapLayer->setEnabled(true);
    m_btnClose->setEnabled(true);
}

// ---- close and clear -------------------------------------------------------

void ZorvPlay::closeHandler() {
    // Stopped first, so that no show starts while the screen is being left.
    stopWaitingForTurn();
    auto& model = ZorvModel::instance();
    turnBack();
    // Only a direct play empties the model here; otherwise its content is kept for the screen that
    // comes back.
    if (model.isDirectPlay)
        model.clear();
    model.isDirectPlay = false;
    ManageModel::instance().objTheme.restoreFromMode();
    // Sent last, because a listener may let this screen go; nothing of it is used afterwards.
    UIEvent e(EventConstants::EVENT_VIEW_CHANGE, true, false,
              ViewChange::data(Constants::STR_VIEW_PREVIOUS_SCREEN));
    EventDispatcher::instance().dispatchEvent(this, e);
}

// Ends the screen for good and may be called more than once. What could still call back, such as
// the turn wait, the bar's tween and the controller, is stopped before the children are disposed
// of.
void ZorvPlay::clear() {
    if (m_cleared)
        return;
    stopWaitingForTurn();
    turnBack();
    Tween::killTweensOf(m_bar);
    removeController();
    // The list and the overlay are children of this item, so the loop below disposes of them; here
    // only the pointers are dropped.
    m_slideList = nullptr;
    m_endBg = nullptr;
    auto& d = EventDispatcher::instance();
    d.removeAllListenersOf(this);
    // A copy of the list, as disposing of a child changes the item's own list during the loop.
    const auto children = childItems();
    for (QGraphicsItem* child : children) {
        // Only graphics objects are looked up as listener targets; for a plain item the cast gives
        // null.
        if (auto* o = child->toGraphicsObject())
            d.removeAllListenersOf(o);
        QZDisplayUtils::removeAndDispose(child);
    }
    // These plain pointers would dangle otherwise, and applyLocalization relies on the null.
    m_background = m_tapLayer = m_bar = nullptr;
    m_btnGoToPlay = m_btnStopZoom = m_btnHelp = m_btnPrev = m_btnNext = m_btnAutoPlay = m_btnReply =
        m_btnClose = nullptr;
    m_cleared = true;
}

} // namespace zorv
