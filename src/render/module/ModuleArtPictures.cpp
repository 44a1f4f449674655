#include "render/module/ModuleArtPictures.h"

#include <functional>

namespace zorv {

ModuleArtPictures& ModuleArtPictures::instance() {
    static ModuleArtPictures pictures;
    return pictures;
}

size_t ModuleArtPictures::KeyHash::operator()(const Key& k) const {
    return std::hash<const void*>()(k.art) ^ (std::hash<double>()(k.scale) << 1) ^
           (std::hash<double>()(k.turn) << 2);
}

QImage ModuleArtPictures::find(const std::shared_ptr<const ModuleArtDef>& art, double scale,
                               double turn) {
    auto it = m_entries.find(Key{art.get(), scale, turn});
    if (it == m_entries.end())
        return {};
    // The art is alive (the caller holds it), so an entry at its address whose
    // own art has gone was left by earlier art that lived there.
    if (it->second.art.expired()) {
        drop(it);
        return {};
    }
    m_order.splice(m_order.end(), m_order, it->second.order);
    return it->second.picture;
}

void ModuleArtPictures::keep(const std::shared_ptr<const ModuleArtDef>& art, double scale,
                             const QImage& picture, double turn) {
    const qint64 size = picture.sizeInBytes();
    // One picture is never more than a quarter of what a show keeps.
    if (picture.isNull() || size > LIMIT_BYTES / 4)
        return;
    const Key key{art.get(), scale, turn};
    if (auto it = m_entries.find(key); it != m_entries.end())
        drop(it);
    m_order.push_back(key);
    m_entries.emplace(key, Entry{art, picture, std::prev(m_order.end())});
    m_bytes += size;
    trim();
}

void ModuleArtPictures::clear() {
    m_entries.clear();
    m_order.clear();
    m_bytes = 0;
}

void ModuleArtPictures::setSnapshotRun(bool run) {
    m_limit = run ? SNAPSHOT_RUN_LIMIT_BYTES : LIMIT_BYTES;
    trim();
}

void ModuleArtPictures::drop(Entries::iterator it) {
    m_bytes -= it->second.picture.sizeInBytes();
    m_order.erase(it->second.order);
    m_entries.erase(it);
}

void ModuleArtPictures::trim() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        auto next = std::next(it);
        if (it->second.art.expired())
            drop(it);
        it = next;
    }
    while (m_bytes > m_limit && !m_order.empty())
        drop(m_entries.find(m_order.front()));
}

} // namespace zorv
