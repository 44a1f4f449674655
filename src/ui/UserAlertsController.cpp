/*
 * Shows one notice at a time in a single reused view. addNewTip looks up the texts, stops the
 * running fades, fills and places the view, then fades it in, lets it stay and fades it out. The
 * texts come from the alert table in ZorvModel, so that has to be loaded before a notice can
 * appear.
 */
#include "ui/UserAlertsController.h"

#include "model/AppScaleValue.h"
#include "model/ZorvModel.h"
#include "platform/Tween.h"
#include "platform/popup/Stage.h"
#include "ui/UserAlerts.h"

namespace zorv {

UserAlertsController& UserAlertsController::instance() {
    static UserAlertsController* controller = new UserAlertsController; // lives for the run
    return *controller;
}

// Falls back to the key itself when the table, the entry or the attribute is missing or empty, so
// a caller may pass plain text as the key.
QString UserAlertsController::lookup(const QString& key, const QString& attribute) const {
    const QDomElement& table = ZorvModel::instance().xmlUserAlert;
    if (key.isEmpty() || table.isNull())
        return key;
    const QDomElement entry = table.firstChildElement(key);
    const QString value = entry.isNull() ? QString() : entry.attribute(attribute);
    return value.isEmpty() ? key : value;
}

QString UserAlertsController::getAlertMessage(const QString& key) const {
    return lookup(key, QStringLiteral("message"));
}

QString UserAlertsController::getAlertTitle(const QString& key) const {
    return lookup(key, QStringLiteral("title"));
}

UserAlerts* UserAlertsController::ensureView() {
    Stage& stage = Stage::instance();
    if (m_view) {
        // The view stays for the run; it only follows the application view or
        // the stage when they change.
        if (QGraphicsObject* app = stage.application(); app && m_view->parentItem() != app)
            m_view->setParentItem(app);
        else if (!app && stage.scene() && m_view->scene() != stage.scene())
            stage.scene()->addItem(m_view);
        return m_view;
    }
    // Starts hidden and transparent, so joining the scene shows nothing. Without an application
    // view or scene it stays unattached until a later call finds one.
    m_view = new UserAlerts;
    m_view->setVisible(false);
    m_view->setOpacity(0);
    m_view->setZValue(NOTICE_Z);
    if (QGraphicsObject* app = stage.application())
        m_view->setParentItem(app);
    else if (stage.scene())
        stage.scene()->addItem(m_view);
    return m_view;
}

void UserAlertsController::placeNotice() {
    if (!m_view)
        return;
    const Stage& stage = Stage::instance();
    // Centred on the stage: a notice of 200 by 40 on a stage of 800 by 600 lands at 300, 280.
    QRectF at((stage.width() - m_view->width()) / 2, (stage.height() - m_view->height()) / 2,
              m_view->width(), m_view->height());
    const QRectF clear = m_keepClear ? m_keepClear() : QRectF();
    if (!clear.isEmpty() && at.intersects(clear)) {
        const double gap = AppScaleValue::INT_PAD_10;
        const double below = clear.bottom() + gap;
        // Below the kept area if the notice fits there, else above. With stage height 600, notice
        // height 40 and gap 10, an area ending at 400 puts the top at 410; one from 250 to 570
        // would need 620, so the top goes to 200.
        at.moveTop(below + at.height() <= stage.height() ? below : clear.top() - gap - at.height());
    }
    m_view->setPos(at.topLeft());
}

void UserAlertsController::addNewTip(const QString& key, const QString& message) {
    // Without the table no notice is shown, even when a message is passed in.
    if (ZorvModel::instance().xmlUserAlert.isNull())
        return;
    const QString title = getAlertTitle(key);
    const QString text = message.isEmpty() ? getAlertMessage(key) : message;

    UserAlerts* view = ensureView();
    // The notice on screen goes at once, with every fade it still had to run.
    Tween::killTweensOf(view);
    view->setVisible(false);
    view->setOpacity(0);
    view->setTitle(title);
    view->setMessage(text);
    // Follows setMessage, because centring needs the new width.
    placeNotice();

    view->setVisible(true);
    // The tweens finish later, when the view may be gone; the guard lets their callbacks stop
    // then.
    QPointer<UserAlerts> guard(view);
    TweenOptions fadeIn;
    fadeIn.onComplete = [guard] {
        if (!guard)
            return;
        TweenOptions fadeOut;
        // The notice stays for the delay of the second tween, so killing the view's tweens also
        // ends a stay in progress.
        fadeOut.delay = STAY_SECONDS;
        fadeOut.onComplete = [guard] {
            if (!guard)
                return;
            guard->setVisible(false);
            guard->setOpacity(0);
        };
        Tween::to(guard, FADE_OUT_SECONDS, {{QStringLiteral("alpha"), 0.0}}, fadeOut);
    };
    Tween::to(view, FADE_IN_SECONDS, {{QStringLiteral("alpha"), 1.0}}, fadeIn);
}

} // namespace zorv
