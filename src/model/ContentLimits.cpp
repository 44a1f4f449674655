#include "model/ContentLimits.h"

#include <QDomNode>

namespace zorv {

QString ContentLimits::checkPartSize(const QString& partName, qint64 bytes) {
    if (bytes <= kMaxPartBytes)
        return {};
    return QStringLiteral("The presentation cannot be opened: its %1 holds %2 bytes, more than "
                          "the %3 allowed")
        .arg(partName)
        .arg(bytes)
        .arg(kMaxPartBytes);
}

QString ContentLimits::checkContent(const QDomElement& root) {
    const auto refuse = [](const QString& what, qint64 count, qint64 bound) {
        return QStringLiteral("The presentation cannot be opened: it holds %1 %2, more than the "
                              "%3 allowed")
            .arg(count)
            .arg(what)
            .arg(bound);
    };
    qint64 slides = 0, points = 0;
    // One walk over every node, without recursion: the parser bounds the depth,
    // this bounds what the layout would have to do.
    QDomNode node = root;
    while (!node.isNull()) {
        if (node.isElement()) {
            const QDomNamedNodeMap attributes = node.attributes();
            for (int i = 0; i < attributes.size(); ++i) {
                const qint64 chars = attributes.item(i).nodeValue().size();
                if (chars > kMaxTextChars)
                    return refuse(QStringLiteral("characters in one text"), chars, kMaxTextChars);
            }
            const QString name = node.nodeName();
            if (name == QLatin1String("slide")) {
                if (++slides > kMaxSlides)
                    return refuse(QStringLiteral("slides"), slides, kMaxSlides);
            } else if (name == QLatin1String("points")) {
                qint64 inSlide = 0;
                for (QDomNode p = node.firstChild(); !p.isNull(); p = p.nextSibling())
                    if (p.isElement() && p.nodeName() == QLatin1String("point"))
                        ++inSlide;
                if (inSlide > kMaxPointsPerSlide)
                    return refuse(QStringLiteral("points on one slide"), inSlide,
                                  kMaxPointsPerSlide);
            } else if (name == QLatin1String("point")) {
                if (++points > kMaxPoints)
                    return refuse(QStringLiteral("points"), points, kMaxPoints);
            }
        } else if (node.isCharacterData()) {
            const qint64 chars = node.nodeValue().size();
            if (chars > kMaxTextChars)
                return refuse(QStringLiteral("characters in one text"), chars, kMaxTextChars);
        }
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (!node.isNull() && node != root && node.nextSibling().isNull())
            node = node.parentNode();
        if (node.isNull() || node == root)
            break;
        node = node.nextSibling();
    }
    return {};
}

} // namespace zorv
