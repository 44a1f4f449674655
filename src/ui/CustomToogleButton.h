#pragma once

#include "ui/UIView.h"

#include <QImage>
#include <QPointer>

namespace zorv {

class Event;

// An on/off switch: a thumb that slides over 0.3 s along a track picture
// whose colour shows the state. Every write of selected, also from code and
// also without a change of value, slides the thumb, redraws the track and
// dispatches the plain "change" event; a tap anywhere on it toggles it.
class CustomToogleButton : public UIView {
    Q_OBJECT
public:
    explicit CustomToogleButton(QGraphicsItem* parent = nullptr);

    bool selected() const { return m_selected; }
    void setSelected(bool selected);

    UIView* track() const { return m_track; }
    UIView* thumb() const { return m_thumb; }
    double trackWidth() const { return m_trackImage.width(); }
    double trackHeight() const { return m_trackImage.height(); }
    double thumbWidth() const { return m_thumbSize; }
    double thumbHeight() const { return m_thumbSize; }
    // Where the thumb rests in each state.
    double thumbOnX() const;
    double thumbOffX() const;

protected:
    void sizeChanged() override;
    void removedFromStage() override;

private:
    void drawTrack();
    void onClick(Event& e);

    bool m_selected = false;
    QPointer<UIView> m_track;
    QPointer<UIView> m_thumb;
    QImage m_trackImage;
    double m_thumbSize = 0;
};

} // namespace zorv
