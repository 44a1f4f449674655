/*
 * Draws a push button as rounded boxes laid one over another, with a child label as the caption.
 * The pressed flag and the blue flag choose the colours, and setting either, like a change of
 * size, runs redraw(), which builds the whole drawing anew. The press and release handlers only
 * set the pressed flag and redraw.
 */
#include "ui/CustomPanelButton.h"

#include "model/ManageModel.h"
#include "model/QZStyleFactory.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/UILabel.h"

#include <QLinearGradient>
#include <QPainter>

namespace zorv {

namespace {
// A vertical gradient from top to bottom over [y0, y0 + span] of a bitmap as
// tall as the button, padded with the end colours outside that span.
QImage verticalGradient(double height, double y0, double span, uint top, uint bottom) {
    // A null image cannot be painted on, so a button with no height still gets one row.
    const int h = std::max(1, int(std::ceil(height)));
    QImage image(1, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // A button 10 units high or lower gives a span of zero or less; 1 keeps the two ends of the
    // gradient apart.
    QLinearGradient g(0, y0, 0, y0 + std::max(1.0, span));
    g.setColorAt(0, Graphics::color(top));
    g.setColorAt(1, Graphics::color(bottom));
    g.setSpread(QGradient::PadSpread);
    p.fillRect(QRectF(0, 0, 1, h), g);
    return image;
}
} // namespace

CustomPanelButton::CustomPanelButton(QGraphicsItem* parent)
    : UIView(parent), m_unit(ManageModel::instance().appScaleFactor) {
    m_labelDisplay = QZDisplayUtils::addChild(
        this, QZDisplayUtils::createLabel(QString(), QZStyleFactory::STYLE_WHITE_CONTENT, 0, 0));
    m_labelDisplay->setAcceptedMouseButtons(Qt::NoButton);
    m_labelDisplay->setStyle(QStringLiteral("color"), 0xFFFFFF);
    m_labelDisplay->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    m_labelDisplay->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    m_labelDisplay->setStyle(QStringLiteral("maxDisplayedLines"), 1);
    auto& d = EventDispatcher::instance();
    d.addEventListener(this, PlatformEvents::MOUSE_DOWN, this, &CustomPanelButton::onPress);
    d.addEventListener(this, PlatformEvents::MOUSE_UP, this, &CustomPanelButton::onRelease);
    // A press that ends off the button arrives as this event; without it the face would stay in
    // its pressed colours.
    d.addEventListener(this, PlatformEvents::RELEASE_OUTSIDE, this, &CustomPanelButton::onRelease);
}

void CustomPanelButton::setLabel(const QString& label) {
    m_label = label;
    if (m_labelDisplay)
        m_labelDisplay->setText(label);
}

void CustomPanelButton::setIsBlueButton(bool blue) {
    m_isBlueButton = blue;
    redraw();
}

std::pair<uint, uint> CustomPanelButton::faceColors() const {
    const Scheme& s = m_isBlueButton ? BLUE : GREY;
    return m_pressed ? std::pair{s.pressedTop, s.pressedBottom}
                     : std::pair{s.faceTop, s.faceBottom};
}

void CustomPanelButton::sizeChanged() {
    redraw();
}

void CustomPanelButton::redraw() {
    const double w = width();
    const double h = height();
    const double u = m_unit;
    const double c = 10 * u;
    const double inner = c > 0 ? c - u : 0;
    const Scheme& s = m_isBlueButton ? BLUE : GREY;

    if (m_labelDisplay) {
        m_labelDisplay->setPos(5, 2);
        // The inset is 5 at each side and 2 above and below, not scaled by the unit. A button
        // narrower than 10 gives the label zero width, not a negative one.
        m_labelDisplay->setSize(std::max(0.0, w - 10), std::max(0.0, h - 4));
    }

    Graphics& g = graphics();
    g.clear();
    // The whole rectangle takes presses.
    g.beginFill(0x000000, 0);
    // The clear fill is still recorded, so the hit area includes the 3-unit strips above and below
    // the visible boxes.
    g.drawRect(0, 0, w, h);
    g.endFill();
    // A light line under the outer edge.
    g.beginFill(0xFFFFFF, 0.2);
    g.drawRoundRect(0, 3 * u, w, h - 6 * u, c);
    g.endFill();
    // Each box covers the one before, so the order matters. With a unit of 1 and a height of 40,
    // the light box spans y 3 to 37, this edge 3 to 36, the rim 4 to 34 and the face 5 to 35. What
    // stays visible is one unit of light at the bottom and one of rim at the top.
    g.beginFill(s.outerEdge);
    g.drawRoundRect(0, 3 * u, w, h - 7 * u, c);
    g.endFill();
    g.beginFill(s.rim);
    g.drawRoundRect(u, 4 * u, w - 2 * u, h - 10 * u, inner);
    g.endFill();
    const auto [top, bottom] = faceColors();
    // The picture is one pixel wide and repeats across the face. At a unit of 1 and a height of 40
    // the gradient runs from y 3 to 33, so the last two units of the face hold the bottom colour.
    g.beginBitmapFill(verticalGradient(h, 3 * u, h - 10 * u, top, bottom), QTransform(), true,
                      true);
    g.drawRoundRect(u, 5 * u, w - 2 * u, h - 10 * u, inner);
    g.endFill();
}

void CustomPanelButton::onPress(Event&) {
    m_pressed = true;
    redraw();
}

void CustomPanelButton::onRelease(Event&) {
    m_pressed = false;
    redraw();
}

void CustomPanelButton::removeAllItems() {
    EventDispatcher::instance().removeAllListenersOf(this);
    QZDisplayUtils::removeAllItems(this);
}

} // namespace zorv
