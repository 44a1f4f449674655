#pragma once

#include <QDomElement>
#include <QList>
#include <QPointer>
#include <functional>

class QGraphicsObject;

namespace zorv {

// The chart, diagram and table views of the slides coming next, built ahead
// on an idle frame of the step before, so that the frame that places a slide
// in its holder only takes its view. The views are live graphics items (they
// animate during chart steps), so they are built on the GUI thread, one per
// idle frame, and kept out of the scene until taken.
class SlideGraphics {
public:
    // Builds the view of content slide `slide` for slot `sequence`.
    using Builder = std::function<QGraphicsObject*(const QDomElement& slide, int sequence)>;

    explicit SlideGraphics(Builder builder);
    SlideGraphics(const SlideGraphics&) = delete;
    SlideGraphics& operator=(const SlideGraphics&) = delete;
    ~SlideGraphics();

    // True for a slide whose graphic is a chart, diagram or table.
    static bool wants(const QDomElement& slide);

    // Content slide `index` will be shown in slot `sequence`: its view is
    // built on a later idle frame.
    void want(int index, int sequence, const QDomElement& slide);
    // Builds one wanted view; false when nothing was left to build.
    bool buildOne();
    // The view built ahead for the slide and slot, handed over to the caller
    // (no longer kept here, nor wanted); null when none was built.
    QGraphicsObject* take(int index, int sequence);
    // The view kept for the slide and slot, still here (tests).
    QGraphicsObject* kept(int index, int sequence) const;
    int pendingCount() const;
    int builtCount() const { return m_built; }
    // Drops everything kept and wanted.
    void clear();

    // Views kept at once: those of the next few slots.
    static constexpr int MAX_KEPT = 8;

private:
    struct Entry {
        int index;
        int sequence;
        QDomElement slide;
        QPointer<QGraphicsObject> view; // null until built
    };
    static void dispose(QGraphicsObject* view);

    Builder m_builder;
    QList<Entry> m_entries; // oldest first
    int m_built = 0;
};

} // namespace zorv
