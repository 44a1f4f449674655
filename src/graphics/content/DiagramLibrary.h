#pragma once

#include <QDomElement>
#include <QList>
#include <QString>

namespace zorv {

// Reads the diagram library (root nondatachart, one chart entry per kind with
// fxg pieces, fxgmotion and textmotion pairs and default texts).
class DiagramLibrary {
public:
    static QDomElement entry(const QDomElement& library, const QString& chartName);
    static QList<QDomElement> pieces(const QDomElement& entry);         // fxg
    static QList<QDomElement> animatedPieces(const QDomElement& entry); // fxg animate="true"
    static QList<QDomElement> pieceMotions(const QDomElement& entry);   // fxgmotion
    static QList<QDomElement> textMotions(const QDomElement& entry);    // textmotion
    static QList<QDomElement> texts(const QDomElement& entry);
    // The piece's Graphic element.
    static QDomElement graphic(const QDomElement& piece);
    // The show (0) or hide (1) Motion of a motion pair.
    static QDomElement motion(const QDomElement& pair, int which);
    // The keyframe tints recoloured: "0.8" and "1" multipliers take the
    // highlight colour, any other the normal colour ("0x" lower-case hex).
    static void recolourMotion(QDomElement& motion, quint32 normal, quint32 highlight);
    static QString colourText(quint32 rgb);
};

} // namespace zorv
