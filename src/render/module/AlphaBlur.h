#pragma once

#include <QImage>

namespace zorv {

// The soft shadow of module art: three box blurs of the alpha channel, which
// approximate a Gaussian of the given radius. Leaves a black picture with the
// blurred alpha. Edges repeat their last pixel.
class AlphaBlur {
public:
    static void apply(QImage& premultiplied, int radius);
};

} // namespace zorv
