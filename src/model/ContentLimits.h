#pragma once

#include "platform/Result.h"
#include "platform/Xml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

namespace zorv {

// Bounds on a presentation's content as it arrives from a package or a
// server, far beyond any real presentation (a few hundred slides of a few
// points, each under a hundred characters), so that a small hostile file
// cannot hold the editor or the presenting screen in layout for minutes.
// Content beyond them is refused whole with a message that names the bound.
class ContentLimits {
public:
    static constexpr qint64 kMaxPartBytes = qint64(16) << 20; // content.xml, manifest.xml
    static constexpr int kMaxSlides = 10000;
    static constexpr int kMaxPointsPerSlide = 1000;
    static constexpr int kMaxPoints = 100000;
    static constexpr int kMaxTextChars = 10000; // one title, one point, any one text
    // The tree as it is read: content at the bounds above takes a few hundred
    // thousand nodes; past these, a flood of tiny elements is refused before
    // its tree takes much more than a hundred megabytes.
    static constexpr qint64 kMaxNodes = 400000;
    static constexpr qint64 kMaxAttributes = 50000;

    // The type of the failed result the store reports for such content.
    inline static const QString STR_FAULT_TYPE = QStringLiteral("contentLimit");

    // Empty when within the bounds, else the message for the user.
    static QString checkPartSize(const QString& partName, qint64 bytes);
    static QString checkContent(const QDomElement& root);
    // The content read within the tree bounds and then checked against the
    // others: a failure holds the parser's message or the bound's.
    static Result<QDomDocument> parseContent(const QString& content);
};

} // namespace zorv
