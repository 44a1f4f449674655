#pragma once

#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QGraphicsItem;
class QGraphicsObject;

namespace zorv {

class NewZorv;
class Zorv;

namespace screens {

// The whole app on an off-screen stage of a device's size, started as the
// platform starts it (preloader, application object, shell on the real
// screens and document store, offline, in fresh storage and documents
// folders), and driven by scene mouse and key events with a hand-driven clock.
class ScreenDriver {
public:
    ScreenDriver(QSize stage, bool phone);
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    bool isPhone() const { return m_phone; }
    QSize stageSize() const { return m_size; }
    QGraphicsScene& scene() { return *m_scene; }
    Zorv* shell() const;

    // Advances the clock in steps and runs posted work, for about ms.
    void settle(double ms = 1500);
    // Settles until the condition holds (or about ten seconds pass).
    bool until(const std::function<bool()>& condition);
    bool overlayShown() const;

    // A tap at the centre of the item's part on the stage, through the scene;
    // false, and no tap, when none of it is there.
    bool tap(const QGraphicsItem* item);
    bool onStage(const QGraphicsItem* item) const;
    void tapAt(QPointF scenePos);
    // A slow drag of a finger (or the mouse) from the point by the offset.
    void drag(QPointF from, QPointF offset);
    void key(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Key presses for each character, as typed on a keyboard.
    void type(const QString& text);
    // "viewChangeHandler" {screen, ...} raised from the item, as a screen asks.
    void requestView(QObject* from, const QString& screen, const QVariantMap& more = {});

    // The first visible item of the type that passes the test, in drawing order.
    template <class T> T* find(const std::function<bool(T*)>& test = {}) const {
        for (QGraphicsItem* item : m_scene->items(Qt::AscendingOrder)) {
            auto* object = item->toGraphicsObject();
            auto* t = object ? qobject_cast<T*>(object) : nullptr;
            if (t && item->isVisible() && (!test || test(t)))
                return t;
        }
        return nullptr;
    }

    QImage render() const;

private:
    QSize m_size;
    bool m_phone;
    QTemporaryDir m_folders;
    std::unique_ptr<QGraphicsScene> m_scene;
    QPointer<NewZorv> m_application;
};

} // namespace screens
} // namespace zorv
