#pragma once

#include "platform/EventName.h"
#include "platform/input/KeyCodes.h"

#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QObject>
#include <QPointer>
#include <QString>

namespace zorv {

// The one scene that shows the app, and its stage-wide keys: every key press
// and release that reaches the scene is dispatched again through the
// EventDispatcher on the scene object itself ("keyDown", "keyUp"; data
// keyCode, charCode, shiftKey, ctrlKey, altKey), so a part can listen for keys
// on the whole stage without holding the focus. Presses reach the popup
// manager first, for its outside notices and its modal blocking.
class Stage : public QObject, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName KEY_DOWN = name(u"keyDown");
    inline static const EventName KEY_UP = name(u"keyUp");

    // Key codes carried by key events under "keyCode".
    static constexpr int KEY_ENTER = KeyCodes::ENTER;
    static constexpr int KEY_ESCAPE = KeyCodes::ESCAPE;

    static Stage& instance();

    // The scene of the run. Setting another scene moves the popup layer there.
    void setScene(QGraphicsScene* scene);
    QGraphicsScene* scene() const { return m_scene; }
    // The object stage-wide events are dispatched on (the scene), or null.
    QObject* eventTarget() const;

    // The application view: the parent of app-wide views such as notices.
    // Without one, such views go to the top level of the scene.
    void setApplication(QGraphicsObject* application) { m_application = application; }
    QGraphicsObject* application() const { return m_application; }

    // The application area in scene units: the application view's reported
    // size when there is one, else the scene rectangle.
    double width() const;
    double height() const;

    // Takes the keyboard focus away from whatever item holds it.
    void clearFocus();
    QGraphicsItem* focusItem() const;

    // The stage's number for a Qt key (KeyCodes), the Back key counting as Escape.
    static int keyCode(int qtKey);

    // The size a view reports: its "width"/"height" property when it has one,
    // otherwise its bounding rectangle.
    static double widthOf(const QGraphicsItem* item);
    static double heightOf(const QGraphicsItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Stage() = default;

    QPointer<QGraphicsScene> m_scene;
    QPointer<QGraphicsObject> m_application;
};

} // namespace zorv
