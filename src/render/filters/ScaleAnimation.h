#pragma once

#include <QtGlobal>

namespace zorv {

// Whether the presenting stage's scale is being animated. While it is, filter
// effects draw their last rendered picture scaled instead of filtering again
// at every frame's scale; once it settles they render afresh. Qt tells an
// effect its source changed on any ancestor's scale change, so only the one
// animating the scale can tell a zoom from a content change.
class ScaleAnimation {
public:
    static void begin();
    static void end();
    static bool isRunning();
    // Changes with each new animation, so pictures cached in an earlier one are
    // not taken for this one's.
    static quint64 generation();
    // Drawn by filter effects that rendered afresh; for tests and benchmarks.
    static quint64 renders();
    static void countRender();
};

} // namespace zorv
