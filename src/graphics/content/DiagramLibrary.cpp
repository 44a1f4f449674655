/*
 * Finds the parts of diagram library entries by tag name and recolours motion keyframes. A caller
 * looks up an entry by its chartName and passes it to the list readers; a pair from the motion
 * lists goes to motion(), whose result recolourMotion() can change. The returned elements are
 * handles onto the nodes of the tree that was passed in, so recolouring one changes that tree.
 */
#include "graphics/content/DiagramLibrary.h"

namespace zorv {

namespace {
QList<QDomElement> named(const QDomElement& parent, const QString& name) {
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull();
         e = e.nextSiblingElement(name))
        list.append(e);
    return list;
}
} // namespace

// The first match wins. Without a match the result is a null element, for which the list readers
// return empty lists.
QDomElement DiagramLibrary::entry(const QDomElement& library, const QString& chartName) {
    for (const QDomElement& e : named(library, QStringLiteral("chart")))
        if (e.attribute(QStringLiteral("chartName")) == chartName)
            return e;
    return {};
}

QList<QDomElement> DiagramLibrary::pieces(const QDomElement& e) {
    return named(e, QStringLiteral("fxg"));
}

QList<QDomElement> DiagramLibrary::animatedPieces(const QDomElement& e) {
    QList<QDomElement> list;
    for (const QDomElement& p : pieces(e))
        if (p.attribute(QStringLiteral("animate")) == QLatin1String("true"))
            list.append(p);
    return list;
}

QList<QDomElement> DiagramLibrary::pieceMotions(const QDomElement& e) {
    return named(e, QStringLiteral("fxgmotion"));
}

QList<QDomElement> DiagramLibrary::textMotions(const QDomElement& e) {
    return named(e, QStringLiteral("textmotion"));
}

QList<QDomElement> DiagramLibrary::texts(const QDomElement& e) {
    return named(e, QStringLiteral("text"));
}

QDomElement DiagramLibrary::graphic(const QDomElement& piece) {
    return piece.firstChildElement(QStringLiteral("Graphic"));
}

QDomElement DiagramLibrary::motion(const QDomElement& pair, int which) {
    const QList<QDomElement> list = named(pair, QStringLiteral("Motion"));
    return (which >= 0 && which < list.size()) ? list[which] : QDomElement();
}

// The mask drops the top byte and no leading zeros are added: 0xFF00CC10 gives "0xcc10".
QString DiagramLibrary::colourText(quint32 rgb) {
    return QStringLiteral("0x") + QString::number(rgb & 0xFFFFFFu, 16);
}

void DiagramLibrary::recolourMotion(QDomElement& motion, quint32 normal, quint32 highlight) {
    for (QDomElement child = motion.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // The tint is read two levels down, from the first element inside the child's first
        // element; children without a tintColor there stay unchanged.
        QDomElement color = child.firstChildElement().firstChildElement();
        if (color.isNull() || !color.hasAttribute(QStringLiteral("tintColor")))
            continue;
        const QString m = color.attribute(QStringLiteral("tintMultiplier"));
        // The multiplier is compared as text, so "1.0" would take the normal colour.
        const bool strong = m == QLatin1String("0.8") || m == QLatin1String("1");
        color.setAttribute(QStringLiteral("tintColor"), colourText(strong ? highlight : normal));
    }
}

} // namespace zorv
