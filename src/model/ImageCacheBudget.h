#pragma once

#include "model/ImageCacheEntry.h"

#include <QMap>

namespace zorv {

// The memory the decoded pictures of the image cache may take together. A
// picture that would take the cache past it is not decoded into it; its
// slide shows no picture.
class ImageCacheBudget {
public:
    static constexpr qint64 kMaxBytes = qint64(256) << 20;

    static qint64 bytesHeld(const QMap<QString, ImageCacheEntry>& cache);
    // Whether a bitmap of that size and depth still fits in the budget.
    static bool admits(const QMap<QString, ImageCacheEntry>& cache, const QSize& size,
                       int bytesPerPixel = 4);
};

} // namespace zorv
