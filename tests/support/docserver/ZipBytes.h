#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zorv::test {

// In-memory zip archives for the loopback servers (libzip, deflate).
class ZipBytes {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // The archive of the entries, in order; each deflated.
    static std::string zip(const Entries& entries);
    // The entries of an archive in archive order; none when it is not a zip.
    static std::optional<Entries> unzip(const std::string& archive);
};

} // namespace zorv::test
