#pragma once

#include "render/filters/BitmapFilter.h"

#include <QColor>
#include <vector>

namespace zorv {

// A matrixX x matrixY convolution over the colour channels. Neighbours outside
// the bitmap take the nearest edge pixel (clamp) or the substitute colour.
// With preserveAlpha each pixel keeps its alpha and only colour is convolved.
class ConvolutionFilter : public BitmapFilter {
public:
    ConvolutionFilter() = default;
    ConvolutionFilter(int matrixX, int matrixY, std::vector<double> matrix, double divisor = 1,
                      double bias = 0, bool preserveAlpha = true, bool clamp = true);

    int matrixX = 0;
    int matrixY = 0;
    std::vector<double> matrix; // row by row
    double divisor = 1;         // 0 counts as 1
    double bias = 0;
    bool preserveAlpha = true;
    bool clamp = true;
    QColor substitute = QColor(0, 0, 0, 0);

    void apply(QImage& image) const override;
    std::unique_ptr<BitmapFilter> clone() const override {
        return std::make_unique<ConvolutionFilter>(*this);
    }
};

} // namespace zorv
