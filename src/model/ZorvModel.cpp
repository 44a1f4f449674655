#include "model/ZorvModel.h"

namespace zorv {

ZorvModel& ZorvModel::instance() {
    static ZorvModel model;
    return model;
}

void ZorvModel::clear() {
    // Bitmaps are implicitly shared: dropping the map frees those nobody else holds.
    arrAllImages = {};
    arrLoadAssetsQueue.clear();
    clearAssets();
}

} // namespace zorv
