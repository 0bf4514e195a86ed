/*
 * Picks the day's reference in stages: a given chapter decides at once, otherwise the pool is
 * loaded, narrowed and indexed. The index is taken over the narrowed list, so a change in what the
 * filter accepts can change the pick for the same day.
 */
#include "services/daily/daily_verse_selection.h"

#include "services/daily/daily_verse_shuffle.h"

#include <QDebug>

#include <utility>

namespace lectorio {
namespace {

// What an empty pool gives instead of dividing by zero.
DailyVerseRef emptyPoolVerse()
{
    return DailyVerseRef{.bookId = QStringLiteral("john"), .chapter = 3, .verseStart = 16, .verseEnd = 16,
                         .citation = QStringLiteral("John 3:16")};
}

qint64 poolIndex(qint64 dayNumber, qint64 size)
{
    // The remainder takes the sign of the dividend, so a negative day is shifted into range: -1
    // with size 5 gives -1, then 4.
    const qint64 r = dayNumber % size;
    return r < 0 ? r + size : r;
}

} // namespace

QCoro::Task<DailyVerseRef> selectDailyVerseRef(std::optional<DailyChapter> chapterOfDay, QDate date, qint64 dayNumber,
                                               DailyVersePool pool, std::optional<qint64> shuffleSalt,
                                               DailyVerseSelectOptions options)
{
    // With a chapter given, the pool, salt and options have no effect.
    if (chapterOfDay)
        co_return co_await DailyVersePools::instance().keyVerseFor(chapterOfDay->bookId, chapterOfDay->chapter);

    // This list is the caller's own, so narrowing it below leaves the cached pool as it was.
    QList<DailyVerseRef> entries = co_await DailyVersePools::instance().load(pool);
    if (options.prefer && pool != DailyVersePool::wholeCanon) {
        QList<DailyVerseRef> preferred;
        for (const DailyVerseRef &entry : std::as_const(entries))
            if (options.prefer(entry))
                preferred.push_back(entry);
        // When no entry passes, the full pool stays in use.
        if (!preferred.isEmpty())
            entries = std::move(preferred);
    }
    if (entries.isEmpty()) {
        qWarning().noquote() << QStringLiteral("[DailyVersePools] empty pool ") + dailyVersePoolName(pool);
        co_return emptyPoolVerse();
    }
    // Counted after narrowing: if 12 of 100 entries pass, the index runs from 0 to 11. The offset
    // counts only when there is a salt.
    const qint64 size = entries.size();
    const qint64 index = shuffleSalt ? shuffledVerseIndex(date, *shuffleSalt, size, options.shuffleOffset)
                                     : poolIndex(dayNumber, size);
    // at(): indexing a shared list would copy the whole pool first.
    co_return entries.at(index);
}

} // namespace lectorio
