#pragma once

#include "ui/UserAlerts.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <functional>

namespace zorv {

// Shows notices: a short message in a dark box centred on the application
// that fades in, stays and fades out by itself. A notice is asked for by the
// key of an entry of the notice table (ZorvModel::xmlUserAlert); any other
// text is shown as it is. A new notice replaces the one on screen at once.
// The one instance is reached through instance(); its constructor is private.
class UserAlertsController : public QObject {
    Q_OBJECT
public:
    static constexpr double FADE_IN_SECONDS = 0.4;
    static constexpr double STAY_SECONDS = 2.0;
    static constexpr double FADE_OUT_SECONDS = 0.4;
    // The notices' stacking in the application, above the screen container.
    static constexpr double NOTICE_Z = 50000;

    static UserAlertsController& instance();

    // Shows the notice of the key; a non-empty message replaces the table's.
    // Nothing happens while the notice table is not loaded.
    void addNewTip(const QString& key, const QString& message = QString());
    // The entry's message or title; the key itself when the key is empty, the
    // table is not loaded, it has no such entry or the attribute is empty.
    QString getAlertMessage(const QString& key) const;
    QString getAlertTitle(const QString& key) const;

    // The notice view, once the first notice made it.
    UserAlerts* view() const { return m_view; }

    // Where on the stage a notice must not stand (the busy overlay's message
    // box while it is up); an empty rectangle keeps nothing clear.
    void setKeepClear(std::function<QRectF()> area) { m_keepClear = std::move(area); }
    // Centres the notice on the stage, or sets it just below the area kept
    // clear when it would cover it.
    void placeNotice();

private:
    UserAlertsController() = default;
    QString lookup(const QString& key, const QString& attribute) const;
    UserAlerts* ensureView();

    QPointer<UserAlerts> m_view;
    std::function<QRectF()> m_keepClear;
};

} // namespace zorv
