#pragma once

// What the hub's verse of the day reads of the devotional profile: the verse
// pool, the shuffle salt and the chapter a reading plan gives for a date.

#include "services/daily/daily_verse_pools.h"
#include "services/daily/daily_verse_selection.h"

#include <QDate>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class DevotionalProfileStore;
class DevotionalReadingPlanStore;

struct AnalyzeVotdSettings {
    DailyVersePool pool = DailyVersePool::curated;
    std::optional<qint64> shuffleSalt;
    // The reading plan's chapter of a date; empty when the profile reads no plan.
    std::function<std::optional<DailyChapter>(const QDate &)> chapterOfDay;
};

class AnalyzeVotdProfile {
public:
    virtual ~AnalyzeVotdProfile() = default;
    // Reads the profile, initialising its store first when that has not been done.
    virtual QCoro::Task<AnalyzeVotdSettings> settings(QDate today) const = 0;
};

// The curated pool, no salt and no chapter, whatever the user chose.
[[nodiscard]] std::shared_ptr<const AnalyzeVotdProfile> curatedVotdProfile();

// The user's devotional profile and reading plan; both stores outlive it.
[[nodiscard]] std::shared_ptr<const AnalyzeVotdProfile> devotionalVotdProfile(DevotionalProfileStore &profiles,
                                                                            DevotionalReadingPlanStore &plan);

} // namespace lectorio
