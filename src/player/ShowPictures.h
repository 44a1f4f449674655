#pragma once

#include <QHash>
#include <QSet>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace zorv {

// The decoded pictures of a show, in the image cache. The presenting screen
// decodes them all before it starts; a snapshot run plays once forwards, so
// it decodes a slide's picture as the slide comes within reach of the stage
// and lets it go once the slide is built for good, and a long presentation
// never holds all its pictures at once.
class ShowPictures {
public:
    ShowPictures() = default;
    ShowPictures(const ShowPictures&) = delete;
    ShowPictures& operator=(const ShowPictures&) = delete;
    ~ShowPictures();

    // At most the size a slide shows; twice the stage where the screen is
    // not known (sharp on the densest screens).
    static constexpr QSize kShownPictureSize{2048, 1536};

    // Decodes the picture at `path` in the working folder into the image
    // cache, fit into `fitInto` (never past kShownPictureSize) and only while
    // the cache has room; false when it cannot be shown.
    static bool decode(const QString& path, QSize fitInto = kShownPictureSize);
    // The size to decode a slide's picture at on a stage that covers
    // `stageOnScreen` device pixels: a slide at rest never shows its picture
    // larger than the stage, so the full-size bitmap is never needed. A
    // cropped picture is shown larger than it was decoded, so it keeps the
    // full bound.
    static QSize fitFor(const QSizeF& stageOnScreen, bool cropped);

    // Content slide `slide` shows the picture at `path` (empty: none).
    void need(int slide, const QString& path);
    // Content slide `slide` is built and will not be built again.
    void done(int slide);
    // Lets go of every picture decoded here.
    void release();

    // Pictures that could not be decoded.
    int missing() const { return m_missing; }
    // Pictures decoded here that the cache holds now.
    int held() const { return int(m_decoded.size()); }

private:
    QHash<int, QString> m_wanted; // slide -> its picture
    QSet<QString> m_decoded;      // put into the cache here
    int m_missing = 0;
};

} // namespace zorv
