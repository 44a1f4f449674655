#pragma once

#include <QImage>
#include <QString>

namespace zorv {

// A picture of the image cache: the decoded bitmap, its path in the package,
// and whether it has been written into the package.
struct ImageCacheEntry {
    QImage bmpd;
    QString path;
    bool loaded = false;
};

} // namespace zorv
