/*
 * Keeps a process-wide count of nested begin and end calls, together with a generation number and
 * a tally of renders that both only grow.
 */
#include "render/filters/ScaleAnimation.h"

namespace zorv {

namespace {
int s_depth = 0;
quint64 s_generation = 0;
quint64 s_renders = 0;
} // namespace

void ScaleAnimation::begin() {
    // A begin inside a running animation keeps its generation: two nested begins make one new
    // number.
    if (s_depth++ == 0)
        ++s_generation;
}

void ScaleAnimation::end() {
    if (s_depth > 0)
        --s_depth;
}

bool ScaleAnimation::isRunning() {
    return s_depth > 0;
}

quint64 ScaleAnimation::generation() {
    return s_generation;
}

quint64 ScaleAnimation::renders() {
    return s_renders;
}

void ScaleAnimation::countRender() {
    ++s_renders;
}

} // namespace zorv
