#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

namespace zorv {

// The optional "textEffect.xml" of a theme folder: one child of the root per
// kind of text ("top", "content", "points"), each holding one effect
// description as its first child element.
class TextEffectFile {
public:
    static const QString FILE_NAME; // "textEffect.xml"
    static const QString KIND_TOP;
    static const QString KIND_CONTENT;
    static const QString KIND_POINTS;

    // Missing, unreadable or malformed: error set and no effects.
    static TextEffectFile parse(const QByteArray& data);
    static TextEffectFile parseFile(const QString& path);

    // Whether a style file's hasTextEffect asks for effects: exactly "true".
    static bool isEnabled(const QString& hasTextEffect) {
        return hasTextEffect == QLatin1String("true");
    }

    // The description of that kind: the first child element of the last root
    // child of that name; a null element when there is none.
    QDomElement effectFor(const QString& kind) const;

    QString error;
    bool ok() const { return error.isEmpty() && !document.isNull(); }
    QDomDocument document;
};

} // namespace zorv
