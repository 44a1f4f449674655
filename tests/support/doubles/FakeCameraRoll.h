#pragma once

#include "platform/picker/CameraRoll.h"

#include <QByteArray>
#include <QPointer>

namespace zorv {

class MediaPromise;

// A camera roll for tests: counts the browse requests and lets the test
// choose the picture (at once or later), cancel, or fail the data.
class FakeCameraRoll : public CameraRoll {
    Q_OBJECT
public:
    explicit FakeCameraRoll(bool supported = true, QObject* parent = nullptr);

    bool isSupported() const override { return m_supported; }
    void setSupported(bool supported) { m_supported = supported; }
    void browseForImage() override;
    int browseCount() const { return m_browseCount; }

    // The user picks a picture whose data is there at once, or arrives later
    // through completeLater().
    MediaPromise* choose(const QByteArray& bytes);
    MediaPromise* chooseLater();
    void completeLater(const QByteArray& bytes);
    void failLater();
    void cancel() { sendCancel(); }

private:
    bool m_supported = true;
    int m_browseCount = 0;
    QPointer<MediaPromise> m_media;
};

} // namespace zorv
