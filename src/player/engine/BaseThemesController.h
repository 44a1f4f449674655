#pragma once

#include "platform/EventName.h"
#include "ui/UIView.h"

#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsObject>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace zorv {

class BaseTheme;
class ClockTimer;
class Event;
class StageMask;
class SnapshotEncoder;

// The presentation sequencer: runs one presentation through one theme on a
// host item. It owns the theme player on the fixed 1024 x 768 stage, fits and
// masks the stage into the screen area, turns every press into one step (a
// theme sequence, a zoom, a chart step, a point), runs auto-play and, while
// ZorvModel::isImageExport is set, plays itself through and appends one JPEG
// per step to ZorvModel::arrAllSnapShots (or hands it to ZorvModel::snapshotSink).
//
// Events raised on it: "progressBarUpdate" {show: false} (bubbling; the theme
// is ready, not in a snapshot run), "slideShowPlayEnd" (the press after the
// end), "exportImageFromSwfComplete" (bubbling; the snapshot run is over) and
// "themeLoadFailed" {message} (bubbling; the theme folder cannot be played).
class BaseThemesController : public QGraphicsObject, private EventNameTable {
    Q_OBJECT
public:
    static const EventName EVENT_THEME_LOAD_FAILED; // "themeLoadFailed"
    static constexpr double ZOOM_IN_SECONDS = 0.6;
    static constexpr double ZOOM_OUT_SECONDS = 0.5;
    static constexpr double POINT_FADE_SECONDS = 0.5;
    static constexpr double EXPORT_FRAME_RATE = 120;
    static constexpr double STAGE_FRAME_RATE = 24;
    // Content slides whose pictures a snapshot run prepares ahead of the stage.
    static constexpr int SNAPSHOT_PREPARED_AHEAD = 4;

    explicit BaseThemesController(QGraphicsItem* parent = nullptr);
    ~BaseThemesController() override;

    // The presentation's installed theme (DataHelper::getCurrentThemeXml), its
    // folder in the storage folder and ZorvModel's content.
    void start(const QDomDocument& styles);
    // An explicit theme entry, theme folder and content root `slides`.
    void start(const QDomDocument& styles, const QDomElement& themeEntry,
               const QString& themeFolder, const QDomElement& content);
    void resize(double width, double height);

    void doForwardPlay(bool fromJump = false);
    void doBackWardPlay();
    void jumpToSlide(int number);

    bool allowZoomOption() const { return m_allowZoom; }
    void setAllowZoomOption(bool allow);
    bool autoPlay() const { return m_autoPlay; }
    void setAutoPlay(bool on);
    double autoPlayTimer() const { return m_autoPlayDelay; }
    void setAutoPlayTimer(double ms) { m_autoPlayDelay = ms; }
    bool isPlaying() const { return m_isPlaying; }
    QDomDocument themeStyle() const;

    void addBaImage();
    void clear();

    // Told which content slide comes within reach of the stage (its
    // pictures are about to be made) and which is built for good on the way
    // forward; a snapshot run decodes and lets go of pictures on these.
    using SlideNeed = std::function<void(int slide, const QDomElement& content)>;
    using SlideDone = std::function<void(int slide)>;
    void setPictureFeed(SlideNeed need, SlideDone done);

    // Position of the show, for the screen's bar and for tests.
    bool isReady() const { return m_ready; }
    int currentSlideIndex() const { return m_i; }
    int currentSlot() const { return m_k; }
    int currentSequence() const { return m_F; }
    int pointShown() const { return m_p; }
    bool isZoomed() const { return m_zoomed; }
    bool endReached() const { return m_endReached; }
    int contentSlideCount() const { return int(m_slides.size()); }
    BaseTheme* player() const { return m_player; }
    UIView* captionBar() const { return m_caption; }
    QGraphicsObject* zoomTarget() const { return m_zoomTarget; }

    QRectF boundingRect() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    enum class Kind { Plain, MultiReference, ContentSet, TextHolder, TitleSet };

    void onReady(Event&);
    void drawOnceAhead();
    void onSequenceEnd(Event&);
    void onEndComplete(Event&);
    void onLoadFailed(Event&);
    void playSequence(int n, bool backward, std::function<void()> then);
    void stepFinished(bool snapshot = true);
    void startAutoTimer();
    void slideChangeForward();
    void slideChangeBackward();
    void place(int i, int k);
    void setFill(int first);
    void prepareAhead(int from);
    void onFrame();
    bool slideHasOwn(int i) const;

    // Slide steps.
    void resetSlideSteps();
    bool slideStepForward();
    bool slideStepBackward();
    bool zoomIn();
    void zoomInDone();
    void zoomOut(bool backwardPress);
    void setScaleAnimating(bool on);
    void restoreStageAtOnce();
    void chartStep();
    void chartStepDone();
    void showPoint();
    void putTextBack(const QString& text, bool point);
    QString caption() const;
    void showCaption();
    void removeCaption();
    QDomElement slide(int i) const { return m_slides.value(i); }

    QDomDocument m_styles;
    QDomElement m_entry;
    QDomElement m_content;
    QString m_folder;
    QString m_type;
    Kind m_kind = Kind::Plain;
    int m_N = 1, m_loopStart = 3, m_loopEnd = 4, m_end = 5;
    QList<QDomElement> m_slides;

    StageMask* m_mask = nullptr;
    BaseTheme* m_player = nullptr;
    double m_screenW = 1024, m_screenH = 768;

    int m_i = 0, m_k = 1, m_F = 1;
    bool m_isPlaying = false;
    bool m_forward = true;
    bool m_ready = false;
    bool m_cleared = false;
    bool m_endStarted = false;
    bool m_endReached = false;
    bool m_showEnded = false;
    struct Jump {
        int slide, slot, sequence;
    };
    std::optional<Jump> m_jump;
    std::function<void()> m_afterSequence;
    SlideNeed m_slideNeed;
    SlideDone m_slideDone;

    bool m_allowZoom = true;
    bool m_autoPlay = false;
    double m_autoPlayDelay = 2000;
    ClockTimer* m_timer = nullptr;

    // Slide-step state.
    bool m_zoomPending = true;
    bool m_scaleAnimating = false;
    bool m_zoomed = false;
    bool m_chartStepsPending = false;
    int m_p = 0;
    double m_savedScale = 1, m_savedX = 0, m_savedY = 0;
    QPointer<QGraphicsObject> m_zoomTarget;
    bool m_zoomIsPicture = false;
    QPointer<UIView> m_caption;
    bool m_inChartCall = false;
    bool m_chartEventSeen = false;

    bool m_snapshotRun = false;
    std::unique_ptr<SnapshotEncoder> m_encoder;
    // Frames in a row with no step under way; the next slides' graphics are
    // built only once a step has settled, never on the frame it ends.
    int m_idleFrames = 0;
    int m_frameListener = 0;
};

} // namespace zorv
