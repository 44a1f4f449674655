#pragma once

#include <QDomDocument>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

// Small writers of FXG 2.0 markup and keyframe motions for the diagram
// library. Coordinates are the diagram's own; a piece is moved to its bounds.
namespace art {

QString num(double v);
// Colour helpers: "#RRGGBB" in and out.
QString mix(const QString& a, const QString& b, double t);
QString lighter(const QString& c, double t); // towards white
QString darker(const QString& c, double t);  // towards black

QString solid(const QString& color, double alpha = 1);
// A vertical gradient over a shape of height h (top colour first).
QString vertical(double h, const QStringList& colors, const QList<double>& alphas = {});
QString horizontal(const QStringList& colors, const QList<double>& alphas = {});
// A radial gradient lit from the upper left of a w x h shape.
QString lit(double w, double h, const QString& color);
QString fill(const QString& paint);
QString stroke(const QString& color, double weight, double alpha = 1,
               const QString& caps = "round");
QString gradientStroke(double weight, const QStringList& colors);

QString rect(double x, double y, double w, double h, double r, const QString& fill,
             const QString& stroke = {});
QString ellipse(double cx, double cy, double rx, double ry, const QString& fill,
                const QString& stroke = {});
QString path(const QString& data, const QString& fill, const QString& stroke = {});
QString line(double x1, double y1, double x2, double y2, const QString& stroke);
QString group(const QString& content, const QString& attrs = {});
// A soft shadow below the content.
QString shadowed(const QString& content, double distance = 3, double blur = 8, double alpha = 0.28);

// Path data: a polygon, and arcs (degrees, clockwise on screen) as cubic curves.
QString polygon(const QList<QPointF>& points);
QString arc(double cx, double cy, double r, double a0, double a1); // continues the path
QPointF polar(double cx, double cy, double r, double deg);
QString pt(const QPointF& p);

// A glossy shape: the body filled with a gradient of the colour plus a faint
// highlight band over its upper part.
QString glossyRect(double x, double y, double w, double h, double r, const QString& color);
QString glossyCircle(double cx, double cy, double r, const QString& color);

} // namespace art
