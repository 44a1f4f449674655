#pragma once

#include "platform/picker/CameraRoll.h"

#include <QPointer>

namespace zorv {

// The desktop's camera roll: a file dialog opened on demand, or, when the
// environment names one, a fixed file (ZORV_CAMERA_ROLL_FILE, for runs
// without a person at the screen). ZORV_CAMERA_ROLL=none stands for a device
// without a picker, and so does the offscreen platform without a fixed
// file (a modal dialog there would wait for ever). The chosen file is read whole and handed over at
// once; a file that cannot be read, or one larger than INT_MAX_READ_BYTES, is handed over as a
// promise that fails.
class DesktopCameraRoll : public CameraRoll {
    Q_OBJECT
public:
    static constexpr qint64 INT_MAX_READ_BYTES = 64LL * 1024 * 1024;

    explicit DesktopCameraRoll(QObject* parent = nullptr);
    bool isSupported() const override;
    void browseForImage() override;

    // Reads a chosen file into a promise owned by this picker.
    MediaPromise* promiseForFile(const QString& path);

private:
    QPointer<MediaPromise> m_media;
};

} // namespace zorv
