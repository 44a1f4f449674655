/*
 * Measures the decoded pictures in the cache and tells whether another one fits.
 */
#include "model/ImageCacheBudget.h"

namespace zorv {

qint64 ImageCacheBudget::bytesHeld(const QMap<QString, ImageCacheEntry>& cache) {
    qint64 bytes = 0;
    for (const ImageCacheEntry& e : cache)
        bytes += e.bmpd.sizeInBytes();
    return bytes;
}

bool ImageCacheBudget::admits(const QMap<QString, ImageCacheEntry>& cache, const QSize& size,
                              int bytesPerPixel) {
    // Widening the first factor to 64 bits keeps large dimensions from overflowing int.
    const qint64 wanted = qint64(size.width()) * size.height() * bytesPerPixel;
    return wanted <= kMaxBytes - bytesHeld(cache);
}

} // namespace zorv
