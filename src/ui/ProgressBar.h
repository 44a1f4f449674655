#pragma once

#include "ui/BusyClip.h"
#include "ui/UIView.h"

#include <QPointer>
#include <QString>

class QGraphicsSimpleTextItem;

namespace zorv {

class BusyClip;

// The busy overlay: a dark rounded box with the busy clip and a one-line
// message in the device font. Writing the width or height lays it out again;
// setting the message makes the box as wide as clip and text need.
class ProgressBar : public UIView {
    Q_OBJECT
public:
    explicit ProgressBar(QGraphicsItem* parent = nullptr);

    QString message() const { return m_message; }
    void setMessage(const QString& message);
    void resize();
    // Removes every child.
    void clear();

    BusyClip* clip() const { return m_clip; }
    QGraphicsSimpleTextItem* textField() const { return m_text; }
    // The size of the text field, as laid out.
    double textFieldWidth() const { return m_textWidth; }
    double textFieldHeight() const { return m_textHeight; }

protected:
    void sizeChanged() override { resize(); }

private:
    QPointer<BusyClip> m_clip;
    QGraphicsSimpleTextItem* m_text = nullptr;
    QString m_message;
    double m_textWidth = 0;
    double m_textHeight = 0;
};

} // namespace zorv
