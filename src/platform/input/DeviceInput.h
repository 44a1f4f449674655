#pragma once

#include "platform/EventName.h"
#include "platform/input/KeyCodes.h"

#include <QGraphicsScene>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

class QGraphicsItem;

namespace zorv {

// The device's own input on the stage: the Back key, Enter, the release of a
// touch or click anywhere, the soft keyboard opening and closing and the app
// going to the background. Each arrives as an Event on this object (not
// bubbling) so the application object can install its handlers in one place.
//
// On a desktop, Escape stands for the Back key as well as Qt's Back key; only
// Qt's Back key has a default action (leaving the app), which a listener
// cancels with preventDefault(). The soft keyboard is the platform input
// method's panel; tests drive it with setSoftKeyboard().
class DeviceInput : public QObject, private EventNameTable {
    Q_OBJECT
public:
    // data: keyCode (KEY_BACK)
    inline static const EventName BACK_KEY = name(u"backKey");
    // data: keyCode (13, or 10 for a line feed typed on a soft keyboard)
    inline static const EventName ENTER_KEY = name(u"enterKey");
    // data: stageX, stageY, onTextField (the item under the release is a text field)
    inline static const EventName STAGE_RELEASE = name(u"stageRelease");
    // data: keyboardHeight (the height of the keyboard's rectangle)
    inline static const EventName SOFT_KEYBOARD_ACTIVATE = name(u"softKeyboardActivate");
    inline static const EventName SOFT_KEYBOARD_DEACTIVATE = name(u"softKeyboardDeactivate");
    // The app was sent to the background.
    inline static const EventName DEACTIVATE = name(u"deactivate");

    // The key code the device reports for its Back key.
    static constexpr int KEY_BACK = KeyCodes::BACK;
    static constexpr int KEY_ENTER = KeyCodes::ENTER;
    static constexpr int KEY_LINE_FEED = KeyCodes::LINE_FEED;

    static DeviceInput& instance();

    // Watches the keys and releases of the scene (one scene at a time).
    void attach(QGraphicsScene* scene);
    void detach();
    QGraphicsScene* scene() const { return m_scene; }

    bool isSoftKeyboardOpen() const { return m_keyboardOpen; }
    QRectF softKeyboardRect() const { return m_keyboardRect; }
    // The soft keyboard's state as the platform (or a test) reports it;
    // sends the activate or deactivate event when the state changes.
    void setSoftKeyboard(bool open, const QRectF& rect = {});

    // Reports the app going to the background.
    void notifyDeactivated();

    // An editable text item, or an item inside one.
    static bool isTextField(const QGraphicsItem* item);

    // While ENTER_KEY is dispatched: the item that held the keyboard focus
    // when Enter was pressed (an earlier listener may have taken the focus
    // away since); null at any other time.
    const QGraphicsItem* enterFocusItem() const { return m_enterFocus; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DeviceInput();
    void watchInputMethod();

    QPointer<QGraphicsScene> m_scene;
    bool m_keyboardOpen = false;
    QRectF m_keyboardRect;
    const QGraphicsItem* m_enterFocus = nullptr;
};

} // namespace zorv
