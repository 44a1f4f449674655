/*
 * Turns numbers, colours and nested content into strings of FXG markup and path data. Paint
 * writers such as solid() and lit() return a bare paint; the shape writers wrap it in a fill
 * element, while a stroke argument must already be a complete stroke element. Shapes are joined by
 * concatenating strings and can be wrapped by group() or shadowed(). Nothing is escaped or
 * validated here, so callers pass well-formed pieces.
 */
#include "DiagramArt.h"

#include <QColor>
#include <QPointF>
#include <QRegularExpression>
#include <cmath>

namespace art {

// Writes at most two decimals and trims trailing zeros, then a point left alone: 2.5 becomes
// "2.50" and then "2.5", and 0.999 becomes "1.00", "1." and "1". Sizes below half a hundredth end
// up as zero, which matters for very small shapes.
QString num(double v) {
    if (std::abs(v - std::round(v)) < 1e-9)
        return QString::number(qint64(std::llround(v)));
    return QString::number(v, 'f', 2)
        .remove(QRegularExpression("0+$"))
        .remove(QRegularExpression("\\.$"));
}

// t runs from 0 (all a) to 1 (all b) and should stay in that range so the channels remain within 0
// to 255. Channels are truncated: black and white at 0.5 give 127, so "#7F7F7F".
QString mix(const QString& a, const QString& b, double t) {
    const QColor ca(a), cb(b);
    return QColor(int(ca.red() + (cb.red() - ca.red()) * t),
                  int(ca.green() + (cb.green() - ca.green()) * t),
                  int(ca.blue() + (cb.blue() - ca.blue()) * t))
        .name()
        .toUpper();
}
QString lighter(const QString& c, double t) {
    return mix(c, "#FFFFFF", t);
}
QString darker(const QString& c, double t) {
    return mix(c, "#000000", t);
}

QString solid(const QString& color, double alpha) {
    return QString("<SolidColor color=\"%1\"%2/>")
        .arg(color, alpha < 1 ? QString(" alpha=\"%1\"").arg(num(alpha)) : QString());
}

namespace {
// Spreads the colours evenly: three get ratios 0, 0.5 and 1, four get 0, 0.33, 0.67 and 1. A
// single colour gets 0, which avoids dividing by zero. alphas may be shorter than colors; the
// entries beyond its end carry no alpha attribute.
QString entries(const QStringList& colors, const QList<double>& alphas) {
    QString out;
    for (int i = 0; i < colors.size(); ++i) {
        const double ratio = colors.size() > 1 ? double(i) / (colors.size() - 1) : 0;
        out +=
            QString("<GradientEntry color=\"%1\" ratio=\"%2\"%3/>")
                .arg(colors[i], num(ratio),
                     i < alphas.size() ? QString(" alpha=\"%1\"").arg(num(alphas[i])) : QString());
    }
    return out;
}
} // namespace

// The gradient runs along x before it is turned by 90 degrees, so the shape's height goes into
// scaleX.
QString vertical(double h, const QStringList& colors, const QList<double>& alphas) {
    return QString("<LinearGradient rotation=\"90\" scaleX=\"%1\">%2</LinearGradient>")
        .arg(num(h), entries(colors, alphas));
}
QString horizontal(const QStringList& colors, const QList<double>& alphas) {
    return QString("<LinearGradient>%1</LinearGradient>").arg(entries(colors, alphas));
}
// The centre sits at 36% of the width and 32% of the height, and the gradient spans one and a half
// times the shape. For 100 x 100 that is a centre of 36, 32 and a scale of 150, so the dark end
// lies partly beyond the edge.
QString lit(double w, double h, const QString& color) {
    return QString(
               "<RadialGradient x=\"%1\" y=\"%2\" scaleX=\"%3\" scaleY=\"%4\">%5</RadialGradient>")
        .arg(num(w * 0.36), num(h * 0.32), num(w * 1.5), num(h * 1.5),
             entries({lighter(color, 0.45), color, darker(color, 0.3)}, {}));
}
QString fill(const QString& paint) {
    return "<fill>" + paint + "</fill>";
}
QString stroke(const QString& color, double weight, double alpha, const QString& caps) {
    return QString("<stroke><SolidColorStroke color=\"%1\" weight=\"%2\" caps=\"%3\" "
                   "joints=\"round\"%4/></stroke>")
        .arg(color, num(weight), caps,
             alpha < 1 ? QString(" alpha=\"%1\"").arg(num(alpha)) : QString());
}
QString gradientStroke(double weight, const QStringList& colors) {
    return QString("<stroke><LinearGradientStroke weight=\"%1\" caps=\"round\" "
                   "joints=\"round\">%2</LinearGradientStroke></stroke>")
        .arg(num(weight), entries(colors, {}));
}

// f is a paint and is wrapped here; s is inserted as it stands. An empty f leaves out the fill,
// which gives an outline. A radius of 0 or less writes no radius attributes.
QString rect(double x, double y, double w, double h, double r, const QString& f, const QString& s) {
    return QString("<Rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"%5>%6%7</Rect>")
        .arg(num(x), num(y), num(w), num(h),
             r > 0 ? QString(" radiusX=\"%1\" radiusY=\"%1\"").arg(num(r)) : QString(),
             f.isEmpty() ? QString() : fill(f), s);
}
QString ellipse(double cx, double cy, double rx, double ry, const QString& f, const QString& s) {
    return QString("<Ellipse x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\">%5%6</Ellipse>")
        .arg(num(cx - rx), num(cy - ry), num(2 * rx), num(2 * ry),
             f.isEmpty() ? QString() : fill(f), s);
}
QString path(const QString& data, const QString& f, const QString& s) {
    return QString("<Path data=\"%1\">%2%3</Path>").arg(data, f.isEmpty() ? QString() : fill(f), s);
}
QString line(double x1, double y1, double x2, double y2, const QString& s) {
    return QString("<Line xFrom=\"%1\" yFrom=\"%2\" xTo=\"%3\" yTo=\"%4\">%5</Line>")
        .arg(num(x1), num(y1), num(x2), num(y2), s);
}
QString group(const QString& content, const QString& attrs) {
    return QString("<Group%1>%2</Group>").arg(attrs.isEmpty() ? QString() : " " + attrs, content);
}
QString shadowed(const QString& content, double distance, double blur, double alpha) {
    return QString("<Group><filters><DropShadowFilter distance=\"%1\" angle=\"90\" "
                   "color=\"#000000\" alpha=\"%2\" "
                   "blurX=\"%3\" blurY=\"%3\" quality=\"2\"/></filters>%4</Group>")
        .arg(num(distance), num(alpha), num(blur), content);
}

QString pt(const QPointF& p) {
    return num(p.x()) + " " + num(p.y());
}

QString polygon(const QList<QPointF>& points) {
    QString d;
    for (int i = 0; i < points.size(); ++i)
        d += (i == 0 ? "M" : " L") + pt(points[i]);
    return d + " Z";
}

// y grows downwards, so angles run clockwise on screen: 0 is right, 90 is below and -90 is above
// the centre.
QPointF polar(double cx, double cy, double r, double deg) {
    const double a = deg * M_PI / 180.0;
    return QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
}

// Adds curves to a path whose current point must already be at angle a0, as no move is written.
// The sweep is cut into parts of at most 90 degrees: 28 to 332 is 304 degrees, giving four parts
// of 76. An a1 below a0 draws the arc backwards, which is how the inner edges of rings are closed.
QString arc(double cx, double cy, double r, double a0, double a1) {
    QString d;
    const int n = std::max(1, int(std::ceil(std::abs(a1 - a0) / 90.0)));
    const double step = (a1 - a0) / n;
    for (int i = 0; i < n; ++i) {
        const double t1 = (a0 + step * i) * M_PI / 180.0;
        const double t2 = (a0 + step * (i + 1)) * M_PI / 180.0;
        // Handle length relative to the radius for a cubic that follows the circle, about 0.552
        // for 90 degrees. For a backward sweep it turns negative, which flips both handles to the
        // right direction.
        const double k = 4.0 / 3.0 * std::tan((t2 - t1) / 4);
        const QPointF p0(cx + r * std::cos(t1), cy + r * std::sin(t1));
        const QPointF p3(cx + r * std::cos(t2), cy + r * std::sin(t2));
        const QPointF p1 = p0 + k * r * QPointF(-std::sin(t1), std::cos(t1));
        const QPointF p2 = p3 - k * r * QPointF(-std::sin(t2), std::cos(t2));
        d += " C" + pt(p1) + " " + pt(p2) + " " + pt(p3);
    }
    return d;
}

// The highlight is inset by 4 at the sides and 3 at the top, so w has to be more than 8. Its
// radius is 3 smaller to follow the body's corner, and is held at 0 for square corners.
QString glossyRect(double x, double y, double w, double h, double r, const QString& color) {
    return rect(x, y, w, h, r, vertical(h, {lighter(color, 0.25), color, darker(color, 0.22)})) +
           rect(x + 4, y + 3, w - 8, h * 0.42, std::max(0.0, r - 3),
                vertical(h * 0.42, {"#FFFFFF", "#FFFFFF"}, {0.45, 0.05}));
}

// The highlight reaches from 0.84 r above the centre down to the centre, so its gradient is given
// that same height. For r 50 it is 62 wide and 42 high.
QString glossyCircle(double cx, double cy, double r, const QString& color) {
    return ellipse(cx, cy, r, r, lit(2 * r, 2 * r, color)) +
           ellipse(cx, cy - r * 0.42, r * 0.62, r * 0.42,
                   vertical(r * 0.84, {"#FFFFFF", "#FFFFFF"}, {0.55, 0.0}));
}

} // namespace art
