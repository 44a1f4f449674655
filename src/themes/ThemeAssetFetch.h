#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

namespace zorv {

// Fetches the bytes of a theme's thumbnail or preview module: a file of the
// theme folder, or an address on the document server through the run's HTTP
// client (its time-out and https rule). Either way the bytes are bounded, and
// the answer always arrives later from the event loop, never within the call;
// destroying the context drops it.
class ThemeAssetFetch {
public:
    using Done = std::function<void(bool ok, const QByteArray& bytes)>;

    // Larger thumbnails are refused, as imported pictures are.
    static constexpr qint64 INT_MAX_THUMBNAIL_BYTES = 3000000;

    static bool isRemote(const QString& source);
    static void fetch(const QString& source, qint64 maxBytes, QObject* context, Done done);
};

} // namespace zorv
