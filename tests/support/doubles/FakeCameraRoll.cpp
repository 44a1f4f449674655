/*
 * Plays the user's part in picking a picture: a promise is sent out either already filled or still
 * open, and completeLater() or failLater() settles the open one.
 */
#include "doubles/FakeCameraRoll.h"

#include "platform/picker/MediaPromise.h"

namespace zorv {

FakeCameraRoll::FakeCameraRoll(bool supported, QObject* parent)
    : CameraRoll(parent), m_supported(supported) {}

void FakeCameraRoll::browseForImage() {
    if (m_supported)
        ++m_browseCount;
}

MediaPromise* FakeCameraRoll::choose(const QByteArray& bytes) {
    m_media = new MediaPromise(bytes, this);
    sendSelect(m_media);
    return m_media;
}

MediaPromise* FakeCameraRoll::chooseLater() {
    // Stored before the signal, so a receiver may already complete it.
    m_media = new MediaPromise(this);
    sendSelect(m_media);
    return m_media;
}

void FakeCameraRoll::completeLater(const QByteArray& bytes) {
    if (m_media)
        m_media->complete(bytes);
}

void FakeCameraRoll::failLater() {
    if (m_media)
        m_media->fail();
}

} // namespace zorv
