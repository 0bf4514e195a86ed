/*
 * Shares one teaser build among the requests of a local day. A request joins the build in the slot
 * or starts one, and a detached watcher empties the slot when that build gives nothing.
 */
#include "features/review/application/daily_teaser.h"

#include <QDebug>

namespace lectorio {

DailyTeaserCache::DailyTeaserCache() : _slot(std::make_shared<Slot>()) {}

QString DailyTeaserCache::dayKey(const QDateTime &now)
{
    const QDate date = now.toLocalTime().date();
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QCoro::Task<std::optional<QuizTeaser>> DailyTeaserCache::get(const QDateTime &now, Builder build)
{
    const QString today = dayKey(now);
    // Held here: the slot may let go of the build while this request waits.
    std::shared_ptr<Build> held = _slot->build;
    if (!held || _slot->dayKey != today) {
        held = std::make_shared<Build>(runBuild(std::move(build)));
        // The slot is filled before the watcher starts, since a build that has already ended lets
        // the watcher run at once and it must find its build there.
        _slot->dayKey = today;
        _slot->build = held;
        startDetached(forgetIfEmpty(_slot, held));
    }
    auto result = held->get();
    co_return co_await std::move(result);
}

// The builder is taken by value, so its captures live in this coroutine until the build ends. A
// failure becomes an empty result, which the watcher then forgets.
QCoro::Task<std::optional<QuizTeaser>> DailyTeaserCache::runBuild(Builder build)
{
    try {
        auto task = build();
        co_return co_await std::move(task);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[QuizTeaser] build failed: ") + describeException(std::current_exception());
        co_return std::nullopt;
    }
}

QCoro::Task<> DailyTeaserCache::forgetIfEmpty(std::weak_ptr<Slot> slot, std::shared_ptr<Build> build)
{
    auto result = build->get();
    const std::optional<QuizTeaser> teaser = co_await std::move(result);
    if (teaser)
        co_return;
    // The comparison keeps a late, empty build of an earlier day from clearing a newer one. The
    // weak pointer lets the slot go with its cache.
    if (const auto held = slot.lock(); held && held->build == build)
        held->build.reset();
}

} // namespace lectorio
