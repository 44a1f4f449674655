#pragma once

#include <QPainterPath>
#include <QString>

namespace zorv {

// SVG path data ("M 10 10 C 20 0 40 0 50 10 Z"): the commands M L H V C S Q T
// A Z, absolute and relative, with implicit repeats. Shared by the vector
// drawings of the diagram library and the animation modules.
class PathData {
public:
    // Reading stops at the first malformed command; what was read is kept and
    // complete (when given) tells whether the whole text was read.
    static QPainterPath parse(const QString& data, bool* complete = nullptr);

    static constexpr int kMaxLength = 1 << 20;
};

} // namespace zorv
