/*
 * Draws a bitmap around the item's origin and reports turning as events, without turning itself:
 * sceneEvent() sends the change in degrees and the listener sets the new angle, with
 * normalizedAngle() to keep it in range. Input counts after setGestureEnabled(true), whose flag
 * sceneEvent() tests. Pinch and wheel send the same event, so a listener needs one handler for
 * both.
 */
#include "graphics/image/ImagePictureView.h"

#include "platform/Event.h"
#include "platform/EventDispatcher.h"

#include <QGestureEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPinchGesture>
#include <cmath>

namespace zorv {

ImagePictureView::ImagePictureView(QGraphicsItem* parent) : UIView(parent) {}

void ImagePictureView::draw(const QImage& bitmap, double fw, double fh) {
    m_bitmap = bitmap;
    m_fw = fw;
    m_fh = fh;
    Graphics& g = graphics();
    g.clear();
    if (!bitmap.isNull() && fw > 0 && fh > 0) {
        QTransform matrix;
        // QTransform applies the later call first: a pixel is scaled, then moved. With 800 x 600
        // pixels fitted to 400 x 300, the last corner goes to (400, 300) and then (200, 150).
        matrix.translate(-fw / 2, -fh / 2);
        matrix.scale(fw / bitmap.width(), fh / bitmap.height());
        g.beginBitmapFill(bitmap, matrix, false, true);
        g.drawRect(-fw / 2, -fh / 2, fw, fh);
        g.endFill();
    }
    setSize(fw, fh);
}

void ImagePictureView::setGestureEnabled(bool enabled) {
    // The wheel needs this flag too, as it is not part of the grabbed gesture.
    m_gesture = enabled;
    if (enabled)
        grabGesture(Qt::PinchGesture);
    else
        ungrabGesture(Qt::PinchGesture);
}

double ImagePictureView::normalizedAngle(double degrees) {
    if (!std::isfinite(degrees))
        return 0;
    // fmod keeps the sign and stays within 360, so one correction is enough: 190 becomes -170,
    // while 180 and -180 stay.
    double a = std::fmod(degrees, 360.0);
    if (a > 180)
        a -= 360;
    else if (a < -180)
        a += 360;
    return a;
}

bool ImagePictureView::sceneEvent(QEvent* event) {
    if (event->type() == QEvent::Gesture && m_gesture) {
        auto* ge = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(ge->gesture(Qt::PinchGesture))) {
            QString phase;
            switch (pinch->state()) {
            case Qt::GestureStarted:
                phase = PHASE_BEGIN;
                break;
            case Qt::GestureUpdated:
                phase = PHASE_UPDATE;
                break;
            // A cancelled pinch ends like a finished one, so listeners can store the angle
            // reached.
            case Qt::GestureFinished:
            case Qt::GestureCanceled:
                phase = PHASE_END;
                break;
            default:
                break;
            }
            if (!phase.isEmpty()) {
                // The change since the last event, not the total, because listeners add it up.
                const double delta = pinch->rotationAngle() - pinch->lastRotationAngle();
                Event rotate(
                    EVENT_GESTURE_ROTATE, false, false,
                    {{QStringLiteral("phase"), phase}, {QStringLiteral("rotation"), delta}});
                EventDispatcher::instance().dispatchEvent(this, rotate);
            }
            ge->accept(pinch);
            return true;
        }
    }
    if (event->type() == QEvent::GraphicsSceneWheel && m_gesture) {
        // A desktop without a touch screen turns the picture with the wheel:
        // each notch is one whole gesture of WHEEL_STEP_DEGREES.
        auto* we = static_cast<QGraphicsSceneWheelEvent*>(event);
        const double notches = we->delta() / 120.0;
        if (notches != 0 && we->orientation() == Qt::Vertical) {
            for (const QString& phase : {PHASE_BEGIN, PHASE_UPDATE, PHASE_END}) {
                // Only the update carries the angle, so it counts once: a delta of -240 is two
                // notches, or -10 degrees.
                const double delta = phase == PHASE_UPDATE ? notches * WHEEL_STEP_DEGREES : 0.0;
                Event rotate(
                    EVENT_GESTURE_ROTATE, false, false,
                    {{QStringLiteral("phase"), phase}, {QStringLiteral("rotation"), delta}});
                EventDispatcher::instance().dispatchEvent(this, rotate);
            }
        }
        we->accept();
        return true;
    }
    return UIView::sceneEvent(event);
}

} // namespace zorv
