#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <array>
#include <vector>

namespace zorv {

// Shared pieces of the filters: limits on the numbers a filter takes, planes
// of coverage (0..1 per pixel), box blurs and compositing of a coloured plane.
class FilterKernels {
public:
    // Limits: a theme downloaded from elsewhere may carry any number, and a
    // filter's cost grows with blur x quality and its bitmap with distance.
    // Quality 3 is what the filter model calls high; more passes only cost.
    static constexpr double kMaxBlur = 255;
    static constexpr int kMaxQuality = 3;
    // The most a filtered bitmap grows on each side, however the filters add up.
    static constexpr int kMaxMargin = 256;
    static constexpr double kMaxStrength = 255;
    static constexpr double kMaxDistance = 255;

    static double clampBlur(double v);
    static int clampQuality(double v);
    static double clampStrength(double v);
    static double clampDistance(double v);
    static double clampUnit(double v); // alphas, 0..1
    static double finiteOr(double v, double fallback);

    struct Plane {
        int width = 0;
        int height = 0;
        std::vector<float> v;
        float at(int x, int y, float outside) const {
            return (x < 0 || y < 0 || x >= width || y >= height) ? outside
                                                                 : v[size_t(y) * width + x];
        }
    };

    static Plane alphaOf(const QImage& premultiplied);
    static Plane inverted(Plane p);
    // Box blur of width blurX by blurY, quality passes; pixels outside read as outside.
    static void blur(Plane& p, double blurX, double blurY, int quality, float outside);
    // The plane moved by (dx, dy) (bilinear), pixels from outside read as outside.
    static Plane shifted(Plane p, double dx, double dy, float outside);
    // How far blur x quality spreads beyond the source, in whole pixels each side.
    static int spread(double blur, int quality);
    static QMargins margins(double blurX, double blurY, int quality, double dx, double dy);
    // Each side held to kMaxMargin.
    static QMargins bounded(const QMargins& m);

    // A premultiplied layer of one colour at coverage x alpha per pixel.
    static QImage layer(const Plane& coverage, const QColor& color, double alpha);
    // A premultiplied layer coloured by a gradient: index = coverage x 255.
    using Gradient = std::array<QRgb, 256>;
    static QImage gradientLayer(const Plane& index, const Gradient& gradient);

    enum class Composite {
        Atop,    // the layer over the image, only where the image is
        Behind,  // the layer under the image
        In,      // the layer alone, only where the image is (knockout of an inner filter)
        Out,     // the layer alone, only where the image is not (knockout of an outer filter)
        Replace, // the layer alone (a shadow whose object is hidden)
    };
    static void composite(QImage& image, const QImage& layer, Composite mode);
    // The same with the layer of one colour at min(1, coverage x strength) x
    // alpha, made pixel by pixel rather than held whole.
    static void composite(QImage& image, const Plane& coverage, float strength, const QColor& color,
                          double alpha, Composite mode);

    // A 256-entry gradient from parallel lists (ratios 0..255), as premultiplied colours.
    static Gradient gradient(const std::vector<QColor>& colors, const std::vector<double>& alphas,
                             const std::vector<double>& ratios);
};

} // namespace zorv
