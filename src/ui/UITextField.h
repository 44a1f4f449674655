#pragma once

#include "platform/EventName.h"
#include "ui/TextFormat.h"

#include <QGraphicsTextItem>
#include <functional>

namespace zorv {

// The platform's text field: an input or a read-only text of a set width and
// height (text beyond it is clipped), with a default text format, a limit of
// characters the user may enter, a pattern of allowed characters and password
// masking. Sends through the EventDispatcher: "change" after each edit by
// the user, "textRefused" when typed characters were not taken, "focusIn", "focusOut", "keyDown",
// "keyUp" (data keyCode in the stage's codes, qtKey, charCode) and "softKeyboardDeactivate" when an
// input field loses the focus; all bubble to the display parents.
class UITextField : public QGraphicsTextItem {
    Q_OBJECT
public:
    explicit UITextField(QGraphicsItem* parent = nullptr);

    // The real text, also while it is masked.
    QString text() const { return m_text; }
    // Replaces the text (no change event) and gives it the default format.
    void setText(const QString& text);

    bool isInput() const { return m_input; }
    void setInput(bool input);
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool password);
    // Most characters the user can enter; 0: no limit. Text set in code may be longer.
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int maxChars) { m_maxChars = std::max(0, maxChars); }
    // Characters the user may enter: single characters and ranges ("A-Za-z 0-9_");
    // a caret switches to characters that are refused ("^0-9"), "\\" escapes.
    // A null pattern allows every character.
    QString restrict() const { return m_restrict; }
    void setRestrict(const QString& pattern) { m_restrict = pattern; }
    bool allows(QChar c) const;
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    bool multiline() const { return m_multiline; }
    void setMultiline(bool multiline) { m_multiline = multiline; }
    // Recorded for the font choice of the owner: true while the field draws
    // with the app's embedded font.
    bool embedFonts() const { return m_embedFonts; }
    void setEmbedFonts(bool embed) { m_embedFonts = embed; }
    bool doubleClickEnabled() const { return m_doubleClick; }
    void setDoubleClickEnabled(bool enabled) { m_doubleClick = enabled; }

    const TextFormat& defaultTextFormat() const { return m_defaultFormat; }
    // The format of text set or typed from now on.
    void setDefaultTextFormat(const TextFormat& format);
    // Applies the format's set attributes to the characters [begin, end)
    // (all text when begin < 0; to the end when end < 0).
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The format of the character at the index, as drawn.
    QTextCharFormat charFormatAt(int index) const;
    Qt::Alignment alignmentAt(int index) const;

    // Size of the text itself.
    double measuredTextWidth() const;
    double measuredTextHeight() const;
    int numLines() const;

    double width() const { return m_width; }
    double height() const { return m_height; }
    void setWidth(double w);
    void setHeight(double h);

    // Types text as the user would: the limits and the pattern apply, and a
    // change event follows when anything was entered.
    bool typeText(const QString& typed);
    // Lets code restyle or rewrite the document directly (the theme's text
    // styling); the text is taken from it afterwards, without a change event.
    void editDocument(const std::function<void(QTextDocument*)>& edit);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Where the laid-out lines lie, without the document's margins.
    QRectF linesRect() const;

protected:
    bool sceneEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    void applyInteraction();
    void applyWidth();
    void showText();
    void documentChanged(int position, int removed, int added);
    void dispatchChange();
    void dispatchKey(const EventName& type, QKeyEvent* event);
    // What the field takes of typed text; refused collects the characters
    // the pattern excludes, cut tells whether the limit of characters cut it.
    QString filterTyped(const QString& typed, int replacing, QString* refused = nullptr,
                        bool* cut = nullptr) const;
    QString masked(int length) const;

    QString m_text;
    TextFormat m_defaultFormat;
    QString m_restrict;
    int m_maxChars = 0;
    bool m_input = true;
    bool m_selectable = true;
    bool m_password = false;
    bool m_wordWrap = false;
    bool m_multiline = false;
    bool m_embedFonts = true;
    bool m_doubleClick = false;
    bool m_internal = false;
    double m_width = 100;
    double m_height = 100;
};

} // namespace zorv
