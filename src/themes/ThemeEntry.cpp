/*
 * Turns a theme element into a plain struct, and holds the module name test that the bundle,
 * download and folder code also use. An element with another tag or an unsuitable module gives no
 * entry; other attributes may be missing and then take empty, zero or false values.
 */
#include "themes/ThemeEntry.h"

#include <QRegularExpression>

namespace zorv {

const QString ThemeEntry::TYPE_MODULER = QStringLiteral("Moduler");
const QString ThemeEntry::TYPE_SEQUENCE_PAUSE = QStringLiteral("SequencePause");

bool ThemeEntry::isValidModuleName(const QString& module) {
    // An empty name, a dot, a slash or 65 letters all fail the match.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]{1,64}$"));
    return re.match(module).hasMatch();
}

std::optional<ThemeEntry> ThemeEntry::fromElement(const QDomElement& e) {
    if (e.isNull() || e.tagName() != QLatin1String("theme"))
        return std::nullopt;
    ThemeEntry t;
    t.module = e.attribute(QStringLiteral("module"));
    if (!isValidModuleName(t.module))
        return std::nullopt;
    auto whole = [&](const char* name) {
        // Text that is not a whole number gives 0: " 12 " reads as 12, but "12.5" and a missing
        // attribute read as 0.
        return e.attribute(QLatin1String(name)).trimmed().toInt();
    };
    t.name = e.attribute(QStringLiteral("name"));
    t.description = e.attribute(QStringLiteral("description"));
    t.id = e.attribute(QStringLiteral("id"));
    t.type = e.attribute(QStringLiteral("type"));
    t.subType = e.attribute(QStringLiteral("subType"));
    t.slideCount = whole("slideCount");
    t.loopStart = whole("loopStart");
    t.loopEnd = whole("loopEnd");
    t.end = whole("end");
    t.purchased = e.attribute(QStringLiteral("purchased")) == QLatin1String("true");
    const QString bundle = e.attribute(QStringLiteral("bundle"));
    t.bundle = !bundle.isEmpty() && bundle != QLatin1String("false");
    t.themeBgColor = e.attribute(QStringLiteral("themeBgColor"));
    // QDomElement copies refer to the same node, so a change made through this one shows in the
    // source document.
    t.element = e;
    return t;
}

} // namespace zorv
