/*
 * Runs keychain reads, writes and removals as asynchronous QtKeychain jobs. Each operation builds
 * its job and gives it to startJob(), which sets the key, connects the callback and starts it;
 * statusOf() turns the library's error into the app's status.
 */
#include "platform/modules/keychain/QtKeychainAccess.h"

#include <qt6keychain/keychain.h>

namespace zorv {

namespace {
// Starts a job that deletes itself when finished, and hands its outcome on.
void startJob(QKeychain::Job* job, const QString& key, QObject* context,
              std::function<void(QKeychain::Job&)> answer) {
    job->setAutoDelete(true);
    job->setKey(key);
    // Connected before start() so that the answer cannot be missed. If context is destroyed first,
    // the connection goes with it and the callback does not run.
    QObject::connect(job, &QKeychain::Job::finished, context,
                     [job, answer = std::move(answer)] { answer(*job); });
    job->start();
}

KeychainAccess::Status statusOf(const QKeychain::Job& job) {
    switch (job.error()) {
    case QKeychain::NoError:
        // Also the success status of a write or a removal.
        return KeychainAccess::Status::Found;
    case QKeychain::EntryNotFound:
        return KeychainAccess::Status::NotFound;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return KeychainAccess::Status::Declined;
    default:
        return KeychainAccess::Status::Failed;
    }
}
} // namespace

void QtKeychainAccess::read(const QString& service, const QString& key, QObject* context,
                            Done done) {
    auto* job = new QKeychain::ReadPasswordJob(service);
    // Captures the typed pointer because textData() belongs to the read job, not to the Job base
    // passed in.
    startJob(job, key, context, [job, done = std::move(done)](QKeychain::Job&) {
        done(statusOf(*job), job->textData(), job->errorString());
    });
}

void QtKeychainAccess::write(const QString& service, const QString& key, const QString& secret,
                             QObject* context, Done done) {
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setTextData(secret);
    startJob(job, key, context, [done = std::move(done)](QKeychain::Job& j) {
        done(statusOf(j), QString(), j.errorString());
    });
}

void QtKeychainAccess::remove(const QString& service, const QString& key, QObject* context,
                              Done done) {
    auto* job = new QKeychain::DeletePasswordJob(service);
    startJob(job, key, context, [done = std::move(done)](QKeychain::Job& j) {
        done(statusOf(j), QString(), j.errorString());
    });
}

} // namespace zorv

// The C name is unmangled, so the function can be looked up by name in a loaded library. The
// object is static: callers must not delete it.
extern "C" Q_DECL_EXPORT zorv::KeychainAccess* zorv_keychain_access() {
    static zorv::QtKeychainAccess access;
    return &access;
}
