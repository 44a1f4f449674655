#pragma once

#include <QImage>
#include <QString>

namespace zorv {

// A picture of the image cache: the decoded bitmap, its path in the package,
// and whether it has been written into the package. A bitmap decoded smaller
// than its picture (to be shown, never edited) keeps the picture's size.
struct ImageCacheEntry {
    QImage bmpd;
    QString path;
    bool loaded = false;
    QSize sourceSize{}; // empty: the bitmap is the picture's own size

    bool isReduced() const { return sourceSize.isValid() && sourceSize != bmpd.size(); }
};

} // namespace zorv
