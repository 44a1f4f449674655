/*
 * Brings a text item in piece by piece: the item is hidden, painted into an image, and parts of
 * that image are drawn with a changing offset, scale, rotation and opacity. setTarget() leads to
 * start(), which cuts the text into units; the frame listener then repaints until the last unit's
 * time is over, and finish() shows the target and dispatches the event. The description has to be
 * set before the target, since setTarget() starts nothing without one. The units, the snapshot and
 * the bounding box are all measured against m_targetRect, in the target's own coordinates.
 */
#include "render/module/TextEffect.h"

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "render/module/ModuleTextField.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace zorv {

const EventName TextEffect::EVENT_COMPLETE = name(u"textEffectComplete");

namespace {

struct DocumentOf {
    QTextDocument* doc = nullptr;
    QPointF offset;
};

// Finds the text document behind a target and where it sits in the target's coordinates. A null
// doc in the result makes collectUnits() treat the whole target as one unit.
DocumentOf documentOf(QGraphicsObject* target) {
    if (auto* f = qobject_cast<ModuleTextField*>(target))
        return {f->document(), f->documentOffset()};
    if (auto* t = qobject_cast<QGraphicsTextItem*>(target))
        return {t->document(), QPointF()};
    if (target) {
        const QVariant v = target->property("document");
        if (auto* d = v.value<QTextDocument*>())
            return {d, target->property("documentOffset").toPointF()};
    }
    return {};
}

} // namespace

TextEffect::TextEffect(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setFlag(ItemHasNoContents, false);
}

// Shows the target again without going through finish(), so destroying a running effect dispatches
// no completion event.
TextEffect::~TextEffect() {
    if (m_frameId)
        FrameClock::instance().removeFrameListener(m_frameId);
    restoreTarget();
}

bool TextEffect::setDescription(const QDomElement& description) {
    m_desc = TextEffectDescription::fromElement(description);
    return m_desc.has_value();
}

void TextEffect::setDescription(const TextEffectDescription& description) {
    m_desc = description;
}

void TextEffect::setTarget(QGraphicsObject* target) {
    // A running effect is ended in full first, so its completion event goes out before the new
    // target is taken.
    if (m_running)
        finish();
    restoreTarget();
    m_target = target;
    if (m_target && m_desc)
        start();
}

double TextEffect::elapsed() const {
    return m_running ? (FrameClock::instance().now() - m_startedAt) / 1000.0 : 0;
}

void TextEffect::start() {
    collectUnits();
    // Has to be read before the target is hidden, or restoreTarget() would take it for a field
    // that was hidden from the beginning.
    m_targetWasVisible = m_target->isVisible();
    m_target->setVisible(false);
    // An empty snapshot makes the first paint() render the target afresh.
    m_snapshot = QImage();
    m_snapshotScale = 0;
    m_running = true;
    m_startedAt = FrameClock::instance().now();
    follow();
    prepareGeometryChange();
    if (!m_frameId)
        m_frameId = FrameClock::instance().addFrameListener(this, [this] { onFrame(); });
    update();
}

void TextEffect::collectUnits() {
    m_units.clear();
    m_targetRect = m_target->boundingRect();
    const DocumentOf d = documentOf(m_target);
    using U = TextEffectDescription::Unit;
    if (!d.doc || m_desc->unit == U::Field) {
        m_units.push_back({m_targetRect});
        return;
    }
    struct Line {
        QRectF rect;
        QTextLine line;
        QString text;
        int blockStart;
    };
    std::vector<Line> lines;
    for (QTextBlock b = d.doc->begin(); b.isValid(); b = b.next()) {
        // Line rectangles are relative to their block, so the block's corner and the document's
        // offset are added to bring them into the target's coordinates.
        const QPointF at = d.doc->documentLayout()->blockBoundingRect(b).topLeft() + d.offset;
        QTextLayout* layout = b.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.push_back({line.rect().translated(at), line, b.text(), b.position()});
        }
    }
    // The first and last lines reach to the field's edges, so ascenders and
    // descenders that leave the line boxes are not cut off.
    auto band = [&](size_t i) {
        QRectF r = lines[i].rect;
        const double top = i == 0 ? m_targetRect.top() : r.top();
        const double bottom = i + 1 == lines.size() ? m_targetRect.bottom() : r.bottom();
        return std::pair<double, double>(top, bottom);
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto [top, bottom] = band(i);
        const Line& l = lines[i];
        if (m_desc->unit == U::Line) {
            // An empty line gets no unit and so takes up no stagger step.
            if (l.line.textLength() > 0)
                m_units.push_back(
                    {QRectF(m_targetRect.left(), top, m_targetRect.width(), bottom - top)});
            continue;
        }
        const double x0 = l.rect.left() - l.line.x();
        // These positions count within the block's own text, which is why each line keeps that
        // text with it.
        const int s = l.line.textStart(), e = s + l.line.textLength();
        auto xAt = [&](int pos) { return x0 + l.line.x() + l.line.cursorToX(pos); };
        if (m_desc->unit == U::Char) {
            for (int p = s; p < e; ++p) {
                // Blanks get no unit, so "a b" gives two units and the second starts one stagger
                // after the first.
                if (l.text.at(p).isSpace())
                    continue;
                const double a = xAt(p), b = xAt(p + 1);
                // In right-to-left text the next position lies further left, so the smaller x is
                // the left edge and the width is the absolute difference.
                m_units.push_back({QRectF(std::min(a, b), top, std::abs(b - a), bottom - top)});
            }
        } else { // words, each reaching half way into the blanks around it
            int p = s;
            while (p < e) {
                while (p < e && l.text.at(p).isSpace())
                    ++p;
                if (p >= e)
                    break;
                int q = p;
                while (q < e && !l.text.at(q).isSpace())
                    ++q;
                double a = xAt(p), b = xAt(q);
                // For a word from x 50 to 90 with single blanks 10 wide around it, both margins
                // are 5 and the unit runs from 45 to 95, meeting its neighbours. At the ends of
                // the line the margin is 8.
                const double before = p > s ? (a - xAt(p - 1)) / 2 : 8;
                const double after = q < e ? (xAt(q + 1) - b) / 2 : 8;
                a -= before;
                b += after;
                m_units.push_back({QRectF(std::min(a, b), top, std::abs(b - a), bottom - top)});
                p = q;
            }
        }
    }
    // Text without a single unit, such as an empty document, still comes in as one whole field.
    if (m_units.empty())
        m_units.push_back({m_targetRect});
}

void TextEffect::follow() {
    if (!m_target)
        return;
    // With the target's full transform taken over, the unit rectangles can be drawn in its
    // coordinates unchanged. The transform already contains the target's position, so this item's
    // own position stays 0. Repeating this each frame follows a target that moves.
    const QTransform t =
        parentItem() ? m_target->itemTransform(parentItem()) : m_target->sceneTransform();
    setTransform(t);
    setPos(0, 0);
}

void TextEffect::onFrame() {
    if (!m_running)
        return;
    // The target was deleted during the effect; listeners still get their completion event.
    if (!m_target) {
        finish();
        return;
    }
    follow();
    update();
    if (elapsed() >= m_desc->totalSeconds(int(m_units.size())))
        finish();
}

void TextEffect::finish() {
    m_running = false;
    if (m_frameId) {
        FrameClock::instance().removeFrameListener(m_frameId);
        m_frameId = 0;
    }
    restoreTarget();
    update();
    // Dispatched last, when the state is already reset, so a handler can set a new target on this
    // effect: start() then finds m_frameId at 0 and adds a new listener.
    Event e(EVENT_COMPLETE);
    EventDispatcher::instance().dispatchEvent(this, e);
}

void TextEffect::restoreTarget() {
    if (m_target && !m_target->isVisible() && m_targetWasVisible)
        m_target->setVisible(true);
    m_targetWasVisible = true;
    m_snapshot = QImage();
}

QVariant TextEffect::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Losing its parent stops the effect and shows the field, but dispatches no completion event.
    if (change == ItemParentHasChanged && !value.value<QGraphicsItem*>() && m_running) {
        m_running = false;
        if (m_frameId) {
            FrameClock::instance().removeFrameListener(m_frameId);
            m_frameId = 0;
        }
        restoreTarget();
    }
    return QGraphicsObject::itemChange(change, value);
}

QRectF TextEffect::boundingRect() const {
    if (!m_running)
        return {};
    // Room for units that start away from their place. A target 100 wide with fromX 40 and
    // fromScale 3 gets 40 + 100 * 2 = 240 on each side; scales below 1 add nothing.
    const double mx =
        std::abs(m_desc->fromX) + m_targetRect.width() * std::max(0.0, m_desc->fromScale - 1);
    const double my =
        std::abs(m_desc->fromY) + m_targetRect.height() * std::max(0.0, m_desc->fromScale - 1);
    const double spin =
        m_desc->fromRotation != 0 ? std::max(m_targetRect.width(), m_targetRect.height()) : 0;
    return m_targetRect.adjusted(-mx - spin, -my - spin, mx + spin, my + spin);
}

void TextEffect::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!m_running || !m_target || m_targetRect.isEmpty())
        return;
    // The root of the determinant is the mean zoom: at a zoom of 2 the determinant is 4 and the
    // scale 2. The snapshot is rendered at this scale to stay sharp, up to 4, which bounds its
    // size.
    double scale = std::sqrt(std::abs(painter->worldTransform().determinant()));
    if (!std::isfinite(scale) || scale <= 0)
        scale = 1;
    scale = std::min(scale, 4.0);
    // The snapshot is reused until the zoom changes, so a change to the target's text during the
    // effect does not show by itself.
    if (m_snapshot.isNull() || std::abs(m_snapshotScale - scale) > 0.01) {
        const QSize size = (m_targetRect.size() * scale).toSize().expandedTo(QSize(1, 1));
        m_snapshot = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_snapshot.fill(Qt::transparent);
        QPainter p(&m_snapshot);
        p.scale(scale, scale);
        p.translate(-m_targetRect.topLeft());
        QStyleOptionGraphicsItem opt;
        opt.exposedRect = m_targetRect;
        // The scene does not paint a hidden item, so its paint() is called directly. This draws
        // the target alone, without its child items.
        m_target->paint(&p, &opt, nullptr);
        m_snapshotScale = scale;
    }
    const TextEffectDescription& d = *m_desc;
    const double t = elapsed();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // paint() knows nothing of the item's opacity, so it is multiplied in here.
    const double baseOpacity = painter->opacity() * m_target->opacity();
    for (size_t i = 0; i < m_units.size(); ++i) {
        const double start = d.delay + double(i) * d.stagger;
        // With stagger 0.045 and duration 0.06, unit 2 starts at 0.09 and is half way at 0.12. A
        // duration of 0 switches straight from 0 to 1 and avoids the division.
        double p = d.duration > 0 ? (t - start) / d.duration : (t >= start ? 1 : 0);
        p = std::clamp(p, 0.0, 1.0);
        const double e = d.ease.valueForProgress(p);
        // Curves such as OutBack go above 1. Opacity is clamped for that reason, while offset,
        // scale and rotation use the raw value and overshoot.
        const double alpha =
            d.fromAlpha + (1 - d.fromAlpha) * std::clamp(p > 0 ? e : 0.0, 0.0, 1.0);
        if (alpha <= 0.001)
            continue;
        const QRectF& r = m_units[i].rect;
        const QRectF src((r.topLeft() - m_targetRect.topLeft()) * scale, r.size() * scale);
        painter->save();
        painter->setOpacity(baseOpacity * alpha);
        // The share of the way still to go: at e = 0.75 a fromX of 40 leaves an offset of 10.
        const double k = 1 - e;
        painter->translate(d.fromX * k, d.fromY * k);
        if (d.fromScale != 1 || d.fromRotation != 0) {
            const QPointF c = r.center();
            // Moves the unit's centre to the origin and back, so each unit turns and grows about
            // its own middle.
            painter->translate(c);
            painter->rotate(d.fromRotation * k);
            const double s = d.fromScale + (1 - d.fromScale) * e;
            painter->scale(s, s);
            painter->translate(-c);
        }
        painter->drawImage(r, m_snapshot, src);
        painter->restore();
    }
    painter->restore();
}

} // namespace zorv
