/*
 * Anchors the abstract factory's virtual destructor in one translation unit.
 */
#include "app/ScreenFactory.h"

namespace zorv {

ScreenFactory::~ScreenFactory() = default;

} // namespace zorv
