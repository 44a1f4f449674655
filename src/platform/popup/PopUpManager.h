#pragma once

#include "platform/EventName.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <utility>

class QGraphicsObject;

namespace zorv {

class ModalBlocker;
class PopUpLayer;

// The one popup manager: a layer above every screen of the stage's scene that
// holds popups in the order they were added, each with an optional modal
// blocker beneath it. A press outside a popup sends it "mouseDownOutside"
// (not bubbling; data stageX, stageY) so its owner can close it; a press that
// falls outside every popup while a modal popup is up reaches no screen.
//
// Open a popup with addPopUp (or createPopUp), place it with centerPopUp or by
// setting its position in stage coordinates, close it with removePopUp.
class PopUpManager : public QObject, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName MOUSE_DOWN_OUTSIDE = name(u"mouseDownOutside");
    // The layer's stacking above the screens.
    static constexpr double LAYER_Z = 100000;

    static PopUpManager& instance();

    // Shows the popup in the layer, above every popup already shown. The owner
    // is remembered: when it is destroyed, its popups are removed with it.
    // Adding a popup that is already shown brings it to the front.
    void addPopUp(QGraphicsObject* popup, QObject* owner = nullptr, bool modal = false);

    // Makes a popup of type T (constructed with args) and shows it.
    template <class T, class... Args> T* createPopUp(QObject* owner, bool modal, Args&&... args) {
        auto* popup = new T(std::forward<Args>(args)...);
        addPopUp(popup, owner, modal);
        return popup;
    }

    // Takes the popup and its blocker out of the layer. With destroy (the
    // default) the popup is deleted once control returns to the event loop,
    // so a caller still inside one of its handlers may finish.
    void removePopUp(QGraphicsObject* popup, bool destroy = true);
    // Removes every popup (tests, sign-out).
    void removeAll();

    // Centres the popup in the layer by the size it reports.
    void centerPopUp(QGraphicsObject* popup);
    void bringToFront(QGraphicsObject* popup);

    bool isPopUp(const QGraphicsObject* popup) const;
    bool isModal(const QGraphicsObject* popup) const;
    bool hasModalPopUp() const;
    QObject* ownerOf(const QGraphicsObject* popup) const;
    // Popups from the bottom to the top.
    QList<QGraphicsObject*> popUps() const;

    // The layer: it covers the whole application area of the stage.
    QGraphicsObject* layer();
    double layerWidth();
    double layerHeight();

    // Called by the stage on every press before the scene delivers it: sends
    // the outside notices; true when a modal popup blocks the press.
    bool stagePress(QPointF scenePos);
    // Called by the stage when its scene changes.
    void sceneChanged();

private:
    PopUpManager() = default;

    struct Entry {
        QPointer<QGraphicsObject> popup;
        QPointer<QObject> owner;
        bool hasOwner = false;
        QPointer<ModalBlocker> blocker;
    };

    int indexOf(const QGraphicsObject* popup) const;
    void restack();
    void prune();
    void fitLayer();
    void forgetEntry(int index, bool destroy);

    QPointer<PopUpLayer> m_layer;
    QList<Entry> m_entries;
};

} // namespace zorv
