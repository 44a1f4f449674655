/*
 * Runs a slide show on one BaseTheme player: presses forward or back, jumps and the auto timer
 * become chains of theme sequences, with slides put into the theme's slots between them. Nothing
 * moves until start() has loaded the player and it reports ready. A slide change plays a leaving
 * sequence, places the new slide, then plays its arriving sequence; slide index m_i, slot m_k and
 * sequence number m_F move together. A slide's own zoom, chart and point steps use up presses
 * first. m_isPlaying holds presses back until stepFinished(), which in a snapshot run drives the
 * next step itself.
 */
#include "player/engine/BaseThemesController.h"

#include "graphics/SlidePictures.h"
#include "graphics/SlideTextField.h"
#include "graphics/charts/Chart.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/ClockTimer.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "platform/Tween.h"
#include "player/engine/BaseTheme.h"
#include "player/engine/DrawSlideSprite.h"
#include "player/engine/SnapshotEncoder.h"
#include "player/engine/StageMask.h"
#include "render/filters/ScaleAnimation.h"
#include "render/module/ModuleArt.h"
#include "render/module/ModuleArtPictures.h"
#include "render/module/ModuleTextField.h"
#include "render/module/TextEffect.h"
#include "themes/TextEffectFile.h"
#include "themes/ThemeFolder.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"
#include "ui/ViewRetirement.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <utility>

namespace zorv {

const EventName BaseThemesController::EVENT_THEME_LOAD_FAILED = name(u"themeLoadFailed");

namespace {
const QString TYPE_SEQUENCE_PAUSE = QStringLiteral("SequencePause");
const QString KEY_CHART = QStringLiteral("engineChartStep");

bool isExport() {
    return ZorvModel::instance().isImageExport;
}

void setFieldText(QGraphicsObject* field, const QString& text) {
    if (auto* m = qobject_cast<ModuleTextField*>(field))
        m->setText(text);
    else if (auto* t = qobject_cast<QGraphicsTextItem*>(field))
        t->setPlainText(text);
}

// Counts the points from 1, as m_p does. A p of 0 or one past the last point gives an empty
// string.
QString pointText(const QDomElement& slide, int p) {
    const QDomElement points = slide.firstChildElement(QStringLiteral("points"));
    int index = 1;
    for (QDomElement e = points.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (index++ == p)
            return e.text();
    return {};
}
} // namespace

BaseThemesController::BaseThemesController(QGraphicsItem* parent) : QGraphicsObject(parent) {}

// An owner may have called clear() already; m_cleared keeps the teardown from running twice.
BaseThemesController::~BaseThemesController() {
    if (!m_cleared)
        clear();
}

QRectF BaseThemesController::boundingRect() const {
    return {0, 0, m_screenW, m_screenH};
}

QDomDocument BaseThemesController::themeStyle() const {
    return m_player ? m_player->xmlThemesStyles : QDomDocument();
}

void BaseThemesController::start(const QDomDocument& styles) {
    const QDomElement entry = DataHelper::instance().getCurrentThemeXml();
    const auto folder = ThemeFolder::forModule(entry.attribute(QStringLiteral("module")));
    start(styles, entry, folder ? folder->path() : QString(), ZorvModel::instance().xmlDocContent);
}

// Reads the theme's loop numbers, builds the mask with the player inside it and starts loading.
// The listeners are attached before load(), so that a failure or completion raised from within
// load() is still heard.
void BaseThemesController::start(const QDomDocument& styles, const QDomElement& themeEntry,
                                 const QString& themeFolder, const QDomElement& content) {
    m_styles = styles;
    m_entry = themeEntry;
    m_content = content;
    m_folder = themeFolder;
    m_type = themeEntry.attribute(QStringLiteral("type"));
    const QString sub = themeEntry.attribute(QStringLiteral("subType"));
    // The order of these tests decides overlapping cases: a SequencePause theme with subType
    // ContentSetForTitle becomes TitleSet, while one with subType ContentSet becomes TextHolder.
    if (sub == QLatin1String("ContentSetForTitle"))
        m_kind = Kind::TitleSet;
    else if (m_type == TYPE_SEQUENCE_PAUSE)
        m_kind = Kind::TextHolder;
    else if (sub == QLatin1String("ContentSet"))
        m_kind = Kind::ContentSet;
    else if (sub == QLatin1String("multiReftenceBG") ||
             sub == QLatin1String("multiReftenceBGMaskStop"))
        m_kind = Kind::MultiReference;
    else
        m_kind = Kind::Plain;
    // A missing or unreadable slideCount reads as 0. It is raised to 1 because slots are worked
    // out with % m_N, which must not divide by zero.
    m_N = std::max(1, themeEntry.attribute(QStringLiteral("slideCount")).toInt());
    m_loopStart = themeEntry.attribute(QStringLiteral("loopStart")).toInt();
    m_loopEnd = themeEntry.attribute(QStringLiteral("loopEnd")).toInt();
    m_end = themeEntry.attribute(QStringLiteral("end")).toInt();
    // Read once and kept, so the mode of a running show does not change when the model's flag
    // does. The exact drawing switched on here is shared by the whole program, and clear()
    // switches it off again.
    m_snapshotRun = isExport();
    ModuleArt::setDrawnExactly(m_snapshotRun);

    m_mask = new StageMask(this);
    m_player = new BaseTheme(m_mask);
    m_player->xmlThemesStyles = styles;
    m_player->xmlSelectedTheme = themeEntry;
    m_player->themeName = themeEntry.attribute(QStringLiteral("module"));
    m_player->themeFolder = themeFolder;
    m_player->data = content;
    m_player->sequenceCount = m_end;

    // Slides of other types are skipped, so m_i and jump numbers count content slides and not the
    // positions of slide elements in the document.
    m_slides.clear();
    for (QDomElement s = content.firstChildElement(QStringLiteral("slide")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("slide")))
        if (s.attribute(QStringLiteral("type")) == QLatin1String("content"))
            m_slides.append(s);

    auto& d = EventDispatcher::instance();
    d.addEventListener(m_player, BaseTheme::EVENT_COMPLETE, this, &BaseThemesController::onReady);
    d.addEventListener(m_player, EventConstants::EVENT_SWF_PLAY_SEQ_END, this,
                       &BaseThemesController::onSequenceEnd);
    d.addEventListener(m_player, EventConstants::EVENT_SWF_END_PAY_COMPLETE, this,
                       &BaseThemesController::onEndComplete);
    d.addEventListener(m_player, BaseTheme::EVENT_LOAD_FAILED, this,
                       &BaseThemesController::onLoadFailed);
    if (themeEntry.isNull() || themeFolder.isEmpty()) {
        m_player->sequenceCount = 0; // reported as a failure by the player
    }
    // A resize() that came before the player existed just stored the size; this call applies it to
    // the new player and mask.
    resize(m_screenW, m_screenH);
    m_frameListener = FrameClock::instance().addFrameListener(this, [this] { onFrame(); });
    m_player->load();
}

// Spends resting frames on building charts for coming slides. A step or a playing sequence sets
// the count back to 0, and the first resting frame after it is left free, so building starts on
// the second.
void BaseThemesController::onFrame() {
    if (m_cleared || !m_ready || m_isPlaying || !m_player || m_player->playingSequence() != 0) {
        m_idleFrames = 0;
        return;
    }
    // One graphic a frame: a frame stays within its budget while the next
    // slides' charts are made.
    if (++m_idleFrames >= 2)
        m_player->buildAhead();
}

// Fits the stage into the screen and centres it. For 1280 x 1024 the scale is min(1.25, 1.333) =
// 1.25, so the stage is 1280 x 960 at x 0, y 32. For 1920 x 1080 it is 1.40625, giving 1440 x 1080
// at x 240.
void BaseThemesController::resize(double w, double h) {
    prepareGeometryChange();
    m_screenW = w;
    m_screenH = h;
    if (!m_player)
        return;
    // The whole stage fits: a screen narrower than 4:3 (5:4, a tablet upright)
    // gets bands above and below rather than losing the stage's sides.
    const double s = std::min(w / BaseTheme::STAGE_WIDTH, h / BaseTheme::STAGE_HEIGHT);
    const double x = (w - BaseTheme::STAGE_WIDTH * s) / 2;
    const double y = (h - BaseTheme::STAGE_HEIGHT * s) / 2;
    m_player->setScale(s);
    m_player->setPos(x, y);
    m_mask->setArea(QRectF(x, y, BaseTheme::STAGE_WIDTH * s, BaseTheme::STAGE_HEIGHT * s));
}

// m_ready stays false here, so later presses and jumps are ignored. The player's event data, with
// its message, is passed on unchanged to this object's listeners.
void BaseThemesController::onLoadFailed(Event& e) {
    if (m_cleared)
        return;
    if (!m_snapshotRun) {
        UIEvent hide(EventConstants::EVENT_PROGRESS_BAR_UPDATE, true, false,
                     {{QStringLiteral("show"), false}});
        EventDispatcher::instance().dispatchEvent(this, hide);
    } else {
        // A snapshot run has no progress bar to hide, but the frame clock is shared, so its normal
        // rate is put back.
        FrameClock::instance().setFrameRate(STAGE_FRAME_RATE);
    }
    UIEvent failed(EVENT_THEME_LOAD_FAILED, true, false, e.data);
    EventDispatcher::instance().dispatchEvent(this, failed);
}

// Starts the opening sequence, which counts as a step: m_isPlaying is set before it so that early
// presses are refused. m_F is not touched; the first slide is placed by the next forward step.
void BaseThemesController::onReady(Event&) {
    if (m_cleared)
        return;
    m_ready = true;
    if (!m_snapshotRun) {
        UIEvent hide(EventConstants::EVENT_PROGRESS_BAR_UPDATE, true, false,
                     {{QStringLiteral("show"), false}});
        EventDispatcher::instance().dispatchEvent(this, hide);
    }
    m_isPlaying = true;
    m_i = 0;
    prepareAhead(0);
    playSequence(1, false, [this] { stepFinished(); });
    // The slots are filled before drawOnceAhead(), so that the unseen drawing includes their
    // content.
    setFill(0);
    if (!m_snapshotRun)
        drawOnceAhead();
}

// The stage is drawn once, unseen, while the loading screen still shows: the
// pieces' pictures are then made at the screen's scale, and the first frame
// of the show only composites them. The view shows the scene one to one.
void BaseThemesController::drawOnceAhead() {
    QGraphicsScene* s = scene();
    if (!s || !m_mask)
        return;
    const QRect area = mapRectToScene(m_mask->area()).toAlignedRect();
    // An empty area cannot be painted on, and the size limit bounds the memory: 8192 x 8192 pixels
    // at 4 bytes each is already 256 MiB.
    if (area.isEmpty() || area.width() > 8192 || area.height() > 8192)
        return;
    QImage unseen(area.size(), QImage::Format_ARGB32_Premultiplied);
    unseen.fill(Qt::transparent);
    QPainter painter(&unseen);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    s->render(&painter, QRectF(unseen.rect()), QRectF(area), Qt::IgnoreAspectRatio);
}

// The pictures of the slides that come next are made while this one is shown,
// so that the frame that places them has nothing left to build.
void BaseThemesController::prepareAhead(int from) {
    // A ContentSet theme redraws a whole set of m_N slots when it wraps, so two sets are kept
    // ahead; the other kinds look one set ahead.
    int shown = m_kind == Kind::ContentSet ? 2 * m_N : m_N;
    // A snapshot run has no pause between steps, so the worker needs a head
    // start of more than the slide that comes next.
    if (m_snapshotRun)
        shown = std::max(shown, SNAPSHOT_PREPARED_AHEAD);
    for (int j = std::max(0, from); j < std::min(from + shown, int(m_slides.size())); ++j) {
        // The feed is asked before the player starts on the slide, so it can supply what the slide
        // needs. This runs after each finished step, zooms and points included, so the same slide
        // index may be asked for several times.
        if (m_slideNeed)
            m_slideNeed(j, m_slides[j]);
        // Slides take the slots in turn: with m_N = 3, slides 0, 1, 2, 3 go to slots 1, 2, 3, 1.
        // jumpToSlide() uses the same rule, and the two must agree or the picture is prepared for
        // the wrong slot.
        m_player->prepareSlide(j, (j % m_N) + 1);
    }
}

// To cover the first slides, the feed has to be set before the player reports ready, because
// onReady() already asks for them.
void BaseThemesController::setPictureFeed(SlideNeed need, SlideDone done) {
    m_slideNeed = std::move(need);
    m_slideDone = std::move(done);
}

// Plays sequence n and keeps what to do at its end. There is room for one follow-up, so a second
// call replaces the first. It is stored before effectStart(), so an end raised from inside that
// call would find it.
void BaseThemesController::playSequence(int n, bool backward, std::function<void()> then) {
    m_afterSequence = std::move(then);
    m_player->effectStart(n, backward);
}

// Runs the follow-up of the sequence that ended. Once the closing sequence has started these
// events are ignored, and onEndComplete() takes over.
void BaseThemesController::onSequenceEnd(Event&) {
    if (m_cleared || m_endStarted)
        return;
    // Taken out and emptied before the call, because the follow-up often calls playSequence() and
    // stores the next one; emptying the member afterwards would wipe that out.
    auto then = std::move(m_afterSequence);
    m_afterSequence = nullptr;
    if (then)
        then();
}

void BaseThemesController::onEndComplete(Event&) {
    if (m_cleared)
        return;
    // The show rests on its last frame. m_endReached makes the next doForwardPlay() raise the
    // show's end instead of moving on.
    m_isPlaying = false;
    m_endReached = true;
    if (m_snapshotRun)
        addBaImage();
    else if (m_autoPlay)
        startAutoTimer(); // its next step ends the show, as a press would
}

// The common end of a step: releases presses, prepares the following slides, then waits for a
// press or the auto timer. In a snapshot run nobody presses, so it goes on by itself, either
// through a picture or, with snapshot false as after a zoom out or a chart step, straight to the
// next step.
void BaseThemesController::stepFinished(bool snapshot) {
    m_isPlaying = false;
    prepareAhead(m_i + 1);
    if (m_snapshotRun) {
        if (snapshot)
            addBaImage();
        else
            doForwardPlay();
        return;
    }
    if (m_autoPlay)
        startAutoTimer();
}

// Starts the wait before the next automatic step. A timer still running is dropped first, so that
// two of them cannot each cause a press.
void BaseThemesController::startAutoTimer() {
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    m_timer = new ClockTimer(m_autoPlayDelay, 1, this);
    ClockTimer* timer = m_timer;
    m_timer->onTick = [this, timer] {
        // m_timer is emptied before the step, since the step may set a new timer. The timer is
        // deleted later because its own callback is still running.
        if (m_timer == timer) {
            m_timer = nullptr;
            timer->deleteLater();
        }
        doForwardPlay();
    };
    m_timer->start();
}

// Turning it on moves forward at once. If a step is running, that press is refused and
// stepFinished() starts the timer when the step ends. Turning it off drops the waiting timer but
// lets a running step finish.
void BaseThemesController::setAutoPlay(bool on) {
    m_autoPlay = on;
    if (on) {
        doForwardPlay();
    } else if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
}

void BaseThemesController::setAllowZoomOption(bool allow) {
    m_allowZoom = allow;
    if (!allow && m_zoomed) {
        zoomOut(false);
        m_zoomPending = false; // the slide's zoom counts as done
    }
}

bool BaseThemesController::slideHasOwn(int i) const {
    const QDomElement s = slide(i);
    return DataHelper::instance().checkHasAssets(s) ||
           DataHelper::instance().getNumberOfPoints(s) > 0;
}

// One forward press: ends a finished show, or takes the slide's next own step, or leaves for the
// next slide, or starts the closing sequence. With fromJump the slide's remaining own steps are
// skipped. A snapshot run may call this while m_isPlaying is set, because it chains its steps
// itself.
void BaseThemesController::doForwardPlay(bool fromJump) {
    if (m_cleared || !m_ready || m_showEnded)
        return;
    if (!m_snapshotRun && m_isPlaying)
        return;
    if (m_endReached) {
        m_endReached = false;
        m_showEnded = true;
        UIEvent e(EventConstants::EVENT_SWF_PLAY_SLIDE_SHOW_END);
        EventDispatcher::instance().dispatchEvent(this, e);
        return;
    }
    if (m_endStarted)
        return;
    m_isPlaying = true;
    m_forward = true;
    // Below m_loopStart no slide is on stage yet. Then m_i and m_k stay as they are, so the first
    // change places slide 0 in its slot instead of passing over it.
    const bool shown = m_F >= m_loopStart;
    if (!fromJump && shown && slideHasOwn(m_i) && slideStepForward())
        return;
    resetSlideSteps();
    if (shown) {
        ++m_i;
        ++m_k;
    }
    ++m_F;
    // A waiting jump holds back the end, so a jump from the last slide still leads to its target.
    if (!m_jump && m_i >= int(m_slides.size())) {
        m_endStarted = true;
        m_afterSequence = nullptr;
        m_player->effectStart(m_end);
        return;
    }
    playSequence(m_F, false, [this] { slideChangeForward(); });
}

// Runs between the leaving and the arriving sequence. With loopStart 3 and m_N = 3, the slots rest
// at sequences 3, 5 and 7. Leaving slot 3 plays 8 and makes m_k 4, so m_k goes back to 1 and m_F
// to 2, and the increment below plays 3 again.
void BaseThemesController::slideChangeForward() {
    // The target replaces the values that doForwardPlay() has just counted up. Its slot is at most
    // m_N, so the wrap below does not apply to a jump.
    if (m_jump) {
        m_i = m_jump->slide;
        m_k = m_jump->slot;
        m_F = m_jump->sequence;
        m_jump.reset();
    }
    if (m_k > m_N) {
        m_k = 1;
        m_F = m_loopStart - 1;
        setFill(m_i);
    }
    place(m_i, m_k);
    // Forwards, a slide is built last where it takes its own slot.
    if (m_slideDone && m_i < int(m_slides.size()))
        m_slideDone(m_i);
    ++m_F;
    playSequence(m_F, false, [this] { stepFinished(); });
}

// One backward press: undoes the slide's own last step, or returns to the slide before. It is
// refused during auto play, once the closing sequence has started, and on the first slide when
// nothing there is left to undo.
void BaseThemesController::doBackWardPlay() {
    if (m_cleared || !m_ready || m_isPlaying || m_autoPlay || m_showEnded)
        return;
    m_isPlaying = true;
    m_forward = false;
    const bool shown = m_F >= m_loopStart;
    if (m_endStarted || !shown || (m_i == 0 && m_p == 0 && !m_zoomed)) {
        m_isPlaying = false;
        return;
    }
    if (slideHasOwn(m_i) && slideStepBackward())
        return;
    // The mirror of the forward change: the sequences are played backward in falling order. With
    // loopStart 3, going from slot 2 at 5 to slot 1 plays 4 and then 3, and rests there.
    --m_i;
    --m_F;
    --m_k;
    resetSlideSteps();
    // The slide coming back is drawn before the first backward sequence, with 3 for an even index
    // and 4 for an odd one; place() draws it again between the two sequences. m_k may be 0 here,
    // which means the last slot.
    if (m_kind == Kind::MultiReference)
        m_player->drawSlide(m_i, m_k == 0 ? m_N : m_k, m_i % 2 == 0 ? 3 : 4);
    playSequence(m_F, true, [this] { slideChangeBackward(); });
}

void BaseThemesController::slideChangeBackward() {
    // Wraps from the first slot to the last. With m_N = 3 and loopEnd 8, m_F becomes 8 and the
    // next sequence played is 7. As m_i now sits in slot 3, slot 1 holds slide m_i - 2, the first
    // one of the refill.
    if (m_k < 1) {
        m_k = m_N;
        m_F = m_loopEnd;
        setFill(std::max(0, m_i - m_N + 1));
    }
    place(m_i, m_k);
    --m_F;
    playSequence(m_F, true, [this] { stepFinished(); });
}

// Puts slide i into slot k in the way the theme kind needs. Note the argument order: drawSlide()
// takes the slide first, setContent() takes the slot first.
void BaseThemesController::place(int i, int k) {
    switch (m_kind) {
    case Kind::Plain:
    case Kind::ContentSet:
        m_player->drawSlide(i, k);
        break;
    case Kind::MultiReference:
        if (i % 2 == 0) {
            m_player->drawSlide(i, k, 1);
            m_player->drawSlide(i, k, 3);
        } else {
            m_player->drawSlide(i, k, 2);
            m_player->drawSlide(i, k, 4);
        }
        break;
    case Kind::TextHolder:
    case Kind::TitleSet:
        m_player->setContent(k, i);
        break;
    }
}

// Loads a whole set of slots beginning at slide first, when the show starts or the loop wraps.
// With 5 slides, m_N = 3 and first = 3, slots 1 and 2 get slides 3 and 4, and slot 3 is emptied.
// Kinds other than ContentSet and TitleSet need no fill.
void BaseThemesController::setFill(int first) {
    if (m_kind == Kind::ContentSet) {
        for (int j = 1; j <= m_N; ++j) {
            if (first + j - 1 < m_slides.size())
                m_player->drawSlide(first + j - 1, j);
            else
                m_player->clearRefrenceBG(m_player->getRefrenceBG(j));
        }
    } else if (m_kind == Kind::TitleSet) {
        for (int j = 1; j <= m_N; ++j) {
            auto* field = qobject_cast<ModuleTextField*>(m_player->getSubTextThemeFeild(j));
            QGraphicsItem* holder = field ? field->parentItem() : nullptr;
            const int index = first + j - 1;
            if (!field)
                continue;
            if (index < m_slides.size()) {
                QString title = slide(index).firstChildElement(QStringLiteral("title")).text();
                field->setText(title.remove(DataHelper::HIGHLIGHT_MARKER));
                // The holder may have been hidden by an earlier, shorter set, so it is shown again
                // explicitly.
                if (holder)
                    holder->setVisible(true);
            } else if (holder) {
                holder->setVisible(false);
            }
        }
    }
}

// ---- Slide steps ----------------------------------------------------------

void BaseThemesController::resetSlideSteps() {
    m_zoomPending = true;
    m_zoomed = false;
    m_chartStepsPending = false;
    m_p = 0;
    removeCaption();
}

// Takes the slide's next own step and returns true, or false when none is left and the slide may
// be left. The order is zoom in, chart steps, zoom out, then the points. If zoomIn() finds nothing
// to do, the same press goes on to the points.
bool BaseThemesController::slideStepForward() {
    const QDomElement s = slide(m_i);
    const bool hasGraphic = DataHelper::instance().checkHasAssets(s);
    if (m_allowZoom && hasGraphic && (m_zoomPending || m_zoomed)) {
        if (!m_zoomed) {
            if (zoomIn())
                return true;
        } else if (!m_zoomIsPicture && m_chartStepsPending) {
            chartStep();
            return true;
        } else {
            zoomOut(false);
            return true;
        }
    }
    if (m_p < DataHelper::instance().getNumberOfPoints(s)) {
        showPoint();
        return true;
    }
    return false;
}

// Undoes one own step; false means the previous slide is due. At point 3 the text of point 2 comes
// back, and at point 1 the title does.
bool BaseThemesController::slideStepBackward() {
    if (m_zoomed) {
        zoomOut(true);
        // Must follow zoomOut(), which clears this flag. Setting it lets the next forward press
        // zoom in again.
        m_zoomPending = true;
        return true;
    }
    if (m_p >= 2) {
        putTextBack(pointText(slide(m_i), m_p - 1), true);
        --m_p;
        m_isPlaying = false;
        return true;
    }
    if (m_p == 1) {
        putTextBack(slide(m_i).firstChildElement(QStringLiteral("title")).text(), false);
        m_p = 0;
        m_zoomPending = true;
        m_isPlaying = false;
        return true;
    }
    return false;
}

QString BaseThemesController::caption() const {
    const QString text = slide(m_i)
                             .firstChildElement(QStringLiteral("image"))
                             .firstChildElement(QStringLiteral("caption"))
                             .text();
    // The literal is a placeholder text and counts as no caption.
    return text == QLatin1String("Enter Text") ? QString() : text;
}

// Enlarges the slide's graphic to fill the stage. False means there is no zoom for this slide, and
// the caller goes on with the same press. True means the step is under way or already finished.
bool BaseThemesController::zoomIn() {
    QGraphicsObject* graphic = m_player->getAssetSlideAsset(m_type, m_k);
    const QDomElement image = slide(m_i).firstChildElement(QStringLiteral("image"));
    m_zoomIsPicture = !image.isNull();
    if (!graphic) {
        m_zoomPending = false;
        return false;
    }
    m_zoomTarget = graphic;
    m_isPlaying = true;
    m_zoomed = true;
    if (!m_zoomIsPicture) {
        if (auto* chart = qobject_cast<Chart*>(graphic))
            chart->resetChartAnimation();
        m_chartStepsPending = true;
    }
    if (m_zoomIsPicture && image.attribute(QStringLiteral("type")) == QLatin1String("stockArt")) {
        m_zoomed = false;
        m_zoomPending = false;
        return false;
    }
    // Saved before the tests below, because a picture that just gets its caption also counts as
    // zoomed, and the later zoomOut() moves back to these values.
    m_savedScale = m_player->scale();
    m_savedX = m_player->x();
    m_savedY = m_player->y();
    const double s = m_savedScale;
    const double W = BaseTheme::STAGE_WIDTH * s;
    const double H = BaseTheme::STAGE_HEIGHT * s;
    // The graphic's box in the header module's coordinates: the same as its
    // own size and x plus its slot's x for a top-level slot, and still right
    // for slots nested in a moving clip.
    const QRectF box = m_player->headerHost()->mapRectFromItem(
        graphic, QRectF(0, 0, graphic->property("width").toDouble(),
                        graphic->property("height").toDouble()));
    const double w = box.width();
    const double h = box.height();
    const QPointF pt = box.topLeft();
    const double gxhx = pt.x();
    // Written as not greater than 0 so that a NaN size is caught along with zero. Without it the
    // divisions below would have no usable result.
    const bool noData = !(w > 0) || !(h > 0);
    double z = 1, vOff = 0, hOff = 0;
    if (!noData) {
        // The graphic as large as the stage takes it whole. A chart fitted to
        // the height alone ran past the stage's sides when wider than 4:3.
        z = std::min(W / w, H / h);
        vOff = std::trunc((H - h * z) / 2);
        hOff = std::trunc((W - w) / 2 - gxhx);
    }
    // A picture whose zoom would equal the present scale to three decimals does not move; it is a
    // step just when it has a caption. A chart with a size is zoomed even then, since its steps
    // follow the zoom.
    const bool noMove =
        m_zoomIsPicture && (noData || QString::number(z, 'f', 3) == QString::number(s, 'f', 3));
    if (noMove || (noData && !m_zoomIsPicture)) {
        if (m_zoomIsPicture && !caption().isEmpty()) {
            zoomInDone();
            return true;
        }
        m_zoomed = false;
        m_zoomPending = false;
        m_chartStepsPending = false;
        return false;
    }
    // From the stage's top on screen: below 0 where the screen is taller than the stage.
    const double ty = m_mask->area().y() - (pt.y() * z) + vOff;
    // Centres the graphic on the screen. With scale 1, a 1024 x 768 screen and a 400 x 300 graphic
    // at (500, 200), z is 2.56 and hOff is -188, so tx = -798.72 - 481.28 = -1280 and ty = -512.
    // The graphic's corner then lands on 0, 0.
    const double tx = (m_screenW - W * z) / 2 + hOff * z;
    setScaleAnimating(true);
    Tween::to(m_player, ZOOM_IN_SECONDS,
              {{QStringLiteral("x"), tx}, {QStringLiteral("y"), ty}, {QStringLiteral("scale"), z}},
              TweenOptions{0, QEasingCurve::OutQuad,
                           [this] {
                               setScaleAnimating(false);
                               zoomInDone();
                           },
                           nullptr});
    return true;
}

void BaseThemesController::zoomInDone() {
    if (m_cleared)
        return;
    m_isPlaying = false;
    if (m_zoomIsPicture && !caption().isEmpty())
        showCaption();
    stepFinished();
}

// Moves the stage back to its saved place and drops any chart steps still due. It clears
// m_zoomPending, so the next forward press goes on to the points. A zoom in still running is
// killed first, or two tweens would pull at the same player.
void BaseThemesController::zoomOut(bool backwardPress) {
    m_isPlaying = true;
    removeCaption();
    m_zoomed = false;
    m_zoomPending = false;
    m_chartStepsPending = false;
    Tween::killTweensOf(m_player);
    setScaleAnimating(true);
    Tween::to(m_player, ZOOM_OUT_SECONDS,
              {{QStringLiteral("x"), m_savedX},
               {QStringLiteral("y"), m_savedY},
               {QStringLiteral("scale"), m_savedScale}},
              TweenOptions{0, QEasingCurve::OutQuad,
                           [this, backwardPress] {
                               setScaleAnimating(false);
                               if (m_cleared)
                                   return;
                               m_isPlaying = false;
                               if (backwardPress && !m_zoomIsPicture)
                                   if (auto* chart = qobject_cast<Chart*>(m_zoomTarget.data()))
                                       chart->restoreChartZoomOut();
                               // False because the unzoomed slide needs no picture of its own; a
                               // snapshot run goes straight on.
                               stepFinished(false);
                           },
                           nullptr});
}

// Keeps begin() and end() paired: repeated calls with the same value do nothing, so a zoom out
// that interrupts a zoom in still has a single begin() to close.
void BaseThemesController::setScaleAnimating(bool on) {
    if (on == m_scaleAnimating)
        return;
    m_scaleAnimating = on;
    if (on) {
        ScaleAnimation::begin();
        return;
    }
    ScaleAnimation::end();
    // Filtered pieces were drawn from pictures made at another scale (or
    // before their content moved); draw them all once afresh.
    if (scene())
        scene()->update();
}

// The jump's version of zoomOut(), without a tween. The animation state is ended here directly, so
// that it does not depend on the end handler of the killed tween.
void BaseThemesController::restoreStageAtOnce() {
    Tween::killTweensOf(m_player);
    setScaleAnimating(false);
    removeCaption();
    m_player->setScale(m_savedScale);
    m_player->setPos(m_savedX, m_savedY);
    m_zoomed = false;
    m_chartStepsPending = false;
}

// Plays one animation step of the zoomed chart. A true result from animate() means no step was
// left, and the press zooms out instead. A zoomed graphic that is not a Chart zooms out at once.
void BaseThemesController::chartStep() {
    auto* chart = qobject_cast<Chart*>(m_zoomTarget.data());
    if (!chart) {
        m_chartStepsPending = false;
        zoomOut(false);
        return;
    }
    m_isPlaying = true;
    m_chartEventSeen = false;
    // The chart may report completion while animate() is still running. The listener then just
    // notes it, and the step is closed after the call, once the return value is known; otherwise
    // the listener closes it later.
    m_inChartCall = true;
    EventDispatcher::instance().addEventListener(
        chart, EventConstants::EVENT_NON_DATA_CHART_ANIMATION_COMPLETE, this, KEY_CHART,
        [this](Event&) {
            if (m_inChartCall) {
                m_chartEventSeen = true;
                return;
            }
            chartStepDone();
        });
    const bool none = chart->animate();
    m_inChartCall = false;
    if (none) {
        EventDispatcher::instance().removeEventListener(
            chart, EventConstants::EVENT_NON_DATA_CHART_ANIMATION_COMPLETE, this, KEY_CHART);
        m_chartStepsPending = false;
        zoomOut(false);
    } else if (m_chartEventSeen) {
        chartStepDone();
    }
}

// The listener is removed after its one use, since chartStep() adds a new one for each step and
// old ones would close later steps too.
void BaseThemesController::chartStepDone() {
    if (m_zoomTarget)
        EventDispatcher::instance().removeEventListener(
            m_zoomTarget, EventConstants::EVENT_NON_DATA_CHART_ANIMATION_COMPLETE, this, KEY_CHART);
    if (m_cleared)
        return;
    stepFinished(false);
}

// Fades the text out, swaps in the next point and fades it back in. Without a field the point
// still counts as shown, so the show can go on.
void BaseThemesController::showPoint() {
    m_isPlaying = true;
    ++m_p;
    const int p = m_p;
    QGraphicsObject* field = m_player->getTextThemeFeild(m_k, m_type);
    if (!field) {
        stepFinished();
        return;
    }
    // The field may be deleted while it fades, for instance with the theme; the guard then reads
    // as null and the callback stops.
    QPointer<QGraphicsObject> guard(field);
    Tween::to(
        field, POINT_FADE_SECONDS, {{QStringLiteral("alpha"), 0.0}},
        TweenOptions{0, QEasingCurve::OutQuad,
                     [this, guard, p] {
                         if (m_cleared || !guard)
                             return;
                         putTextBack(pointText(slide(m_i), p), true);
                         // putTextBack ran the content effect; points get their own.
                         m_player->applyTextEffects(m_player->getTextThemeFeildParent(m_k, m_type),
                                                    TextEffectFile::KIND_POINTS);
                         Tween::to(guard, POINT_FADE_SECONDS, {{QStringLiteral("alpha"), 1.0}},
                                   TweenOptions{0, QEasingCurve::OutQuad,
                                                [this] {
                                                    if (!m_cleared)
                                                        stepFinished();
                                                },
                                                nullptr});
                     },
                     nullptr});
}

// Writes a title or point into the slide's text field. The style comes after the text because
// setting plain text replaces the document's content. The content effect runs here on backward
// steps; on forward ones showPoint() starts the points effect.
void BaseThemesController::putTextBack(const QString& text, bool point) {
    QGraphicsObject* field = m_player->getTextThemeFeild(m_k, m_type);
    if (!field)
        return;
    setFieldText(field, text);
    m_player->setTextStyle(m_k, BaseTheme::documentOf(field), point);
    field->update();
    QGraphicsObject* owner = m_player->getTextThemeFeildParent(m_k, m_type);
    if (!m_forward)
        m_player->applyTextEffects(owner, TextEffectFile::KIND_CONTENT);
    if (auto* view = qobject_cast<DrawSlideSprite*>(owner))
        view->align();
}

void BaseThemesController::showCaption() {
    removeCaption();
    const int fontSize = m_styles.documentElement()
                             .firstChildElement(QStringLiteral("title"))
                             .attribute(QStringLiteral("fontSize"))
                             .toInt();
    // A child of this controller and not of the player, so the band keeps its size while the stage
    // behind it is zoomed. With a title size of 24 it is 48 stage units high, which is 67.5 pixels
    // at a scale of 1.40625.
    auto* band = new UIView(this);
    band->setZValue(10);
    band->setPos(m_mask->area().x(), m_mask->area().y());
    // Laid out on the stage's 1024 units, so it takes the stage's scale on
    // screen; unscaled it left part of the picture and its frame uncovered.
    band->setScale(m_mask->area().width() / BaseTheme::STAGE_WIDTH);
    band->setSize(BaseTheme::STAGE_WIDTH, fontSize * 2);
    Graphics& g = band->graphics();
    g.lineStyle(0, 0x000000, 1);
    g.beginFill(0x000000, 0.8);
    g.drawRect(0, 0, BaseTheme::STAGE_WIDTH, fontSize * 2);
    g.endFill();
    auto* label = new SpriteTextFeild(band);
    label->setStyleName(QStringLiteral("buttonTextStyle"));
    label->setStyle(QStringLiteral("fontSize"), fontSize);
    label->setStyle(QStringLiteral("color"), 16777215);
    label->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    label->setEditable(false);
    label->setSize(BaseTheme::STAGE_WIDTH, fontSize * 2);
    label->setText(caption());
    m_caption = band;
}

void BaseThemesController::removeCaption() {
    ViewRetirement::retire(m_caption, this, ViewRetirement::Deletion::Now);
}

// Slide numbers count from 1; others are ignored. After the closing sequence a jump acts as a
// plain press.
void BaseThemesController::jumpToSlide(int number) {
    if (m_cleared || !m_ready || number < 1 || number > m_slides.size())
        return;
    if (m_endReached || m_showEnded) {
        doForwardPlay(true);
        return;
    }
    const int t = number - 1;
    const int slot = (t % m_N) + 1;
    // The sequence is one before the slot's resting one, as slideChangeForward() adds 1. With m_N
    // = 3, slide number 5 gives index 4, slot 2 and sequence 4, so sequence 5 brings it in.
    m_jump = Jump{t, slot, 2 * slot};
    if (m_zoomed) {
        restoreStageAtOnce();
        m_isPlaying = false;
    }
    doForwardPlay(true);
    // If a step is still running, m_isPlaying is true and the jump stays stored for the next
    // slideChangeForward().
    if (!m_isPlaying)
        m_jump.reset(); // the press was refused
}

// ---- Snapshot run ---------------------------------------------------------

void BaseThemesController::addBaImage() {
    if (m_cleared)
        return;
    FrameClock::instance().setFrameRate(EXPORT_FRAME_RATE);
    QImage picture(int(BaseTheme::STAGE_WIDTH), int(BaseTheme::STAGE_HEIGHT), QImage::Format_RGB32);
    // The image has no transparency, so white stands where the scene paints nothing, or where
    // there is no scene.
    picture.fill(Qt::white);
    if (QGraphicsScene* s = scene()) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The source is a fixed 1024 x 768 area in this item's coordinates, so the stage fills the
        // picture exactly when resize() was given that size.
        const QRectF source =
            mapRectToScene(QRectF(0, 0, BaseTheme::STAGE_WIDTH, BaseTheme::STAGE_HEIGHT));
        s->render(&painter, QRectF(picture.rect()), source, Qt::IgnoreAspectRatio);
    }
    if (!m_encoder)
        m_encoder = std::make_unique<SnapshotEncoder>([](const QByteArray& jpeg) {
            auto& model = ZorvModel::instance();
            if (model.snapshotSink)
                model.snapshotSink(jpeg);
            else
                model.arrAllSnapShots.append(jpeg);
        });
    m_encoder->add(std::move(picture));
    // A zoomed graphic gets one picture. The zoom out then ends in stepFinished(false), which
    // moves on without taking another.
    if (m_zoomed) {
        zoomOut(false);
        return;
    }
    if (m_endReached) {
        m_endReached = false;
        m_showEnded = true;
        FrameClock::instance().setFrameRate(STAGE_FRAME_RATE);
        m_encoder->finish();
        UIEvent done(EventConstants::EVENT_EXPORT_IMAGE_FROM_SWF_COMPLETE, true);
        EventDispatcher::instance().dispatchEvent(this, done);
        return;
    }
    doForwardPlay();
}

// Takes the show down for good; later calls do nothing. m_cleared is set first, so that callbacks
// reached during the teardown or after it return early.
void BaseThemesController::clear() {
    if (m_cleared)
        return;
    m_cleared = true;
    setScaleAnimating(false);
    m_isPlaying = true; // for good
    if (m_frameListener) {
        FrameClock::instance().removeFrameListener(std::exchange(m_frameListener, 0));
    }
    if (m_timer) {
        m_timer->stop();
        delete m_timer;
        m_timer = nullptr;
    }
    // A run that reached its end has already put the rate back; this covers one that was cut
    // short.
    if (m_snapshotRun && !m_showEnded)
        FrameClock::instance().setFrameRate(STAGE_FRAME_RATE);
    m_encoder.reset(); // a run cut short hands nothing more over
    if (m_snapshotRun)
        ModuleArt::setDrawnExactly(false);
    // The member is emptied before the player goes, so nothing reaches it through m_player
    // meanwhile. The player is a child of the mask and has to be retired before the loop below
    // deletes the mask with its children.
    QPointer<BaseTheme> player = std::exchange(m_player, nullptr);
    ViewRetirement::retire(player, this, ViewRetirement::Deletion::Now);
    SlidePictures::instance().clear();
    ModuleArtPictures::instance().clear(); // not held once the show is gone
    EventDispatcher::instance().removeAllListenersOf(this);
    removeCaption();
    // A copy of the list, because deleting an item takes it out of the parent's own list. The mask
    // is among these items, so its pointer is emptied afterwards.
    const QList<QGraphicsItem*> kids = childItems();
    for (QGraphicsItem* item : kids)
        delete item;
    m_mask = nullptr;
}

} // namespace zorv
