/*
 * Reads a text-effect XML document into memory and looks up one effect description by kind.
 * Loading from disk goes through the same parser as loading from bytes, so both meet the same size
 * limit. A failure is kept as text in the result, and lookups on such a result give a null
 * element.
 */
#include "themes/TextEffectFile.h"

#include "platform/Xml.h"

#include <QFile>

namespace zorv {

const QString TextEffectFile::FILE_NAME = QStringLiteral("textEffect.xml");
const QString TextEffectFile::KIND_TOP = QStringLiteral("top");
const QString TextEffectFile::KIND_CONTENT = QStringLiteral("content");
const QString TextEffectFile::KIND_POINTS = QStringLiteral("points");

namespace {
constexpr qint64 kMaxBytes = 1024 * 1024;
} // namespace

TextEffectFile TextEffectFile::parse(const QByteArray& data) {
    TextEffectFile f;
    if (data.size() > kMaxBytes) {
        f.error = QStringLiteral("the text-effect file is too large");
        return f;
    }
    const auto parsed = Xml::parse(data, true);
    if (!parsed.ok()) {
        f.error = parsed.error();
        return f;
    }
    f.document = parsed.value();
    return f;
}

TextEffectFile TextEffectFile::parseFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TextEffectFile f;
        f.error = file.errorString();
        return f;
    }
    // Reading one byte past the limit is enough for parse to see an oversized file and refuse it,
    // without loading the rest.
    return parse(file.read(kMaxBytes + 1));
}

QDomElement TextEffectFile::effectFor(const QString& kind) const {
    if (!ok())
        return {};
    QDomElement last;
    for (const QDomElement& e : Xml::children(document.documentElement())) {
        // No early exit: with two children of the same kind, the later one wins.
        if (e.tagName() == kind)
            last = e;
    }
    return last.isNull() ? QDomElement() : last.firstChildElement();
}

} // namespace zorv
