/*
 * Reads XML into a QDomDocument, writes trees back as compact text, and reads attributes as
 * numbers, flags and colours. The parse calls all lead to parseWith, which builds the tree in one
 * pass over a stream reader and keeps it within the depth, node and attribute limits. A broken
 * limit is raised as an error on the reader itself, so it stops the loop and is reported with line
 * and column like a syntax error. Writing goes through writeNode, which recurses over the tree,
 * and the numeric and colour readers share parseNumber.
 */
#include "platform/Xml.h"

#include "platform/HeapRelease.h"

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zorv {

namespace {
// Elements nested deeper than this are refused rather than recursed into.
constexpr int kMaxDepth = 512;
// A refused tree of more nodes than this gives its memory back at once.
constexpr qint64 kLargeTree = 10000;
} // namespace

namespace {
// What happens to blanks in text. For "  a  ", Trim stores "a" while Keep and DropBlankNodes store
// it unchanged; for text of blanks alone, only Keep makes a node.
enum class Blanks { Keep, Trim, DropBlankNodes };
Result<QDomDocument> parseWith(const QByteArray& data, Blanks blanks, const XmlLimits& limits);
} // namespace

Result<QDomDocument> Xml::parse(const QByteArray& data, bool ignoreWhitespace,
                                const Limits& limits) {
    // Trim also shortens text that has content, so callers who need the exact spacing inside
    // elements use parseKeepingText instead.
    return parseWith(data, ignoreWhitespace ? Blanks::Trim : Blanks::Keep, limits);
}

Result<QDomDocument> Xml::parseKeepingText(const QByteArray& data, const Limits& limits) {
    return parseWith(data, Blanks::DropBlankNodes, limits);
}

Result<QDomDocument> Xml::parseKeepingText(const QString& text, const Limits& limits) {
    return parseWith(text.toUtf8(), Blanks::DropBlankNodes, limits);
}

namespace {
Result<QDomDocument> parseWith(const QByteArray& data, Blanks blanks, const XmlLimits& limits) {
    QXmlStreamReader reader(data);
    QDomDocument doc;
    doc.createComment(QString()); // makes the document non-null before it is shared
    // current shares the document's data from here on. Were it still null at this point, the root
    // element would be appended to nothing.
    QDomNode current = doc;
    int depth = 0;
    bool sawRoot = false;
    qint64 nodes = 0, attributes = 0;
    // Counted before the node is made, so the tree never grows past the bound.
    const auto overBudget = [&](qint64 moreAttributes) {
        // The limit itself is allowed: with maxNodes at 3, the third node is made and the fourth
        // raises the error. Elements, text, CDATA sections, comments and processing instructions
        // inside the root all count.
        if (++nodes > limits.maxNodes) {
            reader.raiseError(QStringLiteral("the document holds more than the %1 nodes allowed")
                                  .arg(limits.maxNodes));
            return true;
        }
        attributes += moreAttributes;
        if (attributes > limits.maxAttributes) {
            reader.raiseError(
                QStringLiteral("the document holds more than the %1 attributes allowed")
                    .arg(limits.maxAttributes));
            return true;
        }
        return false;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Refusing the DTD also means a document cannot declare entities of its own to be
            // expanded.
            reader.raiseError(QStringLiteral("document type declarations are not accepted"));
            break;
        case QXmlStreamReader::StartElement: {
            // 512 levels are accepted and the 513th is refused. This also bounds the recursion
            // when a parsed tree is written by writeNode.
            if (++depth > kMaxDepth) {
                reader.raiseError(QStringLiteral("elements nested too deeply"));
                break;
            }
            // The reader reports namespace declarations apart from the attributes, so both lists
            // have to be copied and counted. An element with one xmlns and two attributes uses one
            // node and three attributes of the budget.
            const auto decls = reader.namespaceDeclarations();
            const auto attrs = reader.attributes();
            if (overBudget(decls.size() + attrs.size()))
                break;
            // The qualified name keeps its prefix, as in "p:item"; localName removes it again when
            // looking up.
            QDomElement e = doc.createElement(reader.qualifiedName().toString());
            // Declarations are kept as plain attributes so a re-saved tree still parses.
            for (const auto& d : decls) {
                const QString name = d.prefix().isEmpty()
                                         ? QStringLiteral("xmlns")
                                         : QStringLiteral("xmlns:") + d.prefix().toString();
                e.setAttribute(name, d.namespaceUri().toString());
            }
            for (const auto& a : attrs)
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
            current.appendChild(e);
            // The new element becomes the parent of what follows, until its end tag moves current
            // back up.
            current = e;
            sawRoot = true;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current.parentNode();
            break;
        case QXmlStreamReader::Characters: {
            // Text outside the root can only be blanks between top-level items, and is dropped
            // without counting.
            if (depth == 0)
                break;
            QString text = reader.text().toString();
            // The blank rules apply to CDATA sections too, since the kind of text is only looked
            // at further down.
            if (blanks == Blanks::Trim) {
                text = text.trimmed();
                if (text.isEmpty())
                    break;
            } else if (blanks == Blanks::DropBlankNodes && text.trimmed().isEmpty()) {
                break;
            }
            if (overBudget(0))
                break;
            // The kind is kept in the tree so that writing gives back a CDATA section rather than
            // escaped text.
            if (reader.isCDATA())
                current.appendChild(doc.createCDATASection(text));
            else
                current.appendChild(doc.createTextNode(text));
            break;
        }
        case QXmlStreamReader::Comment:
            // Comments outside the root are not kept, and as the depth is tested first they use up
            // no budget. The same goes for processing instructions.
            if (depth > 0 && !overBudget(0))
                current.appendChild(doc.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (depth > 0 && !overBudget(0))
                current.appendChild(
                    doc.createProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                    reader.processingInstructionData().toString()));
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        if (nodes > kLargeTree) {
            // Both handles into the tree are let go before the heap is asked to give memory back,
            // because nodes still referred to would not be freed yet.
            current = QDomNode();
            doc = QDomDocument();
            HeapRelease::giveBack();
        }
        return Result<QDomDocument>::fail(QStringLiteral("%1 (line %2, column %3)")
                                              .arg(reader.errorString())
                                              .arg(reader.lineNumber())
                                              .arg(reader.columnNumber()));
    }
    // This failure still carries the document, which is empty but not null.
    if (!sawRoot)
        return Result<QDomDocument>::failKeeping(doc, QStringLiteral("no root element"));
    return Result<QDomDocument>::of(doc);
}
} // namespace

Result<QDomDocument> Xml::parse(const QString& text, bool ignoreWhitespace, const Limits& limits) {
    return parse(text.toUtf8(), ignoreWhitespace, limits);
}

Result<QDomDocument> Xml::parseFile(const QString& path, bool ignoreWhitespace,
                                    const Limits& limits) {
    QFile f(path);
    // A file that cannot be opened fails with the system's message, without line and column.
    if (!f.open(QIODevice::ReadOnly))
        return Result<QDomDocument>::fail(f.errorString());
    return parse(f.readAll(), ignoreWhitespace, limits);
}

namespace {

// Quotes, line feeds and tabs are escaped only in attributes: a raw quote would end the value, and
// a parser turns raw line feeds and tabs there into spaces. A carriage return is escaped
// everywhere, because parsers read a raw one as a line feed. As an attribute, a"b becomes
// a&quot;b, while as text it stays as it is.
QString escapeText(const QString& text, bool attribute) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case '\n':
            out += attribute ? QLatin1String("&#xa;") : QLatin1String("\n");
            break;
        case '\r':
            out += QLatin1String("&#xd;");
            break;
        case '\t':
            out += attribute ? QLatin1String("&#x9;") : QLatin1String("\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Qt's own writer emits attributes in hash order, which changes from run to
// run; ours sorts them so the same tree always gives the same bytes.
void writeNode(const QDomNode& node, QString& out) {
    if (node.isElement()) {
        const QDomElement e = node.toElement();
        out += QLatin1Char('<') + e.tagName();
        const QDomNamedNodeMap attrs = e.attributes();
        // The map has no dependable order, so its entries are copied to a list that can be sorted
        // by name.
        QList<QDomAttr> list;
        for (int i = 0; i < attrs.count(); ++i)
            list.append(attrs.item(i).toAttr());
        std::sort(list.begin(), list.end(),
                  [](const QDomAttr& a, const QDomAttr& b) { return a.name() < b.name(); });
        for (const QDomAttr& a : list)
            out += QLatin1Char(' ') + a.name() + QLatin1String("=\"") +
                   escapeText(a.value(), true) + QLatin1Char('"');
        // An element without children takes the short form, so one written as <a></a> comes out as
        // <a/>.
        if (!e.hasChildNodes()) {
            out += QLatin1String("/>");
            return;
        }
        out += QLatin1Char('>');
        for (QDomNode c = e.firstChild(); !c.isNull(); c = c.nextSibling())
            writeNode(c, out);
        out += QLatin1String("</") + e.tagName() + QLatin1Char('>');
    } else if (node.isCDATASection()) {
        // Handled ahead of plain text, as isText holds for CDATA sections too. The data goes out
        // unescaped, because entities are not read inside such a section.
        out += QLatin1String("<![CDATA[") + node.toCDATASection().data() + QLatin1String("]]>");
    } else if (node.isText()) {
        out += escapeText(node.toText().data(), false);
    } else if (node.isComment()) {
        out += QLatin1String("<!--") + node.toComment().data() + QLatin1String("-->");
    } else if (node.isProcessingInstruction()) {
        const auto pi = node.toProcessingInstruction();
        // An XML declaration held as a node of this kind is left out; other instructions are
        // written.
        if (pi.target() != QLatin1String("xml"))
            out += QLatin1String("<?") + pi.target() + QLatin1Char(' ') + pi.data() +
                   QLatin1String("?>");
    } else if (node.isDocument() || node.isDocumentFragment()) {
        // A document has no markup of its own, so only its children are written. Node kinds not
        // named in this chain, such as a document type, give no output.
        for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling())
            writeNode(c, out);
    }
}

} // namespace

QString Xml::toCompactString(const QDomNode& node) {
    // Any node can be the start: an element gives just its own subtree, and a null node an empty
    // string.
    QString out;
    writeNode(node, out);
    return out;
}

QByteArray Xml::toCompactBytes(const QDomNode& node) {
    return toCompactString(node).toUtf8();
}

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
    // An attribute that is there but unreadable counts the same as a missing one.
    return parseNumber(e.attribute(name)).value_or(fallback);
}

int Xml::toInteger(double v, int fallback) {
    if (std::isnan(v))
        return fallback;
    // Converting a double outside the int range is undefined, and files say 1e300.
    return int(std::clamp(v, double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

int Xml::integer(const QDomElement& e, const QString& name, int fallback) {
    // Fractions are cut towards zero, so "2.9" gives 2 and "-2.9" gives -2, and "1e300" gives
    // 2147483647. The fallback passes through double unchanged, as a double holds every 32-bit
    // integer exactly.
    return toInteger(number(e, name, fallback), fallback);
}

bool Xml::boolean(const QDomElement& e, const QString& name, bool fallback) {
    if (!e.hasAttribute(name))
        return fallback;
    const QString v = e.attribute(name).trimmed();
    // The fallback covers only a missing attribute. One that is present with other text, such as
    // "yes", reads false even when the fallback is true.
    return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1");
}

// Accepts "#" and "0x" hexadecimal as well as plain decimal numbers: "#336699" gives red 51, green
// 102, blue 153, and "255" gives pure blue.
std::optional<QColor> Xml::parseColor(const QString& raw) {
    QString text = raw.trimmed();
    if (text.startsWith(QLatin1Char('#')))
        text = QStringLiteral("0x") + text.mid(1);
    const auto v = parseNumber(text);
    // Up to 32 bits are let in, but the top byte is not used below: 0x80FF0000 gives an opaque
    // red.
    if (!v || *v < 0 || *v > 0xFFFFFFFF)
        return std::nullopt;
    const quint32 rgb = quint32(*v);
    return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::optional<QColor> Xml::color(const QDomElement& e, const QString& name) {
    // A missing attribute and an unreadable colour both give none, so the caller cannot tell them
    // apart from the result.
    if (!e.hasAttribute(name))
        return std::nullopt;
    return parseColor(e.attribute(name));
}

QDomElement Xml::child(const QDomNode& parent, const QString& name) {
    // Looks at direct children only, by the full tag name with any prefix; a null element means
    // there is none.
    return parent.firstChildElement(name);
}

QString Xml::localName(const QDomElement& e) {
    const QString n = e.tagName();
    const int colon = n.indexOf(QLatin1Char(':'));
    // "p:item" gives "item", and a name without a colon is returned whole.
    return colon < 0 ? n : n.mid(colon + 1);
}

QDomElement Xml::childByLocalName(const QDomNode& parent, const char* name) {
    // Takes the first direct child whose name matches after its prefix, so "a:row" and "row" both
    // answer to "row". The namespace behind the prefix is not compared.
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (localName(c) == QLatin1String(name))
            return c;
    return {};
}

QList<QDomElement> Xml::children(const QDomNode& parent, const QString& name) {
    // Direct children in document order, matched by full tag name. The elements are handles to the
    // tree's own nodes, so changing one changes the tree.
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull();
         e = e.nextSiblingElement(name))
        list.append(e);
    return list;
}

} // namespace zorv
