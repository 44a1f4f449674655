#pragma once

#include <QDomElement>
#include <QList>
#include <QString>

namespace zorv {

// The outline of the content tree (slides, slide, title, points, point) and
// the rules every change keeps: the header slide first, the call-to-action
// slide last, points and graphics on content slides only, an absent and an
// empty points alike.
class OutlineContent {
public:
    static inline const QString STR_SLIDE_TYPE_TOP = QStringLiteral("top");
    static inline const QString STR_SLIDE_TYPE_CONTENT = QStringLiteral("content");
    static inline const QString STR_SLIDE_TYPE_END = QStringLiteral("end");
    static constexpr int INT_MAX_TEXT = 99; // typed titles and points
    static constexpr int INT_MIN_ROWS_TO_DELETE = 4;

    // One outline row: a slide's title (pointIndex -1) or one of its points.
    struct Row {
        QDomElement slide;
        int pointIndex = -1;
        bool isTitle() const { return pointIndex < 0; }
    };

    static QList<QDomElement> slides(const QDomElement& root);
    static QString slideType(const QDomElement& slide);
    static bool isContentSlide(const QDomElement& slide);
    static bool isHeaderSlide(const QDomElement& slide);
    static bool isEndSlide(const QDomElement& slide);

    static QString title(const QDomElement& slide);
    static void setTitle(QDomElement& slide, const QString& text);
    static QList<QDomElement> points(const QDomElement& slide);
    static bool hasPoints(const QDomElement& slide) { return !points(slide).isEmpty(); }
    static QString pointText(const QDomElement& slide, int index);
    static void setPointText(QDomElement& slide, int index, const QString& text);

    // Every title and point in document order, hidden points included.
    static QList<Row> rows(const QDomElement& root);
    static int rowCount(const QDomElement& root) { return int(rows(root).size()); }
    // A delete is refused while the outline has fewer than four rows.
    static bool canDelete(int rowCount) { return rowCount >= INT_MIN_ROWS_TO_DELETE; }

    // A content slide with one empty title.
    static QDomElement newSlide(QDomDocument& doc);
    static QDomElement insertSlideAfter(QDomElement& root, const QDomElement& after);
    // An empty point right behind the point at index (-1: before the first).
    static QDomElement insertPointAfter(QDomElement& slide, int index);
    // A deep copy (title, points, graphic) right behind the slide.
    static QDomElement duplicateSlide(QDomElement& slide);
    static QDomElement duplicatePoint(QDomElement& slide, int index);
    // Removes a point; an emptied points element remains.
    static bool deletePoint(QDomElement& slide, int index);
    static bool deleteSlide(QDomElement& slide);

    // The slide's title becomes a point of the slide before it, followed by
    // the slide's own points; the slide goes, its graphic with it. Returns
    // the index of the new point in the previous slide, or -1 when refused.
    static int demoteSlide(QDomElement& slide);
    // The point becomes a new content slide right behind, taking the points
    // that followed it. Returns the new slide (null when refused).
    static QDomElement promotePoint(QDomElement& slide, int index);

    // Where a slide may go in a reorder: only among the content slides.
    static bool isDropTarget(const QDomElement& slide) { return isContentSlide(slide); }
};

} // namespace zorv
