#pragma once

#include "ui/UILabel.h"
#include "ui/UIView.h"

#include <QPointer>
#include <QString>

namespace zorv {

// The notice view: one line of white text in a dark rounded box as wide as
// the text needs. The title is kept with the notice but not drawn.
class UserAlerts : public UIView {
    Q_OBJECT
public:
    explicit UserAlerts(QGraphicsItem* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString message() const { return m_message; }
    // Measures the text on one line and makes the view that wide plus a margin.
    void setMessage(const QString& message);

    UILabel* label() const { return m_label; }

protected:
    void sizeChanged() override;

private:
    void draw();

    QString m_title;
    QString m_message;
    QPointer<UILabel> m_label;
};

} // namespace zorv
