#pragma once

#include "platform/EventName.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QFont>
#include <QPointer>
#include <QString>
#include <functional>

class QGraphicsTextItem;
class QKeyEvent;

namespace zorv {

class Event;
class SpriteButton;
class SpriteTextFeild;

// One row of the outline: a slide's title or one of its points. It shows the
// text of the content tree, writes every change straight back into it, shows
// a prompt for empty text and carries the buttons of its state.
class CustomTextFeild : public UIView, private EventNameTable {
    Q_OBJECT
public:
    static constexpr int INT_MAX_CHARS = 99;
    // Stored text past this is not laid out: a row never shows more. The
    // content keeps it whole until the row is edited.
    static constexpr int INT_MAX_SHOWN_CHARS = 1000;
    inline static const EventName EVENT_RESIZE = name(u"resize");

    explicit CustomTextFeild(QGraphicsItem* parent = nullptr);
    ~CustomTextFeild() override;

    QDomElement data() const { return m_data; }
    void setData(const QDomElement& slide);
    QString dataType() const { return m_dataType; }
    void setDataType(const QString& type);
    int pointIndex() const { return m_pointIndex; }
    void setPointIndex(int index);
    bool isTitle() const;
    double indent() const { return m_indent; }
    void setIndent(double indent);

    bool collapse() const { return m_collapse; }
    void setCollapse(bool collapsed);
    void updateCollapseIcon(bool collapsed = false);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isDeleteMode() const { return m_deleteMode; }
    void setIsDeleteMode(bool on);
    bool isDragMode() const { return m_dragMode; }
    void setIsDragMode(bool on);
    bool indrag() const { return m_indrag; }
    void setIndrag(bool on);

    void setSelection(int begin, int end);
    void swapUniversalFont();
    void clearPromptText();
    void updateDefaultText();
    void updateIcons(bool highlight);
    void clear();

    // The field's text, a shown prompt included.
    QString text() const;
    int selectionEndIndex() const;
    int textLength() const { return int(text().size()); }
    // The text field, made now when the row has none yet.
    QGraphicsTextItem* focusItem() const;
    // Whether the row has its text field: a row out of view shows its text
    // without one until the outline brings it near the view.
    bool hasField() const { return m_field != nullptr; }
    void makeField();
    bool hasTextFocus() const;
    QString prompt() const;
    static bool isPrompt(const QString& text);

    // The soft keyboard came up for the field / went down.
    void softKeyboardActivated();
    void softKeyboardDeactivated();
    // The field lost the keyboard focus.
    void fieldFocusOut();

    // Key presses reaching the row; the outline's key handling (true: consumed).
    std::function<bool(QKeyEvent*)> keyHandler;

    SpriteButton* collapseButton() const { return m_iconExpand; }
    SpriteButton* graphicButton() const { return m_btnNewAsset; }
    SpriteButton* deleteButton() const { return m_btnDelete; }
    SpriteButton* dragButton() const { return m_btnDrag; }
    SpriteTextFeild* charCount() const { return m_txtCharCount; }
    QString graphicIconName() const { return m_graphicIcon; }

protected:
    void sizeChanged() override;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void addedToStage() override;

private:
    static void styleBadge(SpriteTextFeild* badge);
    bool isContentSlide() const;
    void refreshText();
    void showStoredText();
    void setFieldText(const QString& text);
    void setFieldFont(const QFont& font);
    void setFieldX(double x);
    QGraphicsTextItem* field();
    void onFieldChanged();
    void applyEditable();
    void drawBackground(bool highlight);
    void placeField();
    void adjustHeight();
    void removeButtons();
    SpriteButton* makeButton(const QString& icon, double x);
    void onClick(Event& e);
    void onDoubleClick(Event& e);
    bool isButtonTarget(QObject* target) const;
    // The text position under a stage point, or -1 off the text.
    int textPositionAt(const QPointF& stagePos) const;
    // Ends text entry as the keyboard's Done does: the row stays selected
    // and takes the next keys.
    void endEditing();
    void startEditingAll();
    void dispatch(const EventName& type, bool bubbles, const QVariantMap& data = {});

    QDomElement m_data;
    QString m_dataType;
    int m_pointIndex = -1;
    double m_indent = 0;
    bool m_collapse = false;
    bool m_selected = false;
    bool m_deleteMode = false;
    bool m_dragMode = false;
    bool m_indrag = false;
    bool m_updating = false;
    bool m_highlight = false;
    bool m_iconsHighlight = false;
    bool m_editingLook = false;
    QString m_tempText;
    QString m_graphicIcon;
    // Made only for a row near the view or in use; until then the row keeps
    // what the field would show.
    QGraphicsTextItem* m_field = nullptr;
    QString m_shownText;
    QFont m_font;
    double m_fieldX = 0;
    double m_textWidth = 0;
    // The width of the shown text on one line, for the font it was measured in.
    QString m_advanceText;
    QFont m_advanceFont;
    double m_advance = 0;
    QPointer<SpriteButton> m_iconExpand;
    // What the collapse button shows, so a layout keeps the button it has.
    bool m_iconExpandCollapsed = false;
    bool m_iconExpandDragLook = false;
    QPointer<SpriteButton> m_btnNewAsset;
    QPointer<SpriteButton> m_btnDelete;
    QPointer<SpriteButton> m_btnDrag;
    QPointer<SpriteTextFeild> m_txtCharCount;
};

} // namespace zorv
