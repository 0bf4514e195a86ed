/*
 * Runs one credential store job per operation and turns to _fallback when the store does not
 * serve. runJob() reduces a job to a JobResult, which load(), store() and clear() each judge by
 * their own rules. _useFallback only ever goes from false to true, so once it is set this object
 * asks the store no more. load() also calls store() and reads the flag afterwards to learn how the
 * write went.
 */
#include "services/backend/keychain_session_vault.h"

#include <QPointer>

#include <qt6keychain/keychain.h>
#include <qcoro/qcorosignal.h>

#include <chrono>

namespace lectorio {
namespace {

// A credential store that does not answer in this time is taken as absent.
constexpr std::chrono::seconds kStoreTimeLimit{5};

// error and data count only when answered is true: after a timeout error still reads NoError.
struct JobResult {
    bool answered = false;
    QKeychain::Error error = QKeychain::NoError;
    QByteArray data;
};

QCoro::Task<JobResult> runJob(QKeychain::Job *job)
{
    QPointer<QKeychain::Job> guard(job);
    // The job must outlive its finished signal, because its error and data are read after the
    // wait; deleteLater() below disposes of it instead.
    job->setAutoDelete(false);
    job->start();
    auto answer = qCoro(job, &QKeychain::Job::finished, kStoreTimeLimit);
    const auto finished = co_await std::move(answer);
    JobResult result;
    // The job was deleted during the wait; the result stays unanswered, just as after a timeout.
    if (!guard)
        co_return result;
    if (finished) {
        result.answered = true;
        result.error = guard->error();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(guard.data()))
            result.data = read->binaryData();
    }
    // Not a plain delete, since this may be running inside the job's own signal.
    guard->deleteLater();
    co_return result;
}

// Outside the coroutines: g++ 12 mishandles conditional temporaries in them.
QString describe(const JobResult &result)
{
    return result.answered ? QStringLiteral("error %1").arg(int(result.error)) : QStringLiteral("timeout");
}

// EntryNotFound is not among these: a store that answers so is working, merely empty.
bool storeIsMissing(const JobResult &result)
{
    return !result.answered || result.error == QKeychain::NoBackendAvailable ||
           result.error == QKeychain::NotImplemented || result.error == QKeychain::OtherError ||
           result.error == QKeychain::AccessDenied || result.error == QKeychain::AccessDeniedByUser;
}

} // namespace

KeychainSessionVault::KeychainSessionVault(QString service, QString account)
    : _service(std::move(service)), _account(std::move(account))
{
}

void KeychainSessionVault::fallBack(const QString &reason)
{
    // Later failures change nothing and are not logged again.
    if (_useFallback)
        return;
    _useFallback = true;
    qWarning().noquote() << "[Auth] No credential store answered (" + reason +
                                "); the session is kept in the preference file, which only this user can read.";
}

QCoro::Task<std::optional<QByteArray>> KeychainSessionVault::load()
{
    if (!_useFallback) {
        auto *job = new QKeychain::ReadPasswordJob(_service);
        job->setKey(_account);
        QCoro::Task<JobResult> reading = runJob(job);
        const JobResult result = co_await std::move(reading);
        if (result.answered && result.error == QKeychain::NoError)
            co_return result.data;
        if (result.answered && result.error == QKeychain::EntryNotFound) {
            // A session kept while no store answered moves into the store that now does.
            QCoro::Task<std::optional<QByteArray>> reading = _fallback.load();
            const std::optional<QByteArray> kept = co_await std::move(reading);
            if (kept) {
                QCoro::Task<> moving = store(*kept);
                co_await std::move(moving);
                // If that write found the store missing, it put the session back into the
                // fallback, and clearing would lose it.
                if (!_useFallback) {
                    QCoro::Task<> forgetting = _fallback.clear();
                    co_await std::move(forgetting);
                }
            }
            co_return kept;
        }
        // A read is stricter than a write: any error but EntryNotFound ends the use of the store,
        // including those storeIsMissing() does not list.
        fallBack(describe(result));
    }
    QCoro::Task<std::optional<QByteArray>> remembered = _fallback.load();
    co_return co_await std::move(remembered);
}

QCoro::Task<> KeychainSessionVault::store(QByteArray secret)
{
    if (!_useFallback) {
        auto *job = new QKeychain::WritePasswordJob(_service);
        job->setKey(_account);
        job->setBinaryData(secret);
        QCoro::Task<JobResult> writing = runJob(job);
        const JobResult result = co_await std::move(writing);
        if (result.answered && result.error == QKeychain::NoError)
            co_return;
        if (storeIsMissing(result))
            fallBack(describe(result));
    }
    // Reached when the fallback is in use and after any write the store did not confirm.
    QCoro::Task<> keeping = _fallback.store(std::move(secret));
    co_await std::move(keeping);
}

QCoro::Task<> KeychainSessionVault::clear()
{
    if (!_useFallback) {
        auto *job = new QKeychain::DeletePasswordJob(_service);
        job->setKey(_account);
        QCoro::Task<JobResult> deleting = runJob(job);
        const JobResult result = co_await std::move(deleting);
        // An entry that was not there to delete leaves the store in use.
        if (storeIsMissing(result))
            fallBack(describe(result));
    }
    // Also a session kept there in a run without a store: a sign-out leaves none anywhere.
    QCoro::Task<> forgetting = _fallback.clear();
    co_await std::move(forgetting);
}

} // namespace lectorio
