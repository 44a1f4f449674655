#pragma once

#include "platform/EventName.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace zorv {

class MediaPromise;

// The device's camera-roll picker: browse for one picture. The choice
// arrives as "select" on the picker with data "media" (a MediaPromise the
// picker owns, as a QObject*); a dismissed picker sends "cancel"; an error
// of the device's picker sends "error". A device may offer no picker
// (isSupported() false: browseForImage() does nothing).
//
// create() gives the backend of this run: the one a test installed with
// setFactory(), else the desktop picker (DesktopCameraRoll).
class CameraRoll : public QObject, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName EVENT_SELECT = name(u"select");
    inline static const EventName EVENT_CANCEL = name(u"cancel");
    inline static const EventName EVENT_ERROR = name(u"error");
    inline static const QString KEY_MEDIA = QStringLiteral("media");

    using Factory = std::function<std::unique_ptr<CameraRoll>()>;

    explicit CameraRoll(QObject* parent = nullptr) : QObject(parent) {}
    ~CameraRoll() override = default;

    virtual bool isSupported() const = 0;
    virtual void browseForImage() = 0;

    static std::unique_ptr<CameraRoll> create();
    // Replaces the backend for later create() calls; an empty factory puts
    // the desktop backend back.
    static void setFactory(Factory factory);

    // Puts the stage back into its interactive full-screen display after a
    // picker was shown (the device's picker may leave it). The desktop keeps
    // its window as it is; tests may install their own hook.
    static void restoreInteractiveFullScreen();
    static void setFullScreenRestorer(std::function<void()> restorer);

protected:
    // For the backends: report a choice or a dismissal.
    void sendSelect(MediaPromise* media);
    void sendCancel();
    void sendError();
};

} // namespace zorv
