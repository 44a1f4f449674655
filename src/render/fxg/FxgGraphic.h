#pragma once

#include "render/filters/FilterChain.h"

#include <QBrush>
#include <QDomElement>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QSizeF>
#include <QStringList>
#include <QTransform>
#include <memory>
#include <vector>

class QPainter;

namespace zorv {

// One FXG 2.0 Graphic, read once into a tree of shapes and groups and then
// painted as often as needed. Elements outside the supported subset are
// skipped with their content and listed in skipped().
class FxgGraphic {
public:
    FxgGraphic() = default;

    // Reads a Graphic element (any other element gives an empty graphic).
    static FxgGraphic fromElement(const QDomElement& graphic);

    bool isNull() const { return !m_root; }
    // viewWidth x viewHeight of the Graphic, or the painted bounds' size.
    QSizeF viewSize() const { return m_viewSize; }
    // What the shapes cover, strokes and filters included, in the graphic's units.
    QRectF bounds() const;
    const QStringList& skipped() const { return m_skipped; }
    int shapeCount() const { return m_shapes; }

    void paint(QPainter& painter) const;
    // The graphic drawn at the scale into a transparent bitmap of its view size.
    QImage toImage(double scale = 1) const;

    // The namespace our vector art declares. Reading goes by local names and
    // does not look at it.
    static constexpr const char* kNamespace = "urn:zorv:vector-art";

    // Limits for graphics that come with downloaded content.
    static constexpr int kMaxElements = 20000;
    static constexpr int kMaxDepth = 64;

    struct Node {
        QTransform transform;
        double alpha = 1;
        bool visible = true;
        bool isShape = false;
        QPainterPath path;
        bool hasFill = false;
        QBrush fill;
        bool hasStroke = false;
        QPen stroke;
        FilterChain filters;
        std::vector<Node> children;
    };

private:
    std::shared_ptr<const Node> m_root;
    QSizeF m_viewSize;
    QStringList m_skipped;
    int m_shapes = 0;
};

} // namespace zorv
