/*
 * Reads an FXG Graphic element into a tree of nodes and paints that tree. fromElement runs a
 * Builder, which turns groups into nodes with children and shapes into nodes with a path, fill and
 * stroke, noting the names it does not handle. nodeBounds then measures the tree to supply a view
 * size the element does not give. Painting goes through paintNode and paintContent, which call
 * each other down the tree; a node with filters takes a detour through an offscreen bitmap in
 * paintFiltered. A node's path and bounds are in its own coordinates, before its transform.
 */
#include "render/fxg/FxgGraphic.h"

#include "platform/PathData.h"
#include "platform/Xml.h"
#include "render/filters/BevelFilter.h"
#include "render/filters/BlurFilter.h"
#include "render/filters/DropShadowFilter.h"
#include "render/filters/GlowFilter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <optional>

namespace zorv {

namespace {

// Gives the fallback when the attribute is absent, does not parse, or is infinite or not a number,
// so the callers' arithmetic starts from finite values.
double num(const QDomElement& e, const char* name, double fallback) {
    const QString key = QLatin1String(name);
    if (!e.hasAttribute(key))
        return fallback;
    const auto v = Xml::parseNumber(e.attribute(key));
    return (v && std::isfinite(*v)) ? *v : fallback;
}

bool has(const QDomElement& e, const char* name) {
    return e.hasAttribute(QLatin1String(name));
}

QColor colour(const QDomElement& e, const char* name, const QColor& fallback) {
    const auto c = Xml::color(e, QLatin1String(name));
    return c ? *c : fallback;
}

// Gathers the results of one parse: the counts and skipped names run on across nested groups, so
// each document needs a fresh Builder.
class Builder {
public:
    QStringList skipped;
    int elements = 0;
    int shapes = 0;

    void skip(const QDomElement& e) {
        const QString n = Xml::localName(e);
        if (!skipped.contains(n))
            skipped.append(n);
    }

    // The element's own transform: a Matrix child, or x, y, scale and rotation
    // about transformX, transformY.
    QTransform transformOf(const QDomElement& e) {
        const QDomElement holder = firstChild(e, "transform");
        if (!holder.isNull()) {
            const QDomElement t = firstChild(holder, "Transform");
            const QDomElement m = firstChild(firstChild(t, "matrix"), "Matrix");
            if (!m.isNull())
                return QTransform(num(m, "a", 1), num(m, "b", 0), num(m, "c", 0), num(m, "d", 1),
                                  num(m, "tx", 0), num(m, "ty", 0));
        }
        const double tx = num(e, "transformX", 0);
        const double ty = num(e, "transformY", 0);
        QTransform t;
        // QTransform calls take effect on a point in reverse order: away from the pivot, scale,
        // rotate, then back to the pivot plus x and y. With x 10, transformX 5 and scaleX 2, the
        // point 5 goes to 0, 0 and 15, while 0 goes to -5, -10 and 5.
        t.translate(num(e, "x", 0) + tx, num(e, "y", 0) + ty);
        t.rotate(num(e, "rotation", 0));
        t.scale(num(e, "scaleX", 1), num(e, "scaleY", 1));
        t.translate(-tx, -ty);
        return t;
    }

    static QDomElement firstChild(const QDomElement& parent, const char* name) {
        return Xml::childByLocalName(parent, name);
    }

    void gradientStops(QGradient& g, const QDomElement& e) {
        QList<QDomElement> entries;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (Xml::localName(c) == QLatin1String("GradientEntry"))
                entries.append(c);
            else if (Xml::localName(c) != QLatin1String("matrix"))
                skip(c);
        }
        QGradientStops stops;
        for (int i = 0; i < entries.size(); ++i) {
            // An entry without a ratio is placed by its index among all entries: three give 0, 0.5
            // and 1, and a lone one gives 0.
            const double even = entries.size() > 1 ? double(i) / (entries.size() - 1) : 0.0;
            const double ratio = std::clamp(num(entries[i], "ratio", even), 0.0, 1.0);
            QColor c = colour(entries[i], "color", Qt::black);
            c.setAlphaF(float(std::clamp(num(entries[i], "alpha", 1), 0.0, 1.0)));
            stops.append({ratio, c});
        }
        // Qt wants stops in ascending order; the stable sort keeps entries of equal ratio in
        // document order.
        std::stable_sort(
            stops.begin(), stops.end(),
            [](const QGradientStop& a, const QGradientStop& b) { return a.first < b.first; });
        g.setStops(stops);
        const QString spread = e.attribute(QStringLiteral("spreadMethod"));
        g.setSpread(spread == QLatin1String("reflect")  ? QGradient::ReflectSpread
                    : spread == QLatin1String("repeat") ? QGradient::RepeatSpread
                                                        : QGradient::PadSpread);
    }

    // The gradient's placement: a Matrix child maps the unit gradient
    // (-0.5..0.5), else its centre sits at the bounds' centre (or at x, y
    // from the bounds' corner), scaled to the bounds and turned by rotation.
    QTransform gradientTransform(const QDomElement& e, const QRectF& bounds, bool radial) {
        const QDomElement m = firstChild(firstChild(e, "matrix"), "Matrix");
        if (!m.isNull())
            return QTransform(num(m, "a", 1), num(m, "b", 0), num(m, "c", 0), num(m, "d", 1),
                              num(m, "tx", 0), num(m, "ty", 0));
        // Bounds from 20 to 120 give centre 70 and scale 100, so the unit gradient's ends at -0.5
        // and 0.5 land on 20 and 120. A linear gradient varies along its own x alone, so scaleY is
        // not read for it.
        const double cx = has(e, "x") ? bounds.left() + num(e, "x", 0) : bounds.center().x();
        const double cy = has(e, "y") ? bounds.top() + num(e, "y", 0) : bounds.center().y();
        const double sx = num(e, "scaleX", bounds.width());
        const double sy = radial ? num(e, "scaleY", bounds.height()) : sx;
        QTransform t;
        t.translate(cx, cy);
        t.rotate(num(e, "rotation", 0));
        // A zero scale, as from the bounds of a vertical line, would leave a matrix that cannot be
        // inverted, so a tiny one is used instead.
        t.scale(sx == 0 ? 1e-6 : sx, sy == 0 ? 1e-6 : sy);
        return t;
    }

    std::optional<QBrush> paint(const QDomElement& e, const QRectF& bounds) {
        const QString n = Xml::localName(e);
        if (n == QLatin1String("SolidColor") || n == QLatin1String("SolidColorStroke")) {
            QColor c = colour(e, "color", Qt::black);
            c.setAlphaF(float(std::clamp(num(e, "alpha", 1), 0.0, 1.0)));
            return QBrush(c);
        }
        if (n == QLatin1String("LinearGradient") || n == QLatin1String("LinearGradientStroke")) {
            QLinearGradient g(QPointF(-0.5, 0), QPointF(0.5, 0));
            gradientStops(g, e);
            QBrush b(g);
            b.setTransform(gradientTransform(e, bounds, false));
            return b;
        }
        if (n == QLatin1String("RadialGradient") || n == QLatin1String("RadialGradientStroke")) {
            // The gradient's radius is 0.5, so the ratio is halved: 1 puts the focal point on the
            // rim and -1 on the opposite side.
            const double focal = std::clamp(num(e, "focalPointRatio", 0), -1.0, 1.0) * 0.5;
            QRadialGradient g(QPointF(0, 0), 0.5, QPointF(focal, 0));
            gradientStops(g, e);
            QBrush b(g);
            b.setTransform(gradientTransform(e, bounds, true));
            return b;
        }
        skip(e);
        return std::nullopt;
    }

    // The path must be complete before this runs, as its bounds place the gradients. If fill or
    // stroke occurs twice, the last one whose paint is recognised wins.
    void fillAndStroke(const QDomElement& e, FxgGraphic::Node& node) {
        const QRectF bounds = node.path.boundingRect();
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            const QString n = Xml::localName(c);
            if (n == QLatin1String("fill")) {
                if (const QDomElement p = c.firstChildElement(); !p.isNull())
                    if (auto b = paint(p, bounds)) {
                        node.fill = *b;
                        node.hasFill = true;
                    }
            } else if (n == QLatin1String("stroke")) {
                const QDomElement p = c.firstChildElement();
                if (p.isNull())
                    continue;
                if (auto b = paint(p, bounds)) {
                    const double weight = std::clamp(num(p, "weight", 1), 0.0, 1000.0);
                    QPen pen(*b, weight);
                    const QString caps =
                        p.attribute(QStringLiteral("caps"), QStringLiteral("round"));
                    pen.setCapStyle(caps == QLatin1String("none")     ? Qt::FlatCap
                                    : caps == QLatin1String("square") ? Qt::SquareCap
                                                                      : Qt::RoundCap);
                    const QString joints =
                        p.attribute(QStringLiteral("joints"), QStringLiteral("round"));
                    pen.setJoinStyle(joints == QLatin1String("miter")   ? Qt::MiterJoin
                                     : joints == QLatin1String("bevel") ? Qt::BevelJoin
                                                                        : Qt::RoundJoin);
                    pen.setMiterLimit(std::clamp(num(p, "miterLimit", 3), 1.0, 255.0));
                    node.stroke = pen;
                    // Weight 0 turns the stroke off here because a QPen of width 0 is a cosmetic
                    // pen, drawn one pixel wide.
                    node.hasStroke = weight > 0;
                }
            } else if (n != QLatin1String("transform")) {
                skip(c);
            }
        }
    }

    void filters(const QDomElement& holder, FxgGraphic::Node& node) {
        for (QDomElement f = holder.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
            const QString n = Xml::localName(f);
            const double q = num(f, "quality", 1);
            if (n == QLatin1String("DropShadowFilter")) {
                node.filters.append(std::make_unique<DropShadowFilter>(
                    num(f, "distance", 4), num(f, "angle", 45), colour(f, "color", Qt::black),
                    num(f, "alpha", 1), num(f, "blurX", 4), num(f, "blurY", 4),
                    num(f, "strength", 1), q, Xml::boolean(f, QStringLiteral("inner")),
                    Xml::boolean(f, QStringLiteral("knockout")),
                    Xml::boolean(f, QStringLiteral("hideObject"))));
            } else if (n == QLatin1String("GlowFilter")) {
                // Blur 4 and strength 1 are passed for absent attributes and differ from
                // GlowFilter's own field values of 6 and 2, so leaving them to the class would
                // change the glow.
                node.filters.append(std::make_unique<GlowFilter>(
                    colour(f, "color", QColor(0xFF, 0, 0)), num(f, "alpha", 1), num(f, "blurX", 4),
                    num(f, "blurY", 4), num(f, "strength", 1), q,
                    Xml::boolean(f, QStringLiteral("inner")),
                    Xml::boolean(f, QStringLiteral("knockout"))));
            } else if (n == QLatin1String("BlurFilter")) {
                node.filters.append(
                    std::make_unique<BlurFilter>(num(f, "blurX", 4), num(f, "blurY", 4), q));
            } else if (n == QLatin1String("BevelFilter")) {
                node.filters.append(std::make_unique<BevelFilter>(
                    num(f, "distance", 4), num(f, "angle", 45),
                    colour(f, "highlightColor", Qt::white), num(f, "highlightAlpha", 1),
                    colour(f, "shadowColor", Qt::black), num(f, "shadowAlpha", 1),
                    num(f, "blurX", 4), num(f, "blurY", 4), num(f, "strength", 1), q,
                    filterPlacementFromText(f.attribute(QStringLiteral("type")),
                                            FilterPlacement::Inner),
                    Xml::boolean(f, QStringLiteral("knockout"))));
            } else {
                skip(f);
            }
        }
    }

    void common(const QDomElement& e, FxgGraphic::Node& node) {
        node.transform = transformOf(e);
        node.alpha = std::clamp(num(e, "alpha", 1), 0.0, 1.0);
        node.visible = e.attribute(QStringLiteral("visible")) != QLatin1String("false");
    }

    // Reads the children of a Graphic or Group into node.
    void group(const QDomElement& e, FxgGraphic::Node& node, int depth) {
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            // The count covers every child visited, including transforms, filters and skipped
            // elements, and is shared by all groups. Once it is past the limit, the outer loops
            // stop at their next child too, and what was read so far is kept.
            if (++elements > FxgGraphic::kMaxElements)
                return;
            const QString n = Xml::localName(c);
            if (n == QLatin1String("transform"))
                continue; // read with the element
            if (n == QLatin1String("filters")) {
                filters(c, node);
                continue;
            }
            FxgGraphic::Node child;
            if (n == QLatin1String("Group")) {
                // The children of Graphic are at depth 0, so up to kMaxDepth groups can nest. This
                // also bounds the recursion of nodeBounds and paintNode, which follow the same
                // tree.
                if (depth >= FxgGraphic::kMaxDepth) {
                    skip(c);
                    continue;
                }
                common(c, child);
                group(c, child, depth + 1);
            } else if (n == QLatin1String("Rect")) {
                common(c, child);
                const double w = num(c, "width", 0), h = num(c, "height", 0);
                const double rx = num(c, "radiusX", 0);
                // An absent radiusY follows radiusX, and each is held to half its side: radiusX 8
                // on a 20 by 10 rectangle gives 8 by 5.
                const double ry = num(c, "radiusY", rx);
                if (rx > 0 || ry > 0)
                    child.path.addRoundedRect(QRectF(0, 0, w, h), std::min(rx, w / 2),
                                              std::min(ry > 0 ? ry : rx, h / 2));
                else
                    child.path.addRect(QRectF(0, 0, w, h));
                shape(c, child);
            } else if (n == QLatin1String("Ellipse")) {
                common(c, child);
                child.path.addEllipse(QRectF(0, 0, num(c, "width", 0), num(c, "height", 0)));
                shape(c, child);
            } else if (n == QLatin1String("Line")) {
                common(c, child);
                child.path.moveTo(num(c, "xFrom", 0), num(c, "yFrom", 0));
                child.path.lineTo(num(c, "xTo", 0), num(c, "yTo", 0));
                shape(c, child);
                // Cleared after shape, which may have set it from a fill child: a line has no area
                // to fill.
                child.hasFill = false;
            } else if (n == QLatin1String("Path")) {
                common(c, child);
                child.path = PathData::parse(c.attribute(QStringLiteral("data")));
                // Set after parse, whose result replaces the whole path. Without winding nonZero
                // the rule is even-odd.
                child.path.setFillRule(c.attribute(QStringLiteral("winding")) ==
                                               QLatin1String("nonZero")
                                           ? Qt::WindingFill
                                           : Qt::OddEvenFill);
                shape(c, child);
            } else {
                skip(c);
                continue;
            }
            node.children.push_back(std::move(child));
        }
    }

    void shape(const QDomElement& e, FxgGraphic::Node& node) {
        node.isShape = true;
        ++shapes;
        fillAndStroke(e, node);
    }
};

// Measures what the node paints in its own coordinates; the parent's call maps the result through
// the node's transform. Visibility and alpha are not looked at, so a hidden node still counts.
// Nothing to paint gives a null rectangle.
QRectF nodeBounds(const FxgGraphic::Node& node) {
    QRectF r;
    if (node.isShape) {
        r = node.path.boundingRect();
        if (node.hasStroke) {
            // A stroke straddles its path, so half the width lies outside: weight 4 adds 2 on each
            // side.
            const double w = node.stroke.widthF() / 2;
            r.adjust(-w, -w, w, w);
        }
        if (!node.hasFill && !node.hasStroke)
            r = QRectF();
    }
    for (const auto& c : node.children) {
        const QRectF cb = nodeBounds(c);
        if (!cb.isNull())
            r = r.isNull() ? c.transform.mapRect(cb) : r.united(c.transform.mapRect(cb));
    }
    if (!r.isNull()) {
        // The filter margin goes on last, around shape and children together; paintFiltered takes
        // off this same amount again, so the two have to stay in step.
        const QMargins m = node.filters.outset();
        r.adjust(-m.left(), -m.top(), m.right(), m.bottom());
    }
    return r;
}

void paintNode(QPainter& p, const FxgGraphic::Node& node);

void paintContent(QPainter& p, const FxgGraphic::Node& node) {
    if (node.isShape) {
        if (node.hasFill)
            p.fillPath(node.path, node.fill);
        if (node.hasStroke)
            p.strokePath(node.path, node.stroke);
    }
    for (const auto& c : node.children)
        paintNode(p, c);
}

// A node with filters is drawn into a bitmap in device pixels, filtered, then
// put down unscaled, so filters keep their pixel size as on the stage.
void paintFiltered(QPainter& p, const FxgGraphic::Node& node) {
    QRectF local = nodeBounds(node);
    const QMargins m = node.filters.outset();
    // The bounds carry the margin in local units, but the filters work in device pixels, so it is
    // removed here and added back after mapping. With margin 8, content 100 wide and scale 2, 116
    // becomes 100, then 200, then 216.
    local.adjust(m.left(), m.top(), -m.right(), -m.bottom());
    if (local.isEmpty())
        return;
    const QTransform world = p.worldTransform();
    const QRectF mapped = world.mapRect(local);
    // Checked in doubles first: coordinates like 4e93 do not fit an int.
    constexpr double kMaxFiltered = 4096, kMaxCoordinate = 1 << 24;
    // Written as a negated test so that a NaN, for which these comparisons are false, also ends in
    // plain drawing.
    if (!(mapped.width() <= kMaxFiltered && mapped.height() <= kMaxFiltered &&
          std::abs(mapped.left()) <= kMaxCoordinate && std::abs(mapped.top()) <= kMaxCoordinate)) {
        paintContent(p, node); // too large to filter: drawn plain
        return;
    }
    const QRect device = mapped.toAlignedRect().marginsAdded(m);
    // The margin may push a size that passed the first test over the limit: 4096 plus 8 on each
    // side is 4112.
    if (device.width() > 4096 || device.height() > 4096 || device.isEmpty()) {
        paintContent(p, node); // too large to filter: drawn plain
        return;
    }
    QImage img(device.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the filters change the bitmap it draws on.
        QPainter ip(&img);
        ip.setRenderHints(p.renderHints());
        // The translation is applied after the world transform, so the top left of device lands on
        // pixel (0, 0) of the bitmap.
        ip.setWorldTransform(world * QTransform::fromTranslate(-device.left(), -device.top()));
        paintContent(ip, node);
    }
    node.filters.applyInPlace(img);
    p.save();
    // The image is already in device pixels, so the transform is dropped for it. The opacity set
    // by paintNode stays, and the node's alpha acts once on the filtered picture.
    p.setWorldTransform(QTransform());
    p.drawImage(device.topLeft(), img);
    p.restore();
}

// A hidden or fully transparent node drops its whole subtree. Otherwise transform and opacity are
// combined with the parent's, and the restore at the end keeps them from reaching siblings.
void paintNode(QPainter& p, const FxgGraphic::Node& node) {
    if (!node.visible || node.alpha <= 0)
        return;
    p.save();
    p.setWorldTransform(node.transform, true);
    p.setOpacity(p.opacity() * node.alpha);
    if (node.filters.filters().empty())
        paintContent(p, node);
    else
        paintFiltered(p, node);
    p.restore();
}

} // namespace

// An element that is null or not a Graphic gives a graphic without a root, which paints nothing
// and has empty bounds.
FxgGraphic FxgGraphic::fromElement(const QDomElement& graphic) {
    FxgGraphic g;
    if (graphic.isNull() || Xml::localName(graphic) != QLatin1String("Graphic"))
        return g;
    Builder b;
    auto root = std::make_shared<Node>();
    b.group(graphic, *root, 0);
    g.m_skipped = b.skipped;
    g.m_shapes = b.shapes;
    const QRectF painted = nodeBounds(*root);
    // An absent view size is taken from the right and bottom of what is painted, measured from the
    // origin: content from 10 to 60 gives a width of 60, not 50.
    g.m_viewSize = QSizeF(num(graphic, "viewWidth", std::max(0.0, painted.right())),
                          num(graphic, "viewHeight", std::max(0.0, painted.bottom())));
    g.m_root = std::move(root);
    return g;
}

QRectF FxgGraphic::bounds() const {
    return m_root ? nodeBounds(*m_root) : QRectF();
}

void FxgGraphic::paint(QPainter& painter) const {
    if (!m_root)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintNode(painter, *m_root);
    painter.restore();
}

// Scales through the painter, so shapes grow with scale while filters keep their pixel size: at
// scale 2 a blur of 4 is still 4 pixels.
QImage FxgGraphic::toImage(double scale) const {
    // Bounded in doubles before the cast: no side past the largest bitmap.
    const auto side = [](double v) {
        // Rounds up, so 100.2 gives 101; a size of 0 or one that is not finite gives 1.
        return int(std::clamp(std::ceil(std::isfinite(v) ? v : 1.0), 1.0, 8191.0));
    };
    const QSize size(side(m_viewSize.width() * scale), side(m_viewSize.height() * scale));
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.scale(scale, scale);
    paint(p);
    return img;
}

} // namespace zorv
