#include "player/ShowPictures.h"

#include "model/ImageCacheBudget.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/Paths.h"
#include "platform/PictureDecoder.h"
#include "player/PlayerLog.h"
#include "store/AIRWebConstants.h"

#include <QDebug>
#include <cmath>

namespace zorv {

ShowPictures::~ShowPictures() {
    release();
}

QSize ShowPictures::fitFor(const QSizeF& stageOnScreen, bool cropped) {
    if (cropped || stageOnScreen.isEmpty())
        return kShownPictureSize;
    const QSize screen(int(std::ceil(stageOnScreen.width())),
                       int(std::ceil(stageOnScreen.height())));
    return screen.boundedTo(kShownPictureSize);
}

bool ShowPictures::decode(const QString& path, QSize fitInto) {
    auto& cache = ZorvModel::instance().arrAllImages;
    const QString work = QString(ManageModel::instance().appStorageDirectory) +
                         QStringLiteral("/") + AIRWebConstants::STR_TEMPORARY_FOLDER;
    // The path comes from the package: it must stay inside the working folder.
    const auto file = Paths::resolveUnder(work, path);
    // Within the bounds of an imported picture, at most the size a slide
    // shows, and only while the cache has room; else the slide shows no picture.
    const auto decoded =
        file ? PictureDecoder::decodeFile(*file, fitInto.boundedTo(kShownPictureSize))
             : PictureDecoder::Decoded{};
    if (decoded.image.isNull() || !ImageCacheBudget::admits(cache, decoded.image.size())) {
        if (!decoded.error.isEmpty())
            qCDebug(lcPlayer).noquote() << "picture not shown -" << path << decoded.error;
        return false;
    }
    cache.insert(path, ImageCacheEntry{decoded.image, path, false, decoded.sourceSize});
    return true;
}

void ShowPictures::need(int slide, const QString& path) {
    if (path.isEmpty() || m_wanted.contains(slide))
        return;
    m_wanted.insert(slide, path);
    if (m_decoded.contains(path) || ZorvModel::instance().arrAllImages.contains(path))
        return;
    if (decode(path))
        m_decoded.insert(path);
    else
        ++m_missing;
}

void ShowPictures::done(int slide) {
    const QString path = m_wanted.take(slide);
    if (path.isEmpty())
        return;
    for (const QString& other : std::as_const(m_wanted))
        if (other == path)
            return; // a slide to come shows it too
    if (m_decoded.remove(path))
        ZorvModel::instance().arrAllImages.remove(path);
}

void ShowPictures::release() {
    auto& cache = ZorvModel::instance().arrAllImages;
    for (const QString& path : std::as_const(m_decoded))
        cache.remove(path);
    m_decoded.clear();
    m_wanted.clear();
}

} // namespace zorv
