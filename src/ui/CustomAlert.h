#pragma once

#include "ui/CustomPanel.h"
#include "ui/CustomPanelButton.h"
#include "ui/UILabel.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

struct QMetaObject;

namespace zorv {

class Event;

// A message box on the dark panel: a title, a message and up to four buttons
// (Ok, Yes, No, Cancel, chosen by flags). show() puts one into the popup
// layer and returns at once; the pressed button is reported by a "close"
// event on the alert (not bubbling; data "detail": the button's flag),
// dispatched after the alert has left the layer. It handles no keys.
class CustomAlert : public CustomPanel {
    Q_OBJECT
public:
    static constexpr uint YES = 1;
    static constexpr uint NO = 2;
    static constexpr uint OK = 4;
    static constexpr uint CANCEL = 8;
    static constexpr uint NONMODAL = 0x8000;

    // Nominal widths that centre the button row (every button is drawn 60u
    // wide); each construction sets them again from its layout unit.
    inline static double INT_WIDTH_OK = 40;
    inline static double INT_WIDTH_YES = 60;
    inline static double INT_WIDTH_NO = 40;
    inline static double INT_WIDTH_CANCEL = 80;

    using CloseHandler = std::function<void(Event&)>;

    explicit CustomAlert(QGraphicsItem* parent = nullptr);

    // Shows a new alert, modal unless flags hold NONMODAL, owned in the popup
    // layer by parent (none: the application view), centred; returns it at
    // once. The close handler becomes a listener of its "close" event. The
    // icon class is kept and nothing is drawn; the default button flag has no
    // effect (no button is a default button).
    static CustomAlert* show(const QString& text = QString(), const QString& title = QString(),
                             uint flags = OK, QGraphicsObject* parent = nullptr,
                             CloseHandler closeHandler = {}, const QMetaObject* iconClass = nullptr,
                             uint defaultButtonFlag = OK,
                             const QString& messageStyleName = QString(),
                             const QString& titleStyleName = QString());
    // Centres the most recently shown alert in the layer that holds it.
    static void positionAlert();
    // Switches the most recently shown alert's listeners off and removes it.
    static void removeAlert();
    static CustomAlert* lastAlert();

    // The flag of the pressed button in a close event.
    static uint detailOf(const Event& closeEvent);

    uint buttonFlags() const { return m_buttonFlags; }
    void setButtonFlags(uint flags) { m_buttonFlags = flags; }
    QString text() const { return m_text; }
    void setText(const QString& text);
    const QMetaObject* iconClass() const { return m_iconClass; }
    void setIconClass(const QMetaObject* iconClass) { m_iconClass = iconClass; }
    QString styleNameTitle() const { return m_styleNameTitle; }
    void setStyleNameTitle(const QString& name);
    QString styleNameMessage() const { return m_styleNameMessage; }
    void setStyleNameMessage(const QString& name);

    // The buttons in creation order (Ok, Yes, No, Cancel, as the flags hold).
    QList<CustomPanelButton*> buttons() const;
    UILabel* messageDisplay() const { return m_message; }
    double rowWidth() const { return m_rowWidth; }

protected:
    void createChildren() override;
    void layoutChildren() override;

private:
    void applyText();
    void addButtonListeners();
    void removeButtonListeners();
    void onButtonClick(Event& e);

    double m_buttonGap;
    uint m_buttonFlags = OK;
    QString m_text;
    const QMetaObject* m_iconClass = nullptr;
    QString m_styleNameTitle;
    QString m_styleNameMessage;
    QList<QPointer<CustomPanelButton>> m_buttons;
    double m_rowWidth = 0;
    QPointer<UILabel> m_message;
    bool m_closed = false;

    inline static QPointer<CustomAlert> s_last;
};

} // namespace zorv
