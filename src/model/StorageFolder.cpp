/*
 * Resolves the storage folder, asking Paths while nothing is assigned.
 */
#include "model/StorageFolder.h"

#include "platform/Paths.h"

namespace zorv {

QString StorageFolder::path() const {
    return m_assigned.isEmpty() ? Paths::instance().storageFolder() : m_assigned;
}

} // namespace zorv
