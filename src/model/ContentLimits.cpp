/*
 * Refuses presentation content that would be too costly to lay out, with a message for the user as
 * the result. parseContent reads the text under the node and attribute bounds first, so
 * checkContent walks a tree whose size is already limited. An empty string from either check means
 * the content is within bounds. checkPartSize works on a byte count alone, with nothing parsed.
 */
#include "model/ContentLimits.h"

#include "platform/HeapRelease.h"

#include <QDomNode>

namespace zorv {

QString ContentLimits::checkPartSize(const QString& partName, qint64 bytes) {
    // The bound itself is allowed: 16777216 bytes pass and 16777217 are refused.
    if (bytes <= kMaxPartBytes)
        return {};
    return QStringLiteral("The presentation cannot be opened: its %1 holds %2 bytes, more than "
                          "the %3 allowed")
        .arg(partName)
        .arg(bytes)
        .arg(kMaxPartBytes);
}

QString ContentLimits::checkContent(const QDomElement& root) {
    // Counting stops at the first one past the bound: the message names the bound.
    const auto refuse = [](const QString& what, qint64 bound) {
        return QStringLiteral("The presentation cannot be opened: it holds more than the %1 %2 "
                              "allowed")
            .arg(bound)
            .arg(what);
    };
    const auto tooLong = [](qint64 chars) {
        return QStringLiteral("The presentation cannot be opened: one of its texts holds %1 "
                              "characters, more than the %2 allowed")
            .arg(chars)
            .arg(kMaxTextChars);
    };
    qint64 slides = 0, points = 0;
    // One walk over every node, without recursion: the parser bounds the depth,
    // this bounds what the layout would have to do.
    QDomNode node = root;
    while (!node.isNull()) {
        if (node.isElement()) {
            const QDomNamedNodeMap attributes = node.attributes();
            for (int i = 0; i < attributes.size(); ++i) {
                // size() counts UTF-16 code units, so a character outside the basic plane counts
                // as two.
                const qint64 chars = attributes.item(i).nodeValue().size();
                if (chars > kMaxTextChars)
                    return tooLong(chars);
            }
            const QString name = node.nodeName();
            if (name == QLatin1String("slide")) {
                if (++slides > kMaxSlides)
                    return refuse(QStringLiteral("slides"), kMaxSlides);
            } else if (name == QLatin1String("points")) {
                qint64 inSlide = 0;
                // Counts the direct point children of this one element: 1000 pass, 1001 are
                // refused. The total over the presentation is counted apart, as the walk reaches
                // each point.
                for (QDomNode p = node.firstChild(); !p.isNull(); p = p.nextSibling())
                    if (p.isElement() && p.nodeName() == QLatin1String("point"))
                        ++inSlide;
                if (inSlide > kMaxPointsPerSlide)
                    return refuse(QStringLiteral("points on one slide"), kMaxPointsPerSlide);
            } else if (name == QLatin1String("point")) {
                if (++points > kMaxPoints)
                    return refuse(QStringLiteral("points"), kMaxPoints);
            }
        } else if (node.isCharacterData()) {
            const qint64 chars = node.nodeValue().size();
            if (chars > kMaxTextChars)
                return tooLong(chars);
        }
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        // Climbs to the nearest ancestor with a next sibling. Stopping at root keeps the walk
        // inside its subtree, since a comment may follow root in the document.
        while (!node.isNull() && node != root && node.nextSibling().isNull())
            node = node.parentNode();
        if (node.isNull() || node == root)
            break;
        node = node.nextSibling();
    }
    return {};
}

Result<QDomDocument> ContentLimits::parseContent(const QString& content) {
    Result<QDomDocument> parsed =
        Xml::parseKeepingText(content, Xml::Limits{kMaxNodes, kMaxAttributes});
    if (parsed.failed())
        return parsed;
    if (const QString over = checkContent(parsed.value().documentElement()); !over.isEmpty()) {
        // Lets go of the refused tree before giveBack runs, so its memory is already free by then.
        // The message in over is a separate string and outlives it.
        parsed = Result<QDomDocument>();
        HeapRelease::giveBack();
        return Result<QDomDocument>::fail(over);
    }
    return parsed;
}

} // namespace zorv
