#include "app/ShellStore.h"

namespace zorv {

ShellStore::~ShellStore() = default;

} // namespace zorv
