#pragma once

#include "models/daily/daily_verse_ref.h"
#include "services/daily/daily_verse_pools.h"

#include <QDate>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The chapter a reading plan gives for the day.
struct DailyChapter {
    QString bookId;
    int chapter = 0;
};

struct DailyVerseSelectOptions {
    // Narrows the curated pool; ignored for the whole-canon pool.
    std::function<bool(const DailyVerseRef &)> prefer;
    // Moves a salted pick along its cycle.
    qint64 shuffleOffset = 0;
};

// The day's verse: the key verse of the day's chapter when one is given,
// else an entry of the pool: day number mod size without a salt, the seeded
// shuffle of the date with one. An empty pool gives John 3:16 and logs
// "[DailyVersePools] empty pool " with the pool's name. Throws when the
// pool cannot be loaded.
QCoro::Task<DailyVerseRef> selectDailyVerseRef(std::optional<DailyChapter> chapterOfDay, QDate date, qint64 dayNumber,
                                               DailyVersePool pool, std::optional<qint64> shuffleSalt,
                                               DailyVerseSelectOptions options = {});

} // namespace lectorio
