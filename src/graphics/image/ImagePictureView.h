#pragma once

#include "platform/EventName.h"
#include "ui/UIView.h"

#include <QImage>
#include <QString>

namespace zorv {

// The picture of the image panel: a bitmap drawn smoothed at a fitted size
// with its centre at the view's origin, so that turning the view turns the
// picture about its centre. It turns the platform's two-finger rotate
// gesture (a pinch's change of angle) into "gestureRotate" on itself, data
// phase ("begin", "update", "end") and rotation (the change in degrees,
// clockwise positive); the platform or a test may send that event directly.
// Without a touch screen each wheel notch makes one such gesture.
class ImagePictureView : public UIView, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName EVENT_GESTURE_ROTATE = name(u"gestureRotate");
    inline static const QString PHASE_BEGIN = QStringLiteral("begin");
    inline static const QString PHASE_UPDATE = QStringLiteral("update");
    inline static const QString PHASE_END = QStringLiteral("end");
    // One wheel notch while the gesture is followed (desktops without touch).
    static constexpr double WHEEL_STEP_DEGREES = 5;

    explicit ImagePictureView(QGraphicsItem* parent = nullptr);

    // Draws the bitmap at fw x fh around the origin; a null bitmap draws nothing.
    void draw(const QImage& bitmap, double fw, double fh);
    QImage bitmap() const { return m_bitmap; }
    double fittedWidth() const { return m_fw; }
    double fittedHeight() const { return m_fh; }

    // Follows the gesture or not.
    void setGestureEnabled(bool enabled);
    bool gestureEnabled() const { return m_gesture; }

    // The platform's angle: kept between -180 and 180 degrees.
    static double normalizedAngle(double degrees);

protected:
    bool sceneEvent(QEvent* event) override;

private:
    QImage m_bitmap;
    double m_fw = 0;
    double m_fh = 0;
    bool m_gesture = false;
};

} // namespace zorv
