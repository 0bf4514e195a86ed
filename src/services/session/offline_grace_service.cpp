/*
 * Keeps one time per user in the preference store and tests its age against a limit in whole days.
 * recordServerAuth overwrites the time, seedIfMissing writes it only where none is stored, and
 * isWithinGraceWindow reads it back. An empty user id is never stored and counts as inside the
 * window.
 */
#include "services/session/offline_grace_service.h"

#include "platform/preference_store.h"

#include <QDateTime>

namespace lectorio {
namespace {

constexpr qint64 kMsPerDay = 86'400'000LL;

} // namespace

OfflineGraceService &OfflineGraceService::instance()
{
    static OfflineGraceService service;
    return service;
}

QString OfflineGraceService::keyFor(const QString &userId)
{
    return QStringLiteral("last_server_auth_at_user_") + userId;
}

qint64 OfflineGraceService::_nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

bool OfflineGraceService::isWithinWindow(qint64 storedMs, qint64 nowMs)
{
    qint64 elapsedMs = 0;
    // Signed overflow is undefined in C++, so the subtraction is checked. Otherwise 30 days and 23
    // hours divide to 30 and are inside, while exactly 31 days are outside.
    if (__builtin_sub_overflow(nowMs, storedMs, &elapsedMs))
        return storedMs > nowMs; // a time beyond any clock: in the future stays inside
    // Whole days, truncated toward zero: a stored time in the future stays inside.
    return elapsedMs / kMsPerDay < kGraceDays;
}

QCoro::Task<> OfflineGraceService::recordServerAuth(QString userId)
{
    if (userId.isEmpty())
        co_return;
    PreferenceStore::instance().setInt(keyFor(userId), _nowMs());
}

QCoro::Task<bool> OfflineGraceService::isWithinGraceWindow(QString userId)
{
    if (userId.isEmpty())
        co_return true;
    const auto stored = PreferenceStore::instance().getInt(keyFor(userId));
    // No stored time counts as inside; the countdown begins once a time is recorded or seeded.
    if (!stored)
        co_return true;
    co_return isWithinWindow(*stored, _nowMs());
}

QCoro::Task<> OfflineGraceService::seedIfMissing(QString userId)
{
    if (userId.isEmpty())
        co_return;
    PreferenceStore &store = PreferenceStore::instance();
    if (!store.contains(keyFor(userId)))
        store.setInt(keyFor(userId), _nowMs());
}

} // namespace lectorio
