#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QTransform>
#include <vector>

class QPainter;

namespace zorv {

// A recorded drawing in the manner of a stage's vector surface: a line style
// and a fill stay in force for the shapes drawn after them, and the whole
// drawing is painted, measured and hit-tested as one. Colours are 24-bit
// numbers with a separate opacity, as the style sheet writes them.
class Graphics {
public:
    void clear();
    bool isEmpty() const { return m_commands.empty(); }

    // thickness < 0: no line for the following shapes; 0 is the thinnest line.
    void lineStyle(double thickness = -1, uint color = 0, double alpha = 1.0);
    void beginFill(uint color, double alpha = 1.0);
    // A bitmap fill; the matrix maps the bitmap into the shape's coordinates.
    void beginBitmapFill(const QImage& image, const QTransform& matrix = {}, bool repeat = true,
                         bool smooth = false);
    void endFill();

    void drawRect(double x, double y, double w, double h);
    // Corners are quarter ellipses ellipseWidth wide and ellipseHeight high
    // (ellipseHeight < 0: the same as the width).
    void drawRoundRect(double x, double y, double w, double h, double ellipseWidth,
                       double ellipseHeight = -1);
    // Corner radii top-left, top-right, bottom-left, bottom-right.
    void drawRoundRectComplex(double x, double y, double w, double h, double topLeft,
                              double topRight, double bottomLeft, double bottomRight);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawPath(const QPainterPath& path);

    void paint(QPainter* painter) const;
    // Area covered by the painted shapes, strokes included.
    QRectF bounds() const;
    // The area that takes touches: every filled or stroked shape.
    QPainterPath hitArea() const;

    static QColor color(uint rgb, double alpha = 1.0);
    static QPainterPath roundRectPath(const QRectF& r, double tl, double tr, double bl, double br);

private:
    struct Command {
        QPainterPath path;
        QPen pen;
        bool stroke = false;
        bool fill = false;
        QBrush brush;
        bool smooth = false;
        // A rectangle filled with exactly the whole of an unrepeated bitmap:
        // drawn as an image, which costs far less than a textured path.
        QImage picture;
        QRectF pictureRect;
    };
    void add(const QPainterPath& path, bool closed);

    QPen m_pen;
    bool m_stroke = false;
    bool m_fill = false;
    QBrush m_brush;
    bool m_smooth = false;
    QImage m_picture; // the bitmap of an unrepeated bitmap fill
    QTransform m_pictureMatrix;
    QPainterPath m_openLine;
    bool m_lineOpen = false;
    std::vector<Command> m_commands;
    mutable QPainterPath m_hit;
    mutable bool m_hitValid = false;
    mutable QRectF m_bounds;
    mutable bool m_boundsValid = false;
};

} // namespace zorv
