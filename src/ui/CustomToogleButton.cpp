/*
 * Builds a switch from two child views, a track picture and a round thumb, and keeps its state in
 * one flag. A click goes through setSelected(), the same path that code uses, which starts the
 * slide, swaps the track picture and then tells the listeners. Leaving the stage drops the click
 * listener and both children, so an instance serves one stay on the stage.
 */
#include "ui/CustomToogleButton.h"

#include "model/AppScaleValue.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Tween.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"

namespace zorv {

CustomToogleButton::CustomToogleButton(QGraphicsItem* parent) : UIView(parent) {
    m_track = new UIView(this); // children: owned by the switch
    m_thumb = new UIView(this);
    drawTrack();
    const QImage thumbImage = IconParser::instance().getIconBitmapData(QStringLiteral("ico_thumb"));
    // The height alone sets the diameter, so the picture should be square; a wider one would be
    // cut off at the right.
    m_thumbSize = thumbImage.height();
    {
        // A circle filled with the thumb picture, smoothed, not repeated.
        Graphics& g = m_thumb->graphics();
        g.beginBitmapFill(thumbImage, QTransform(), false, true);
        g.drawCircle(m_thumbSize / 2, m_thumbSize / 2, m_thumbSize / 2);
        g.endFill();
        m_thumb->setSize(m_thumbSize, m_thumbSize);
    }
    m_track->setX(0);
    m_thumb->setX(AppScaleValue::INT_PAD_2);
    // The width is set last because sizeChanged() centres the children by their pictures' heights.
    setWidth(AppScaleValue::INT_PAD_30 * 2);
    EventDispatcher::instance().addEventListener(this, PlatformEvents::CLICK, this,
                                                 &CustomToogleButton::onClick);
}

void CustomToogleButton::drawTrack() {
    if (!m_track)
        return;
    m_trackImage = IconParser::instance().getIconBitmapData(
        m_selected ? QStringLiteral("ico_togglebgorange") : QStringLiteral("ico_togglebg"));
    Graphics& g = m_track->graphics();
    g.clear();
    g.beginBitmapFill(m_trackImage, QTransform(), false, true);
    // A rectangle of exactly the picture's size, with no matrix, lets Graphics store it as a plain
    // image instead of a texture.
    g.drawRect(0, 0, m_trackImage.width(), m_trackImage.height());
    g.endFill();
    m_track->setSize(m_trackImage.width(), m_trackImage.height());
}

double CustomToogleButton::thumbOnX() const {
    // With a track 100 wide, a thumb of 40 and a gap of 4, the thumb rests at 56 when on and at 4
    // when off.
    return trackWidth() - thumbWidth() - AppScaleValue::INT_PAD_2;
}

double CustomToogleButton::thumbOffX() const {
    return AppScaleValue::INT_PAD_2;
}

void CustomToogleButton::setSelected(bool selected) {
    m_selected = selected;
    if (m_thumb)
        Tween::to(m_thumb, 0.3, {{QStringLiteral("x"), selected ? thumbOnX() : thumbOffX()}});
    drawTrack();
    Event change(PlatformEvents::CHANGE);
    // Sent last, so listeners read the new state, though the thumb is still sliding. A listener
    // that sets this switch again re-enters here even with an equal value, so it needs its own
    // stop condition.
    EventDispatcher::instance().dispatchEvent(this, change);
}

void CustomToogleButton::sizeChanged() {
    if (m_track)
        m_track->setY((height() - trackHeight()) / 2);
    if (m_thumb)
        m_thumb->setY((height() - thumbHeight()) / 2);
}

void CustomToogleButton::onClick(Event&) {
    setSelected(!m_selected);
}

void CustomToogleButton::removedFromStage() {
    EventDispatcher::instance().removeEventListener(this, PlatformEvents::CLICK, this,
                                                    &CustomToogleButton::onClick);
    // The slide may still be running, so it is stopped before its target is removed.
    if (m_thumb)
        Tween::killTweensOf(m_thumb);
    QZDisplayUtils::removeAllItems(this);
    m_track = nullptr;
    m_thumb = nullptr;
}

} // namespace zorv
