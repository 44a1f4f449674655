#include "platform/KeychainCredentialStore.h"

#ifdef ZORV_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

#include <QEventLoop>

namespace zorv {

KeychainCredentialStore::KeychainCredentialStore(QString service) : m_service(std::move(service)) {}

bool KeychainCredentialStore::available() {
#ifdef ZORV_HAVE_KEYCHAIN
    return true;
#else
    return false;
#endif
}

#ifdef ZORV_HAVE_KEYCHAIN
namespace {
template <class Job> bool runJob(Job& job) {
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}
} // namespace

bool KeychainCredentialStore::write(const QString& key, const QString& secret) {
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(secret);
    return runJob(job);
}

std::optional<QString> KeychainCredentialStore::read(const QString& key) {
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    if (!runJob(job))
        return std::nullopt;
    return job.textData();
}

bool KeychainCredentialStore::remove(const QString& key) {
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    return runJob(job) || job.error() == QKeychain::EntryNotFound;
}
#else
bool KeychainCredentialStore::write(const QString&, const QString&) { return false; }
std::optional<QString> KeychainCredentialStore::read(const QString&) { return std::nullopt; }
bool KeychainCredentialStore::remove(const QString&) { return false; }
#endif

} // namespace zorv
