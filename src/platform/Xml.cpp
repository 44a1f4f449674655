#include "platform/Xml.h"

#include <QFile>
#include <QTextStream>
#include <QXmlStreamReader>

namespace zorv {

namespace {
// Elements nested deeper than this are refused rather than recursed into.
constexpr int kMaxDepth = 512;
} // namespace

Xml::ParseResult Xml::parse(const QByteArray& data, bool ignoreWhitespace) {
    ParseResult result;
    QXmlStreamReader reader(data);
    QDomDocument& doc = result.document;
    doc.createComment(QString()); // makes the document non-null before it is shared
    QDomNode current = doc;
    int depth = 0;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            reader.raiseError(QStringLiteral("document type declarations are not accepted"));
            break;
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxDepth) {
                reader.raiseError(QStringLiteral("elements nested too deeply"));
                break;
            }
            QDomElement e = doc.createElement(reader.qualifiedName().toString());
            const auto attrs = reader.attributes();
            for (const auto& a : attrs)
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
            current.appendChild(e);
            current = e;
            sawRoot = true;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current.parentNode();
            break;
        case QXmlStreamReader::Characters: {
            if (depth == 0)
                break;
            QString text = reader.text().toString();
            if (ignoreWhitespace) {
                text = text.trimmed();
                if (text.isEmpty())
                    break;
            }
            if (reader.isCDATA())
                current.appendChild(doc.createCDATASection(text));
            else
                current.appendChild(doc.createTextNode(text));
            break;
        }
        case QXmlStreamReader::Comment:
            if (depth > 0)
                current.appendChild(doc.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (depth > 0)
                current.appendChild(doc.createProcessingInstruction(
                    reader.processingInstructionTarget().toString(),
                    reader.processingInstructionData().toString()));
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        result.error = QStringLiteral("%1 (line %2, column %3)")
                           .arg(reader.errorString())
                           .arg(reader.lineNumber())
                           .arg(reader.columnNumber());
        result.document = QDomDocument();
    } else if (!sawRoot) {
        result.error = QStringLiteral("no root element");
    }
    return result;
}

Xml::ParseResult Xml::parse(const QString& text, bool ignoreWhitespace) {
    return parse(text.toUtf8(), ignoreWhitespace);
}

Xml::ParseResult Xml::parseFile(const QString& path, bool ignoreWhitespace) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ParseResult r;
        r.error = f.errorString();
        return r;
    }
    return parse(f.readAll(), ignoreWhitespace);
}

QString Xml::toCompactString(const QDomNode& node) {
    QString out;
    QTextStream stream(&out);
    if (node.isDocument()) {
        for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling()) {
            if (!c.isProcessingInstruction() || c.nodeName() != QLatin1String("xml"))
                c.save(stream, -1);
        }
    } else {
        node.save(stream, -1);
    }
    stream.flush();
    return out;
}

QByteArray Xml::toCompactBytes(const QDomNode& node) { return toCompactString(node).toUtf8(); }

std::optional<double> Xml::parseNumber(const QString& raw) {
    const QString text = raw.trimmed();
    bool ok = false;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const qulonglong v = text.mid(2).toULongLong(&ok, 16);
        return ok ? std::optional<double>(double(v)) : std::nullopt;
    }
    const double v = text.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

double Xml::number(const QDomElement& e, const QString& name, double fallback) {
    if (!e.hasAttribute(name))
        return fallback;
    return parseNumber(e.attribute(name)).value_or(fallback);
}

int Xml::integer(const QDomElement& e, const QString& name, int fallback) {
    return int(number(e, name, fallback));
}

bool Xml::boolean(const QDomElement& e, const QString& name, bool fallback) {
    if (!e.hasAttribute(name))
        return fallback;
    const QString v = e.attribute(name).trimmed();
    return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1");
}

std::optional<QColor> Xml::parseColor(const QString& raw) {
    QString text = raw.trimmed();
    if (text.startsWith(QLatin1Char('#')))
        text = QStringLiteral("0x") + text.mid(1);
    const auto v = parseNumber(text);
    if (!v || *v < 0 || *v > 0xFFFFFFFF)
        return std::nullopt;
    const quint32 rgb = quint32(*v);
    return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::optional<QColor> Xml::color(const QDomElement& e, const QString& name) {
    if (!e.hasAttribute(name))
        return std::nullopt;
    return parseColor(e.attribute(name));
}

QDomElement Xml::child(const QDomNode& parent, const QString& name) {
    return parent.firstChildElement(name);
}

QList<QDomElement> Xml::children(const QDomNode& parent, const QString& name) {
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        list.append(e);
    return list;
}

} // namespace zorv
