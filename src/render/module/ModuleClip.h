#pragma once

#include "render/module/ModuleDocument.h"

#include <QGraphicsObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace zorv {

class ModuleArtBudget;
class ModuleTextField;

// A clip of an animation module on the display tree: named children (art,
// text fields, clips) and, when it has a timeline of its own, a playhead with
// frames numbered from 1. A clip without one follows the timeline of the
// nearest clip above it that has one. The root clip of a module drives every
// timeline inside it from the FrameClock: on each frame a playing timeline
// moves one frame on, then the frame callbacks run.
class ModuleClip : public QGraphicsObject {
    Q_OBJECT
public:
    // A module root: builds the tree and starts listening to the FrameClock.
    static ModuleClip* createRoot(std::shared_ptr<const ModuleDocument> document,
                                  QGraphicsItem* parent = nullptr);
    ~ModuleClip() override;

    // Timeline control. A clip without its own timeline controls the one it follows.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    bool gotoAndStop(const QString& label);
    bool gotoAndPlay(const QString& label);
    void play();
    void stop();
    int currentFrame() const;
    int totalFrames() const;
    bool isPlaying() const;
    bool hasOwnTimeline() const { return m_frames > 0; }

    // Called on every frame tick after the timelines moved (also while stopped).
    using FrameCallback = std::function<void(ModuleClip&)>;
    int addFrameCallback(FrameCallback callback);
    void removeFrameCallback(int id);

    // A direct child by name (a clip, a text field, or a live view added later).
    QGraphicsObject* getChildByName(const QString& name) const;
    ModuleClip* clip(const QString& name) const;
    ModuleTextField* textField(const QString& name) const;
    // A dotted path of direct children: "referenceBgSet.referenceBg".
    QGraphicsObject* find(const QString& path) const;
    // The first descendant of that name, depth first.
    QGraphicsObject* findDescendant(const QString& name) const;

    // Every child item in drawing order (art first in a holder).
    QList<QGraphicsItem*> children() const { return childItems(); }
    int numChildren() const { return int(childItems().size()); }

    const ModuleDocument* document() const { return m_document.get(); }
    ModuleClip* rootClip();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    ModuleClip(std::shared_ptr<const ModuleDocument> document, const ModuleClipDef* def,
               ModuleClip* timelineOwner, QGraphicsItem* parent);
    void build();
    ModuleClip* timeline();
    const ModuleClip* timeline() const;
    void setFrame(int frame);
    void applyFrame();           // places the clips that follow this timeline
    void place(int parentFrame); // this clip's own placement at the parent's frame
    void tick();

    std::shared_ptr<const ModuleDocument> m_document;
    const ModuleClipDef* m_def;
    ModuleClip* m_timelineOwner; // the clip whose timeline this one follows
    int m_frames = 0;            // own timeline length (0: follows)
    int m_frame = 1;
    bool m_playing = false;
    std::vector<QPointer<ModuleClip>> m_followers; // placed by this timeline
    std::vector<QPointer<ModuleClip>> m_timelines; // root only: every own timeline, in tree order
    std::vector<QPointer<ModuleClip>> m_clips;     // root only: every clip, in tree order
    std::vector<std::pair<int, FrameCallback>> m_callbacks;
    int m_nextCallback = 1;
    int m_clockId = 0;
    std::shared_ptr<ModuleArtBudget> m_artBudget; // root only: shared by the module's art
    bool m_placed = false;
    struct {
        bool x = false, y = false, transform = false, alpha = false;
    } m_keyed;
};

} // namespace zorv
