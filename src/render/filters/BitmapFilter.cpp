/*
 * Maps a placement word to its enum value; the match is exact and case-sensitive, so "Inner"
 * yields the fallback.
 */
#include "render/filters/BitmapFilter.h"

namespace zorv {

FilterPlacement filterPlacementFromText(const QString& text, FilterPlacement fallback) {
    if (text == QLatin1String("inner"))
        return FilterPlacement::Inner;
    if (text == QLatin1String("outer"))
        return FilterPlacement::Outer;
    if (text == QLatin1String("full"))
        return FilterPlacement::Full;
    return fallback;
}

} // namespace zorv
