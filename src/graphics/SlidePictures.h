#pragma once

#include <QColor>
#include <QDomElement>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <QStringList>
#include <QThreadPool>
#include <future>
#include <optional>

namespace zorv {

// The processed pictures of slides (rotation, crop, inner glow, named
// filters). The theme engine asks for the pictures of the slides coming next;
// they are made on a worker thread and handed over on the FrameClock, so the
// frame that shows a slide only composites its picture.
class SlidePictures : public QObject {
    Q_OBJECT
public:
    static SlidePictures& instance();

    // Everything the processing needs, copied off the document so that a
    // worker never touches it.
    struct Recipe {
        QImage source;
        bool rotated = false;
        double degrees = 0;
        std::optional<QRectF> clip;
        QStringList filters;
        QColor glow;
        QString key;
    };
    // wholePicture: the size of the picture the stored crop speaks of, when
    // the one at hand was decoded smaller (empty: the picture's own size).
    static Recipe recipe(const QImage& picture, const QDomElement& image, const QColor& glow,
                         const QSize& wholePicture = {});
    static QImage make(const Recipe& recipe);

    // Starts making the picture of an image element of the image cache.
    void prepare(const QDomElement& image, int sequence, const QDomElement& style);
    // The picture: made ahead (and handed over, no longer kept here), waited
    // for when still being made, else made now.
    QImage picture(const QDomElement& image, int sequence, const QDomElement& style);
    // Drops what is kept and waits for work under way.
    void clear();

    int readyCount() const { return int(m_ready.size()); }
    int pendingCount() const { return int(m_pending.size()); }

    // Pictures made ahead and kept at once: those of the next few slots.
    static constexpr int MAX_KEPT = 6;

private:
    SlidePictures();
    std::optional<Recipe> recipeOf(const QDomElement& image, int sequence,
                                   const QDomElement& style) const;
    void handOver();
    void keep(const QString& key, QImage picture);

    QHash<QString, QImage> m_ready;
    QStringList m_order; // oldest first
    QHash<QString, std::shared_future<QImage>> m_pending;
    int m_listener = 0;
    // One worker: pictures are made one after the other, and the memory the
    // allocator keeps for a thread is kept for one thread only.
    QThreadPool m_pool;
};

} // namespace zorv
