#include "render/module/AlphaBlur.h"

#include <QRect>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace zorv {

namespace {

// One box pass along every row of src into dst (w x h bytes), divided through
// a table so that no pixel pays for a division. Only the ends of a row read
// past it; the middle runs without a bound check.
void rows(const uint8_t* src, uint8_t* dst, int w, int h, int r, const std::vector<uint8_t>& div) {
    const uint8_t* table = div.data();
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = src + size_t(y) * w;
        uint8_t* out = dst + size_t(y) * w;
        int sum = 0;
        for (int x = -r; x <= r; ++x)
            sum += row[std::clamp(x, 0, w - 1)];
        // x - r >= 0 and x + r + 1 <= w - 1 between `from` and `to`.
        const int from = std::min(r, w), to = std::max(from, w - r - 1);
        int x = 0;
        for (; x < from; ++x) {
            out[x] = table[sum];
            sum += row[std::min(x + r + 1, w - 1)] - row[std::max(x - r, 0)];
        }
        for (; x < to; ++x) {
            out[x] = table[sum];
            sum += row[x + r + 1] - row[x - r];
        }
        for (; x < w; ++x) {
            out[x] = table[sum];
            sum += row[std::min(x + r + 1, w - 1)] - row[std::max(x - r, 0)];
        }
    }
}

// The same pass down the columns, walked row by row with one running sum per
// column so that memory is read in order.
void columns(const uint8_t* src, uint8_t* dst, int w, int h, int r, const std::vector<uint8_t>& div,
             std::vector<int>& sums) {
    sums.assign(size_t(w), 0);
    for (int y = -r; y <= r; ++y) {
        const uint8_t* row = src + size_t(std::clamp(y, 0, h - 1)) * w;
        for (int x = 0; x < w; ++x)
            sums[size_t(x)] += row[x];
    }
    const uint8_t* table = div.data();
    int* sum = sums.data();
    for (int y = 0; y < h; ++y) {
        uint8_t* out = dst + size_t(y) * w;
        const uint8_t* in = src + size_t(std::min(y + r + 1, h - 1)) * w;
        const uint8_t* gone = src + size_t(std::max(y - r, 0)) * w;
        // Two loops: the table look-up cannot go wide, the running sums can.
        for (int x = 0; x < w; ++x)
            out[x] = table[sum[x]];
        for (int x = 0; x < w; ++x)
            sum[x] += in[x] - gone[x];
    }
}

} // namespace

void AlphaBlur::apply(QImage& img, int radius) {
    if (radius < 1 || img.isNull())
        return;
    const int w = img.width(), h = img.height();
    // Only the part the alpha reaches is blurred: three passes spread it by
    // 3r, and past that every pixel stays clear. One clear pixel more on each
    // side keeps the cut edges reading clear, as the whole picture would.
    QRect art;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            if (qAlpha(line[x])) {
                first = first < 0 ? x : first;
                last = x;
            }
        if (first >= 0)
            art |= QRect(first, y, last - first + 1, 1);
    }
    const int r = std::max(1, radius / 2);
    const QRect part =
        art.isEmpty()
            ? QRect()
            : art.adjusted(-3 * r - 1, -3 * r - 1, 3 * r + 1, 3 * r + 1).intersected(img.rect());
    const int pw = part.width(), ph = part.height();
    std::vector<uint8_t> a(size_t(pw) * ph), tmp(size_t(pw) * ph);
    for (int y = 0; y < ph; ++y) {
        const auto* line =
            reinterpret_cast<const QRgb*>(img.constScanLine(part.y() + y)) + part.x();
        for (int x = 0; x < pw; ++x)
            a[size_t(y) * pw + x] = uint8_t(qAlpha(line[x]));
    }
    const int d = 2 * r + 1;
    std::vector<uint8_t> div(size_t(255) * d + 1);
    for (size_t s = 0; s < div.size(); ++s)
        div[s] = uint8_t(s / size_t(d));
    std::vector<int> sums;
    for (int pass = 0; pass < 3 && !part.isEmpty(); ++pass) {
        rows(a.data(), tmp.data(), pw, ph, r, div);
        columns(tmp.data(), a.data(), pw, ph, r, div, sums);
    }
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const bool inside = y >= part.top() && y <= part.bottom();
        for (int x = 0; x < w; ++x)
            line[x] = inside && x >= part.left() && x <= part.right()
                          ? qRgba(0, 0, 0, a[size_t(y - part.y()) * pw + (x - part.x())])
                          : 0;
    }
}

} // namespace zorv
