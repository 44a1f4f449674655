/*
 * Draws a dark panel with a title and a header by which it can be dragged. initialize creates the
 * children once, and from then on each size change lays out the title and redraws the background.
 * Subclasses extend createChildren and layoutChildren and call the base version first, as its
 * title label and drag strip have to exist before anything is laid out. Dragging is switched
 * separately by addEvents and removeEvents, with m_stage, m_grab and m_dragging holding the state
 * of the current drag.
 */
#include "ui/CustomPanel.h"

#include "model/ManageModel.h"
#include "model/QZConstants.h"
#include "model/QZStyleFactory.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/UILabel.h"
#include "ui/panels/PanelDragStrip.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace zorv {

namespace {
constexpr uint kGradientTop = 0x404245;
constexpr uint kGradientBottom = 0x26282A;
constexpr uint kRuleDark = 0x000000;
constexpr uint kRuleLight = 0x55575A;

// One column is enough because the colour changes only from top to bottom. The height is rounded
// up, 90.5 to 91 rows, and kept at 1 or more, since a QImage without rows cannot be painted on.
QImage panelGradient(double height) {
    const int h = std::max(1, int(std::ceil(height)));
    QImage image(1, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, Graphics::color(kGradientTop));
    g.setColorAt(1, Graphics::color(kGradientBottom));
    p.fillRect(QRectF(0, 0, 1, h), g);
    return image;
}
} // namespace

// The unit is read from the app's scale once, so a later change of scale does not reach this
// panel. The paddings are computed from m_unit, which therefore has to be declared before them in
// the class: members are initialised in declaration order.
CustomPanel::CustomPanel(QGraphicsItem* parent)
    : UIView(parent), m_unit(ManageModel::instance().appScaleFactor), m_paddingLeft(12 * m_unit),
      m_paddingRight(12 * m_unit), m_paddingTop(12 * m_unit), m_paddingBottom(12 * m_unit),
      m_gap(12 * m_unit), m_headerHeight(QZConstants::INT_PANEL_HEADER_HEIGHT) {
    // Without this flag the setFocus call in createChildren would have no effect.
    setFlag(ItemIsFocusable);
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setOffset(0, 5);
    shadow->setBlurRadius(15);
    QColor shade(Qt::black);
    shade.setAlphaF(0.8);
    shadow->setColor(shade);
    // An item holds one effect at a time, so setting another on the panel would delete this
    // shadow.
    setGraphicsEffect(shadow); // owned by the panel
}

// Before the label exists the title is just stored; createChildren passes it on.
void CustomPanel::setTitle(const QString& title) {
    m_title = title;
    if (m_titleLabel)
        m_titleLabel->setText(title);
}

UIView* CustomPanel::dragStrip() const {
    return m_strip;
}

void CustomPanel::initialize() {
    if (m_created)
        return;
    // Set before createChildren so that a nested call cannot build the children twice, and so that
    // a subclass can lay out while it is still creating its own. In return, the base
    // createChildren must not cause a layout before both the label and the strip exist.
    m_created = true;
    createChildren();
    invalidateLayout();
}

void CustomPanel::createChildren() {
    m_titleLabel = QZDisplayUtils::addChild(
        this, QZDisplayUtils::createLabel(QString(), QZStyleFactory::STYLE_NORMAL_TITLE, 0,
                                          m_headerHeight));
    m_titleLabel->setAcceptedMouseButtons(Qt::NoButton); // presses reach the strip
    m_titleLabel->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    m_titleLabel->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    m_titleLabel->setStyle(QStringLiteral("color"), 0xFFFFFF);
    m_titleLabel->setStyle(QStringLiteral("fontSize"), 16 * m_unit);
    m_titleLabel->setStyle(QStringLiteral("maxDisplayedLines"), 1);
    // A sharp dark edge above the letters.
    auto* edge = new QGraphicsDropShadowEffect;
    edge->setOffset(0, -1);
    edge->setBlurRadius(0);
    edge->setColor(Qt::black);
    m_titleLabel->setGraphicsEffect(edge);
    m_titleLabel->setText(m_title);

    m_strip = new PanelDragStrip(this);
    // Puts the strip beneath the title, its sibling, so the letters stay visible while the strip
    // receives the presses that the label does not accept.
    m_strip->stackBefore(m_titleLabel);
    setFocus();
}

void CustomPanel::sizeChanged() {
    invalidateLayout();
}

void CustomPanel::invalidateLayout() {
    // Size changes before initialize are ignored here, as layoutChildren uses the label and the
    // strip without testing them.
    if (m_created)
        layoutChildren();
}

void CustomPanel::layoutChildren() {
    const double w = width();
    const double x = m_paddingLeft;
    // Centres the label in the header and moves it down by 2u; a label as tall as the header
    // therefore sits at 2u.
    m_titleLabel->setPos(x, 2 * m_unit + (m_headerHeight - m_titleLabel->height()) / 2);
    // The lower bound keeps a panel narrower than its paddings, such as one not yet sized, from
    // asking for a negative width.
    m_titleLabel->setWidth(std::max(0.0, w - m_paddingRight - x - m_paddingRight));
    drawBackground();
}

void CustomPanel::drawBackground() {
    const double w = width();
    const double h = height();
    const double u = m_unit;
    // The gap doubles as the corner size, so changing it also alters the rounding, the ends of the
    // header rules and the place of the strip.
    const double corner = m_gap;
    Graphics& g = graphics();
    g.clear();
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(0, 0, w, h, corner);
    g.endFill();
    g.beginBitmapFill(panelGradient(h), QTransform(), true, true);
    // The inset of 2u on each side leaves the white shape below visible as a border.
    g.drawRoundRect(2 * u, 2 * u, w - 4 * u, h - 4 * u, corner);
    g.endFill();
    g.lineStyle(1, kRuleDark);
    g.moveTo(corner, m_headerHeight - u);
    g.lineTo(w - corner, m_headerHeight - u);
    g.lineStyle(1, kRuleLight);
    g.moveTo(corner, m_headerHeight);
    g.lineTo(w - corner, m_headerHeight);
    g.lineStyle();
    // The strip follows the panel's width here, so it has to be drawn again on each layout to keep
    // the header draggable.
    m_strip->draw(corner, corner, w - 2 * corner, m_headerHeight, corner);
}

// --- dragging by the header ----------------------------------------------------

void CustomPanel::addEvents() {
    // Does nothing before createChildren has made the strip, so a subclass calls this after the
    // base version.
    if (!m_strip)
        return;
    EventDispatcher::instance().addEventListener(m_strip, PlatformEvents::MOUSE_DOWN, this,
                                                 &CustomPanel::onStripPress);
}

// Takes off the listeners of both states, waiting for a press and dragging, so it can be called in
// the middle of a drag. The panel then stays put until addEvents is called.
void CustomPanel::removeEvents() {
    auto& d = EventDispatcher::instance();
    if (m_strip) {
        d.removeEventListener(m_strip, PlatformEvents::MOUSE_DOWN, this,
                              &CustomPanel::onStripPress);
        d.removeEventListener(m_strip, PlatformEvents::MOUSE_UP, this,
                              &CustomPanel::onStripRelease);
    }
    if (m_stage)
        d.removeEventListener(m_stage, PlatformEvents::MOUSE_MOVE, this, &CustomPanel::onStageMove);
    m_stage = nullptr;
    m_dragging = false;
}

QPointF CustomPanel::stagePoint(const Event& e) const {
    return {e.data.value(QStringLiteral("stageX")).toDouble(),
            e.data.value(QStringLiteral("stageY")).toDouble()};
}

void CustomPanel::onStripPress(Event& e) {
    auto& d = EventDispatcher::instance();
    m_dragging = true;
    // Keeps the pressed point in the panel's own coordinates. With the panel at (100, 50), a press
    // at (130, 60) gives (30, 10), and a move to (150, 80) then puts the panel at (120, 70).
    m_grab = mapFromScene(stagePoint(e));
    d.removeEventListener(m_strip, PlatformEvents::MOUSE_DOWN, this, &CustomPanel::onStripPress);
    d.addEventListener(m_strip, PlatformEvents::MOUSE_UP, this, &CustomPanel::onStripRelease);
    // Moves are heard on the scene because the pointer can leave the strip during a drag. The
    // scene is remembered so that removeEvents takes the listener off the same one; without a
    // scene the panel does not follow the pointer.
    m_stage = scene();
    if (m_stage)
        d.addEventListener(m_stage, PlatformEvents::MOUSE_MOVE, this, &CustomPanel::onStageMove);
}

void CustomPanel::onStageMove(Event& e) {
    if (!m_dragging)
        return;
    const QPointF p = stagePoint(e);
    // A position is relative to the parent item, so the scene point is converted first; for an
    // item without a parent the two are the same.
    const QPointF inParent = parentItem() ? parentItem()->mapFromScene(p) : p;
    setPos(inParent - m_grab);
}

void CustomPanel::onStripRelease(Event&) {
    // Clears the drag state and its listeners, then waits for the next press again.
    removeEvents();
    addEvents();
}

} // namespace zorv
