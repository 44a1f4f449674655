#pragma once

#include "render/module/ModuleDocument.h"

#include <QImage>
#include <list>
#include <memory>
#include <unordered_map>

namespace zorv {

// Pictures of module art drawn so far, shared by every piece drawn from the
// same art at the same scale. A theme makes its modules' pieces afresh on each
// step, and a zoom moves a piece between two scales and back; each would
// otherwise draw again what was drawn a moment before. Bounded in bytes; the
// least recently used go first. Used on the GUI thread only.
//
// A snapshot run alternates every piece between the rest scale and a zoom's,
// so the least recently used picture is always the next one wanted: bounded
// by one scale's worth, every snapshot would draw all its art again. While a
// run lasts the bound holds both scales.
class ModuleArtPictures {
public:
    static ModuleArtPictures& instance();

    // The picture of that art at that scale and turn, or a null image.
    QImage find(const std::shared_ptr<const ModuleArtDef>& art, double scale, double turn = 0);
    void keep(const std::shared_ptr<const ModuleArtDef>& art, double scale, const QImage& picture,
              double turn = 0);
    void clear();

    qint64 bytes() const { return m_bytes; }
    qint64 limit() const { return m_limit; }
    void setSnapshotRun(bool run);
    static constexpr qint64 LIMIT_BYTES = 64ll << 20;
    static constexpr qint64 SNAPSHOT_RUN_LIMIT_BYTES = 192ll << 20;

private:
    struct Key {
        const ModuleArtDef* art;
        double scale;
        double turn;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<const ModuleArtDef> art; // an entry whose art is gone is dead
        QImage picture;
        std::list<Key>::iterator order;
    };
    using Entries = std::unordered_map<Key, Entry, KeyHash>;
    void drop(Entries::iterator it);
    void trim();

    Entries m_entries;
    std::list<Key> m_order; // least recently used first
    qint64 m_bytes = 0;
    qint64 m_limit = LIMIT_BYTES;
};

} // namespace zorv
