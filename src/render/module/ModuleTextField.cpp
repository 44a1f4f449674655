/*
 * Lays out and draws a module's text through a QTextDocument, inset by a gutter on each side of
 * the box. Setters change the document or the box, and relayout() then renews the wrapping width
 * and asks for a repaint. The field-wide format is kept apart from the formats on single
 * characters: it styles newly set text, gives the paragraphs their alignment and leading, and
 * fills in what textFormatAt() does not read from a character.
 */
#include "render/module/ModuleTextField.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

namespace zorv {

namespace {

QTextCharFormat charFormat(const ModuleTextFormat& f) {
    QTextCharFormat c;
    QFont font(f.font);
    // Qt needs a pixel size above zero, so sizes are rounded and held to at least 1: 11.5 becomes
    // 12, and 0.3 becomes 1.
    font.setPixelSize(std::max(1, int(std::lround(f.size))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    if (f.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, f.letterSpacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    c.setFont(font);
    c.setForeground(f.color);
    return c;
}

} // namespace

ModuleTextField::ModuleTextField(QGraphicsItem* parent)
    : QGraphicsObject(parent), m_doc(new QTextDocument(this)) {
    m_doc->setDocumentMargin(0);
    m_doc->setUndoRedoEnabled(false);
    setDefaultTextFormat(m_format);
}

// Wrapping and format are stored before setText(), which inserts the text with that format and
// lays it out at the box width.
ModuleTextField::ModuleTextField(const ModuleTextDef& def, QGraphicsItem* parent)
    : ModuleTextField(parent) {
    setObjectName(def.name);
    setPos(def.rect.topLeft());
    m_width = def.rect.width();
    m_height = def.rect.height();
    m_wordWrap = def.wordWrap;
    setDefaultTextFormat(def.format);
    setText(def.text);
}

void ModuleTextField::setWidth(double w) {
    // The bounding rectangle depends on the width, so the scene must be told before it changes.
    prepareGeometryChange();
    m_width = std::max(0.0, w);
    relayout();
}

// Height plays no part in line breaking, so a repaint is enough here. Negative heights become 0.
void ModuleTextField::setHeight(double h) {
    prepareGeometryChange();
    m_height = std::max(0.0, h);
    update();
}

QString ModuleTextField::text() const {
    return m_doc->toPlainText();
}

int ModuleTextField::length() const {
    // QTextDocument counts a closing paragraph separator even when empty, so an empty field gives
    // 1 - 1 = 0.
    return m_doc->characterCount() - 1;
}

void ModuleTextField::setText(const QString& text) {
    QString t = text;
    // Pairs are replaced before single returns; the other way round, "\r\n" would turn into two
    // line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_doc->clear();
    QTextCursor cursor(m_doc);
    cursor.setCharFormat(charFormat(m_format));
    cursor.insertText(t, charFormat(m_format));
    // Block formats apply to the paragraphs that exist now, so this has to follow the insertion.
    applyBlockFormat();
    relayout();
}

// Characters already in the field keep their own font and colour; those change at the next
// setText() or through setTextFormat(). Paragraph alignment changes at once.
void ModuleTextField::setDefaultTextFormat(const ModuleTextFormat& format) {
    m_format = format;
    QFont f(format.font);
    f.setPixelSize(std::max(1, int(std::lround(format.size))));
    m_doc->setDefaultFont(f);
    applyBlockFormat();
    update();
}

// Formats the characters from begin up to but not including end. A negative or too large end means
// the end of the text: with 10 characters, (3, -1) restyles 3 to 9. On an empty field, only the
// field-wide format and paragraphs change.
void ModuleTextField::setTextFormat(const ModuleTextFormat& format, int begin, int end) {
    const int len = length();
    if (end < 0 || end > len)
        end = len;
    begin = std::clamp(begin, 0, len);
    if (begin == 0 && end == len) {
        m_format = format; // a whole-text format also sets the alignment
        applyBlockFormat();
    }
    if (begin < end) {
        QTextCursor c(m_doc);
        c.setPosition(begin);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.setCharFormat(charFormat(format));
    }
    relayout();
}

ModuleTextFormat ModuleTextField::textFormatAt(int index) const {
    QTextCursor c(m_doc);
    // A cursor reports the format of the character before it, so index 0 needs position 1. Indexes
    // past the end give the last character's format.
    c.setPosition(std::clamp(index + 1, 0, std::max(0, length())));
    const QTextCharFormat cf = c.charFormat();
    ModuleTextFormat f = m_format;
    const QFont font = cf.font();
    f.font = font.family();
    // Qt returns -1 as the pixel size of a font that was set in points.
    f.size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    f.bold = font.bold();
    f.italic = font.italic();
    f.color = cf.foreground().color();
    return f;
}

void ModuleTextField::setWordWrap(bool wrap) {
    m_wordWrap = wrap;
    relayout();
}

double ModuleTextField::textWidth() const {
    return m_doc->idealWidth();
}

double ModuleTextField::textHeight() const {
    // An empty document still has the height of one line, so the empty case is answered
    // separately.
    return length() == 0 ? 0 : m_doc->documentLayout()->documentSize().height();
}

void ModuleTextField::applyBlockFormat() {
    QTextCursor c(m_doc);
    c.select(QTextCursor::Document);
    QTextBlockFormat b;
    b.setAlignment(m_format.align);
    if (m_format.leading != 0)
        b.setLineHeight(m_format.leading, QTextBlockFormat::LineDistanceHeight);
    c.mergeBlockFormat(b);
    QTextOption opt = m_doc->defaultTextOption();
    opt.setAlignment(m_format.align);
    m_doc->setDefaultTextOption(opt);
}

void ModuleTextField::relayout() {
    prepareGeometryChange();
    // A negative text width means no limit to QTextDocument. The minimum of 1 keeps a box narrower
    // than its gutters from reaching that meaning and losing its wrapping.
    m_doc->setTextWidth(m_wordWrap ? std::max(1.0, m_width - 2 * GUTTER) : -1);
    QTextOption opt = m_doc->defaultTextOption();
    opt.setWrapMode(m_wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_doc->setDefaultTextOption(opt);
    update();
}

QRectF ModuleTextField::boundingRect() const {
    // The text may run past the box (as a classic field's did not); keep it drawn.
    const QSizeF doc = m_doc->documentLayout()->documentSize();
    // For a box 100 high holding text 120 high, the height is 120 plus two gutters.
    return QRectF(0, 0, std::max(m_width, doc.width() + 2 * GUTTER),
                  std::max(m_height, doc.height() + 2 * GUTTER));
}

void ModuleTextField::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(GUTTER, GUTTER);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // This colour serves only text without a foreground of its own.
    ctx.palette.setColor(QPalette::Text, m_format.color);
    m_doc->documentLayout()->draw(painter, ctx);
    painter->restore();
}

} // namespace zorv
