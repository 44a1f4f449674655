/*
 * Keeps the shown popups in one list, bottom to top, and mirrors it in the scene as children of a
 * single layer item, with list positions turned into z values. Entries hold guarded pointers, so a
 * popup or owner may die at any time; what it leaves behind is pruned on its destroyed() signal
 * and again before a popup is added or a press handled. The layer is made on first need and
 * follows the stage's scene and size. Presses arrive from the stage before the items see them and
 * are checked against the list from the top down.
 */
#include "platform/popup/PopUpManager.h"

#include "platform/EventDispatcher.h"
#include "platform/popup/ModalBlocker.h"
#include "platform/popup/PopUpLayer.h"
#include "platform/popup/Stage.h"

#include <QGraphicsScene>

namespace zorv {

PopUpManager& PopUpManager::instance() {
    static PopUpManager* manager = new PopUpManager; // outlives every popup
    return *manager;
}

QGraphicsObject* PopUpManager::layer() {
    if (!m_layer) {
        m_layer = new PopUpLayer;
        m_layer->setZValue(LAYER_Z);
        // Works on m_layer, so it may run only once the pointer is set; it puts the new layer into
        // the stage's scene, if there is one, and sizes it.
        sceneChanged();
    }
    return m_layer;
}

void PopUpManager::sceneChanged() {
    if (!m_layer)
        return;
    QGraphicsScene* scene = Stage::instance().scene();
    // With no new scene the layer is only taken out of the old one; it keeps its popups and brings
    // them along when a scene is set again.
    if (m_layer->scene() != scene) {
        if (m_layer->scene())
            m_layer->scene()->removeItem(m_layer);
        if (scene) {
            scene->addItem(m_layer);
            // The unique connection keeps a scene that is set, replaced and set again from calling
            // fitLayer() twice for one change.
            connect(scene, &QGraphicsScene::sceneRectChanged, this, &PopUpManager::fitLayer,
                    Qt::UniqueConnection);
        }
    }
    fitLayer();
}

void PopUpManager::fitLayer() {
    if (!m_layer)
        return;
    m_layer->setSize(Stage::instance().width(), Stage::instance().height());
    for (const Entry& e : std::as_const(m_entries)) {
        if (e.blocker)
            e.blocker->setSize(m_layer->width(), m_layer->height());
    }
}

double PopUpManager::layerWidth() {
    // Creates the layer if needed, so the pointer is valid below even before the first popup.
    layer();
    fitLayer();
    return m_layer->width();
}

double PopUpManager::layerHeight() {
    layer();
    fitLayer();
    return m_layer->height();
}

int PopUpManager::indexOf(const QGraphicsObject* popup) const {
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].popup == popup)
            return i;
    }
    return -1;
}

// Drops the entries whose popup is gone or whose owner has died. It walks from the last index
// down, so removing one entry does not shift those still to be visited.
void PopUpManager::prune() {
    // Runs from destroyed() too, possibly while the scene is being torn down:
    // it only hides and defers, never changes the scene's item tree.
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        const Entry& e = m_entries[i];
        // A null owner alone is ambiguous: hasOwner tells a popup that never had one, which stays,
        // from a popup whose owner was destroyed, which goes.
        if (e.popup && !(e.hasOwner && !e.owner))
            continue;
        if (e.blocker) {
            e.blocker->hide();
            e.blocker->deleteLater();
        }
        if (e.popup) {
            e.popup->hide();
            e.popup->deleteLater();
        }
        m_entries.removeAt(i);
    }
}

void PopUpManager::addPopUp(QGraphicsObject* popup, QObject* owner, bool modal) {
    if (!popup)
        return;
    prune();
    // Without a stage set up yet, the owner's scene is the stage.
    if (!Stage::instance().scene()) {
        if (auto* ownerItem = qobject_cast<QGraphicsObject*>(owner);
            ownerItem && ownerItem->scene())
            Stage::instance().setScene(ownerItem->scene());
    }
    const int existing = indexOf(popup);
    // A popup already in the list only moves to the top; it keeps the owner and the blocker, or
    // lack of one, from its first adding.
    if (existing >= 0) {
        m_entries.move(existing, m_entries.size() - 1);
        restack();
        return;
    }
    QGraphicsObject* holder = layer();
    fitLayer();
    Entry e;
    e.popup = popup;
    e.owner = owner;
    e.hasOwner = owner != nullptr;
    if (modal) {
        e.blocker = new ModalBlocker(holder);
        e.blocker->setSize(m_layer->width(), m_layer->height());
    }
    m_entries.append(e);
    // The z values are set before the popup joins the layer, so it appears at its right place at
    // once.
    restack();
    popup->setParentItem(holder);
    if (owner) {
        // QPointers to an object already read null when its destroyed() is emitted, and that is
        // how prune() recognises the entry.
        connect(owner, &QObject::destroyed, this, [this] { prune(); });
    }
    connect(popup, &QObject::destroyed, this, [this] { prune(); });
}

// Gives each entry two z values, the blocker just below its popup: entry 0 gets 0 and 1, entry 1
// gets 2 and 3. A blocker thus covers the popups of lower entries but not its own. Must run after
// each change of order.
void PopUpManager::restack() {
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (e.blocker)
            e.blocker->setZValue(2.0 * i);
        if (e.popup)
            e.popup->setZValue(2.0 * i + 1);
    }
}

void PopUpManager::bringToFront(QGraphicsObject* popup) {
    const int i = indexOf(popup);
    if (i < 0 || i == m_entries.size() - 1)
        return;
    m_entries.move(i, m_entries.size() - 1);
    restack();
}

void PopUpManager::forgetEntry(int index, bool destroy) {
    // Takes the entry off the list first; the steps below work on this copy, and the popup no
    // longer counts as shown.
    Entry e = m_entries.takeAt(index);
    if (e.blocker) {
        if (e.blocker->scene())
            e.blocker->scene()->removeItem(e.blocker);
        e.blocker->setParentItem(nullptr);
        e.blocker->deleteLater();
    }
    if (QGraphicsObject* popup = e.popup) {
        popup->setParentItem(nullptr);
        // Losing its parent leaves the popup a top-level item of the same scene, so it still has
        // to be removed. With destroy false it ends with neither parent nor scene, and the caller
        // must look after it.
        if (popup->scene())
            popup->scene()->removeItem(popup);
        if (destroy)
            popup->deleteLater();
    }
    restack();
}

void PopUpManager::removePopUp(QGraphicsObject* popup, bool destroy) {
    const int i = indexOf(popup);
    if (i >= 0)
        forgetEntry(i, destroy);
}

void PopUpManager::removeAll() {
    while (!m_entries.isEmpty())
        forgetEntry(m_entries.size() - 1, true);
}

void PopUpManager::centerPopUp(QGraphicsObject* popup) {
    if (!popup || indexOf(popup) < 0)
        return;
    fitLayer();
    // A popup 300 wide in a layer 800 wide lands at x = 250; one 1000 wide lands at -100 and
    // sticks out equally on both sides.
    popup->setPos((m_layer->width() - Stage::widthOf(popup)) / 2,
                  (m_layer->height() - Stage::heightOf(popup)) / 2);
}

bool PopUpManager::isPopUp(const QGraphicsObject* popup) const {
    return popup && indexOf(popup) >= 0;
}

bool PopUpManager::isModal(const QGraphicsObject* popup) const {
    const int i = indexOf(popup);
    return i >= 0 && m_entries[i].blocker;
}

bool PopUpManager::hasModalPopUp() const {
    for (const Entry& e : m_entries) {
        if (e.popup && e.blocker)
            return true;
    }
    return false;
}

QObject* PopUpManager::ownerOf(const QGraphicsObject* popup) const {
    const int i = indexOf(popup);
    return i >= 0 ? m_entries[i].owner.data() : nullptr;
}

QList<QGraphicsObject*> PopUpManager::popUps() const {
    QList<QGraphicsObject*> list;
    for (const Entry& e : m_entries) {
        if (e.popup)
            list.append(e.popup);
    }
    return list;
}

namespace {
// Tests the reported size in the popup's own coordinates. A hidden popup contains nothing, so any
// press counts as outside it; one reporting no size is measured by its own and its children's
// bounds.
bool popupContains(const QGraphicsObject* popup, QPointF scenePos) {
    if (!popup->isVisible())
        return false;
    QRectF area(0, 0, Stage::widthOf(popup), Stage::heightOf(popup));
    if (area.isEmpty())
        area = popup->boundingRect() | popup->childrenBoundingRect();
    return area.contains(popup->mapFromScene(scenePos));
}
} // namespace

bool PopUpManager::stagePress(QPointF scenePos) {
    // Clears dead entries, so the loop below can use each popup without a null check.
    prune();
    if (!m_layer || !m_layer->scene())
        return false;
    QList<QPointer<QGraphicsObject>> outside;
    bool blocked = false;
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        const Entry& e = m_entries[i];
        // The search ends at the topmost popup hit, and those beneath it get no notice. With B
        // above a modal A, a press on A notifies only B and passes; a press outside both notifies
        // B, then A, and is blocked.
        if (popupContains(e.popup, scenePos))
            break;
        outside.append(e.popup);
        if (e.blocker) {
            blocked = true;
            break;
        }
    }
    for (const auto& popup : outside) {
        // The notices go out after the search because a handler may remove or delete popups; one
        // that left the list meanwhile is skipped.
        if (popup && isPopUp(popup)) {
            Event notice(MOUSE_DOWN_OUTSIDE, false, false,
                         {{QStringLiteral("stageX"), scenePos.x()},
                          {QStringLiteral("stageY"), scenePos.y()}});
            EventDispatcher::instance().dispatchEvent(popup, notice);
        }
    }
    return blocked;
}

} // namespace zorv
