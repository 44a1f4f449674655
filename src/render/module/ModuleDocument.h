#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QColor>
#include <QEasingCurve>
#include <QGradientStops>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

namespace zorv {

// What a module may hold before it is refused. A downloaded theme is outside
// input: these keep a hostile file from stalling the stage or eating memory.
struct ModuleLimits {
    qint64 maxFileBytes = 8 * 1024 * 1024;
    int maxElements = 60000;
    int maxDepth = 24;
    int maxFrames = 20000;
    int maxResources = 128;
    qint64 maxResourceBytes = 12 * 1024 * 1024;
    int maxImageSide = 4096;
    int maxTextLength = 4000;
    int maxPathLength = 200000;
    double maxCoordinate = 100000;
    // The cached pictures of all of a module's art together, zoomed in or
    // not; unzoomed it may take a quarter of this (about twenty full-stage
    // pieces).
    qint64 maxArtBytes = 256 * 1024 * 1024;
};

// A fill or stroke paint: a solid colour or a gradient from the module's defs.
struct ModulePaint {
    enum Kind { None, Solid, Linear, Radial };
    Kind kind = None;
    QColor color;
    QGradientStops stops;
    QPointF start, end; // linear: from start to end; radial: centre start, focal end
    double radius = 0;
};

// One drawing instruction of an art group, in the group's coordinates.
struct ModuleShape {
    enum Kind { Path, Image, Svg };
    Kind kind = Path;
    QPainterPath path;
    ModulePaint fill;
    ModulePaint stroke;
    double strokeWidth = 1;
    double opacity = 1;
    QTransform transform; // applied to the shape when drawn
    QRectF rect;          // image and svg target
    QImage image;         // decoded picture
    QByteArray svg;       // SVG text, rendered by the art's cache

    // What the shape covers in its art's coordinates.
    QRectF bounds() const;
};

// Static art: a list of shapes drawn in order, with an optional soft shadow.
struct ModuleArtDef {
    std::vector<ModuleShape> shapes;
    bool hasShadow = false;
    QColor shadowColor = Qt::black;
    double shadowBlur = 0;
    QPointF shadowOffset;

    // What the art covers in its own coordinates, shadow included.
    QRectF bounds() const;
};

// The starting text format of a text field.
struct ModuleTextFormat {
    QString font = QStringLiteral("DejaVu Sans");
    double size = 12;
    QColor color = Qt::black;
    Qt::Alignment align = Qt::AlignLeft;
    bool bold = false;
    bool italic = false;
    double leading = 0;       // extra pixels between lines
    double letterSpacing = 0; // extra pixels between letters
};

struct ModuleTextDef {
    QString name;
    QRectF rect;
    ModuleTextFormat format;
    QString text;
    bool wordWrap = true;
    bool multiline = true;
};

// A keyframe: the properties it sets at its frame; the ease shapes the way
// from the previous key of each property to this one.
struct ModuleKey {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    QEasingCurve ease = QEasingCurve::Linear;
};

struct ModuleLabel {
    QString name;
    int frame = 1;
};

struct ModuleClipDef;

// A child of a clip in drawing order: art, a text field or a nested clip.
struct ModuleChildDef {
    std::shared_ptr<ModuleArtDef> art;
    std::shared_ptr<ModuleTextDef> text;
    std::shared_ptr<ModuleClipDef> clip;
};

// A clip: named, placed and keyed on the timeline of its parent; with frames
// greater than 0 it has a timeline of its own that its children follow.
struct ModuleClipDef {
    QString name;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    QPointF origin;
    int from = 0, to = 0; // shown only on these frames of the parent (0: always)
    int frames = 0;       // own timeline length; 0 follows the parent's
    bool loop = true;
    bool autoplay = true;
    std::optional<QRectF> clipRect; // children are cut to this rectangle
    std::vector<ModuleKey> keys;
    std::vector<ModuleChildDef> children;
    std::vector<ModuleLabel> labels;
};

// A parsed, checked animation module: a root clip with its own timeline.
class ModuleDocument {
public:
    // Parses module text. Pictures and SVG files named by the module are read
    // from resourceFolder and must stay under it; none may be named without one.
    using Parsed = Result<std::shared_ptr<const ModuleDocument>>;
    static Parsed parse(const QByteArray& data, const QString& resourceFolder,
                        const ModuleLimits& limits = {});
    static Parsed parseFile(const QString& path, const ModuleLimits& limits = {});

    int version = 1;
    double width = 1024;
    double height = 768;
    double frameRate = 24;
    qint64 maxArtBytes = ModuleLimits().maxArtBytes; // what its art may cache
    ModuleClipDef root;
};

} // namespace zorv
