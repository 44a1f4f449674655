/*
 * Turns text such as "2,70,84;90,95,120" into frame triples, with parseList() handing each part to
 * parse().
 */
#include "themes/FrameTriple.h"

namespace zorv {

std::optional<FrameTriple> FrameTriple::parse(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3)
        return std::nullopt;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return FrameTriple{v[0], v[1], v[2]};
}

QList<FrameTriple> FrameTriple::parseList(const QString& text) {
    QList<FrameTriple> out;
    if (text.trimmed().isEmpty())
        return out;
    // Empty parts are kept and count as malformed: "2,70,84;" gives two triples, the second
    // {0,0,0}.
    for (const QString& part : text.split(QLatin1Char(';')))
        out << parse(part).value_or(FrameTriple{});
    return out;
}

} // namespace zorv
