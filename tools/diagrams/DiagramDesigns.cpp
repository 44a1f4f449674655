/*
 * Builds the whole diagram library as one XML document, with one chart element per design. Each
 * design function creates a local Entry, adds its pieces back to front and its texts, and the
 * Entry's destructor then appends the motions and texts when the function returns. Text i belongs
 * to animated piece i, so the order of piece() and text() calls is part of each design.
 * Coordinates are absolute diagram units with y downwards, and many path literals repeat positions
 * set elsewhere in the same function, so these have to be changed together.
 */
#include "DiagramDesigns.h"

#include "DiagramArt.h"
#include "platform/Xml.h"
#include "render/fxg/FxgGraphic.h"
#include "render/motion/Motion.h"

#include <QRectF>
#include <cmath>

using namespace art;

namespace {

const QString kTeal = "#1ABC9C", kGreen = "#2ECC71", kBlue = "#3498DB", kPurple = "#9B59B6",
              kYellow = "#F1C40F", kOrange = "#E67E22", kRed = "#E74C3C", kAmber = "#F39C12",
              kSlate = "#34495E", kGrey = "#95A5A6", kSilver = "#BDC3C7";

const QString kFxgNs = zorv::FxgGraphic::kNamespace;

// Writes one library entry: pieces in drawing order, then the motion pairs
// and the default texts of the animated pieces.
class Entry {
public:
    // The chart element is attached to the document's root at once, so the root must exist before
    // any Entry is made. The order in which entries are created is their order in the library.
    Entry(QDomDocument& doc, const QString& name, int w, int h) : m_doc(doc) {
        m_chart = doc.createElement("chart");
        m_chart.setAttribute("chartName", name);
        m_chart.setAttribute("width", QString::number(w));
        m_chart.setAttribute("height", QString::number(h));
        doc.documentElement().appendChild(m_chart);
    }

    // Parses the content twice: once as a probe to learn its bounds, and once inside a group
    // shifted so that the art starts at 0, 0. The box is rounded outwards to whole units: bounds
    // from 12.3 to 80.6 give x 12 and width 81 - 12 = 69, and the art is moved by -12. The content
    // must be well-formed FXG, because both parse results are used directly.
    void piece(const QString& content, bool animate) {
        // Measure in diagram units, then move the art to the piece's corner.
        const QString probe = QString("<Graphic version=\"2.0\">%1</Graphic>").arg(content);
        const auto parsed = zorv::Xml::parse(probe);
        const QRectF b = zorv::FxgGraphic::fromElement(parsed.value().documentElement()).bounds();
        const int px = int(std::floor(b.left()));
        const int py = int(std::floor(b.top()));
        const int w = int(std::ceil(b.right())) - px;
        const int h = int(std::ceil(b.bottom())) - py;
        const QString graphic =
            QString("<Graphic version=\"2.0\" xmlns=\"%1\" viewWidth=\"%2\" viewHeight=\"%3\">"
                    "<Group x=\"%4\" y=\"%5\">%6</Group></Graphic>")
                .arg(kFxgNs, QString::number(w), QString::number(h), QString::number(-px),
                     QString::number(-py), content);
        const auto g = zorv::Xml::parse(graphic);
        QDomElement fxg = m_doc.createElement("fxg");
        fxg.setAttribute("x", QString::number(px));
        fxg.setAttribute("y", QString::number(py));
        fxg.setAttribute("animate", animate ? "true" : "false");
        // The parsed graphic belongs to its own document, so a deep copy is imported into the
        // library's document before it is attached.
        fxg.appendChild(m_doc.importNode(g.value().documentElement(), true));
        m_chart.appendChild(fxg);
        if (animate)
            m_animated.append(QSizeF(w, h));
    }

    // Texts are held back until the destructor, so they follow the pieces and motions in the
    // output. The size noted for the motion is 5 wider than the text and has a fixed height of 60,
    // whatever the length of the value.
    void text(int x, int y, int width, const QString& value) {
        QDomElement t = m_doc.createElement("text");
        t.setAttribute("x", QString::number(x));
        t.setAttribute("y", QString::number(y));
        t.setAttribute("width", QString::number(width));
        t.appendChild(m_doc.createTextNode(value));
        m_texts.append(t);
        m_textSizes.append(QSizeF(width + 5, 60));
    }

    // Completes the entry, so an Entry has to go out of scope before the document is used. After
    // the fxg pieces come the piece motions, the text motions and finally the texts, with motions
    // in the order of the animated pieces. The second loop stops at the shorter list: a text
    // without an animated piece is still written but gets no motion.
    ~Entry() {
        for (const QSizeF& s : m_animated)
            m_chart.appendChild(pair("fxgmotion", pieceShow(s), pieceHide(s)));
        for (int i = 0; i < m_animated.size() && i < m_textSizes.size(); ++i)
            m_chart.appendChild(
                pair("textmotion", textShow(m_textSizes[i]), textHide(m_textSizes[i])));
        for (const QDomElement& t : m_texts)
            m_chart.appendChild(t);
    }

private:
    // Describes the object a motion acts on. The transformation point of 0.5, 0.5 is the middle of
    // the given size, so scaling grows the piece around its centre and not from its corner.
    static QString source(const QSizeF& s) {
        return QString("<source><Source frameRate=\"24\" x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\" "
                       "rotation=\"0\" "
                       "elementType=\"movie clip\"><dimensions><geom:Rectangle left=\"0\" "
                       "top=\"0\" width=\"%1\" "
                       "height=\"%2\"/></dimensions><transformationPoint><geom:Point x=\"0.5\" "
                       "y=\"0.5\"/>"
                       "</transformationPoint></Source></source>")
            .arg(num(s.width()), num(s.height()));
    }
    // An empty tint leaves out the colour element and an ease of 0 leaves out the tween. The text
    // motions use the first case, and the last key of each motion uses the second, as nothing
    // follows it. scale applies to both axes.
    static QString key(int index, double scale, const QString& tint, double ease) {
        QString color =
            tint.isEmpty()
                ? QString()
                : QString("<color><Color tintColor=\"0x000000\" tintMultiplier=\"%1\"/></color>")
                      .arg(tint);
        QString tweens = ease != 0
                             ? QString("<tweens><SimpleEase ease=\"%1\"/></tweens>").arg(num(ease))
                             : QString();
        return QString("<Keyframe index=\"%1\" x=\"0\" y=\"0\" scaleX=\"%2\" "
                       "scaleY=\"%2\">%3%4</Keyframe>")
            .arg(QString::number(index), num(scale), color, tweens);
    }
    // duration counts frames at the source's rate of 24 a second: 14 frames last about 0.58
    // seconds and 10 frames about 0.42. Key indexes start at 0, so the last key is at duration -
    // 1.
    static QString motion(int duration, const QSizeF& s, const QString& keys) {
        return QString("<Motion duration=\"%1\" xmlns=\"%2\" xmlns:geom=\"%3\">%4%5</Motion>")
            .arg(QString::number(duration), zorv::Motion::kNamespace,
                 zorv::Motion::kGeometryNamespace, source(s), keys);
    }
    // Show: the piece swells past its mark and settles, taking the highlight colour.
    static QString pieceShow(const QSizeF& s) {
        // Ends at scale 1.08 with tint 0.8, which is where pieceHide() starts. Changing the last
        // key here means changing the first key there, or the piece would jump between the two.
        return motion(14, s,
                      key(0, 1, "0.75", 1) + key(7, 1.12, "0.8", -0.6) + key(13, 1.08, "0.8", 0));
    }
    // Returns to scale 1 and tint 0.75, the values of pieceShow()'s first key, so the pair can be
    // repeated without a jump.
    static QString pieceHide(const QSizeF& s) {
        return motion(10, s, key(0, 1.08, "0.8", 0.8) + key(9, 1, "0.75", 0));
    }
    // Grows less than the piece does (1.08 and then 1.05, against 1.12 and 1.08) and has no tint,
    // so the text keeps its colour.
    static QString textShow(const QSizeF& s) {
        return motion(14, s, key(0, 1, "", 1) + key(7, 1.08, "", -0.6) + key(13, 1.05, "", 0));
    }
    static QString textHide(const QSizeF& s) {
        return motion(10, s, key(0, 1.05, "", 0.8) + key(9, 1, "", 0));
    }

    // The first child is the show motion and the second the hide motion. Nothing else in the
    // element tells them apart by role, so the order has to stay.
    QDomElement pair(const char* name, const QString& show, const QString& hide) {
        QDomElement e = m_doc.createElement(name);
        for (const QString& m : {show, hide}) {
            // The parser keeps the namespace declarations as attributes.
            e.appendChild(m_doc.importNode(zorv::Xml::parse(m).value().documentElement(), true));
        }
        return e;
    }

    // Held by reference and still used in the destructor, so the document must outlive the Entry.
    QDomDocument& m_doc;
    QDomElement m_chart;
    // Sizes of the animated pieces in the order they were added; still pieces are not in this
    // list, so its indexes do not match those of the fxg elements.
    QList<QSizeF> m_animated;
    QList<QDomElement> m_texts;
    QList<QSizeF> m_textSizes;
};

// The triangle ends exactly at tip and stretches len backwards, with half to each side. For tip
// 326, 82, angle 0, len 22 and half 13, the back corners are 304, 69 and 304, 95.
QString arrowHead(const QPointF& tip, double angleDeg, double len, double half,
                  const QString& color) {
    const QPointF back = polar(tip.x(), tip.y(), len, angleDeg + 180);
    const QPointF l = polar(back.x(), back.y(), half, angleDeg - 90);
    const QPointF r = polar(back.x(), back.y(), half, angleDeg + 90);
    return path(polygon({tip, l, r}), solid(color));
}

// ---- List --------------------------------------------------------------

void pyramid(QDomDocument& doc) {
    Entry e(doc, "chart3dTriangle", 600, 320);
    const double cx = 150, top = 10, base = 310, half = 140;
    // Half the pyramid's width at height y, growing in a straight line from 0 at the top to 140 at
    // the base. At y 98 it is 140 * 88 / 300, about 41. All bands use it, so their slanted sides
    // line up across the gaps.
    auto hw = [&](double y) { return half * (y - top) / (base - top); };
    // Top and bottom of each band, leaving 8 units between neighbours.
    const double cuts[4][2] = {{10, 98}, {106, 202}, {210, 310}};
    const QString colors[3] = {kAmber, kTeal, kBlue};
    QString guides;
    for (int i = 0; i < 3; ++i) {
        // The guide starts 10 units outside the pyramid's side at its own height. For the top band
        // mid is 54 + 6 = 60, where the half width is about 23, so the line runs from about 183 to
        // the dot at 320.
        const double mid = (cuts[i][0] + cuts[i][1]) / 2 + 6;
        guides += line(cx + hw(mid) + 10, mid, 318, mid, stroke(kSilver, 2)) +
                  ellipse(320, mid, 4, 4, solid(kSilver));
    }
    e.piece(guides, false);
    for (int i = 0; i < 3; ++i) {
        const double y0 = cuts[i][0], y1 = cuts[i][1];
        // For the top band hw(y0) is 0, so its two upper corners fall together and the shape
        // becomes a triangle. The light edge likewise gets no width at the tip, which keeps it
        // inside.
        const QList<QPointF> front{
            {cx - hw(y0), y0}, {cx + hw(y0), y0}, {cx + hw(y1), y1}, {cx - hw(y1), y1}};
        const QString c = colors[i];
        QString art = path(polygon(front), horizontal({lighter(c, 0.3), c, darker(c, 0.25)}));
        // A light edge along the lit side.
        art += path(polygon({{cx - hw(y0), y0},
                             {cx - hw(y0) + 14 * (i == 0 ? 0 : 1), y0},
                             {cx - hw(y1) + 16, y1},
                             {cx - hw(y1), y1}}),
                    solid("#FFFFFF", 0.22));
        e.piece(shadowed(art), true);
    }
    e.text(332, 50, 260, "Vision: where we want to be");
    e.text(332, 150, 260, "Strategy: how we get there");
    e.text(332, 256, 260, "Foundation: people, tools, trust");
}

void simpleList(QDomDocument& doc) {
    Entry e(doc, "chartList", 600, 320);
    const QString colors[3] = {kPurple, kBlue, kTeal};
    // Drawn bottom row first so that presenting runs top to bottom.
    for (int i = 2; i >= 0; --i) {
        // Rows are 102 units apart, at y 16, 118 and 220. The disc, tick and rule are placed
        // relative to this, while the texts below have their own fixed positions and need moving
        // by hand.
        const double y = 16 + i * 102;
        const QString c = colors[i];
        QString art = shadowed(glossyCircle(48, y + 40, 36, c));
        art +=
            path(QString("M%1 L%2 L%3").arg(pt({33, y + 41}), pt({44, y + 53}), pt({64, y + 29})),
                 {}, stroke("#FFFFFF", 7));
        art += rect(100, y + 70, 488, 6, 3, horizontal({c, lighter(c, 0.85)}));
        e.piece(art, true);
    }
    // The texts follow the loop above: the bottom row's piece was added first, so its text comes
    // first.
    e.text(104, 96 * 2 + 16 + 18, 480, "Third: measure the results and refine");
    e.text(104, 118 + 8, 480, "Second: put the plan into action");
    e.text(104, 24, 480, "First: agree on the goal");
}

void hierarchy(QDomDocument& doc) {
    Entry e(doc, "chartConnectedBalls", 640, 400);
    const double rootX = 320, rootY = 72, childY = 282;
    const double xs[3] = {110, 320, 530};
    // The path repeats positions from the constants above: the stem starts at 122, the root's
    // lower edge (72 + 50), and the branches end at 242, the top of the child discs (282 - 40).
    // Moving or resizing a disc means editing these numbers too.
    QString lines = path(QString("M320 122 L320 196 M110 242 L110 214 Q110 196 128 196 L512 196 "
                                 "Q530 196 530 214 L530 242 M320 196 L320 242"),
                         {}, stroke(kSilver, 5));
    e.piece(lines, false);
    const QString colors[3] = {kTeal, kBlue, kPurple};
    for (int i = 2; i >= 0; --i)
        e.piece(shadowed(glossyCircle(xs[i], childY, 40, colors[i])), true);
    // The root is added after the children, so it is the last animated piece and its text is the
    // last one below.
    e.piece(shadowed(glossyCircle(rootX, rootY, 50, kOrange)), true);
    for (int i = 2; i >= 0; --i)
        e.text(int(xs[i]) - 95, 332, 190, QStringList{"Team one", "Team two", "Team three"}[i]);
    e.text(388, 44, 240, "Leadership sets the direction");
}

// Builds a figure standing on baseY, with a stem of height bodyH. The foot and stem are shared and
// kind picks the head: 0 a ball, 1 a pointed shape with a slanted line, any other value a crown
// with a cross. The head is drawn above top and is not counted in bodyH, so figures end up taller
// than that value suggests.
QString chessman(double cx, double baseY, double bodyH, int kind, const QString& c) {
    const QString body = vertical(bodyH + 80, {lighter(c, 0.35), c, darker(c, 0.35)});
    // Top of the stem, with 28 units kept for the foot. For baseY 272 and bodyH 120 it is 124, and
    // the cross then reaches up to 48.
    const double top = baseY - 28 - bodyH;
    QString art = rect(cx - 42, baseY - 18, 84, 18, 7, body);
    art += rect(cx - 32, baseY - 30, 64, 14, 5, body);
    // The stem narrows from a half width of 28 at the foot to 12 just below the collar. Left and
    // right points mirror each other around cx, so a change on one side needs the same on the
    // other.
    art +=
        path(QString("M%1 C%2 %3 %4 L%5 C%6 %7 %8 Z")
                 .arg(pt({cx - 28, baseY - 28}), pt({cx - 18, baseY - 40}), pt({cx - 12, top + 30}),
                      pt({cx - 12, top + 8}), pt({cx + 12, top + 8}), pt({cx + 12, top + 30}),
                      pt({cx + 18, baseY - 40}), pt({cx + 28, baseY - 28})),
             body);
    art += rect(cx - 24, top, 48, 10, 5, body);
    if (kind == 0) {
        art += ellipse(cx, top - 22, 24, 24, lit(48, 48, c));
    } else if (kind == 1) {
        art += path(QString("M%1 C%2 %3 %4 C%5 %6 %7 Z")
                        .arg(pt({cx - 22, top}), pt({cx - 30, top - 30}), pt({cx - 6, top - 52}),
                             pt({cx, top - 60}), pt({cx + 6, top - 52}), pt({cx + 30, top - 30}),
                             pt({cx + 22, top})),
                    lit(60, 60, c));
        art += line(cx - 8, top - 40, cx + 10, top - 22, stroke(lighter(c, 0.7), 4));
        art += ellipse(cx, top - 64, 7, 7, solid(c));
    } else {
        art += path(polygon({{cx - 26, top},
                             {cx - 32, top - 40},
                             {cx - 14, top - 26},
                             {cx, top - 46},
                             {cx + 14, top - 26},
                             {cx + 32, top - 40},
                             {cx + 26, top}}),
                    body);
        art += rect(cx - 4, top - 76, 8, 30, 2, solid(c)) +
               rect(cx - 14, top - 68, 28, 8, 2, solid(c));
    }
    // A pale strip left of the middle, painted last so that it lies over the stem.
    art += rect(cx - 6, top + 14, 5, bodyH - 10, 2, solid("#FFFFFF", 0.25));
    return shadowed(art, 4, 10, 0.3);
}

void strategicOptions(QDomDocument& doc) {
    Entry e(doc, "chartChess", 620, 380);
    QString board;
    // Two rows of 15 fields, each 40 x 20, fill the 600 x 40 outline drawn afterwards. The parity
    // of row + col alternates the two greys both along and across the rows.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 15; ++col)
            board += rect(10 + col * 40, 262 + row * 20, 40, 20, 0,
                          solid(((row + col) % 2) ? "#D5DBDB" : "#F4F6F6"));
    board += rect(10, 262, 600, 40, 4, {}, stroke(kSilver, 2));
    e.piece(shadowed(board, 2, 6, 0.18), false);
    // The figures stand at 272, in the upper row of the board, and cover it because the board was
    // added first. The rightmost figure comes first, as does its text.
    e.piece(chessman(510, 272, 120, 2, kSlate), true);
    e.piece(chessman(310, 272, 92, 1, kBlue), true);
    e.piece(chessman(110, 272, 60, 0, kTeal), true);
    e.text(420, 312, 180, "Bold move: enter a new market");
    e.text(220, 312, 180, "Balanced: grow what works");
    e.text(20, 312, 180, "Safe: protect the core");
}

void funnel(QDomDocument& doc) {
    Entry e(doc, "chartFunnel", 600, 380);
    const double cx = 160;
    // Each row holds top, bottom, half width at the top and half width at the bottom. A band
    // starts slightly narrower than the one above ends, for example 108 after 116.
    const double bands[3][4] = {{14, 84, 150, 116}, {92, 162, 108, 76}, {170, 240, 68, 36}};
    const QString colors[3] = {kBlue, kTeal, kGreen};
    e.piece(rect(cx - 14, 236, 28, 40, 6, vertical(40, {kSilver, darker(kSilver, 0.2)})), false);
    // The result disc is the first animated piece, so its text is also first, followed by the
    // bands from bottom to top.
    e.piece(shadowed(glossyCircle(cx, 314, 36, kOrange) +
                     path(QString("M%1 L%2 L%3")
                              .arg(pt({cx - 16, 316}), pt({cx - 4, 328}), pt({cx + 17, 303})),
                          {}, stroke("#FFFFFF", 7))),
            true);
    for (int i = 2; i >= 0; --i) {
        const double y0 = bands[i][0], y1 = bands[i][1], w0 = bands[i][2], w1 = bands[i][3];
        const QString c = colors[i];
        // The lower edge is a curve whose control point lies 16 units down, so its middle sags by
        // 8. This matches the round look given by the ellipse on top.
        QString art = path(QString("M%1 L%2 L%3 Q%4 %5 Z")
                               .arg(pt({cx - w0, y0}), pt({cx + w0, y0}), pt({cx + w1, y1}),
                                    pt({cx, y1 + 16}), pt({cx - w1, y1})),
                           horizontal({darker(c, 0.2), lighter(c, 0.25), c, darker(c, 0.3)}));
        // The rim is centred on y0 and painted over the body, covering the straight upper edge.
        art += ellipse(cx, y0, w0, 10, vertical(20, {lighter(c, 0.55), lighter(c, 0.2)}));
        e.piece(shadowed(art), true);
    }
    e.text(330, 292, 260, "Result: the customers who stay");
    e.text(330, 178, 260, "Trial: people who try it");
    e.text(330, 100, 260, "Interest: people who ask");
    e.text(330, 22, 260, "Reach: everyone who hears of us");
}

// Traces the outer arc forwards, steps out by 16 for the arrow head, goes to a tip on the middle
// radius 20 degrees past a1, steps back in and returns along the inner arc. For radii 100 and 150
// the tip lies at radius 125. The head extends beyond a1, so callers must leave room after the
// span.
QString ringSegment(double cx, double cy, double r0, double r1, double a0, double a1,
                    const QString& c) {
    const double rm = (r0 + r1) / 2;
    QString d = "M" + pt(polar(cx, cy, r1, a0)) + arc(cx, cy, r1, a0, a1);
    d += " L" + pt(polar(cx, cy, r1 + 16, a1)) + " L" + pt(polar(cx, cy, rm, a1 + 20)) + " L" +
         pt(polar(cx, cy, r0 - 16, a1)) + " L" + pt(polar(cx, cy, r0, a1));
    d += arc(cx, cy, r0, a1, a0) + " Z";
    return path(d, lit(2 * r1, 2 * r1, c));
}

void cycle(QDomDocument& doc) {
    Entry e(doc, "chartCycle", 620, 440);
    const double cx = 310, cy = 214;
    e.piece(ellipse(cx, cy, 62, 62, lit(124, 124, "#ECF0F1"), stroke("#D5DBDB", 2)), false);
    // Spans of 90 degrees start 120 degrees apart. The first body ends at 6 and its tip at 26,
    // which leaves 10 degrees before the next segment starts at 36; the other two gaps are equal.
    const double spans[3][2] = {{-84, 6}, {36, 126}, {156, 246}};
    const QString colors[3] = {kTeal, kBlue, kPurple};
    for (int i = 2; i >= 0; --i)
        e.piece(shadowed(ringSegment(cx, cy, 100, 150, spans[i][0], spans[i][1], colors[i])), true);
    e.text(5, 86, 150, "Review what we learned");
    e.text(215, 378, 190, "Do the work");
    e.text(470, 86, 145, "Plan the next step");
}

// ---- Process -----------------------------------------------------------

QString chevron(double x, double y, double w, double h, bool notch, const QString& c) {
    // Length of the point, and also the depth of the notch. Using one value for both makes the
    // tail of a chevron parallel to the tip of the one before it.
    const double tip = 38;
    QList<QPointF> pts{
        {x, y}, {x + w - tip, y}, {x + w, y + h / 2}, {x + w - tip, y + h}, {x, y + h}};
    // The notch is the last corner of the polygon, between the lower left and the closing upper
    // left corner. Without it the tail is straight, as for the first step.
    if (notch)
        pts.append({x + tip, y + h / 2});
    return path(polygon(pts), vertical(h, {lighter(c, 0.3), c, darker(c, 0.2)})) +
           path(polygon({{x + (notch ? 14 : 6), y + 5},
                         {x + w - tip - 2, y + 5},
                         {x + w - tip + 16, y + h * 0.42},
                         {x + (notch ? 30 : 6), y + h * 0.42}}),
                solid("#FFFFFF", 0.18));
}

void simpleProcess(QDomDocument& doc) {
    Entry e(doc, "chartProcess", 660, 240);
    const QString colors[3] = {kTeal, kBlue, kPurple};
    // The arrows are 218 wide but just 212 apart, so a tip reaches 6 units past the next one's
    // left edge. The notch makes room: the first tip is at 228 and the second notch at 260, a gap
    // of 32.
    for (int i = 2; i >= 0; --i)
        e.piece(shadowed(chevron(10 + i * 212, 30, 218, 110, i > 0, colors[i])), true);
    e.text(470, 158, 180, "Deliver and follow up");
    e.text(258, 158, 180, "Build and test");
    e.text(20, 158, 180, "Research the need");
}

void cascadingProcess(QDomDocument& doc) {
    Entry e(doc, "chartCircleArrowProcess", 640, 400);
    const QPointF c[3] = {{84, 78}, {244, 196}, {404, 314}};
    QString arrows;
    for (int i = 0; i < 2; ++i) {
        // The connector starts 8 units below the disc's edge (66 against a radius of 58) and ends
        // 10 units left of the next disc. For the first pair that is from 84, 144 to 176, 196.
        const QPointF a(c[i].x(), c[i].y() + 66), b(c[i + 1].x() - 68, c[i + 1].y());
        // The line stops 10 units short of b, where the 22 long arrow head covers its round end.
        arrows +=
            path(QString("M%1 Q%2 %3").arg(pt(a), pt({a.x() + 6, b.y()}), pt({b.x() - 10, b.y()})),
                 {}, stroke(kSilver, 6));
        arrows += arrowHead(b, 0, 22, 13, kSilver);
    }
    e.piece(arrows, false);
    const QString colors[3] = {kGreen, kTeal, kBlue};
    for (int i = 2; i >= 0; --i)
        e.piece(shadowed(glossyCircle(c[i].x(), c[i].y(), 58, colors[i])), true);
    e.text(478, 290, 155, "Scale it up");
    e.text(318, 170, 300, "Try it with a few customers");
    e.text(158, 52, 300, "Start with a small idea");
}

void circularProcess(QDomDocument& doc) {
    Entry e(doc, "chartCircuit", 580, 420);
    const double cx = 290, cy = 204, r = 136;
    QString ring = ellipse(cx, cy, r, r, {}, stroke("#D5DBDB", 14));
    // These angles lie halfway between the discs at -90, 30 and 150, so the arrow heads show in
    // the gaps.
    for (double a : {-30.0, 90.0, 210.0}) {
        const QPointF p = polar(cx, cy, r, a);
        // Adding 90 degrees gives the clockwise tangent. The tip is moved 10 units along it, so
        // that the head sits more evenly around the chosen angle.
        ring += arrowHead(polar(p.x(), p.y(), 10, a + 90), a + 90, 26, 16, kGrey);
    }
    e.piece(ring, false);
    // Lower left, lower right and top, matching the order of the three texts. The arrow heads
    // above depend on these angles.
    const double angles[3] = {150, 30, -90};
    const QString colors[3] = {kPurple, kBlue, kTeal};
    for (int i = 0; i < 3; ++i) {
        const QPointF p = polar(cx, cy, r, angles[i]);
        e.piece(shadowed(glossyCircle(p.x(), p.y(), 46, colors[i])), true);
    }
    e.text(5, 340, 230, "Check and adjust");
    e.text(345, 340, 230, "Act on the plan");
    e.text(350, 34, 225, "Plan the work");
}

void decision(QDomDocument& doc) {
    Entry e(doc, "chartDecision", 660, 380);
    // Both curves leave just right of the diamond's corner at 220, 190. They end at 318 while the
    // heads reach back from 326 to 304, so the line ends are hidden, and 10 units remain before
    // the boxes at 336.
    QString arrows = path("M222 190 C270 190 262 82 318 82", {}, stroke(kSilver, 6)) +
                     arrowHead({326, 82}, 0, 22, 13, kSilver) +
                     path("M222 190 C270 190 262 298 318 298", {}, stroke(kSilver, 6)) +
                     arrowHead({326, 298}, 0, 22, 13, kSilver);
    e.piece(arrows, false);
    QString no = glossyRect(336, 42, 80, 80, 18, kRed) +
                 path("M358 64 L394 100 M394 64 L358 100", {}, stroke("#FFFFFF", 9));
    QString yes = glossyRect(336, 258, 80, 80, 18, kGreen) +
                  path("M356 300 L370 314 L396 284", {}, stroke("#FFFFFF", 9));
    // The animated order is the upper box, the lower box and the diamond, and the texts follow it.
    e.piece(shadowed(no), true);
    e.piece(shadowed(yes), true);
    QString diamond = path(polygon({{130, 100}, {220, 190}, {130, 280}, {40, 190}}),
                           vertical(180, {lighter(kAmber, 0.3), kAmber, darker(kAmber, 0.2)})) +
                      path(polygon({{130, 110}, {208, 188}, {52, 188}}), solid("#FFFFFF", 0.2));
    e.piece(shadowed(diamond), true);
    e.text(430, 66, 225, "No: keep the current plan");
    e.text(430, 282, 225, "Yes: launch the new plan");
    e.text(45, 292, 180, "Is the test a success?");
}

void equation(QDomDocument& doc) {
    Entry e(doc, "chartEquation", 680, 290);
    // Both bars are centred on 230, 110, level with the discs. The equals sign's two bars lie
    // equally far above and below the same height.
    const QString plus =
        rect(207, 104, 46, 12, 6, solid(kGrey)) + rect(224, 87, 12, 46, 6, solid(kGrey));
    const QString equals =
        rect(437, 94, 46, 12, 6, solid(kGrey)) + rect(437, 114, 46, 12, 6, solid(kGrey));
    e.piece(plus + equals, false);
    // The result disc comes first and the left term last, and the texts run from right to left in
    // the same way. The result's radius is 86 against 80 for the terms.
    e.piece(shadowed(glossyCircle(580, 110, 86, kOrange)), true);
    e.piece(shadowed(glossyCircle(344, 110, 80, kBlue)), true);
    e.piece(shadowed(glossyCircle(110, 110, 80, kTeal)), true);
    e.text(498, 206, 170, "A product people love");
    e.text(264, 206, 160, "Great design");
    e.text(30, 206, 160, "A real need");
}

QString blockArrow(double x, double y, double w, double h, double head, double shaft,
                   const QString& c, bool left = false, double notch = 0) {
    // Upper and lower edge of the shaft, centred in the full height h. For y 62, h 170 and shaft
    // 104 they are 95 and 199.
    const double s0 = y + (h - shaft) / 2, s1 = s0 + shaft;
    QList<QPointF> pts{{x, s0},
                       {x + w - head, s0},
                       {x + w - head, y},
                       {x + w, y + h / 2},
                       {x + w - head, y + h},
                       {x + w - head, s1},
                       {x, s1}};
    if (notch > 0)
        pts.append({x + notch, y + h / 2});
    // Mirrors the finished outline around the middle of its box, so x and w mean the same for both
    // directions. With x 240 and w 410, the tip at 650 moves to 240. The notch has to be added
    // before this step to be mirrored with the rest.
    if (left)
        for (auto& p : pts)
            p.setX(2 * x + w - p.x());
    // The highlight is placed separately for each direction, as the mirroring affects only the
    // polygon. Its width is w - head - 6 - notch, so w must be larger than those together.
    return path(polygon(pts), vertical(h, {lighter(c, 0.3), c, darker(c, 0.22)})) +
           rect(left ? x + head : x + 4 + notch, s0 + 4, w - head - 6 - notch, shaft * 0.35, 3,
                solid("#FFFFFF", 0.2));
}

void doubleArrow(QDomDocument& doc) {
    Entry e(doc, "chartDoubleArrow", 660, 330);
    // The large arrow is added first, then the lower and the upper small one, in step with the
    // texts.
    e.piece(shadowed(blockArrow(300, 62, 350, 170, 90, 104, kOrange)), true);
    e.piece(shadowed(blockArrow(10, 188, 260, 70, 46, 36, kBlue)), true);
    e.piece(shadowed(blockArrow(10, 26, 260, 70, 46, 36, kTeal)), true);
    e.text(320, 244, 320, "Together: a stronger offer");
    e.text(10, 264, 260, "Our service");
    e.text(10, 102, 260, "Our product");
}

// ---- Relationship ------------------------------------------------------

void compareContrast(QDomDocument& doc) {
    Entry e(doc, "chartArrowRibbon", 660, 300);
    // The arrows overlap in x from 240 to 420 but lie at different heights. Each leaves one side
    // of its row free, and the other arrow's text goes there: the left one ends at 225, the right
    // one starts at 436.
    e.piece(shadowed(blockArrow(240, 160, 410, 110, 70, 70, kPurple, true, 30)), true);
    e.piece(shadowed(blockArrow(10, 26, 410, 110, 70, 70, kTeal, false, 30)), true);
    e.text(10, 190, 215, "Them: broad, slower, costly");
    e.text(436, 56, 215, "Us: focused, quick, affordable");
}

void relationship(QDomDocument& doc) {
    Entry e(doc, "chartRelationship", 600, 450);
    // The centres are about 140 units apart, less than twice the radius of 108, so all three discs
    // overlap. Later discs lie on top, and the group's alpha lets the lower ones show through.
    const QPointF c[3] = {{300, 272}, {370, 152}, {230, 152}};
    const QString colors[3] = {kPurple, kBlue, kTeal};
    for (int i = 0; i < 3; ++i) {
        const QString col = colors[i];
        e.piece(
            group(ellipse(c[i].x(), c[i].y(), 108, 108, lit(216, 216, col), stroke("#FFFFFF", 3)),
                  "alpha=\"0.82\""),
            true);
    }
    e.text(225, 386, 160, "Partners");
    e.text(440, 24, 155, "Customers");
    e.text(5, 24, 150, "Our team");
}

QString quadrant(double cx, double cy, double r, double a0, double off, const QString& c) {
    // Pushes the corner outwards along the middle of the quarter. With off 12 and a0 0 it moves
    // about 8.5 right and 8.5 down, so neighbouring quarters end up about 17 units apart.
    const QPointF o = polar(0, 0, off, a0 + 45);
    const double x = cx + o.x(), y = cy + o.y();
    const QString d =
        "M" + pt({x, y}) + " L" + pt(polar(x, y, r, a0)) + arc(x, y, r, a0, a0 + 90) + " Z";
    // The same outline is used twice, first filled and then stroked in white, so the border lies
    // over the fill.
    return path(d, lit(2 * r, 2 * r, c)) +
           path("M" + pt({x, y}) + " L" + pt(polar(x, y, r, a0)) + arc(x, y, r, a0, a0 + 90) + " Z",
                {}, stroke("#FFFFFF", 3));
}

void breakup(QDomDocument& doc) {
    Entry e(doc, "chartDesignSample", 600, 420);
    const double cx = 300, cy = 206;
    // Drawn bottom-left, bottom-right, top-right, top-left: presenting goes round from the top
    // left.
    e.piece(shadowed(quadrant(cx, cy, 148, 90, 12, kPurple)), true);
    e.piece(shadowed(quadrant(cx, cy, 148, 0, 12, kBlue)), true);
    e.piece(shadowed(quadrant(cx, cy, 148, -90, 12, kTeal)), true);
    e.piece(shadowed(quadrant(cx, cy, 148, 180, 12, kGreen)), true);
    e.text(5, 350, 140, "Support");
    e.text(452, 350, 140, "Sales");
    e.text(452, 20, 140, "Design");
    e.text(5, 20, 140, "Research");
}

void sphereHighlight(QDomDocument& doc) {
    Entry e(doc, "chartExplodedSphere", 580, 360);
    const double cx = 200, cy = 180, r = 150;
    // Goes the long way round from 28 to 332 degrees, leaving an opening of 56 degrees on the
    // right. The wedge below fills exactly that angle, from -28 to 28, so both have to change
    // together.
    const QString rest =
        "M" + pt({cx, cy}) + " L" + pt(polar(cx, cy, r, 28)) + arc(cx, cy, r, 28, 332) + " Z";
    e.piece(shadowed(path(rest, lit(2 * r, 2 * r, kBlue)) +
                     ellipse(cx - 40, cy - 70, 60, 34,
                             vertical(68, {"#FFFFFF", "#FFFFFF"}, {0.4, 0.0}))),
            false);
    // Moves the wedge's centre to the right, which pulls it out of the opening without changing
    // its shape. The wedge is the sole animated piece, matching the single text.
    const double ox = 36;
    const QString wedge = "M" + pt({cx + ox, cy}) + " L" + pt(polar(cx + ox, cy, r, -28)) +
                          arc(cx + ox, cy, r, -28, 28) + " Z";
    e.piece(shadowed(path(wedge, lit(2 * r, 2 * r, kOrange)), 4, 10, 0.35), true);
    e.text(410, 150, 165, "The one thing that matters most");
}

void yinYang(QDomDocument& doc) {
    Entry e(doc, "chartSphere", 640, 360);
    // h is both the radius of the two small arcs and their distance from the centre, so they meet
    // in the middle and touch the outer circle.
    const double cx = 320, cy = 180, r = 150, h = r / 2;
    // Left half: down the outside on the left, back up through the S.
    const QString left = "M" + pt({cx, cy - r}) + arc(cx, cy, r, 270, 90) +
                         arc(cx, cy + h, h, 90, -90) + arc(cx, cy - h, h, 90, 270) + " Z";
    // Differs from the left half in its outer arc alone, which runs from -90 to 90 through the
    // right side. The two arcs of the S are the same in both halves, so they fit without a gap.
    const QString right = "M" + pt({cx, cy - r}) + arc(cx, cy, r, -90, 90) +
                          arc(cx, cy + h, h, 90, -90) + arc(cx, cy - h, h, 90, 270) + " Z";
    // The right half bulges at the top, so its eye is at cy - h; the left half bulges at the
    // bottom and has its eye at cy + h.
    e.piece(shadowed(path(right, lit(2 * r, 2 * r, kSlate)) +
                     ellipse(cx, cy - h, 22, 22, solid("#ECF0F1"))),
            true);
    e.piece(shadowed(path(left, lit(2 * r, 2 * r, "#ECF0F1")) +
                     ellipse(cx, cy + h, 22, 22, solid(kSlate))),
            true);
    e.text(485, 150, 150, "Stability keeps us steady");
    e.text(5, 150, 150, "Change keeps us fresh");
}

QString tree(double cx, double ground, double height, const QString& c) {
    const double crownR = height * 0.32;
    const double crownY = ground - height + crownR;
    QString art = rect(cx - height * 0.05, crownY, height * 0.1, ground - crownY, 3,
                       horizontal({"#A0522D", "#8B4513", "#6B3410"}));
    // The two darker side crowns come after the trunk and before the main crown, which hides the
    // trunk's upper end and the inner parts of both.
    art += ellipse(cx - crownR * 0.6, crownY + crownR * 0.3, crownR * 0.75, crownR * 0.75,
                   lit(crownR * 1.5, crownR * 1.5, darker(c, 0.1)));
    art += ellipse(cx + crownR * 0.6, crownY + crownR * 0.3, crownR * 0.75, crownR * 0.75,
                   lit(crownR * 1.5, crownR * 1.5, darker(c, 0.1)));
    art += ellipse(cx, crownY, crownR, crownR, lit(crownR * 2, crownR * 2, c));
    return shadowed(art, 3, 8, 0.25);
}

void growth(QDomDocument& doc) {
    Entry e(doc, "chartTreeGrowth", 640, 410);
    // The strip runs from 326 to 340 and the trees stand at 330, so the trunks end inside it. It
    // is added first and stays behind them.
    e.piece(rect(10, 326, 620, 14, 7, vertical(14, {"#A3D9A5", "#6FBF73"})), false);
    e.piece(tree(530, 330, 240, kGreen), true);
    e.piece(tree(320, 330, 160, kTeal), true);
    e.piece(tree(110, 330, 90, "#7BD389"), true);
    e.text(435, 344, 190, "Year three: lead the field");
    e.text(225, 344, 190, "Year two: grow steadily");
    e.text(15, 344, 190, "Year one: take root");
}

void recovery(QDomDocument& doc) {
    Entry e(doc, "chartBounceback", 660, 380);
    QString axes =
        line(10, 300, 650, 300, stroke("#D5DBDB", 3)) + line(10, 10, 10, 300, stroke("#D5DBDB", 3));
    // Two curves joined at 250, 262, the low point, which is also the centre of the middle marker.
    // The markers do not follow the curve by themselves; their coordinates are given separately
    // below.
    QString curve = path("M24 70 C90 100 150 250 250 262 C360 274 440 150 612 52", {},
                         gradientStroke(10, {kRed, kAmber, kGreen}));
    // The tip lies beyond the curve's end at 612, 52, and the angle of -26 continues its rise. The
    // head is 34 long, so it reaches back over the line's end.
    curve += arrowHead({636, 40}, -26, 34, 20, kGreen);
    e.piece(axes + curve, false);
    // Listed from right to left, in the order of the texts below.
    const QPointF m[3] = {{514, 114}, {250, 262}, {112, 146}};
    const QString colors[3] = {kGreen, kAmber, kRed};
    for (int i = 0; i < 3; ++i)
        e.piece(shadowed(glossyCircle(m[i].x(), m[i].y(), 22, colors[i]) +
                         ellipse(m[i].x(), m[i].y(), 8, 8, solid("#FFFFFF"))),
                true);
    e.text(452, 170, 200, "Recovery: back and stronger");
    e.text(176, 296, 210, "Low point: learn the lesson");
    e.text(14, 210, 170, "Decline: sales fall");
}

} // namespace

QDomDocument buildDiagramLibrary() {
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction("xml", "version=\"1.0\" encoding=\"utf-8\""));
    // The root must be in place before the first design runs, because each Entry appends its chart
    // to the document element.
    doc.appendChild(doc.createElement("nondatachart"));
    // The order of these calls is the order of the entries in the library. Each call leaves a
    // complete entry behind, since its local Entry is destroyed before the next call starts.
    pyramid(doc);
    simpleList(doc);
    hierarchy(doc);
    strategicOptions(doc);
    funnel(doc);
    cycle(doc);
    simpleProcess(doc);
    cascadingProcess(doc);
    circularProcess(doc);
    decision(doc);
    equation(doc);
    doubleArrow(doc);
    compareContrast(doc);
    relationship(doc);
    breakup(doc);
    sphereHighlight(doc);
    yinYang(doc);
    growth(doc);
    recovery(doc);
    return doc;
}
