/*
 * Packs and unpacks zip archives wholly in memory by giving libzip buffer sources instead of
 * files. Both directions use the same list of name and data pairs, so the output of zip() can go
 * straight into unzip().
 */
#include "docserver/ZipBytes.h"

#include <zip.h>

namespace zorv::test {

std::string ZipBytes::zip(const Entries& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target)
        return {};
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(target);
        return {};
    }
    // zip_close() drops the archive's reference to the target; this extra one keeps the written
    // bytes readable afterwards and is released at the end.
    zip_source_keep(target);
    for (const auto& [name, data] : entries) {
        // The source points into the entry's data without copying it. The bytes are read in
        // zip_close(), so entries must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        // A repeated name replaces the earlier entry instead of failing.
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        if (index < 0) {
            // The archive owns the source only after a successful add; otherwise it has to be
            // freed here.
            zip_source_free(source);
            continue;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
    }
    std::string out;
    if (zip_close(archive) != 0)
        zip_discard(archive);
    else if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        if (size > 0) {
            out.resize(static_cast<size_t>(size));
            zip_source_read(target, out.data(), static_cast<zip_uint64_t>(size));
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    // libzip writes nothing for an archive without entries: the empty archive
    // is its end-of-central-directory record alone.
    if (out.empty())
        out = std::string("PK\x05\x06", 4) + std::string(18, '\0');
    return out;
}

std::optional<ZipBytes::Entries> ZipBytes::unzip(const std::string& archive) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    if (!source)
        return std::nullopt;
    // Once opened, the archive owns the source, so the success path has no zip_source_free(). The
    // source reads from the caller's string until zip_close().
    zip_t* z = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!z) {
        zip_source_free(source);
        return std::nullopt;
    }
    Entries entries;
    const zip_int64_t count = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0)
            continue;
        std::string data(static_cast<size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        // An entry that cannot be opened is skipped, so the result may be shorter than the
        // archive's count.
        if (!f)
            continue;
        if (st.size > 0)
            zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        entries.emplace_back(st.name, std::move(data));
    }
    zip_close(z);
    return entries;
}

} // namespace zorv::test
