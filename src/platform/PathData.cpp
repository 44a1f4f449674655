/*
 * Turns SVG path text into a QPainterPath in one pass. parse takes a command letter from Scanner
 * and repeats that command while another number follows, carrying the current point, the subpath's
 * start and the last control point from one command to the next. A missing number or flag ends the
 * reading with the path built so far. Arcs go through arcTo, which appends cubic curves or, in
 * degenerate cases, a straight line or nothing.
 */
#include "platform/PathData.h"

#include <QtMath>
#include <cmath>
#include <optional>

namespace zorv {

namespace {

// A cursor over the text whose reading methods skip spaces and commas first. command and flag take
// a character only when it fits, while number may have moved past a sign or dot when it fails. It
// holds a reference to the string, which must outlive it.
class Scanner {
public:
    explicit Scanner(const QString& s) : m_s(s) {}

    void skipSeparators() {
        while (m_i < m_s.size() && (m_s[m_i].isSpace() || m_s[m_i] == QLatin1Char(',')))
            ++m_i;
    }
    bool atEnd() {
        skipSeparators();
        return m_i >= m_s.size();
    }
    // Looks only at the first character: a lone "-" passes here, and the number call that follows
    // then fails and ends the parse.
    bool nextIsNumber() {
        skipSeparators();
        if (m_i >= m_s.size())
            return false;
        const QChar c = m_s[m_i];
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') ||
               c == QLatin1Char('.');
    }
    std::optional<QChar> command() {
        skipSeparators();
        if (m_i >= m_s.size() || !m_s[m_i].isLetter())
            return std::nullopt;
        return m_s[m_i++];
    }
    // Stops at the first character that cannot continue the number, so numbers need no separator:
    // "10-5" gives 10 and -5, and "1.5.5" gives 1.5 and .5.
    std::optional<double> number() {
        skipSeparators();
        const int start = m_i;
        if (m_i < m_s.size() && (m_s[m_i] == QLatin1Char('-') || m_s[m_i] == QLatin1Char('+')))
            ++m_i;
        bool digits = false, dot = false;
        while (m_i < m_s.size()) {
            const QChar c = m_s[m_i];
            if (c.isDigit()) {
                digits = true;
            } else if (c == QLatin1Char('.') && !dot) {
                dot = true;
            } else {
                break;
            }
            ++m_i;
        }
        if (digits && m_i < m_s.size() &&
            (m_s[m_i] == QLatin1Char('e') || m_s[m_i] == QLatin1Char('E'))) {
            int j = m_i + 1;
            if (j < m_s.size() && (m_s[j] == QLatin1Char('-') || m_s[j] == QLatin1Char('+')))
                ++j;
            // The exponent is taken only when a digit follows it. In "2em" the number is 2 and the
            // cursor stays on the "e".
            if (j < m_s.size() && m_s[j].isDigit()) {
                m_i = j;
                while (m_i < m_s.size() && m_s[m_i].isDigit())
                    ++m_i;
            }
        }
        if (!digits)
            return std::nullopt;
        bool ok = false;
        const double v = m_s.mid(start, m_i - start).toDouble(&ok);
        // A value too large for a double, such as 1e999, counts as malformed.
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        return v;
    }
    // Reads a single character, since arc flags may be written without separators: "0110" after
    // the rotation gives the flags 0 and 1 and then the number 10.
    std::optional<bool> flag() {
        skipSeparators();
        if (m_i < m_s.size() && (m_s[m_i] == QLatin1Char('0') || m_s[m_i] == QLatin1Char('1')))
            return m_s[m_i++] == QLatin1Char('1');
        return std::nullopt;
    }

private:
    const QString& m_s;
    int m_i = 0;
};

// Endpoint arc to cubic segments (the SVG implementation notes' conversion).
void arcTo(QPainterPath& path, QPointF p0, double rx, double ry, double angleDeg, bool large,
           bool sweep, QPointF p1) {
    if (p0 == p1)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // An ellipse without extent in one direction becomes a straight line, which also keeps the
    // divisions by rx and ry below away from zero.
    if (rx < 1e-9 || ry < 1e-9) {
        path.lineTo(p1);
        return;
    }
    const double phi = qDegreesToRadians(angleDeg);
    const double cp = std::cos(phi), sp = std::sin(phi);
    // Half the chord, turned back by the rotation, gives coordinates in which the ellipse's axes
    // lie along x and y.
    const double dx = (p0.x() - p1.x()) / 2, dy = (p0.y() - p1.y()) / 2;
    const double x1 = cp * dx + sp * dy, y1 = -sp * dx + cp * dy;
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Radii too small to reach both endpoints are enlarged by the same factor until they just do.
    // From (0,0) to (10,0) with both radii 3, lambda is 25/9 and both become 5.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Rounding can bring num slightly below zero when the ellipse only just fits, so it is clamped
    // before the root.
    double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    // Two ellipses fit through the endpoints, with centres on opposite sides of the chord; the
    // flags choose between them through this sign.
    if (large == sweep)
        coef = -coef;
    const double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
    const double cx = cp * cxp - sp * cyp + (p0.x() + p1.x()) / 2;
    const double cy = sp * cxp + cp * cyp + (p0.y() + p1.y()) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double t1 = angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
    double dt = angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
    // atan2 gives the shorter way round, so a full turn is added or taken off when that runs
    // against the sweep flag. With sweep set, -90 degrees becomes 270.
    if (!sweep && dt > 0)
        dt -= 2 * M_PI;
    else if (sweep && dt < 0)
        dt += 2 * M_PI;
    // Coordinates past what a double holds squared end up NaN here: no arc then.
    if (!std::isfinite(dt) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(t1)) {
        path.lineTo(p1);
        return;
    }
    // No segment covers more than a quarter turn, where one cubic follows an ellipse closely: 270
    // degrees makes three segments of 90.
    const int segments = std::max(1, int(std::ceil(std::abs(dt) / (M_PI / 2))));
    const double step = dt / segments;
    // Length of the control arms relative to the derivative, about 0.552 for a quarter turn. It
    // takes the sign of step, so it also suits arcs that run backwards.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto point = [&](double t) {
        const double ex = rx * std::cos(t), ey = ry * std::sin(t);
        return QPointF(cx + cp * ex - sp * ey, cy + sp * ex + cp * ey);
    };
    auto deriv = [&](double t) {
        const double ex = -rx * std::sin(t), ey = ry * std::cos(t);
        return QPointF(cp * ex - sp * ey, sp * ex + cp * ey);
    };
    double t = t1;
    for (int i = 0; i < segments; ++i) {
        const double tn = t + step;
        const QPointF a = point(t), b = point(tn);
        // The last segment ends on p1 itself rather than on the computed point, so rounding leaves
        // no gap before the next command.
        path.cubicTo(a + k * deriv(t), b - k * deriv(tn), i == segments - 1 ? p1 : b);
        t = tn;
    }
}

} // namespace

QPainterPath PathData::parse(const QString& data, bool* complete) {
    if (complete)
        *complete = false;
    // Text over the limit is not read at all: the path is empty and complete stays false.
    if (data.size() > kMaxLength)
        return {};
    Scanner in(data);
    QPainterPath path;
    QPointF cur, start, lastCtrl;
    QChar prev;
    while (!in.atEnd()) {
        const auto c = in.command();
        // A number or symbol where a command letter belongs ends the reading, for example a number
        // straight after Z.
        if (!c)
            return path;
        const QChar cmd = *c;
        const bool rel = cmd.isLower();
        const QChar up = cmd.toUpper();
        auto num = [&]() { return in.number(); };
        bool first = true;
        do {
            // Taken anew on each repeat, so relative pairs add up: "l 5 0 5 0" from the origin
            // ends at (10,0).
            const QPointF base = rel ? cur : QPointF();
            if (up == QLatin1Char('Z')) {
                path.closeSubpath();
                cur = start;
                // Z takes no numbers, so it leaves the loop without looking for a repeat.
                break;
            }
            if (up == QLatin1Char('M') || up == QLatin1Char('L') || up == QLatin1Char('T')) {
                // The declarators are evaluated left to right, which makes x the first number and
                // y the second; the longer lists below depend on the same order.
                const auto x = num(), y = num();
                if (!x || !y)
                    return path;
                const QPointF p = base + QPointF(*x, *y);
                // Only the first pair after M moves; further pairs draw lines. "M 0 0 10 0" starts
                // at (0,0) and draws to (10,0).
                if (up == QLatin1Char('M') && first) {
                    path.moveTo(p);
                    start = p;
                } else if (up == QLatin1Char('T')) {
                    const bool smooth = prev == QLatin1Char('Q') || prev == QLatin1Char('T');
                    // The control point is the last one mirrored through the current point: after
                    // "Q 5 10 10 0", T gets (15,-10). After a command other than Q or T, lastCtrl
                    // does not apply and the current point serves instead.
                    const QPointF ctrl = smooth ? 2 * cur - lastCtrl : cur;
                    path.quadTo(ctrl, p);
                    lastCtrl = ctrl;
                } else {
                    path.lineTo(p);
                }
                cur = p;
            } else if (up == QLatin1Char('H') || up == QLatin1Char('V')) {
                const auto v = num();
                if (!v)
                    return path;
                if (up == QLatin1Char('H'))
                    cur.setX((rel ? cur.x() : 0) + *v);
                else
                    cur.setY((rel ? cur.y() : 0) + *v);
                path.lineTo(cur);
            } else if (up == QLatin1Char('C') || up == QLatin1Char('S')) {
                QPointF c1;
                if (up == QLatin1Char('C')) {
                    const auto x1 = num(), y1 = num();
                    if (!x1 || !y1)
                        return path;
                    c1 = base + QPointF(*x1, *y1);
                } else {
                    // Mirroring is used only after C or S, where lastCtrl is the second control
                    // point of a cubic.
                    const bool smooth = prev == QLatin1Char('C') || prev == QLatin1Char('S');
                    c1 = smooth ? 2 * cur - lastCtrl : cur;
                }
                const auto x2 = num(), y2 = num(), x = num(), y = num();
                if (!x2 || !y2 || !x || !y)
                    return path;
                const QPointF c2 = base + QPointF(*x2, *y2), p = base + QPointF(*x, *y);
                path.cubicTo(c1, c2, p);
                lastCtrl = c2;
                cur = p;
            } else if (up == QLatin1Char('Q')) {
                const auto x1 = num(), y1 = num(), x = num(), y = num();
                if (!x1 || !y1 || !x || !y)
                    return path;
                const QPointF c1 = base + QPointF(*x1, *y1), p = base + QPointF(*x, *y);
                path.quadTo(c1, p);
                lastCtrl = c1;
                cur = p;
            } else if (up == QLatin1Char('A')) {
                const auto rx = num(), ry = num(), rot = num();
                // The flags must be read between the rotation and the endpoint, and by flag, since
                // number would take "01" as one value.
                const auto large = in.flag(), sweep = in.flag();
                const auto x = num(), y = num();
                if (!rx || !ry || !rot || !large || !sweep || !x || !y)
                    return path;
                const QPointF p = base + QPointF(*x, *y);
                arcTo(path, cur, *rx, *ry, *rot, *large, *sweep, p);
                cur = p;
            } else {
                return path;
            }
            prev = up == QLatin1Char('M') ? QLatin1Char('L') : up;
            if (up == QLatin1Char('M'))
                prev = QLatin1Char('M');
            first = false;
        } while (in.nextIsNumber());
        // Z breaks out before prev is set in the loop, so it is recorded here, and an S or T after
        // it does not mirror an older control point.
        prev = up;
    }
    if (complete)
        *complete = true;
    return path;
}

} // namespace zorv
