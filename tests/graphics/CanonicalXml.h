#pragma once

#include <QDomNode>
#include <QString>
#include <QStringList>

// XML text with each element's attributes sorted by name, so comparisons do
// not depend on the order a DOM happens to keep them in.
inline QString canonicalXml(const QDomNode& node) {
    if (node.isText() || node.isCDATASection())
        return node.nodeValue().toHtmlEscaped();
    if (!node.isElement())
        return {};
    const QDomElement e = node.toElement();
    QStringList attrs;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr a = map.item(i).toAttr();
        attrs << QStringLiteral("%1=\"%2\"").arg(a.name(), a.value().toHtmlEscaped());
    }
    attrs.sort();
    QString out = QLatin1Char('<') + e.tagName();
    for (const QString& a : attrs)
        out += QLatin1Char(' ') + a;
    if (!e.hasChildNodes())
        return out + QStringLiteral("/>");
    out += QLatin1Char('>');
    for (QDomNode c = e.firstChild(); !c.isNull(); c = c.nextSibling())
        out += canonicalXml(c);
    return out + QStringLiteral("</") + e.tagName() + QLatin1Char('>');
}
