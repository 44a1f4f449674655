/*
 * Chooses the picker backend and sends its outcome as events. The factory and the full-screen hook
 * are shared by the whole run; when either is empty, create() falls back to the desktop picker and
 * the restore call does nothing.
 */
#include "platform/picker/CameraRoll.h"

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/picker/DesktopCameraRoll.h"
#include "platform/picker/MediaPromise.h"

#include <QVariant>

namespace zorv {

namespace {
CameraRoll::Factory& factory() {
    // Made on first use, so it is ready even if setFactory() is called during static start-up.
    static CameraRoll::Factory f;
    return f;
}
std::function<void()>& restorer() {
    static std::function<void()> r;
    return r;
}
} // namespace

std::unique_ptr<CameraRoll> CameraRoll::create() {
    if (factory())
        return factory()();
    return std::make_unique<DesktopCameraRoll>();
}

void CameraRoll::setFactory(Factory f) {
    factory() = std::move(f);
}

void CameraRoll::restoreInteractiveFullScreen() {
    if (restorer())
        restorer()();
}

void CameraRoll::setFullScreenRestorer(std::function<void()> r) {
    restorer() = std::move(r);
}

void CameraRoll::sendSelect(MediaPromise* media) {
    // Stored as QObject*, the type a listener must ask the variant for before casting back to
    // MediaPromise.
    Event e(EVENT_SELECT, false, false,
            {{KEY_MEDIA, QVariant::fromValue(static_cast<QObject*>(media))}});
    EventDispatcher::instance().dispatchEvent(this, e);
}

void CameraRoll::sendCancel() {
    Event e(EVENT_CANCEL);
    EventDispatcher::instance().dispatchEvent(this, e);
}

void CameraRoll::sendError() {
    Event e(EVENT_ERROR);
    EventDispatcher::instance().dispatchEvent(this, e);
}

} // namespace zorv
