/*
 * Provides the settings for choosing a verse of the day, either plain defaults or values read from
 * the devotional stores. The devotional variant loads the profile if needed, copies its pool and
 * salt, and adds a chapter lookup when a resolver is available. The stores are held through
 * QPointer and never owned, so a store that is gone leads to fewer settings rather than a failure.
 */
#include "features/analyze/application/analyze_votd_profile.h"

#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_modes.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"

#include <QPointer>

namespace lectorio {
namespace {

// Ignores the date and keeps no state, which is why one instance can serve all callers.
class CuratedVotdProfile final : public AnalyzeVotdProfile {
public:
    QCoro::Task<AnalyzeVotdSettings> settings(QDate) const override { co_return AnalyzeVotdSettings{}; }
};

// Takes its pointers by value, so the coroutine holds its own copies while suspended and depends
// on no profile object.
QCoro::Task<AnalyzeVotdSettings> readDevotionalVotdSettings(QPointer<DevotionalProfileStore> profiles,
                                                          QPointer<DevotionalReadingPlanStore> plan, QDate today)
{
    if (profiles && !profiles->isLoaded()) {
        QCoro::Task<> loading = profiles->initialize();
        co_await std::move(loading);
    }
    AnalyzeVotdSettings settings;
    // Tested again because the store may have been destroyed during the wait above; the defaults
    // are returned then.
    if (!profiles)
        co_return settings;
    // The reference is used only up to the end of this coroutine, and no further suspension comes
    // in between.
    const DevotionalProfile &profile = profiles->profile();
    settings.pool = profile.votdPool();
    settings.shuffleSalt = profile.votdShuffleSalt();
    // Pool and salt are already filled in and stay valid without a plan; only the chapter lookup
    // is left unset.
    if (!plan)
        co_return settings;
    if (std::optional<DailyChapterResolver> resolver = dailyChapterResolver(*profiles, *plan, today)) {
        // The resolver is moved into the lambda, so the lookup can be called after this coroutine
        // has ended. It converts the devotional chapter into the hub's own type and passes on a
        // date without a chapter as none.
        settings.chapterOfDay = [resolver = std::move(*resolver)](const QDate &date) -> std::optional<DailyChapter> {
            const std::optional<DevotionalChapter> chapter = resolver(date);
            if (!chapter)
                return std::nullopt;
            return DailyChapter{chapter->bookId, chapter->chapter};
        };
    }
    co_return settings;
}

class DevotionalVotdProfile final : public AnalyzeVotdProfile {
public:
    DevotionalVotdProfile(DevotionalProfileStore &profiles, DevotionalReadingPlanStore &plan)
        : _profiles(&profiles), _plan(&plan)
    {
    }

    QCoro::Task<AnalyzeVotdSettings> settings(QDate today) const override
    {
        return readDevotionalVotdSettings(_profiles, _plan, today);
    }

private:
    QPointer<DevotionalProfileStore> _profiles;
    QPointer<DevotionalReadingPlanStore> _plan;
};

} // namespace

// The static is created on the first call and shared from then on.
std::shared_ptr<const AnalyzeVotdProfile> curatedVotdProfile()
{
    static const auto profile = std::make_shared<const CuratedVotdProfile>();
    return profile;
}

// Does not extend the life of either store.
std::shared_ptr<const AnalyzeVotdProfile> devotionalVotdProfile(DevotionalProfileStore &profiles,
                                                                DevotionalReadingPlanStore &plan)
{
    return std::make_shared<const DevotionalVotdProfile>(profiles, plan);
}

} // namespace lectorio
