#include "platform/KeychainCredentialStore.h"

#include "platform/FrameClock.h"
#include "platform/PlatformLog.h"

#ifdef ZORV_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

#include <QDebug>
#include <memory>

namespace zorv {

KeychainCredentialStore::KeychainCredentialStore(QString service) : m_service(std::move(service)) {
    m_queue.setDeclinedHandler([] { reportDeclined(); });
}

KeychainCredentialStore::~KeychainCredentialStore() = default;

bool KeychainCredentialStore::available() {
#ifdef ZORV_HAVE_KEYCHAIN
    return true;
#else
    return false;
#endif
}

std::optional<QString> KeychainCredentialStore::read(const QString& key) {
    return m_known.value(key, std::nullopt);
}

#ifdef ZORV_HAVE_KEYCHAIN
namespace {
// Starts a job that deletes itself when finished; onDone (optional) sees it first.
template <class Job>
void startJob(Job* job, QObject* context, std::function<void(Job&)> onDone = {}) {
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, context, [job, onDone] {
        if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
            qCDebug(lcPlatform).noquote() << "keychain -" << job->errorString();
        if (onDone)
            onDone(*job);
    });
    job->start();
}

// The user cancelled the keychain's question (to unlock or to make it).
bool refused(const QKeychain::Job& job) {
    return job.error() == QKeychain::AccessDeniedByUser || job.error() == QKeychain::AccessDenied;
}

KeychainJobQueue::Outcome outcomeOf(const QKeychain::Job& job) {
    return refused(job) ? KeychainJobQueue::Outcome::Declined : KeychainJobQueue::Outcome::Done;
}
} // namespace

bool KeychainCredentialStore::write(const QString& key, const QString& secret) {
    m_known.insert(key, secret);
    if (m_queue.isDeclined())
        return false;
    m_queue.add([this, key, secret](std::function<void(KeychainJobQueue::Outcome)> finished) {
        auto* job = new QKeychain::WritePasswordJob(m_service);
        job->setKey(key);
        job->setTextData(secret);
        startJob<QKeychain::WritePasswordJob>(
            job, &m_jobs, [finished](QKeychain::WritePasswordJob& j) { finished(outcomeOf(j)); });
    });
    return true;
}

bool KeychainCredentialStore::remove(const QString& key) {
    m_known.insert(key, std::nullopt);
    if (m_queue.isDeclined())
        return false;
    m_queue.add([this, key](std::function<void(KeychainJobQueue::Outcome)> finished) {
        auto* job = new QKeychain::DeletePasswordJob(m_service);
        job->setKey(key);
        startJob<QKeychain::DeletePasswordJob>(
            job, &m_jobs, [finished](QKeychain::DeletePasswordJob& j) { finished(outcomeOf(j)); });
    });
    return true;
}

void KeychainCredentialStore::preload(const QStringList& keys, std::function<void()> done) {
    struct Pending {
        int left = 0;
        std::function<void()> done;
        void finish() {
            if (auto d = std::exchange(done, {}))
                d();
        }
    };
    auto pending = std::make_shared<Pending>();
    pending->left = int(keys.size());
    pending->done = std::move(done);
    if (keys.isEmpty()) {
        pending->finish();
        return;
    }
    FrameClock::instance().schedule(kPreloadLimitMs, &m_jobs, [pending] { pending->finish(); });
    for (const QString& key : keys) {
        auto* job = new QKeychain::ReadPasswordJob(m_service);
        job->setKey(key);
        startJob<QKeychain::ReadPasswordJob>(
            job, &m_jobs, [this, key, pending](QKeychain::ReadPasswordJob& j) {
                // A write or remove made meanwhile is newer than what was read.
                if (!m_known.contains(key))
                    m_known.insert(key, j.error() == QKeychain::NoError
                                            ? std::optional<QString>(j.textData())
                                            : std::nullopt);
                if (refused(j))
                    m_queue.declined();
                if (--pending->left == 0)
                    pending->finish();
            });
    }
}
#else
bool KeychainCredentialStore::write(const QString&, const QString&) {
    return false;
}
bool KeychainCredentialStore::remove(const QString&) {
    return false;
}
void KeychainCredentialStore::preload(const QStringList&, std::function<void()> done) {
    done();
}
#endif

} // namespace zorv
