/*
 * Picks one picture from disk, by a file dialog or from a path set in the environment, and reports
 * it through the events of CameraRoll. The chosen file is read whole into a MediaPromise owned by
 * the picker. An empty path means cancel.
 */
#include "platform/picker/DesktopCameraRoll.h"

#include "platform/picker/MediaPromise.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMetaObject>
#include <QStandardPaths>

namespace zorv {

DesktopCameraRoll::DesktopCameraRoll(QObject* parent) : CameraRoll(parent) {}

bool DesktopCameraRoll::isSupported() const {
    // Checked first, so "none" wins even when a file is set as well.
    if (qEnvironmentVariable("ZORV_CAMERA_ROLL") == QLatin1String("none"))
        return false;
    if (qEnvironmentVariableIsSet("ZORV_CAMERA_ROLL_FILE"))
        return true;
    // A dialog needs a widget application and a screen someone looks at:
    // on the offscreen platform a modal dialog would wait for ever.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QGuiApplication::platformName() != QLatin1String("offscreen");
}

MediaPromise* DesktopCameraRoll::promiseForFile(const QString& path) {
    // Only the newest choice is kept: a listener that still needs the previous promise must be
    // done with it before the next pick.
    if (m_media)
        m_media->deleteLater();
    QFile file(path);
    const QFileInfo info(path);
    // The size is tested before opening, so a file above the bound is not read at all; it takes
    // the same failing path as a folder or an unreadable file.
    if (info.isFile() && info.size() <= INT_MAX_READ_BYTES && file.open(QIODevice::ReadOnly)) {
        m_media = new MediaPromise(file.readAll(), this);
    } else {
        m_media = new MediaPromise(this);
        // Reported once the owner has had the chance to listen.
        QMetaObject::invokeMethod(
            m_media.data(),
            [m = m_media] {
                if (m)
                    m->fail();
            },
            Qt::QueuedConnection);
    }
    m_media->setFileName(info.fileName());
    return m_media;
}

void DesktopCameraRoll::browseForImage() {
    if (!isSupported())
        return;
    QString path = qEnvironmentVariable("ZORV_CAMERA_ROLL_FILE");
    if (path.isEmpty()) {
        const QStringList pictures =
            QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
        path = QFileDialog::getOpenFileName(
            nullptr, tr("Choose a picture"), pictures.isEmpty() ? QString() : pictures.first(),
            tr("Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.webp);;All files (*)"));
    }
    if (path.isEmpty()) {
        sendCancel();
        return;
    }
    // Sent for an unreadable file too: the listener gets "select" first, and the failure then
    // comes from the promise, not as an "error" event.
    sendSelect(promiseForFile(path));
}

} // namespace zorv
