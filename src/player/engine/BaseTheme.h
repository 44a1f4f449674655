#pragma once

#include "platform/EventName.h"
#include "player/engine/DrawSlideSprite.h"
#include "player/engine/SlideGraphics.h"
#include "render/module/TextEffect.h"
#include "themes/FrameTriple.h"

#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsObject>
#include <QPointer>

class QTextDocument;

namespace zorv {

class Event;
class ModuleClip;
class ModuleLoader;

// Plays one theme on the 1024 x 768 stage: loads its fonts, text effects and
// header and end modules from the theme folder, plays their sequences frame
// by frame forward or backward, places slides and texts into the modules'
// holders and runs text effects. Raises "complete" when ready,
// "sequancePlayEnd" at a sequence's stop frame, "endSLidePlayComplete" after
// the end sequence, and "themeLoadFailed" {message} when the folder cannot be
// played (nothing more happens then).
class BaseTheme : public QGraphicsObject, private EventNameTable {
    Q_OBJECT
public:
    static const EventName EVENT_COMPLETE;    // "complete"
    static const EventName EVENT_LOAD_FAILED; // "themeLoadFailed"
    static constexpr double STAGE_WIDTH = 1024;
    static constexpr double STAGE_HEIGHT = 768;

    explicit BaseTheme(QGraphicsItem* parent = nullptr);
    ~BaseTheme() override;

    // Inputs, set before load().
    QDomDocument xmlThemesStyles;
    QDomElement xmlSelectedTheme;
    QString themeName;
    QString themeFolder; // the folder holding theme.xml and the modules
    QDomElement data;    // root `slides`
    int sequenceCount = 0;

    void load();
    bool isReady() const { return m_ready; }

    void effectStart(int n, bool backward = false);
    void drawSlide(int i, int k, int h = 0);
    // Starts making the picture of content slide i for slot k ahead of need.
    void prepareSlide(int i, int k);
    // Builds one chart, diagram or table view wanted by prepareSlide; false
    // when none was left. Called on idle frames.
    bool buildAhead();
    SlideGraphics& slideGraphics() { return m_graphics; }
    void setContent(int k, int i);
    void setTitle(int k, const QString& text);
    void setTextStyle(int k, QTextDocument* field, bool point = false);
    QGraphicsObject* getRefrenceBG(int k) const;
    QString getTextPlaceHolder(int k) const;
    void clearRefrenceBG(QGraphicsObject* slot);
    QGraphicsObject* getSubTextThemeFeild(int n) const;
    QGraphicsObject* getTextThemeFeild(int k, const QString& type) const;
    QGraphicsObject* getTextThemeFeildParent(int k, const QString& type) const;
    QGraphicsObject* getAssetSlideAsset(const QString& type, int k) const;
    QPointF getAssetScalePoint(const QString& type, int k) const;
    void applyTextEffects(QGraphicsObject* holder, const QString& kind = QStringLiteral("content"));
    void welcomeText(const QString& text);
    void endText(const QString& text);
    void clear();

    ModuleClip* headerModule() const;
    ModuleClip* endModule() const;
    QGraphicsObject* headerHost() const;
    DrawSlideSprite* currentSlide() const { return m_currentSlide; }
    TextEffect* runningEffect() const { return m_effect; }
    int playingSequence() const { return m_playing ? m_n : 0; }
    // The sequence started last and whether it was played backward.
    int lastSequence() const { return m_n; }
    bool lastWasBackward() const { return m_backward; }
    QString themeType() const;
    QString subType() const;
    // The content slides (type "content"), in order.
    QDomElement contentSlide(int i) const;

    // The text document of a text holder's field (module or slide field).
    static QTextDocument* documentOf(QGraphicsObject* field);

    QRectF boundingRect() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    void fail(const QString& message);
    void onFontsLoaded(Event&);
    void loadHeader();
    void onHeaderLoaded(Event&);
    void onEndLoaded(Event&);
    void onLoadError(Event&);
    void onFrame();
    void stopPlay();
    void writeHolderText(ModuleClip* module, const QString& holder, const QString& text);
    QGraphicsObject* textHolder(int k) const;
    QDomElement sequenceEntry(int k) const;
    QDomElement titleStyle() const;
    bool multiReference() const;
    bool maskStop() const;

    ModuleLoader* m_header = nullptr;
    ModuleLoader* m_end = nullptr;
    QList<FrameTriple> m_headerTriples;
    FrameTriple m_endTriple;
    QDomDocument m_effects;
    bool m_hasEffects = false;
    bool m_ready = false;
    bool m_cleared = false;

    // Play state.
    int m_n = 0;
    bool m_backward = false;
    bool m_playing = false;
    bool m_playEnd = false;
    int m_first = 0, m_trigger = 0, m_stop = 0, m_backCount = 0;
    int m_frameId = 0;
    int m_framesLeft = 0;

    QPointer<DrawSlideSprite> m_currentSlide;
    QPointer<QGraphicsObject> m_currentGraphic;
    int m_lastThemeSlot = 0;
    QPointer<TextEffect> m_effect;
    SlideGraphics m_graphics;
};

} // namespace zorv
