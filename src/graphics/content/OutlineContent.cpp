/*
 * Edits the slide outline directly in the DOM tree: titles and points are read, inserted, copied,
 * deleted, or moved between levels. Slides and points are addressed by element handle and by
 * index, and points() rebuilds its list on each call, so an index holds only until the next
 * structural change. Duplicating, deleting, demoting and promoting check that the slide is a
 * content slide, which keeps the header and end slides in place. Refused operations leave the tree
 * unchanged and return a null element, false or -1.
 */
#include "graphics/content/OutlineContent.h"

#include "graphics/content/ContentText.h"

#include <QDomDocument>

namespace zorv {

namespace {
const QString kSlide = QStringLiteral("slide");
const QString kTitle = QStringLiteral("title");
const QString kPoints = QStringLiteral("points");
const QString kPoint = QStringLiteral("point");
const QString kType = QStringLiteral("type");

QDomElement previousSlide(const QDomElement& slide) {
    return slide.previousSiblingElement(kSlide);
}
} // namespace

QList<QDomElement> OutlineContent::slides(const QDomElement& root) {
    QList<QDomElement> list;
    for (QDomElement s = root.firstChildElement(kSlide); !s.isNull();
         s = s.nextSiblingElement(kSlide))
        list.append(s);
    return list;
}

QString OutlineContent::slideType(const QDomElement& slide) {
    return slide.attribute(kType);
}
bool OutlineContent::isContentSlide(const QDomElement& s) {
    return slideType(s) == STR_SLIDE_TYPE_CONTENT;
}
bool OutlineContent::isHeaderSlide(const QDomElement& s) {
    return slideType(s) == STR_SLIDE_TYPE_TOP;
}
bool OutlineContent::isEndSlide(const QDomElement& s) {
    return slideType(s) == STR_SLIDE_TYPE_END;
}

QString OutlineContent::title(const QDomElement& slide) {
    return ContentText::childText(slide, kTitle);
}

void OutlineContent::setTitle(QDomElement& slide, const QString& text) {
    QDomElement t = slide.firstChildElement(kTitle);
    if (t.isNull()) {
        t = slide.ownerDocument().createElement(kTitle);
        // A new title goes in front of the other children, since points elements are later
        // inserted right after it.
        slide.insertBefore(t, slide.firstChild());
    }
    ContentText::setText(t, text);
}

QList<QDomElement> OutlineContent::points(const QDomElement& slide) {
    QList<QDomElement> list;
    // Without a points element the holder is null, the loop does not run and the list is empty,
    // just as for an empty points element.
    const QDomElement holder = slide.firstChildElement(kPoints);
    for (QDomElement p = holder.firstChildElement(kPoint); !p.isNull();
         p = p.nextSiblingElement(kPoint))
        list.append(p);
    return list;
}

QString OutlineContent::pointText(const QDomElement& slide, int index) {
    const auto list = points(slide);
    return (index >= 0 && index < list.size()) ? list[index].text() : QString();
}

void OutlineContent::setPointText(QDomElement& slide, int index, const QString& text) {
    // The list holds handles onto the live nodes, so writing through an entry changes the slide
    // itself.
    auto list = points(slide);
    if (index >= 0 && index < list.size())
        ContentText::setText(list[index], text);
}

QList<OutlineContent::Row> OutlineContent::rows(const QDomElement& root) {
    QList<Row> list;
    for (const QDomElement& s : slides(root)) {
        // A slide with two points gives three rows, with pointIndex -1, 0 and 1.
        list.append({s, -1});
        const int n = int(points(s).size());
        for (int i = 0; i < n; ++i)
            list.append({s, i});
    }
    return list;
}

QDomElement OutlineContent::newSlide(QDomDocument& doc) {
    QDomElement s = doc.createElement(kSlide);
    s.setAttribute(kType, STR_SLIDE_TYPE_CONTENT);
    s.appendChild(doc.createElement(kTitle));
    return s;
}

// A null reference appends at the end of the root, without looking for an end slide. An end slide
// as reference puts the new slide in front of it.
QDomElement OutlineContent::insertSlideAfter(QDomElement& root, const QDomElement& after) {
    QDomDocument doc = root.ownerDocument();
    QDomElement s = newSlide(doc);
    // Nothing goes behind the call-to-action slide.
    if (after.isNull())
        root.appendChild(s);
    else if (isEndSlide(after))
        root.insertBefore(s, after);
    else
        root.insertAfter(s, after);
    return s;
}

QDomElement OutlineContent::insertPointAfter(QDomElement& slide, int index) {
    QDomDocument doc = slide.ownerDocument();
    QDomElement holder = slide.firstChildElement(kPoints);
    if (holder.isNull() || !holder.hasChildNodes()) {
        // An empty points of a slide that receives points is replaced.
        if (!holder.isNull())
            slide.removeChild(holder);
        holder = doc.createElement(kPoints);
        // With a null title element, insertAfter puts the holder last in the slide.
        slide.insertAfter(holder, slide.firstChildElement(kTitle));
    }
    QDomElement p = doc.createElement(kPoint);
    const auto list = points(slide);
    // With three points, index 1 puts the new point third, -1 puts it first, and 3 or more puts it
    // last.
    if (index >= 0 && index < list.size())
        holder.insertAfter(p, list[index]);
    else if (index < 0)
        holder.insertBefore(p, holder.firstChild());
    else
        holder.appendChild(p);
    return p;
}

QDomElement OutlineContent::duplicateSlide(QDomElement& slide) {
    if (!isContentSlide(slide))
        return {};
    QDomElement copy = slide.cloneNode(true).toElement();
    // The deep copy has no parent until it is inserted here; later edits to either slide leave the
    // other alone.
    slide.parentNode().insertAfter(copy, slide);
    return copy;
}

QDomElement OutlineContent::duplicatePoint(QDomElement& slide, int index) {
    const auto list = points(slide);
    if (index < 0 || index >= list.size())
        return {};
    QDomElement copy = list[index].cloneNode(true).toElement();
    list[index].parentNode().insertAfter(copy, list[index]);
    return copy;
}

// The minimum row count is not checked here; canDelete() is a separate test for the caller.
bool OutlineContent::deletePoint(QDomElement& slide, int index) {
    const auto list = points(slide);
    if (index < 0 || index >= list.size())
        return false;
    list[index].parentNode().removeChild(list[index]);
    return true;
}

bool OutlineContent::deleteSlide(QDomElement& slide) {
    // A slide that is not in a tree is refused too, as there is no parent to remove it from.
    if (!isContentSlide(slide) || slide.parentNode().isNull())
        return false;
    slide.parentNode().removeChild(slide);
    return true;
}

// If the previous slide has points a and b, and this slide is titled C with point d, the previous
// slide ends with a, b, C, d and the result is 2. The first content slide is refused because a
// header slide stands before it.
int OutlineContent::demoteSlide(QDomElement& slide) {
    QDomElement prev = previousSlide(slide);
    if (!isContentSlide(slide) || prev.isNull() || !isContentSlide(prev))
        return -1;
    QDomDocument doc = slide.ownerDocument();
    QDomElement point = doc.createElement(kPoint);
    ContentText::setText(point, title(slide));
    // L: the slide's own points with the new point in front.
    QDomElement list = slide.firstChildElement(kPoints);
    if (hasPoints(slide)) {
        list.insertBefore(point, list.firstChild());
    } else {
        // An empty points element is taken out, and a new list is built that stays outside the
        // tree until it is placed below.
        if (!list.isNull())
            slide.removeChild(list);
        list = doc.createElement(kPoints);
        list.appendChild(point);
    }
    // Counted before the points move over, so it is the position the former title will take.
    const int newIndex = int(points(prev).size());
    if (hasPoints(prev)) {
        QDomElement target = prev.firstChildElement(kPoints);
        for (QDomElement p = list.firstChildElement(kPoint); !p.isNull();
             p = p.nextSiblingElement(kPoint))
            target.appendChild(p.cloneNode(true));
    } else {
        if (QDomElement empty = prev.firstChildElement(kPoints); !empty.isNull())
            prev.removeChild(empty);
        // A list built above has no parent yet; one that came from the slide is detached before it
        // moves as a whole.
        if (list.parentNode() == slide)
            slide.removeChild(list);
        prev.insertAfter(list, prev.firstChildElement(kTitle));
    }
    slide.parentNode().removeChild(slide);
    return newIndex;
}

// Promoting index 1 of points a, b, c leaves a on the old slide and makes a new slide titled b
// with the point c.
QDomElement OutlineContent::promotePoint(QDomElement& slide, int index) {
    // Taken once, before any removal: the handles stay valid while their nodes leave the holder,
    // so the loop below can keep using the old indexes.
    const auto list = points(slide);
    if (!isContentSlide(slide) || index < 0 || index >= list.size())
        return {};
    QDomDocument doc = slide.ownerDocument();
    QDomElement fresh = newSlide(doc);
    setTitle(fresh, list[index].text());
    QDomElement holder = slide.firstChildElement(kPoints);
    holder.removeChild(list[index]);
    QDomElement following = doc.createElement(kPoints);
    // removeChild returns the detached node, so the points move in order with their content
    // intact.
    for (int i = index + 1; i < list.size(); ++i)
        following.appendChild(holder.removeChild(list[i]));
    // Empty points elements are avoided on both slides: the new one gets none without following
    // points, and the old one loses its holder once the last point has left.
    if (following.hasChildNodes())
        fresh.appendChild(following);
    if (!holder.hasChildNodes())
        slide.removeChild(holder);
    slide.parentNode().insertAfter(fresh, slide);
    return fresh;
}

} // namespace zorv
