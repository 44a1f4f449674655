/*
 * Answers reads from a map in memory while the keychain is brought up to date by asynchronous
 * jobs. preload fills the map; write and remove change it and the stored list of key names, then
 * queue a keychain job. Because read looks at the map alone, secrets of an earlier run show up
 * only once preload has received them. The callbacks capture this and are tied to m_jobs, so they
 * no longer run once the store is destroyed.
 */
#include "platform/KeychainCredentialStore.h"

#include "platform/FrameClock.h"
#include "platform/KeyValueStore.h"
#include "platform/KeychainAccess.h"
#include "platform/OnDemandModule.h"
#include "platform/PlatformLog.h"

#include <QDebug>
#include <memory>

namespace zorv {

namespace {
const QString KEY_STORED = QStringLiteral("stored");

// The second argument is the secret; it stays unnamed and is not logged.
void logFailure(KeychainAccess::Status status, const QString&, const QString& message) {
    if (status == KeychainAccess::Status::Failed)
        qCDebug(lcPlatform).noquote() << "keychain -" << message;
}

// A queued job's answer: logged, then the queue is told how it ended.
KeychainAccess::Done endsJob(std::function<void(KeychainJobQueue::Outcome)> finished) {
    return [finished = std::move(finished)](KeychainAccess::Status status, const QString& secret,
                                            const QString& message) {
        logFailure(status, secret, message);
        // A failed job also ends as Done, so the jobs behind it still run; only a decline stops
        // the queue.
        finished(status == KeychainAccess::Status::Declined ? KeychainJobQueue::Outcome::Declined
                                                            : KeychainJobQueue::Outcome::Done);
    };
}
} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service) : m_service(std::move(service)) {
    m_queue.setDeclinedHandler([] { reportDeclined(); });
}

KeychainCredentialStore::~KeychainCredentialStore() = default;

bool KeychainCredentialStore::available() {
    return OnDemandModule::isPresent(kKeychainModule);
}

QString KeychainCredentialStore::keyListStore(const QString& service) {
    return service + QStringLiteral(".keychainKeys");
}

KeychainAccess* KeychainCredentialStore::access() {
    auto of = reinterpret_cast<KeychainAccessOfRun>(
        OnDemandModule::resolve(kKeychainModule, kKeychainAccessOfRun));
    // Null when the module or its entry point cannot be resolved; callers then act as if there
    // were no keychain.
    return of ? of() : nullptr;
}

void KeychainCredentialStore::noteStored(const QString& key, bool stored) {
    KeyValueStore list(keyListStore(m_service));
    QStringList keys = list.value(KEY_STORED).toStringList();
    // The file is rewritten only when something changes. A list that does not exist yet counts as
    // a change even for a key it lacks, so noteStored(QString(), false) on a fresh store writes an
    // empty list, and its presence tells later runs that nothing is stored.
    if (stored == keys.contains(key) && list.contains(KEY_STORED))
        return;
    // Removing before appending keeps each name in the list once.
    keys.removeAll(key);
    if (stored && !key.isEmpty())
        keys << key;
    list.setValue(KEY_STORED, keys);
    list.flush();
}

std::optional<QString> KeychainCredentialStore::read(const QString& key) {
    return m_known.value(key, std::nullopt);
}

bool KeychainCredentialStore::write(const QString& key, const QString& secret) {
    KeychainAccess* keychain = access();
    if (!keychain)
        return false;
    // Put in the map before the decline is checked: after a decline the secret can still be read
    // in this run, although write returns false and the key list stays as it was. Without a
    // keychain module the map is not touched at all.
    m_known.insert(key, secret);
    if (m_queue.isDeclined())
        return false;
    // Noted when the job is queued, not when it ends, so the list tells what was asked of the
    // keychain rather than what it confirmed.
    noteStored(key, true);
    m_queue.add(
        [this, keychain, key, secret](std::function<void(KeychainJobQueue::Outcome)> finished) {
            keychain->write(m_service, key, secret, &m_jobs, endsJob(std::move(finished)));
        });
    return true;
}

bool KeychainCredentialStore::remove(const QString& key) {
    // The key is kept with an empty optional instead of being erased. A preload answer that
    // arrives later then finds the key present and does not bring the old secret back.
    m_known.insert(key, std::nullopt);
    // Nothing stored under it: the keychain need not be woken for it.
    const KeyValueStore list(keyListStore(m_service));
    // Without a list nobody knows what the keychain holds, so the removal has to go to it.
    if (list.contains(KEY_STORED) && !list.value(KEY_STORED).toStringList().contains(key))
        return true;
    if (m_queue.isDeclined())
        return false;
    KeychainAccess* keychain = access();
    if (!keychain)
        return false;
    noteStored(key, false);
    m_queue.add([this, keychain, key](std::function<void(KeychainJobQueue::Outcome)> finished) {
        keychain->remove(m_service, key, &m_jobs, endsJob(std::move(finished)));
    });
    return true;
}

void KeychainCredentialStore::preload(const QStringList& wanted, std::function<void()> done) {
    struct Pending {
        int left = 0;
        std::function<void()> done;
        QStringList found;
        bool failed = false;
        // Both the last answer and the time limit call this. The exchange empties done before
        // running it, so whichever comes first runs it and the other finds nothing to do.
        void finish() {
            if (auto d = std::exchange(done, {}))
                d();
        }
    };
    // Only the keys known to hold a secret are read; a store from before the
    // list was kept reads them all once, and the list is made from what it finds.
    const KeyValueStore list(keyListStore(m_service));
    const bool listed = list.contains(KEY_STORED);
    QStringList keys;
    for (const QString& key : wanted)
        if (!listed || list.value(KEY_STORED).toStringList().contains(key))
            keys << key;
    auto pending = std::make_shared<Pending>();
    pending->left = int(keys.size());
    pending->done = std::move(done);
    // With no keys to read, access is not called and the module is not loaded.
    KeychainAccess* keychain = keys.isEmpty() ? nullptr : access();
    if (!keychain) {
        pending->finish();
        return;
    }
    // The limit only runs done; the reads go on, and an answer that comes after it still enters
    // the map. The shared pointer keeps the pending state alive for both.
    FrameClock::instance().schedule(kPreloadLimitMs, &m_jobs, [pending] { pending->finish(); });
    for (const QString& key : keys) {
        keychain->read(m_service, key, &m_jobs,
                       [this, key, listed, pending](KeychainAccess::Status status,
                                                    const QString& secret, const QString& message) {
                           logFailure(status, secret, message);
                           const bool found = status == KeychainAccess::Status::Found;
                           if (found)
                               pending->found << key;
                           // One failed or declined read is enough to leave the list unmade, so
                           // the next run asks for all the wanted keys again.
                           pending->failed |= status == KeychainAccess::Status::Failed ||
                                              status == KeychainAccess::Status::Declined;
                           if (status == KeychainAccess::Status::Declined)
                               m_queue.declined();
                           // A write or remove made meanwhile is newer than what was read.
                           if (!m_known.contains(key))
                               m_known.insert(key, found ? std::optional<QString>(secret)
                                                         : std::nullopt);
                           // With three keys, left goes 3, 2, 1, 0: the first two answers return
                           // here and the third goes on to make the list and finish.
                           if (--pending->left > 0)
                               return;
                           // The list is made only from a complete answer.
                           if (!listed && !pending->failed)
                               for (const QString& k : pending->found)
                                   noteStored(k, true);
                           // Nothing found: an empty list, so later runs wake no keychain.
                           if (!listed && !pending->failed && pending->found.isEmpty())
                               noteStored(QString(), false);
                           pending->finish();
                       });
    }
}

} // namespace zorv
