// The blurs walk rows with running sums; these check them pixel for pixel
// against the plain column-by-column forms they replaced.
#include "render/filters/FilterKernels.h"
#include "render/module/AlphaBlur.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace zorv;

namespace {

// Reference: three box passes of the alpha, a division per pixel.
void referenceAlphaBlur(QImage& img, int radius) {
    // A radius below 1 leaves the image untouched, colours included. Any other radius rewrites
    // every pixel as black that carries the blurred alpha.
    if (radius < 1)
        return;
    const int w = img.width(), h = img.height();
    std::vector<int> a(size_t(w) * h), tmp(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[size_t(y) * w + x] = qAlpha(img.pixel(x, y));
    // Each pass reaches half the radius, and at least 1 pixel: radius 9 gives r = 4 and a window
    // of 9, while radius 1 still gives a window of 3.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            int sum = 0;
            const int* row = &a[size_t(y) * w];
            // The sum starts as the window centred on x = 0, with the edge pixel standing in for
            // positions outside. With r = 1 the row 6, 9, 3 starts at 6 + 6 + 9 = 21, so its first
            // result is 7.
            for (int x = -r; x <= r; ++x)
                sum += row[std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                tmp[size_t(y) * w + x] = sum / (2 * r + 1);
                // The step clamps in the same way as the start, so the sum stays equal to the full
                // window even where the window is wider than the row. In the row 6, 9, 3 it goes
                // from 21 to 21 + 3 - 6 = 18, which is 6 + 9 + 3.
                sum += row[std::min(x + r + 1, w - 1)] - row[std::max(x - r, 0)];
            }
        }
        // The columns read the row results, already cut to whole numbers, and write back into a
        // for the next pass. Each half pass drops its fraction, so a form that rounds elsewhere
        // could differ by one level.
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int y = -r; y <= r; ++y)
                sum += tmp[size_t(std::clamp(y, 0, h - 1)) * w + x];
            for (int y = 0; y < h; ++y) {
                a[size_t(y) * w + x] = sum / (2 * r + 1);
                sum += tmp[size_t(std::min(y + r + 1, h - 1)) * w + x] -
                       tmp[size_t(std::max(y - r, 0)) * w + x];
            }
        }
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba(0, 0, 0, a[size_t(y) * w + x]));
}

// Reference: a box pass along one line of n values with a stride.
void referenceLine(float* data, int n, int stride, int r, float outside) {
    // The results wait in a second buffer because a value is read again when it leaves the window,
    // r + 1 steps after it entered. Writing in place would subtract blurred values from the sum.
    std::vector<float> tmp{std::vector<float>(size_t(n))};
    const float scale = 1.0f / float(2 * r + 1);
    double sum = 0;
    for (int i = -r; i <= r; ++i)
        sum += (i < 0 || i >= n) ? outside : data[size_t(i) * stride];
    for (int i = 0; i < n; ++i) {
        // The double sum is narrowed to float before it is scaled. The comparison is exact, so
        // this order of operations is part of the expected value.
        tmp[size_t(i)] = float(sum) * scale;
        const int out = i - r;
        const int in = i + r + 1;
        // Positions past either end count as the fixed outside value, not as a repeated edge as in
        // the alpha blur. The same rule applies on entering and leaving, so whatever was added is
        // also taken away.
        sum -= (out < 0 || out >= n) ? outside : data[size_t(out) * stride];
        sum += (in < 0 || in >= n) ? outside : data[size_t(in) * stride];
    }
    for (int i = 0; i < n; ++i)
        data[size_t(i) * stride] = tmp[size_t(i)];
}

void referenceBlur(FilterKernels::Plane& p, double blurX, double blurY, int quality,
                   float outside) {
    // The radius is half the clamped width, rounded down: a width of 3 gives 1, and a width under
    // 2 gives 0, which leaves that axis alone.
    const int rx = int(std::floor(FilterKernels::clampBlur(blurX) / 2));
    const int ry = int(std::floor(FilterKernels::clampBlur(blurY) / 2));
    for (int pass = 0; pass < quality; ++pass) {
        if (rx > 0)
            for (int y = 0; y < p.height; ++y)
                referenceLine(p.v.data() + size_t(y) * p.width, p.width, 1, rx, outside);
        // A column is a line that starts at x and steps by the row width. It runs after the rows,
        // on their results.
        if (ry > 0)
            for (int x = 0; x < p.width; ++x)
                referenceLine(p.v.data() + x, p.height, p.width, ry, outside);
    }
}

QImage speckled(int w, int h, quint32 seed) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random{seed};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // About a quarter of the pixels are forced clear. The colours a / 2, a / 3 and a never
            // exceed the alpha a, which a premultiplied pixel requires.
            const int a = random.bounded(4) == 0 ? 0 : random.bounded(256);
            img.setPixel(x, y, qRgba(a / 2, a / 3, a, a));
        }
    return img;
}

struct Case {
    int w, h, radius;
};
// The sizes cover a single pixel, a picture two rows high, and windows wider than the picture: 7 x
// 9 with radius 80 has r = 40, so both clamps act at once.
const Case kCases[] = {{1, 1, 3},     {5, 3, 2},  {64, 48, 1}, {64, 48, 9},
                       {31, 200, 17}, {7, 9, 80}, {300, 2, 6}, {120, 90, 40}};

} // namespace

TEST(FastBlur, AlphaBlurGivesTheSamePixelsAsTheColumnWalk) {
    for (const Case& c : kCases) {
        const QImage source = speckled(c.w, c.h, quint32(c.w * 31 + c.radius));
        QImage fast = source, reference = source;
        AlphaBlur::apply(fast, c.radius);
        referenceAlphaBlur(reference, c.radius);
        EXPECT_EQ(fast, reference) << c.w << "x" << c.h << " radius " << c.radius;
    }
}

// Art that covers only part of its picture: the clear rest, the edges it
// comes near and a picture with no art at all blur as the whole would.
TEST(FastBlur, AlphaBlurOfArtInAClearPictureGivesTheSamePixels) {
    struct Patch {
        QRect art;
        int radius;
    };
    // The patches sit in the open, nearer to a corner than the blur reaches, along a whole edge,
    // and on one pixel. Radius 12 has r = 6, so three passes spread 18 pixels, far past the 2 and
    // 3 pixels left at that corner. The empty rectangle leaves the picture clear.
    const Patch patches[] = {{QRect(80, 60, 30, 20), 9},  {QRect(2, 3, 20, 10), 12},
                             {QRect(0, 140, 200, 10), 4}, {QRect(190, 0, 10, 150), 30},
                             {QRect(100, 70, 1, 1), 2},   {QRect(), 6}};
    for (const Patch& c : patches) {
        QImage source(200, 150, QImage::Format_ARGB32_Premultiplied);
        source.fill(Qt::transparent);
        if (!c.art.isEmpty()) {
            QPainter p(&source);
            p.drawImage(c.art.topLeft(), speckled(c.art.width(), c.art.height(), 11));
        }
        QImage fast = source, reference = source;
        AlphaBlur::apply(fast, c.radius);
        referenceAlphaBlur(reference, c.radius);
        EXPECT_EQ(fast, reference) << c.art.x() << "," << c.art.y() << " radius " << c.radius;
    }
}

TEST(FastBlur, FilterBlurGivesTheSameValuesAsTheColumnWalk) {
    const float outsides[] = {0.0f, 1.0f};
    for (const Case& c : kCases)
        for (float outside : outsides)
            for (int quality : {1, 3}) {
                FilterKernels::Plane p = FilterKernels::alphaOf(speckled(c.w, c.h, 7));
                FilterKernels::Plane reference = p;
                // The two widths differ, so swapped axes would show. Radius 9 asks for 9 by 14.5,
                // and radius 1 for 1 by 2.5, where only the vertical half reaches a whole pixel.
                FilterKernels::blur(p, c.radius, c.radius * 1.5 + 1, quality, outside);
                referenceBlur(reference, c.radius, c.radius * 1.5 + 1, quality, outside);
                EXPECT_EQ(p.v, reference.v) << c.w << "x" << c.h << " radius " << c.radius
                                            << " outside " << outside << " quality " << quality;
            }
}
