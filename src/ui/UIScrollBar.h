#pragma once

#include "ui/ScrollBarSkin.h"
#include "ui/UIButton.h"
#include "ui/UIView.h"

#include <QPointer>

namespace zorv {

class Event;

// The platform's scroll bar: a track and a thumb (two buttons drawn by the
// parts' skins), a value between minimum and maximum and a page size. The
// user drags the thumb or taps the track to page; each move sends "change".
// Its skin state is "normal", "disabled" or "inactive".
class UIScrollBar : public UIView {
    Q_OBJECT
public:
    explicit UIScrollBar(Qt::Orientation orientation, QGraphicsItem* parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    void setRange(double minimum, double maximum);
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    double value() const { return m_value; }
    void setValue(double value);
    double pageSize() const { return m_page; }
    void setPageSize(double page);

    QString skinState() const { return m_state; }
    void setSkinState(const QString& state);
    ScrollBarSkin* skin() const { return m_skin.get(); }
    UIButton* track() const { return m_track; }
    UIButton* thumb() const { return m_thumb; }

protected:
    void sizeChanged() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void layoutParts();
    double trackLength() const;
    double thumbLength() const;
    void setValueByUser(double v);
    void onThumbDown(Event& e);
    void onStageMove(Event& e);
    void onStageUp(Event& e);
    void onTrackClick(Event& e);

    Qt::Orientation m_orientation;
    std::unique_ptr<ScrollBarSkin> m_skin;
    QPointer<UIButton> m_track;
    QPointer<UIButton> m_thumb;
    double m_min = 0;
    double m_max = 100;
    double m_value = 0;
    double m_page = 20;
    QString m_state = QStringLiteral("normal");
    bool m_dragging = false;
    double m_dragStartPointer = 0;
    double m_dragStartValue = 0;
};

} // namespace zorv
