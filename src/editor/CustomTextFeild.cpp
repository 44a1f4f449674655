/*
 * Shows one row of the outline, a slide's title or one of its points, and lets it be edited in
 * place. The row keeps its text, font and text position itself and creates the real text item,
 * with its listeners and buttons, only when makeField is called, so the methods here must work
 * with and without m_field. Typing runs through onFieldChanged, which writes into the slide's
 * element and then fits the row's height. Selection, the delete and drag modes and the inEditing
 * flag shared through ZorvModel decide together whether the row takes text. The outline hears of
 * presses and size changes through dispatched events.
 */
#include "editor/CustomTextFeild.h"

#include "graphics/content/OutlineContent.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/UIEvent.h"
#include "model/ViewChange.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/input/DeviceInput.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace zorv {

namespace {
// These texts are shown in empty rows and are not content: isPrompt recognises them, and
// onFieldChanged stores an empty text in their place.
const QString kPromptTitle = QStringLiteral("Click to add point");
const QString kPromptPoint = QStringLiteral("Click to add supporting point");
const QString kPromptTop = QStringLiteral("Open your presentation memorably");
const QString kPromptEnd = QStringLiteral("End with a clear call-to-action");

// Drops white space of each sort, so "Click to  add point" and "Click to add point" compare as
// equal.
QString squeezed(const QString& s) {
    QString out;
    for (QChar c : s)
        if (!c.isSpace())
            out += c;
    return out;
}
// The larger start is used for content rows in delete or drag mode, see updateIcons.
double textX(bool shifted) {
    return shifted ? 50 : AppScaleValue::INT_PAD_40;
}

// The field of every row lays its text out alike: a row without a field of
// its own measures its text in this one.
QGraphicsTextItem* newField(QGraphicsItem* parent) {
    auto* field = new QGraphicsTextItem(parent);
    field->setDefaultTextColor(QColor(0x33, 0x33, 0x33));
    return field;
}
// One field shared by the rows that have none of their own. The application object owns it, and
// the QPointer turns null when it is deleted, so a later call would create a new one. It keeps
// whatever the last row put into it.
QGraphicsTextItem& measuringField() {
    static QPointer<QGraphicsTextItem> field;
    if (!field) {
        field = newField(nullptr);
        field->setParent(QCoreApplication::instance());
    }
    return *field;
}
} // namespace

CustomTextFeild::CustomTextFeild(QGraphicsItem* parent) : UIView(parent) {
    m_dataType = Constants::STR_CUSTOM_TEXT_FEILD_TYPE_TITLE;
    setFlag(QGraphicsItem::ItemIsFocusable);
    // Arrows and Space on a selected row are the outline's, not a swipe.
    setProperty("takesKeys", true);
    // Set before swapUniversalFont, whose call to placeField works out the text width from it.
    m_fieldX = textX(false);
    setSize(AppScaleValue::INT_TEXT_LINE_SPACING * 6, AppScaleValue::INT_TEXT_LINE_SPACING);
    swapUniversalFont();
}

CustomTextFeild::~CustomTextFeild() = default;

// Turns a light row into a full one, once; later calls return at the top. What the row has kept
// until now (font, text, position, modes) is handed to the new item.
void CustomTextFeild::makeField() {
    if (m_field)
        return;
    m_field = newField(this);
    m_field->setFont(m_font);
    m_field->setPlainText(m_shownText);
    m_field->setX(m_fieldX);
    m_field->setEnabled(!m_deleteMode && !m_dragMode);
    m_field->setVisible(!m_indrag);
    if (scene())
        m_field->installSceneEventFilter(this);
    // Connected only after the text is in. Otherwise this first fill would pass for typing, mark
    // the presentation as changed and write the shown text, perhaps a prompt, back into the slide.
    connect(m_field->document(), &QTextDocument::contentsChanged, this,
            &CustomTextFeild::onFieldChanged);
    // Taps come with the field too: only a row near the view can be tapped.
    auto& d = EventDispatcher::instance();
    d.addEventListener(this, PlatformEvents::CLICK, this, &CustomTextFeild::onClick);
    d.addEventListener(this, PlatformEvents::DOUBLE_CLICK, this, &CustomTextFeild::onDoubleClick);
    applyEditable();
    // The buttons come with the field: a row out of view shows none.
    updateCollapseIcon(m_collapse);
    updateIcons(m_iconsHighlight);
    placeField();
}

QGraphicsTextItem* CustomTextFeild::field() {
    makeField();
    return m_field;
}

// Even this const call may create the field, so whoever asks gets a real item.
QGraphicsTextItem* CustomTextFeild::focusItem() const {
    return const_cast<CustomTextFeild*>(this)->field();
}

void CustomTextFeild::setFieldFont(const QFont& font) {
    m_font = font;
    if (m_field)
        m_field->setFont(font);
}

void CustomTextFeild::setFieldX(double x) {
    m_fieldX = x;
    if (m_field)
        m_field->setX(x);
}

// Anything that isn't the point type counts as a title.
bool CustomTextFeild::isTitle() const {
    return m_dataType != Constants::STR_CUSTOM_TEXT_FEILD_TYPE_POINT;
}
bool CustomTextFeild::isContentSlide() const {
    return OutlineContent::isContentSlide(m_data);
}

// The font goes first because refreshText may measure the new text with it. Italics mark the
// titles of slides that are not content slides.
void CustomTextFeild::setData(const QDomElement& slide) {
    m_data = slide;
    QFont f = m_font;
    f.setItalic(isTitle() && !isContentSlide());
    setFieldFont(f);
    refreshText();
    updateCollapseIcon(m_collapse);
    updateIcons(m_selected);
}

void CustomTextFeild::setDataType(const QString& type) {
    m_dataType = type;
    QFont f = m_font;
    f.setItalic(isTitle() && !m_data.isNull() && !isContentSlide());
    setFieldFont(f);
    updateCollapseIcon(m_collapse);
    updateIcons(m_selected);
    drawBackground(m_selected);
}

// Loads the text of that point from the slide. An index outside the slide's points leaves the row
// with its prompt.
void CustomTextFeild::setPointIndex(int index) {
    m_pointIndex = index;
    refreshText();
    updateIcons(m_selected);
}

// The row moves right by the indent while its background still starts at the parent's left edge:
// with an indent of 40 the row sits at 40 and drawBackground begins at -40.
void CustomTextFeild::setIndent(double indent) {
    m_indent = indent;
    setX(indent);
    drawBackground(m_highlight);
}

// Whatever is neither a content nor a top slide gets the closing prompt.
QString CustomTextFeild::prompt() const {
    const QString type = OutlineContent::slideType(m_data);
    if (type == OutlineContent::STR_SLIDE_TYPE_CONTENT)
        return isTitle() ? kPromptTitle : kPromptPoint;
    if (type == OutlineContent::STR_SLIDE_TYPE_TOP)
        return kPromptTop;
    return kPromptEnd;
}

// Compares with all four prompts, not just the row's own, so one left over from another slide type
// is recognised too. An empty text is no prompt.
bool CustomTextFeild::isPrompt(const QString& text) {
    const QString s = squeezed(text);
    if (s.isEmpty())
        return false;
    for (const QString& p : {kPromptTitle, kPromptPoint, kPromptTop, kPromptEnd})
        if (s == squeezed(p))
            return true;
    return false;
}

bool CustomTextFeild::hasTextFocus() const {
    // The scene's focus item, also while the window is not the active one.
    return m_field && scene() && scene()->focusItem() == m_field;
}

QString CustomTextFeild::text() const {
    return m_field ? m_field->toPlainText() : m_shownText;
}

int CustomTextFeild::selectionEndIndex() const {
    return m_field ? m_field->textCursor().selectionEnd() : 0;
}

// Changes the text without it counting as typing: m_updating makes onFieldChanged return at once.
// The old value is restored, not set to false, so a caller that already holds the guard keeps it.
// An equal text isn't set again, since that would reset the cursor and the undo history.
void CustomTextFeild::setFieldText(const QString& text) {
    if (!m_field) {
        m_shownText = text;
        return;
    }
    const bool was = m_updating;
    m_updating = true;
    if (m_field->toPlainText() != text)
        m_field->setPlainText(text);
    m_updating = was;
}

// A point index out of range empties the row instead of reading past the list, and a row without a
// slide keeps its text.
void CustomTextFeild::showStoredText() {
    if (m_data.isNull())
        return;
    if (isTitle()) {
        setFieldText(OutlineContent::title(m_data).left(INT_MAX_SHOWN_CHARS));
    } else if (m_pointIndex >= 0 && m_pointIndex < OutlineContent::points(m_data).size()) {
        setFieldText(OutlineContent::pointText(m_data, m_pointIndex).left(INT_MAX_SHOWN_CHARS));
    } else {
        setFieldText(QString());
    }
}

// The order matters: the stored text is loaded, dropped if it is a prompt, and only then is an
// empty row given the prompt that fits its slide. The height is fitted only if the visible text
// ends up different.
void CustomTextFeild::refreshText() {
    const QString before = text();
    showStoredText();
    clearPromptText();
    updateDefaultText();
    if (text() != before)
        adjustHeight();
}

void CustomTextFeild::clearPromptText() {
    if (isPrompt(text()))
        setFieldText(QString());
}

void CustomTextFeild::updateDefaultText() {
    if (!m_data.isNull() && text().isEmpty())
        setFieldText(prompt());
}

// Takes the face from the shared theme. A new QFont starts upright, so the italics are worked out
// again, and the text is reloaded from the slide, which replaces what the row showed.
void CustomTextFeild::swapUniversalFont() {
    const auto& theme = ManageModel::instance().objTheme;
    QFont f(theme.universalFont);
    f.setPixelSize(int(AppScaleValue::INT_APP_FONT_SIZE_22 - AppScaleValue::INT_PAD_2));
    f.setItalic(isTitle() && !m_data.isNull() && !isContentSlide());
    f.setStyleStrategy(theme.useNonEmdedFont ? QFont::PreferDefault : QFont::PreferDevice);
    setFieldFont(f);
    refreshText();
    placeField();
}

// Runs after a change by the user: cuts the text to the limit, removes a prompt, stores the rest
// in the slide, then updates counter and height. The guard is needed because setPlainText emits
// contentsChanged again and would call back into this method.
void CustomTextFeild::onFieldChanged() {
    if (m_updating)
        return;
    m_updating = true;
    QString t = text();
    if (t.size() > INT_MAX_CHARS) {
        // Pasted or typed past the limit: keep the first characters.
        t = t.left(INT_MAX_CHARS);
        m_field->setPlainText(t);
        // setPlainText leaves the cursor at the start; without this the next letter would go in
        // front of the text.
        QTextCursor c = m_field->textCursor();
        c.movePosition(QTextCursor::End);
        m_field->setTextCursor(c);
    }
    if (isPrompt(t)) {
        t.clear();
        m_field->setPlainText(t);
    }
    m_updating = false;
    // Kept for softKeyboardDeactivated, which looks through it for characters that may need
    // another font.
    m_tempText = t;
    ZorvModel::instance().hasChanges = true;
    // The slide is written at each change, not when editing ends. A point whose index isn't in the
    // slide is not written.
    if (!m_data.isNull()) {
        if (isTitle())
            OutlineContent::setTitle(m_data, t);
        else if (m_pointIndex >= 0 && m_pointIndex < OutlineContent::points(m_data).size())
            OutlineContent::setPointText(m_data, m_pointIndex, t);
    }
    // With a limit of 140 and 30 characters typed the counter shows 110. The cut above keeps it
    // from falling below 0.
    if (m_txtCharCount)
        m_txtCharCount->setText(QString::number(INT_MAX_CHARS - t.size()));
    // A row is as tall as its wrapped text, also while it is typed.
    adjustHeight();
}

// Nothing watches these conditions, so a method that changes the selection, inEditing or a mode
// has to call this afterwards.
void CustomTextFeild::applyEditable() {
    const bool editable =
        m_selected && ZorvModel::instance().inEditing && !m_deleteMode && !m_dragMode;
    if (m_field)
        m_field->setTextInteractionFlags(editable ? Qt::TextEditorInteraction
                                                  : Qt::NoTextInteraction);
}

// Has three outcomes. A selected row in editing gives the focus to its text item; a selected row
// not in editing takes the focus itself, so keys arrive in keyPressEvent; a row no longer selected
// gives up the focus and shows its prompt again if empty. Callers choose between the first two by
// setting inEditing beforehand.
void CustomTextFeild::setSelected(bool selected) {
    m_selected = selected;
    if (selected)
        makeField();
    auto& model = ZorvModel::instance();
    if (selected && model.inEditing && !m_deleteMode && !m_dragMode) {
        // Comes before setFocus, because a Qt text item without text interaction doesn't accept
        // the focus.
        applyEditable();
        clearPromptText();
        if (scene())
            field()->setFocus();
        m_editingLook = true;
    } else {
        applyEditable();
        m_editingLook = false;
        if (selected) {
            if (scene())
                setFocus();
        } else if (m_field && m_field->hasFocus()) {
            m_field->clearFocus();
        }
        if (!selected)
            updateDefaultText();
    }
    drawBackground(selected);
    updateIcons(selected);
}

// begin becomes the anchor and end the cursor. Both are held within the text: with 5 characters, 2
// and 99 select from 2 to 5. The length is read after setSelected, which may have removed a
// prompt.
void CustomTextFeild::setSelection(int begin, int end) {
    setSelected(true);
    QGraphicsTextItem* f = field();
    if (scene())
        f->setFocus();
    QTextCursor c(f->document());
    const int len = textLength();
    c.setPosition(std::clamp(begin, 0, len));
    c.setPosition(std::clamp(end, 0, len), QTextCursor::KeepAnchor);
    f->setTextCursor(c);
}

void CustomTextFeild::softKeyboardActivated() {
    // The row being typed in keeps the face the outline shows; letters the
    // face lacks are drawn by the fonts that have them.
    const QString before = text();
    // This reloads the row from the slide, so the text read above is put back while editing. A
    // prompt that comes in with the reload is removed after that.
    swapUniversalFont();
    if (ZorvModel::instance().inEditing)
        setFieldText(before);
    clearPromptText();
    updateIcons(m_selected);
    m_editingLook = true;
    drawBackground(true);
}

// Ends editing for the whole model, not just for this row; a caller that knows another row is
// being edited has to set inEditing again. The font choice goes into the shared theme, so it also
// reaches other rows when they next run swapUniversalFont.
void CustomTextFeild::fieldFocusOut() {
    auto& model = ZorvModel::instance();
    model.inEditing = false;
    auto& theme = ManageModel::instance().objTheme;
    if (!theme.boolUniversalFont) {
        theme.useNonEmdedFont = true;
        theme.universalFont = Constants::STR_APPLICATION_UNEMDEB_FONT_FAMILY;
    }
    swapUniversalFont();
    applyEditable();
    adjustHeight();
    m_editingLook = false;
    drawBackground(false);
}

void CustomTextFeild::softKeyboardDeactivated() {
    if (!ManageModel::instance().objTheme.boolUniversalFont) {
        // Characters above 0x80 lead to the font popup: "é" (0xE9) does, "e" (0x65) doesn't.
        // Clearing m_tempText afterwards keeps the same typing from asking twice.
        const bool foreign = std::any_of(m_tempText.begin(), m_tempText.end(),
                                         [](QChar c) { return c.unicode() > 0x80; });
        if (foreign)
            dispatch(EventConstants::EVENT_VIEW_CHANGE, true,
                     ViewChange::data(Constants::STR_VIEW_FONT_POPUP));
        m_tempText.clear();
    }
    if (m_field && m_field->hasFocus())
        m_field->clearFocus();
    ZorvModel::instance().inEditing = false;
    applyEditable();
    updateIcons(m_selected);
    m_editingLook = false;
    drawBackground(false);
}

// Changes the state and tells the outline; updateCollapseIcon alone changes the state and the
// arrow without an event.
void CustomTextFeild::setCollapse(bool collapsed) {
    m_collapse = collapsed;
    updateCollapseIcon(collapsed);
    dispatch(EventConstants::EVENT_COLLAPSE_POINTS, true);
}

void CustomTextFeild::updateCollapseIcon(bool collapsed) {
    m_collapse = collapsed;
    const bool wanted =
        isTitle() && isContentSlide() && OutlineContent::hasPoints(m_data) && !m_indrag;
    // Every layout of the outline comes here for every row: a button that
    // already shows the right thing stays.
    if (wanted && m_iconExpand && m_iconExpandCollapsed == collapsed &&
        m_iconExpandDragLook == m_dragMode)
        return;
    // deleteLater, not delete, because this can run from the arrow's own press: its handler calls
    // setCollapse, which comes back here, and the button has to outlive that event.
    if (m_iconExpand) {
        m_iconExpand->deleteLater();
        m_iconExpand->setParentItem(nullptr);
        m_iconExpand = nullptr;
    }
    // Without a field no arrow is built; makeField calls this method again once there is one.
    if (!wanted || !m_field)
        return;
    m_iconExpand = makeButton(
        collapsed ? QStringLiteral("ico_rightarrow") : QStringLiteral("ico_downarrow"), 0);
    m_iconExpandCollapsed = collapsed;
    m_iconExpandDragLook = m_dragMode;
    // Puts the arrow under the text item, which stays at Qt's default of 0.
    m_iconExpand->setZValue(-0.5);
    if (m_dragMode) {
        // In drag mode the arrow is only a faint sign: disabled and without a listener.
        m_iconExpand->setOpacity(0.6);
        m_iconExpand->setEnabled(false);
        return;
    }
    EventDispatcher::instance().addEventListener(
        m_iconExpand.data(), PlatformEvents::MOUSE_DOWN, this, QStringLiteral("collapse"),
        [this](Event&) {
            // The arrow stays visible in delete mode, but a press does nothing.
            if (m_deleteMode)
                return;
            dispatch(EventConstants::EVENT_SLIDE_ITEM_SECTION_CHANGE, false);
            setCollapse(!m_collapse);
        });
}

SpriteButton* CustomTextFeild::makeButton(const QString& icon, double x) {
    auto* b = new SpriteButton(this);
    if (auto i = IconParser::instance().getIcon(icon))
        b->setIcon(std::move(i));
    b->setSize(AppScaleValue::INT_PAD_40, height());
    b->setPos(x - m_indent * 0, 0);
    return b;
}

// Clears the way for updateIcons, but leaves the collapse arrow, which updateCollapseIcon looks
// after. The pointers become null at once, while the objects live on until the event loop deletes
// them, as one of them may be handling a press right now.
void CustomTextFeild::removeButtons() {
    for (QPointer<SpriteButton>* b : {&m_btnNewAsset, &m_btnDelete, &m_btnDrag}) {
        if (*b) {
            (*b)->setParentItem(nullptr);
            (*b)->deleteLater();
        }
        *b = nullptr;
    }
    if (m_txtCharCount) {
        m_txtCharCount->setParentItem(nullptr);
        m_txtCharCount->deleteLater();
        // Must be null before placeField runs, which then gives the text back the width the
        // counter took.
        m_txtCharCount = nullptr;
        placeField();
    }
    m_graphicIcon.clear();
}

void CustomTextFeild::styleBadge(SpriteTextFeild* badge) {
    // A grey disc with a thin opaque rim and the count in black.
    const double side = AppScaleValue::INT_PAD_30;
    badge->setStyle(QStringLiteral("backgroundColor"), 0x9E9E9Eu);
    badge->setStyle(QStringLiteral("backgroundAlpha"), 1.0);
    badge->setStyle(QStringLiteral("borderVisible"), true);
    badge->setStyle(QStringLiteral("borderAlpha"), 1.0);
    badge->setStyle(QStringLiteral("stroke"), AppScaleValue::INT_PAD_1);
    badge->setStyle(QStringLiteral("color"), 0x000000u);
    badge->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    badge->setStyle(QStringLiteral("cornerRadius"), side);
}

// Chooses the controls from the row's state. A selected row outside both modes shows the character
// counter while editing, or the graphic button on a content title. In delete or drag mode content
// rows show that mode's control. Otherwise a content title shows its graphic's icon if the slide
// has one. The highlight is remembered because a row without a field stops early, and makeField
// repeats the call with it.
void CustomTextFeild::updateIcons(bool highlight) {
    removeButtons();
    m_iconsHighlight = highlight;
    const bool content = isContentSlide();
    // Where the text starts counts for its wrapping also while the row has no field.
    setFieldX(textX(!m_indrag && content && (m_deleteMode || m_dragMode)));
    if (m_indrag || !m_field)
        return;
    auto& d = EventDispatcher::instance();
    const double right = width() - AppScaleValue::INT_PAD_40;
    auto addGraphicButton = [&] {
        m_graphicIcon = DataHelper::instance().getSlideAssetIconName(m_data);
        m_btnNewAsset = makeButton(m_graphicIcon, right);
        d.addEventListener(
            m_btnNewAsset.data(), PlatformEvents::MOUSE_DOWN, this, QStringLiteral("asset"),
            [this](Event&) {
                // The first press on an unselected row only asks for selection; a press on a
                // selected one opens the chooser.
                if (!m_selected)
                    dispatch(EventConstants::EVENT_SLIDE_ITEM_SECTION_CHANGE, true);
                else
                    dispatch(EventConstants::EVENT_ASSET_SCREEN_UPDATE, true,
                             {{QStringLiteral("expand"), Constants::STR_VIEW_ASSET_CHOOSER}});
            });
    };
    if (highlight && !m_deleteMode && !m_dragMode) {
        if (ZorvModel::instance().inEditing) {
            m_txtCharCount = new SpriteTextFeild();
            m_txtCharCount->setParentItem(this);
            m_txtCharCount->setEditable(false);
            m_txtCharCount->setStyleName(QStringLiteral("plain14"));
            styleBadge(m_txtCharCount);
            m_txtCharCount->setSize(AppScaleValue::INT_PAD_30, AppScaleValue::INT_PAD_30);
            m_txtCharCount->setPos(width() - AppScaleValue::INT_PAD_20 - AppScaleValue::INT_PAD_30,
                                   (height() - AppScaleValue::INT_PAD_30) / 2);
            m_txtCharCount->setText(QString::number(INT_MAX_CHARS - text().size()));
            // Now that the counter exists, the text is narrowed to end before it.
            placeField();
        } else if (isTitle() && content) {
            addGraphicButton();
        }
    } else if (content && (m_deleteMode || m_dragMode)) {
        // Titles and points both get the delete button, while the drag handle is for titles only.
        if (m_deleteMode) {
            m_btnDelete = makeButton(QStringLiteral("ico_delete_entry"), 0);
            d.addEventListener(m_btnDelete.data(), PlatformEvents::CLICK, this,
                               QStringLiteral("delete"), [this](Event&) {
                                   // The delete command names no slide or point, so an unselected
                                   // row asks to be selected before it is sent.
                                   if (!m_selected)
                                       dispatch(EventConstants::EVENT_SLIDE_ITEM_SECTION_CHANGE,
                                                true);
                                   dispatch(EventConstants::EVENT_COMMAND_FROM_SLIDE_EDIOTR, true,
                                            {{QStringLiteral("menu"), QStringLiteral("delete")}});
                               });
        } else if (isTitle()) {
            m_btnDrag = makeButton(QStringLiteral("ico_drag_handle"), right);
            d.addEventListener(m_btnDrag.data(), PlatformEvents::MOUSE_DOWN, this,
                               QStringLiteral("drag"), [this](Event&) {
                                   dispatch(EventConstants::EVENT_SLIDE_ITEM_SECTION_CHANGE, false);
                                   dispatch(EventConstants::EVENT_START_DRAG, true);
                               });
        }
    } else if (isTitle() && content && DataHelper::instance().hasAssets(m_data)) {
        addGraphicButton();
    }
    placeField();
}

// Delete and drag mode exclude each other: switching one on switches the other off and ends
// editing. Switching one off leaves the other as it is.
void CustomTextFeild::setIsDeleteMode(bool on) {
    m_deleteMode = on;
    if (on) {
        m_dragMode = false;
        ZorvModel::instance().inEditing = false;
    }
    applyEditable();
    if (m_field)
        m_field->setEnabled(!on && !m_dragMode);
    updateCollapseIcon(m_collapse);
    updateIcons(false);
    drawBackground(false);
}

// Works like setIsDeleteMode. The flags are set before the calls below, which read them to choose
// editing, arrow and buttons.
void CustomTextFeild::setIsDragMode(bool on) {
    m_dragMode = on;
    if (on) {
        m_deleteMode = false;
        ZorvModel::instance().inEditing = false;
    }
    applyEditable();
    if (m_field)
        m_field->setEnabled(!on && !m_deleteMode);
    updateCollapseIcon(m_collapse);
    updateIcons(false);
    drawBackground(false);
}

// While it is set the row is a plain grey bar: the text is hidden, and the arrow and buttons are
// gone. The text stays in the field and shows again afterwards.
void CustomTextFeild::setIndrag(bool on) {
    m_indrag = on;
    if (m_field)
        m_field->setVisible(!on);
    updateCollapseIcon(m_collapse);
    updateIcons(false);
    drawBackground(false);
}

// Also has an effect beyond drawing: in delete or drag mode it ends editing in the shared model.
// The highlight is stored so that a change of size or indent can redraw the same look.
void CustomTextFeild::drawBackground(bool highlight) {
    m_highlight = highlight;
    if (m_deleteMode || m_dragMode)
        ZorvModel::instance().inEditing = false;
    auto& g = graphics();
    g.clear();
    const double w = width() + m_indent;
    const double x = -m_indent;
    if (m_indrag) {
        g.beginFill(0xC1C1C1);
        g.drawRect(x, 0, w, height());
        g.endFill();
        return;
    }
    g.beginFill((highlight || m_editingLook) ? 0xEFEFEF : 0xFFFFFF);
    g.drawRect(x, 0, w, height());
    g.endFill();
    g.beginFill(0xD1E1CE);
    g.drawRect(x, height() - 1, w, 1);
    g.endFill();
    // The white box behind the text being edited. In a row 500 by 60 it starts at 30, 10 and
    // measures 400 by 40; the lower bound of 0 keeps a very small row from giving negative sizes.
    if (m_editingLook) {
        g.beginFill(0xFFFFFF);
        g.drawRoundRect(30, 10, std::max(0.0, width() - 100), std::max(0.0, height() - 20), 5, 5);
        g.endFill();
    }
}

void CustomTextFeild::placeField() {
    const double left = m_fieldX;
    // While the character counter shows, the field (and its focus frame) ends before it.
    const double right = m_txtCharCount ? AppScaleValue::INT_PAD_20 + AppScaleValue::INT_PAD_30 +
                                              AppScaleValue::INT_PAD_5
                                        : AppScaleValue::INT_PAD_40;
    // Worked out also without a field, because adjustHeight needs it to measure the text. A row
    // 600 wide with the text starting at 40 and a right margin of 55 leaves 505; the width never
    // falls below 10.
    m_textWidth = std::max(10.0, width() - left - right);
    if (!m_field)
        return;
    m_field->setTextWidth(m_textWidth);
    m_field->setY((height() - m_field->boundingRect().height()) / 2);
}

// Fits the height to the wrapped text. A row with a field reads the lines from it; one without
// first tries a cheap width test and uses the shared measuring field only if the text may wrap.
// EVENT_RESIZE goes out only if the height changes by whole pixels, so an unchanged row doesn't
// make its listeners lay out again.
void CustomTextFeild::adjustHeight() {
    placeField();
    const double line = AppScaleValue::INT_TEXT_LINE_SPACING;
    QGraphicsTextItem* laying = m_field;
    if (!laying) {
        // Text that clearly fits on one line needs no layout to say so.
        const QString shown = m_shownText;
        // The document keeps its margin on both sides of the text; the extra pixel sends close
        // cases to the real layout.
        const double room = m_textWidth - 2 * measuringField().document()->documentMargin() - 1;
        // The measured width depends on text and font only, so it is kept until one of them
        // changes; a new row width needs no new measuring.
        if (shown != m_advanceText || m_font != m_advanceFont) {
            m_advance = QFontMetricsF(m_font).horizontalAdvance(shown);
            m_advanceText = shown;
            m_advanceFont = m_font;
        }
        if (!shown.contains(QChar::LineSeparator) && !shown.contains(QLatin1Char('\n')) &&
            m_advance < room) {
            if (int(line) != int(height())) {
                setHeight(line);
                dispatch(EVENT_RESIZE, false);
            }
            return;
        }
        // The shared field still holds the font, width and text of the row measured before, so
        // they must be set for this row before its lines are counted.
        laying = &measuringField();
        if (laying->font() != m_font)
            laying->setFont(m_font);
        laying->setTextWidth(m_textWidth);
        laying->setPlainText(shown);
    }
    // The laid-out lines of the wrapped text, not its paragraphs.
    int laidOut = 0;
    for (QTextBlock b = laying->document()->begin(); b.isValid(); b = b.next())
        laidOut += b.layout() ? b.layout()->lineCount() : 1;
    const int lines = std::max(1, laidOut);
    const double th = laying->document()->size().height();
    const double h = lines == 1 ? line : std::round(line + (th / lines) * (lines - 1) - 10);
    if (int(h) != int(height())) {
        setHeight(h);
        dispatch(EVENT_RESIZE, false);
    }
}

// adjustHeight may change the height and so lead back here. The flag stops that second pass from
// measuring again; it still places the text, stretches the buttons and redraws. Being static, the
// flag is shared by all rows.
void CustomTextFeild::sizeChanged() {
    static bool inAdjust = false;
    placeField();
    if (!inAdjust) {
        inAdjust = true;
        adjustHeight();
        inAdjust = false;
    }
    for (SpriteButton* b :
         {m_iconExpand.data(), m_btnNewAsset.data(), m_btnDelete.data(), m_btnDrag.data()})
        if (b)
            b->setHeight(height());
    if (m_btnNewAsset)
        m_btnNewAsset->setX(width() - AppScaleValue::INT_PAD_40);
    if (m_btnDrag)
        m_btnDrag->setX(width() - AppScaleValue::INT_PAD_40);
    drawBackground(m_highlight);
}

void CustomTextFeild::addedToStage() {
    // A scene lets go of an item's filters when the item leaves it.
    if (m_field)
        m_field->installSceneEventFilter(this);
    // setSelected skips the focus while there is no scene, so a row selected earlier gets it now.
    if (m_selected)
        setSelected(true);
}

// Climbs from the target to this row, so a press on an item inside a button counts as a press on
// the button.
bool CustomTextFeild::isButtonTarget(QObject* target) const {
    for (auto* item = qobject_cast<QGraphicsObject*>(target); item; item = item->parentObject()) {
        if (item == this)
            return false;
        if (item == m_iconExpand || item == m_btnNewAsset || item == m_btnDelete ||
            item == m_btnDrag)
            return true;
    }
    return false;
}

// Gives the position in the text under a point of the scene, or -1 if the row has no field or the
// point lies beside the text. With a font of 20 pixels and a line ending at 200, points up to 210
// still count.
int CustomTextFeild::textPositionAt(const QPointF& stagePos) const {
    if (!m_field)
        return -1;
    const QPointF local = m_field->mapFromScene(stagePos);
    QTextDocument* doc = m_field->document();
    // On a line and no further right than its text and half a letter.
    const double slack = m_field->font().pixelSize() / 2.0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QRectF r = line.naturalTextRect().translated(layout->position());
            // xToCursor expects an x relative to the layout and answers with a position inside the
            // paragraph, so the paragraph's start is added: 3 in a paragraph starting at 12 gives
            // 15.
            if (local.y() >= r.top() && local.y() < r.bottom() && local.x() >= r.left() - slack &&
                local.x() <= r.right() + slack)
                return b.position() + line.xToCursor(local.x() - layout->position().x());
        }
    }
    return -1;
}

// inEditing is set before the section change is dispatched, because setSelected reads it when the
// outline selects this row in answer. A row already selected goes on to editing; an unselected one
// does so only for a mouse click on its text.
void CustomTextFeild::onClick(Event& e) {
    if (m_deleteMode || m_dragMode)
        return;
    auto& model = ZorvModel::instance();
    const bool wasEditing = m_selected && model.inEditing && hasTextFocus();
    const bool onButton = isButtonTarget(e.target());
    // A mouse click on the text starts editing at once, at the click; a
    // finger selects first.
    const QPointF at(e.data.value(QStringLiteral("stageX")).toDouble(),
                     e.data.value(QStringLiteral("stageY")).toDouble());
    // A row already being edited is left out: its text item places the cursor itself.
    const int clicked =
        (!e.data.value(QStringLiteral("touch")).toBool() && !onButton && !wasEditing)
            ? textPositionAt(at)
            : -1;
    // Read before the dispatch, since the prompt is gone once editing has started.
    const bool showedPrompt = isPrompt(text()) || (text() == prompt());
    const bool before = model.inEditing;
    model.inEditing = m_selected || clicked >= 0;
    // The field exists here without a check, because makeField is what adds the click listener.
    if (m_selected && scene())
        m_field->setFocus();
    if (onButton)
        return;
    dispatch(EventConstants::EVENT_SLIDE_ITEM_SECTION_CHANGE, false);
    if (!m_selected) {
        model.inEditing = before; // the outline did not take the request
        return;
    }
    if (clicked >= 0 && hasTextFocus()) {
        QTextCursor c(m_field->document());
        // A position within the prompt means nothing in the emptied text, so the cursor goes to
        // the start. Other positions are held within the text as it is now.
        c.setPosition(showedPrompt ? 0 : std::clamp(clicked, 0, textLength()));
        m_field->setTextCursor(c);
    }
}

// Starts editing without needing the row to be selected first, for fingers as well.
void CustomTextFeild::onDoubleClick(Event&) {
    if (m_deleteMode || m_dragMode)
        return;
    ZorvModel::instance().inEditing = true;
    dispatch(EventConstants::EVENT_SLIDE_ITEM_SECTION_CHANGE, false);
}

// Sees the text item's events before the item does; returning true keeps a key from it. keyHandler
// is asked first and so can take even Enter and Select All.
bool CustomTextFeild::sceneEventFilter(QGraphicsItem* watched, QEvent* event) {
    if (watched != m_field)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (keyHandler && keyHandler(k))
            return true;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            endEditing(); // one paragraph: Enter is no text
            return true;
        }
        if (k->matches(QKeySequence::SelectAll)) {
            startEditingAll();
            return true;
        }
        return false;
    }
    case QEvent::FocusIn:
        if (m_selected && ZorvModel::instance().inEditing && !m_deleteMode && !m_dragMode) {
            softKeyboardActivated();
            dispatch(EventConstants::EVENT_SLIDE_ITEM_SECTION_CHANGE, true);
        }
        return false;
    case QEvent::FocusOut:
        if (!m_deleteMode && !m_dragMode) {
            // Queued, so that the scene has settled on its new focus item before the row looks.
            // With this row as the context object, Qt drops the call if the row is deleted in the
            // meantime.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_field->hasFocus())
                        return;
                    // Another row may have started editing since: its text
                    // entry goes on.
                    QGraphicsItem* now = scene() ? scene()->focusItem() : nullptr;
                    // Has to be worked out before the next two calls, as both set inEditing to
                    // false; it is then restored for the row that took over.
                    const bool handedOn = now && ZorvModel::instance().inEditing &&
                                          DeviceInput::isTextField(now) &&
                                          qobject_cast<CustomTextFeild*>(now->parentObject());
                    softKeyboardDeactivated();
                    fieldFocusOut();
                    if (handedOn)
                        ZorvModel::instance().inEditing = true;
                },
                Qt::QueuedConnection);
        }
        return false;
    default:
        return false;
    }
}

// Leaves the row selected: with inEditing off, setSelected moves the focus from the text to the
// row itself.
void CustomTextFeild::endEditing() {
    ZorvModel::instance().inEditing = false;
    setSelected(true);
}

void CustomTextFeild::startEditingAll() {
    if (!m_selected || m_deleteMode || m_dragMode || !scene())
        return;
    // Editing is started first if it isn't running, because the text item accepts a selection by
    // the user only with its interaction switched on.
    if (!ZorvModel::instance().inEditing || !m_field || !m_field->hasFocus()) {
        ZorvModel::instance().inEditing = true;
        setSelected(true);
    }
    setSelection(0, textLength());
}

void CustomTextFeild::keyPressEvent(QKeyEvent* event) {
    if (keyHandler && keyHandler(event)) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        startEditingAll();
        event->accept();
        return;
    }
    // Typing into a row that is selected but not being edited starts editing
    // it, and the key goes on into its text at the end.
    const QString typed = event->text();
    // Enter and Tab are not printable and shortcuts are ruled out by their modifiers. A space
    // counts as printable, so it starts editing unless keyHandler has taken it.
    const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) {
        return c.isPrint();
    }) && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier));
    if (printable && m_selected && !m_deleteMode && !m_dragMode && scene()) {
        ZorvModel::instance().inEditing = true;
        setSelected(true);
        QTextCursor end(field()->document());
        end.movePosition(QTextCursor::End);
        m_field->setTextCursor(end);
        // The scene sends the key through the item's event filters, so sceneEventFilter, and with
        // it keyHandler, sees it a second time, now as a key for the text.
        scene()->sendEvent(m_field, event);
        event->accept();
        return;
    }
    UIView::keyPressEvent(event);
}

void CustomTextFeild::dispatch(const EventName& type, bool bubbles, const QVariantMap& data) {
    EventDispatcher::instance().dispatchEvent(this, UIEvent(type, bubbles, false, data));
}

// Takes the row out of use: its listeners, buttons and key handler go, and the slide is let go.
// The filter is removed only while the field is in a scene, as Qt requires. The text item stays as
// the row's child and is deleted with it.
void CustomTextFeild::clear() {
    EventDispatcher::instance().removeAllListenersOf(this);
    if (m_field && m_field->scene())
        m_field->removeSceneEventFilter(this);
    removeButtons();
    if (m_iconExpand) {
        m_iconExpand->setParentItem(nullptr);
        m_iconExpand->deleteLater();
    }
    keyHandler = nullptr;
    m_data = QDomElement();
}

} // namespace zorv
