#pragma once

#include "models/daily/daily_verse_ref.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <array>
#include <optional>

namespace lectorio {

// The two built-in verse-of-the-day pools: a hand-picked list and one key
// verse per chapter of the Bible.
enum class DailyVersePool { curated, wholeCanon };

[[nodiscard]] QString dailyVersePoolName(DailyVersePool pool);
[[nodiscard]] QString dailyVersePoolAsset(DailyVersePool pool);

// Loads each pool file once and keeps it for the run; a load that fails is
// not kept, so the next call loads again.
class DailyVersePools final {
public:
    [[nodiscard]] static DailyVersePools &instance();

    // The pool's entries; throws the asset or decode error.
    QCoro::Task<QList<DailyVerseRef>> load(DailyVersePool pool);
    // The whole-canon entry of the chapter, or verse 1 with the citation
    // "<bookId> <chapter>:1" when the pool has none.
    QCoro::Task<DailyVerseRef> keyVerseFor(QString bookId, int chapter);

    void resetForTesting();

private:
    DailyVersePools() = default;
    static QCoro::Task<QList<DailyVerseRef>> _readPool(DailyVersePool pool);

    std::array<std::optional<QList<DailyVerseRef>>, 2> _entries;
    std::array<std::optional<SharedTask<QList<DailyVerseRef>>>, 2> _pending;
    std::optional<QHash<QString, DailyVerseRef>> _byChapter;
};

} // namespace lectorio
