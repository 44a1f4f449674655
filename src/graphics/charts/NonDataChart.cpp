/*
 * Draws one library diagram, vector pieces plus the user's texts, and plays the pieces' show and
 * hide motions step by step. data() stores the element and build() makes the views, reading the
 * colours, the renderer and the edit flag as it goes, so these are set beforehand. animate()
 * starts a motion through play(); the piece player's completion handler then moves m_step and
 * m_showNext on and sends the closing event. build() appends to its lists, so clear() comes before
 * another data().
 */
#include "graphics/charts/NonDataChart.h"

#include "graphics/ChartEventConstants.h"
#include "graphics/charts/ChartViewUtils.h"
#include "graphics/content/ChartsElement.h"
#include "graphics/content/ContentText.h"
#include "graphics/content/DiagramLibrary.h"
#include "model/StyleUtils.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "render/filters/FilterEffect.h"
#include "render/fxg/FxgRenderer.h"
#include "render/fxg/FxgView.h"
#include "render/motion/Motion.h"
#include "render/motion/MotionPlayer.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"

#include <cmath>

namespace zorv {

namespace {
constexpr quint32 kBackground = 0xFFF000;
constexpr double kPieceTint = 0.75;
constexpr int kTextFontSize = 15;
} // namespace

NonDataChart::NonDataChart(QGraphicsItem* parent) : UIView(parent) {
    m_library = ZorvModel::instance().xmlNonDataChart;
    m_piecePlayer = new MotionPlayer(this); // owned by the view
    m_textPlayer = new MotionPlayer(this);
    // The step ends with the piece's motion; the text's player has no handler, so a longer text
    // motion does not hold the step open.
    m_piecePlayer->onComplete = [this] { onPieceMotionEnd(); };
}

NonDataChart::~NonDataChart() {
    EventDispatcher::instance().removeAllListenersOf(this);
}

void NonDataChart::fontStyle(quint32 normal, quint32 highlight, const QString& family) {
    Q_UNUSED(family); // the diagram's texts keep the text field's own font
    m_normal = normal;
    m_highlight = highlight;
}

QList<QGraphicsObject*> NonDataChart::pieces() const {
    QList<QGraphicsObject*> out;
    for (const auto& p : m_pieces)
        out << p.data();
    return out;
}

QList<QGraphicsObject*> NonDataChart::animatedPieces() const {
    QList<QGraphicsObject*> out;
    for (const auto& p : m_animated)
        out << p.data();
    return out;
}

QList<SpriteTextFeild*> NonDataChart::textFields() const {
    QList<SpriteTextFeild*> out;
    for (const auto& f : m_fields)
        out << f.data();
    return out;
}

bool NonDataChart::isPlaying() const {
    return m_piecePlayer && m_piecePlayer->isPlaying();
}

QRectF NonDataChart::drawnRect() const {
    return boundingRect().united(childrenBoundingRect());
}

void NonDataChart::data(const QDomElement& chart) {
    m_element = chart;
    build();
}

void NonDataChart::build() {
    if (m_element.isNull())
        return;
    const int w = ContentText::wholeNumber(m_element.attribute(QStringLiteral("width")));
    const int h = ContentText::wholeNumber(m_element.attribute(QStringLiteral("height")));
    // In view mode the background is 10 larger in width and height, so a width of 300 is drawn as
    // 310.
    const int grow = m_editable ? 0 : 10;
    Graphics& g = graphics();
    g.clear();
    g.beginFill(kBackground, 0.01);
    g.drawRect(0, 0, std::max(0, w + grow), std::max(0, h + grow));
    g.endFill();

    const QDomElement found =
        DiagramLibrary::entry(m_library, m_element.attribute(QStringLiteral("chartName")));
    // An unknown name leaves the bare background; on a fresh view m_step is still -1, so animate()
    // returns true at once.
    if (found.isNull())
        return;
    if (m_editable)
        ChartViewUtils::ensurePointerEvents(this);
    // The deep copy keeps the shared library unchanged when play() recolours the motions taken
    // from it.
    m_entry = found.cloneNode(true).toElement();
    m_pieceMotions = DiagramLibrary::pieceMotions(m_entry);
    m_textMotions = DiagramLibrary::textMotions(m_entry);
    // This must precede the text loop below, which makes one field for each text child of
    // m_element.
    ChartsElement::syncDiagramTexts(m_element, m_entry);

    const FxgRenderer fallback;
    const FxgRenderer* renderer = m_renderer ? m_renderer : &fallback;
    for (const QDomElement& piece : DiagramLibrary::pieces(m_entry)) {
        FxgView* view = renderer->createView(DiagramLibrary::graphic(piece), this);
        view->setPos(ContentText::wholeNumber(piece.attribute(QStringLiteral("x"))),
                     ContentText::wholeNumber(piece.attribute(QStringLiteral("y"))));
        if (auto* effect = FilterEffect::ensureOn(view))
            effect->setColorTransform(ColorTransform::tint(Graphics::color(m_normal), kPieceTint));
        m_pieces << view;
        if (piece.attribute(QStringLiteral("animate")) == QLatin1String("true"))
            m_animated << view;
    }

    int index = 0;
    for (QDomElement t = m_element.firstChildElement(QStringLiteral("text")); !t.isNull();
         t = t.nextSiblingElement(QStringLiteral("text")), ++index) {
        const int width = ContentText::wholeNumber(t.attribute(QStringLiteral("width")));
        SpriteTextFeild* field = ChartViewUtils::createField(
            this, StyleUtils::STYLE_CUSTOM_PLAIN_CHART, m_normal, m_editable ? width : width + 5,
            m_editable ? 50 : 60, m_editable, QStringLiteral("Enter Text"),
            ChartsElement::INT_MAX_DIAGRAM_TEXT);
        field->setStyle(QStringLiteral("fontSize"), kTextFontSize);
        // The library lays its texts out from their left edge, beside the pieces.
        field->setStyle(QStringLiteral("textAlign"), QStringLiteral("left"));
        field->setStyle(QStringLiteral("wordWrap"), true);
        field->setStyle(QStringLiteral("multiLine"), true);
        if (m_editable)
            field->setStyle(QStringLiteral("borderVisible"), true);
        field->setText(ContentText::text(t));
        field->setPos(ContentText::wholeNumber(t.attribute(QStringLiteral("x"))),
                      ContentText::wholeNumber(t.attribute(QStringLiteral("y"))));
        m_fields << field;
        if (m_editable) {
            // Typing goes straight into the element at the text's position. The listener is tied
            // to this view, so clear() and the destructor remove it.
            EventDispatcher::instance().addEventListener(
                field, PlatformEvents::CHANGE, this, QStringLiteral("text"),
                [this, field, index](Event&) {
                    ZorvModel::instance().hasChanges = true;
                    ChartsElement::setDiagramText(m_element, index, field->text());
                });
        }
    }
    m_built = true;
    // Steps run down from the last animated piece: three pieces start at 2, and none gives -1,
    // which animate() takes as finished.
    m_step = int(m_animated.size()) - 1;
    m_showNext = true;
}

// Plays motion 0 (show) or 1 (hide) of step m_step. Piece, text field and both motions are paired
// by that one index, and value() yields an empty entry where a list is shorter. m_awaiting is set
// before the players start, because the completion handler reads it to tell a presenting step from
// a silent hide.
void NonDataChart::play(int which, bool awaitEnd) {
    const int k = m_step;
    QGraphicsObject* piece = m_animated.value(k);
    SpriteTextFeild* text = m_fields.value(k);
    QDomElement pieceMotion = DiagramLibrary::motion(m_pieceMotions.value(k), which);
    QDomElement textMotion = DiagramLibrary::motion(m_textMotions.value(k), which);
    DiagramLibrary::recolourMotion(pieceMotion, m_normal, m_highlight);
    DiagramLibrary::recolourMotion(textMotion, m_normal, m_highlight);
    m_awaiting = awaitEnd;
    // An entry short of motions or texts plays nothing for them; the step still ends.
    m_textPlayer->play(Motion::fromElement(textMotion), text);
    m_piecePlayer->play(Motion::fromElement(pieceMotion), piece);
}

// With two animated pieces the calls show piece 1, hide it, show piece 0 and hide it, each
// returning false; the fifth returns true and sets m_step back to 1 for another round.
bool NonDataChart::animate() {
    if (m_step < 0) {
        m_step = int(m_animated.size()) - 1;
        return true;
    }
    if (isPlaying()) {
        if (m_awaiting)
            return false; // the step under way ends with its own event
        // A hide motion left playing by a zoom-out gives way to the next step.
        m_piecePlayer->stop(true);
        m_textPlayer->stop(true);
    }
    play(m_showNext ? 0 : 1, true);
    return false;
}

void NonDataChart::onPieceMotionEnd() {
    if (!m_awaiting)
        return;
    m_awaiting = false;
    // A finished show leaves m_step alone, as the same piece is hidden next; a finished hide moves
    // on to the piece before it. The state is settled before the event goes out, so a listener may
    // call animate() straight away.
    m_showNext = !m_showNext;
    if (m_showNext)
        --m_step;
    UIEvent done(ChartEventConstants::EVENT_NON_DATA_CHART_ANIMATION_COMPLETE, true, true);
    EventDispatcher::instance().dispatchEvent(this, done);
}

void NonDataChart::resetAnimation() {
    if (m_built)
        m_step = int(m_animated.size()) - 1;
}

void NonDataChart::restoreOnZoomOut() {
    if (m_showNext || m_step < 0)
        return;
    // play() reads m_step to find the piece to hide, so the step is changed afterwards; with
    // awaitEnd false the motion's end sends no event.
    play(1, false);
    m_step = 0;
    m_showNext = true;
}

// The players stop before their targets are removed. The renderer is dropped as well, so it has to
// be set again before the next data(), or build() uses its own default one.
void NonDataChart::clear() {
    EventDispatcher::instance().removeAllListenersOf(this);
    if (m_piecePlayer)
        m_piecePlayer->stop();
    if (m_textPlayer)
        m_textPlayer->stop();
    m_awaiting = false;
    m_renderer = nullptr;
    QZDisplayUtils::removeAllItems(this);
    m_pieces.clear();
    m_animated.clear();
    m_fields.clear();
    graphics().clear();
    m_built = false;
}

} // namespace zorv
