#pragma once

#include "ui/ComponentsUtils.h"
#include "ui/TextFormat.h"
#include "ui/UITextField.h"
#include "ui/UIView.h"

#include <QPointer>

namespace zorv {

class Event;

// The app's light text widget, an input field or a read-only label: one
// platform text field (txtLabel) over a rounded background, both styled from
// a named style declaration copied key by key into the widget's style object.
// An empty input field shows its prompt at half opacity; the prompt is state,
// so a text that happens to equal the prompt is kept as text. It follows the
// universal font mode at each redisplay. The inner field's events bubble up
// through the widget, where owners listen; the widget sends none of its own.
// Used once: leaving the stage releases it.
class SpriteTextFeild : public UIView {
    Q_OBJECT
public:
    explicit SpriteTextFeild(QGraphicsItem* parent = nullptr);
    ~SpriteTextFeild() override;

    static const QStringList& styleKeys();

    void setStyleName(const QString& name);
    void setStyle(const QString& key, const QVariant& value);
    const StyleObject& styleObject() const { return m_style; }

    // The text; the empty text while the prompt is shown.
    QString text() const;
    void setText(const QString& text);
    QString prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt);
    bool isPromptShown() const { return m_promptShown; }
    void setMaxChar(int maxChar);
    void setRestrict(const QString& pattern);
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    bool dispAsPassword() const { return m_dispAsPassword; }
    void setDispAsPassword(bool password) { m_dispAsPassword = password; }
    bool inFocus() const { return m_inFocus; }

    // The current text format: an owner may change it and set the text again.
    TextFormat& defaultTextFormat() { return m_format; }
    UITextField* txtLabel() const { return m_txt; }

    // Fits the widget to its text when it holds one.
    void updateTextWidth();
    // Releases the widget; it also runs when the widget leaves the stage.
    void clear();
    bool isReleased() const { return m_released; }

protected:
    void sizeChanged() override;
    void removedFromStage() override;

private:
    void applyStyle();
    void redisplay();
    void layout();
    void drawBackground();
    void showPrompt();
    void showValue(const QString& value);
    void onFocusIn(Event& e);
    void onFocusOut(Event& e);
    void onTextInput(Event& e);
    void onPointerUp(Event& e);

    QString m_styleName;
    StyleObject m_style;
    QPointer<UITextField> m_txt;
    QString m_text;
    QString m_prompt = QStringLiteral("Enter Text");
    bool m_promptShown = false;
    bool m_editable = true;
    bool m_dispAsPassword = false;
    bool m_inFocus = false;
    bool m_released = false;
    TextFormat m_format;

    bool m_wordWrap = false;
    bool m_multiLine = false;
    bool m_borderVisible = false;
    bool m_focusOnEdit = false;
    double m_cornerRadius = 0;
    double m_backgroundAlpha = 0;
    uint m_backgroundColor = 0;
    uint m_borderColor = 0;
    double m_borderAlpha = 0;
    int m_stroke = 0;
};

} // namespace zorv
