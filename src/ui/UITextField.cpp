/*
 * Keeps the real text in m_text while a QTextDocument holds what is drawn, which may be mask
 * characters. Typing, paste, Enter and committed input-method text go through typeText, which
 * filters, inserts, updates m_text and sends the change event. Deletions and other edits by the
 * base class come back through documentChanged, which brings m_text into line. m_internal marks
 * changes made by the code itself, so that documentChanged ignores them. Listeners may delete the
 * field while an event is dispatched, so the key-press and focus-out handlers check a QPointer
 * before they go on.
 */
#include "ui/UITextField.h"

#include "model/DataHelper.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/input/KeyCodes.h"
#include "ui/AppFonts.h"
#include "ui/Graphics.h"
#include "ui/PlatformEvents.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGraphicsSceneEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace zorv {

namespace {
// A bullet, drawn once for each QChar of a masked text, so that document positions and m_text
// indices stay equal.
const QChar kMaskChar(0x2022);
// Set as the document margin and taken off twice, once per side, when the text is measured.
const double kGutter = 2;
} // namespace

UITextField::UITextField(QGraphicsItem* parent) : QGraphicsTextItem(parent) {
    AppFonts::ensureRegistered();
    // The stage's text fields keep a gutter of 2 around their text.
    document()->setDocumentMargin(kGutter);
    // An undo would change the document without passing typeText, and in a masked field it could
    // bring back only bullets.
    document()->setUndoRedoEnabled(false);
    connect(document(), &QTextDocument::contentsChange, this, &UITextField::documentChanged);
    applyInteraction();
    applyWidth();
}

// Input wins over selectable: an input field can be selected whatever m_selectable says.
void UITextField::applyInteraction() {
    Qt::TextInteractionFlags flags = Qt::NoTextInteraction;
    if (m_input)
        flags = Qt::TextEditorInteraction;
    else if (m_selectable)
        flags = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    // Must run before the focus flag is set, because Qt clears ItemIsFocusable when it is given
    // NoTextInteraction.
    setTextInteractionFlags(flags);
    // Focus can always be given, also to a read-only field.
    setFlag(ItemIsFocusable, true);
    // Dropped text would enter through the base class and miss filterTyped; the two drag handlers
    // below ignore whatever still arrives.
    setAcceptDrops(false);
}

void UITextField::setInput(bool input) {
    m_input = input;
    applyInteraction();
}

void UITextField::setSelectable(bool selectable) {
    m_selectable = selectable;
    applyInteraction();
}

void UITextField::setWordWrap(bool wrap) {
    m_wordWrap = wrap;
    applyWidth();
}

// Brings wrapping, alignment and text width into line with the fields; each setter that changes
// one of them has to call it.
void UITextField::applyWidth() {
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(m_wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                  : QTextOption::NoWrap);
    option.setAlignment(m_defaultFormat.alignment());
    document()->setDefaultTextOption(option);
    // Alignment needs a set text width, and Qt reads a negative one as unlimited. A field of width
    // 0 is laid out at 1.
    setTextWidth(std::max(1.0, m_width));
}

void UITextField::setWidth(double w) {
    // Has to come before m_width changes, since boundingRect is computed from it and the scene
    // must still know the old area.
    prepareGeometryChange();
    m_width = std::max(0.0, w);
    applyWidth();
    update();
}

void UITextField::setHeight(double h) {
    prepareGeometryChange();
    m_height = std::max(0.0, h);
    update();
}

QString UITextField::masked(int length) const {
    return QString(length, kMaskChar);
}

// Rebuilds the document from m_text, masked or plain, in the default format and with the cursor at
// the end. m_internal stays set throughout, so no change event is sent and a mask is never read
// back as text.
void UITextField::showText() {
    m_internal = true;
    document()->setPlainText(m_password ? masked(int(m_text.size())) : m_text);
    setTextFormat(m_defaultFormat);
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    setTextCursor(c);
    m_internal = false;
}

void UITextField::setText(const QString& text) {
    m_text = text;
    showText();
}

void UITextField::setDisplayAsPassword(bool password) {
    if (m_password == password)
        return;
    m_password = password;
    showText();
}

void UITextField::setDefaultTextFormat(const TextFormat& format) {
    m_defaultFormat = format;
    // Where DataHelper's theme styling finds a document's default format.
    document()->setProperty(DataHelper::DEFAULT_FORMAT_PROPERTY,
                            QVariant::fromValue(format.charFormat()));
    setFont(format.qfont());
    setDefaultTextColor(Graphics::color(format.color.value_or(0)));
    applyWidth();
}

void UITextField::setTextFormat(const TextFormat& format, int begin, int end) {
    // showText calls this with the flag already set, so the former value is put back at the end
    // instead of false.
    const bool wasInternal = m_internal;
    m_internal = true;
    // characterCount includes the final paragraph separator, which is not part of the text: "abc"
    // counts 4 and has length 3.
    const int length = document()->characterCount() - 1;
    if (begin < 0) {
        begin = 0;
        end = length;
    }
    // With a text of length 5, begin 2 and end -1 format the range 2 to 5. A begin past the end is
    // clamped and leaves an empty range.
    if (end < 0 || end > length)
        end = length;
    begin = std::clamp(begin, 0, length);
    QTextCursor c(document());
    c.setPosition(begin);
    c.setPosition(std::max(begin, end), QTextCursor::KeepAnchor);
    c.mergeCharFormat(format.charFormat());
    // Alignment belongs to whole paragraphs, so a partial range aligns each paragraph it touches.
    if (format.align) {
        QTextBlockFormat bf;
        bf.setAlignment(format.alignment());
        c.mergeBlockFormat(bf);
    }
    if (begin == 0 && end == length) {
        // Also the format of text typed into an empty field. Changing the
        // block's character format leaves its layout stale: lay it out again.
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        all.mergeBlockCharFormat(format.charFormat());
        document()->markContentsDirty(0, document()->characterCount());
    }
    m_internal = wasInternal;
}

QTextCharFormat UITextField::charFormatAt(int index) const {
    QTextCursor c(document());
    // A cursor reports the format of the character before it, hence index + 1: index 0 reads from
    // position 1. In an empty text the clamp gives position 0.
    c.setPosition(std::clamp(index + 1, 0, document()->characterCount() - 1));
    return c.charFormat();
}

Qt::Alignment UITextField::alignmentAt(int index) const {
    QTextCursor c(document());
    c.setPosition(std::clamp(index, 0, document()->characterCount() - 1));
    return c.blockFormat().alignment();
}

double UITextField::measuredTextWidth() const {
    // idealWidth includes the margin on both sides: an ideal width of 54 means 50 of text.
    return std::max(0.0, document()->idealWidth() - 2 * kGutter);
}

double UITextField::measuredTextHeight() const {
    return std::max(0.0, document()->documentLayout()->documentSize().height() - 2 * kGutter);
}

int UITextField::numLines() const {
    document()->documentLayout()->documentSize(); // lays the text out
    int lines = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
    return std::max(1, lines);
}

// Reads the pattern from left to right, and the last entry that matches decides. With "A-Z^Q", Q
// is first accepted by the range and then refused after the caret, while B stays accepted.
bool UITextField::allows(QChar ch) const {
    if (m_restrict.isNull())
        return true;
    // An empty pattern that is not null refuses every character.
    if (m_restrict.isEmpty())
        return false;
    bool include = true;
    // A leading caret means that everything is allowed until an entry refuses it; otherwise
    // everything is refused until an entry allows it.
    bool accepted = m_restrict.startsWith(QLatin1Char('^'));
    const QString& r = m_restrict;
    for (int i = 0; i < r.size(); ++i) {
        QChar a = r.at(i);
        // A caret anywhere, unless escaped or the end of a range, flips between allowing and
        // refusing for the entries after it.
        if (a == QLatin1Char('^')) {
            include = !include;
            continue;
        }
        if (a == QLatin1Char('\\') && i + 1 < r.size())
            a = r.at(++i);
        QChar b = a;
        // A dash forms a range only with a character after it; the last dash in "a-" stands for
        // itself.
        if (i + 2 < r.size() && r.at(i + 1) == QLatin1Char('-')) {
            b = r.at(i + 2);
            // The end of a range may be escaped too, which takes one more step: in "a-\z" the
            // index ends on the z, and the loop then moves past it.
            if (b == QLatin1Char('\\') && i + 3 < r.size()) {
                b = r.at(i + 3);
                ++i;
            }
            i += 2;
        }
        if (ch >= a && ch <= b)
            accepted = include;
    }
    return accepted;
}

// Drops control characters, and line breaks in a single-line field, without reporting them; only
// characters the pattern excludes go into refused, each once. Line breaks are not checked against
// the pattern.
QString UITextField::filterTyped(const QString& typed, int replacing, QString* refused,
                                 bool* cut) const {
    QString out;
    for (QChar c : typed) {
        if (c == QLatin1Char('\r'))
            c = QLatin1Char('\n');
        if (c == QLatin1Char('\n') && !m_multiline)
            continue;
        if (c != QLatin1Char('\n') && (c.category() == QChar::Other_Control))
            continue;
        if (c != QLatin1Char('\n') && !allows(c)) {
            if (refused && !refused->contains(c))
                refused->append(c);
            continue;
        }
        out.append(c);
    }
    if (m_maxChars > 0) {
        // Selected characters are about to be replaced, so they free room: with a limit of 5, a
        // text of 4 and 2 selected, 3 more fit. Room is 0 when text set in code already exceeds
        // the limit.
        const int room = std::max(0, m_maxChars - (int(m_text.size()) - replacing));
        if (cut)
            *cut = out.size() > room;
        out.truncate(room);
    }
    return out;
}

void UITextField::editDocument(const std::function<void(QTextDocument*)>& edit) {
    m_internal = true;
    edit(document());
    // A masked document holds only bullets, so m_text is left as it was; an edit must then keep
    // the number of characters.
    if (!m_password)
        m_text = document()->toPlainText();
    m_internal = false;
    update();
}

bool UITextField::typeText(const QString& typed) {
    if (!m_input)
        return false;
    QTextCursor c = textCursor();
    // The anchor lies after the cursor when the selection was made backwards. Both ends are taken
    // before insertText moves the cursor, as m_text is spliced with them below.
    const int start = std::min(c.position(), c.anchor());
    const int end = std::max(c.position(), c.anchor());
    QString refused;
    bool cut = false;
    const QString accepted = filterTyped(typed, end - start, &refused, &cut);
    // Sent before the insertion, and also when part of the typed text is still taken.
    if (!refused.isEmpty() || cut) {
        Event e(PlatformEvents::TEXT_REFUSED, true, false,
                {{QStringLiteral("refused"), refused}, {QStringLiteral("tooLong"), cut}});
        EventDispatcher::instance().dispatchEvent(this, e);
    }
    // Nothing is inserted, so a selection survives typing that is refused entirely.
    if (accepted.isEmpty())
        return false;
    m_internal = true;
    c.insertText(m_password ? masked(int(accepted.size())) : accepted,
                 m_defaultFormat.charFormat());
    setTextCursor(c);
    // In a masked field the splice repeats the edit on the real text: "abcd" with 1 to 3 selected
    // and X typed becomes "aXd".
    m_text =
        m_password ? m_text.left(start) + accepted + m_text.mid(end) : document()->toPlainText();
    m_internal = false;
    dispatchChange();
    return true;
}

void UITextField::documentChanged(int position, int removed, int added) {
    if (m_internal)
        return;
    if (m_password) {
        // Only deletions reach the document without passing typeText.
        if (removed > added) {
            // Mask and text have equal lengths, so the position fits both. Removing 2 characters
            // at position 1 of "abcd" leaves "ad".
            m_text.remove(position, removed - added);
            dispatchChange();
        }
        return;
    }
    const QString now = document()->toPlainText();
    // contentsChange also fires when only formats change; comparing the texts keeps those from
    // sending a change event.
    if (now != m_text) {
        m_text = now;
        dispatchChange();
    }
}

void UITextField::dispatchChange() {
    Event change(PlatformEvents::CHANGE, true);
    EventDispatcher::instance().dispatchEvent(this, change);
}

void UITextField::dispatchKey(const EventName& type, QKeyEvent* e) {
    QVariantMap data;
    data.insert(QStringLiteral("keyCode"), KeyCodes::fromQt(e->key()));
    data.insert(QStringLiteral("qtKey"), e->key());
    data.insert(QStringLiteral("shiftKey"), bool(e->modifiers() & Qt::ShiftModifier));
    data.insert(QStringLiteral("charCode"),
                e->text().isEmpty() ? 0 : int(e->text().at(0).unicode()));
    Event ev(type, true, false, data);
    EventDispatcher::instance().dispatchEvent(this, ev);
}

bool UITextField::sceneEvent(QEvent* e) {
    if (e->type() == QEvent::KeyPress && m_input) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The text item would type a Tab itself; it takes the key handling's way.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QGraphicsTextItem::sceneEvent(e);
}

// The listeners hear the key first, then the field acts on it. What is not handled here, such as
// cursor movement and deletion, goes to the base class, and its edits return through
// documentChanged.
void UITextField::keyPressEvent(QKeyEvent* e) {
    QPointer<UITextField> self(this);
    dispatchKey(PlatformEvents::KEY_DOWN, e);
    if (!self)
        return;
    // Tested after the dispatch, so a listener that turns input off also stops this key.
    if (!m_input) {
        QGraphicsTextItem::keyPressEvent(e);
        return;
    }
    // The base class would insert the clipboard itself, past the pattern and the limit.
    if (e->matches(QKeySequence::Paste)) {
        typeText(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    if (m_password && (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut))) {
        // A masked text never leaves the field.
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        // Tab moves on; it never enters the text. A listener that moved the
        // focus on has used it.
        if (hasFocus())
            e->ignore();
        else
            e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (m_multiline)
            typeText(QStringLiteral("\n"));
        e->accept();
        return;
    }
    const QString t = e->text();
    // Keys held with Control or Meta are commands and not text, so they fall through to the base
    // class.
    const bool printable = !t.isEmpty() && !t.at(0).isNull() &&
                           t.at(0).category() != QChar::Other_Control &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable) {
        typeText(t);
        e->accept();
        return;
    }
    QGraphicsTextItem::keyPressEvent(e);
}

void UITextField::keyReleaseEvent(QKeyEvent* e) {
    QGraphicsTextItem::keyReleaseEvent(e);
    // Dispatched last, so nothing here touches the field after the listeners have run.
    dispatchKey(PlatformEvents::KEY_UP, e);
}

void UITextField::inputMethodEvent(QInputMethodEvent* e) {
    if (!m_input) {
        e->ignore();
        return;
    }
    const QString commit = e->commitString();
    // Composition stays with the platform; the committed text follows the rules.
    QInputMethodEvent preedit(e->preeditString(), e->attributes());
    QGraphicsTextItem::inputMethodEvent(&preedit);
    if (!commit.isEmpty())
        typeText(commit);
    e->accept();
}

void UITextField::focusInEvent(QFocusEvent* e) {
    QGraphicsTextItem::focusInEvent(e);
    Event ev(PlatformEvents::FOCUS_IN, true);
    EventDispatcher::instance().dispatchEvent(this, ev);
}

void UITextField::focusOutEvent(QFocusEvent* e) {
    QGraphicsTextItem::focusOutEvent(e);
    QPointer<UITextField> self(this);
    Event ev(PlatformEvents::FOCUS_OUT, true);
    EventDispatcher::instance().dispatchEvent(this, ev);
    // The first event's listeners may have deleted the field, so self is tested before m_input is
    // read.
    if (self && m_input) {
        Event kb(PlatformEvents::SOFT_KEYBOARD_DEACTIVATE, true);
        EventDispatcher::instance().dispatchEvent(this, kb);
    }
}

void UITextField::contextMenuEvent(QGraphicsSceneContextMenuEvent* e) {
    // No menu: its paste would pass around the limits.
    e->accept();
}

void UITextField::dragEnterEvent(QGraphicsSceneDragDropEvent* e) {
    e->ignore();
}

void UITextField::dropEvent(QGraphicsSceneDragDropEvent* e) {
    e->ignore();
}

// The box set by the owner, not the size of the document; longer text is clipped to it in paint.
QRectF UITextField::boundingRect() const {
    return QRectF(0, 0, m_width, m_height);
}

// The whole box takes the pointer, also where there is no text.
QPainterPath UITextField::shape() const {
    QPainterPath p;
    p.addRect(boundingRect());
    return p;
}

QRectF UITextField::linesRect() const {
    document()->size(); // lays the text out where it is not yet
    QRectF all;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        // naturalTextRect is relative to its block's layout; adding the layout's position gives
        // document coordinates, the same as the item's.
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            all |= layout->lineAt(i).naturalTextRect().translated(layout->position());
    }
    return all;
}

void UITextField::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                        QWidget* widget) {
    painter->save();
    // No selection frame around a focused field: the owner draws its own border.
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    // Text that runs past the box is cut to it. Lines that fit need no cut,
    // even where the document's margins do not, and on a turned stage each
    // cut is a mask made afresh. The cut is ours alone: an exposed rectangle
    // would make Qt lay a second one over it.
    plain.exposedRect = QRectF();
    const QRectF box = boundingRect();
    const QRectF lines = linesRect();
    if (!lines.isEmpty() && !box.contains(lines))
        painter->setClipRect(box, Qt::IntersectClip);
    painter->setRenderHint(QPainter::TextAntialiasing);
    QGraphicsTextItem::paint(painter, &plain, widget);
    painter->restore();
}

} // namespace zorv
