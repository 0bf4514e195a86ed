#pragma once

// The day's pick of a teaser among a quiz family's candidates, and the
// once-a-day cache each family keeps of it.

#include "features/review/application/quiz_teaser.h"
#include "services/daily/daily_verse_shuffle.h"
#include "utils/async.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

// The first teaser the builder gives, walking the candidates in the day's
// shuffled order (steps from the rotation index of now's local date); none
// when there are no candidates or every one gives none.
template <typename Candidate, typename Build>
std::optional<QuizTeaser> pickDailyTeaser(const QList<Candidate> &candidates, const QDateTime &now, Build &&build)
{
    if (candidates.isEmpty())
        return std::nullopt;
    const qint64 rotation = dailyRotationDayIndex(now.toLocalTime().date());
    const qint64 count = candidates.size();
    for (qint64 i = 0; i < count; ++i) {
        const Candidate &candidate = candidates[shuffledIndexForStep(rotation + i, 0, count)];
        std::optional<QuizTeaser> teaser = build(candidate, rotation);
        if (teaser)
            return teaser;
    }
    return std::nullopt;
}

// Holds the day's build: requests of one day share it; a build that gave
// none is forgotten so the next request builds again; a new local day builds anew.
class DailyTeaserCache final {
public:
    using Builder = std::function<QCoro::Task<std::optional<QuizTeaser>>()>;

    DailyTeaserCache();

    QCoro::Task<std::optional<QuizTeaser>> get(const QDateTime &now, Builder build);

    // "Y-M-D" of the local date, not zero-filled; only ever compared with itself.
    [[nodiscard]] static QString dayKey(const QDateTime &now);

private:
    using Build = SharedTask<std::optional<QuizTeaser>>;
    struct Slot {
        QString dayKey;
        std::shared_ptr<Build> build;
    };
    static QCoro::Task<std::optional<QuizTeaser>> runBuild(Builder build);
    static QCoro::Task<> forgetIfEmpty(std::weak_ptr<Slot> slot, std::shared_ptr<Build> build);

    std::shared_ptr<Slot> _slot;
};

} // namespace lectorio
