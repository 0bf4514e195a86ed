/*
 * Reads the two pool files and keeps their parsed entries. load answers from _entries, else joins
 * or starts the read in _pending; keyVerseFor builds a chapter index on top of the whole-canon
 * pool that load returns. The members are changed without a lock, so calls have to come from one
 * thread.
 */
#include "services/daily/daily_verse_pools.h"

#include "services/asset_packs/asset_pack_service.h"

namespace lectorio {
namespace {

// The separator keeps keys distinct: without it, book "x1" chapter 2 and book "x" chapter 12 would
// both give "x12".
QString keyVerseChapterKey(const QString &bookId, int chapter) { return bookId + QLatin1Char('#') + QString::number(chapter); }

// The slot indexes the two-element arrays, so a further pool would need its own slot and larger
// arrays.
std::size_t poolSlot(DailyVersePool pool) { return pool == DailyVersePool::curated ? 0 : 1; }

} // namespace

QString dailyVersePoolName(DailyVersePool pool)
{
    return pool == DailyVersePool::curated ? QStringLiteral("curated") : QStringLiteral("wholeCanon");
}

QString dailyVersePoolAsset(DailyVersePool pool)
{
    return pool == DailyVersePool::curated ? QStringLiteral("assets/widgets/votd_curated.json")
                                           : QStringLiteral("assets/devotional/chapter_key_verses.json");
}

DailyVersePools &DailyVersePools::instance()
{
    static DailyVersePools pools;
    return pools;
}

QCoro::Task<QList<DailyVerseRef>> DailyVersePools::_readPool(DailyVersePool pool)
{
    const QString text = co_await AssetPacks::loadString(dailyVersePoolAsset(pool));
    co_return json::optionalList(json::parseObject(text), "entries", DailyVerseRef::fromJson);
}

QCoro::Task<QList<DailyVerseRef>> DailyVersePools::load(DailyVersePool pool)
{
    const std::size_t slot = poolSlot(pool);
    if (_entries[slot])
        co_return QList<DailyVerseRef>(*_entries[slot]); // a copy: co_return would move out of the cache
    // Callers that arrive while a read is running find it here and await the same task, so the
    // file is read once for all of them.
    if (!_pending[slot])
        _pending[slot].emplace(_readPool(pool));
    // A local copy, because the first waiter to resume resets _pending while others may still be
    // using the task.
    const SharedTask<QList<DailyVerseRef>> pending = *_pending[slot];
    try {
        QList<DailyVerseRef> entries = co_await pending.get();
        _entries[slot] = entries;
        _pending[slot].reset();
        co_return entries;
    } catch (...) {
        // Without this reset the next call would await the finished, failed task instead of
        // reading again.
        _pending[slot].reset();
        throw;
    }
}

QCoro::Task<DailyVerseRef> DailyVersePools::keyVerseFor(QString bookId, int chapter)
{
    if (!_byChapter) {
        const QList<DailyVerseRef> entries = co_await load(DailyVersePool::wholeCanon);
        // Filled locally and stored when complete. If a chapter has two entries, insert lets the
        // later one win.
        QHash<QString, DailyVerseRef> byChapter;
        for (const DailyVerseRef &entry : entries)
            byChapter.insert(keyVerseChapterKey(entry.bookId, entry.chapter), entry);
        _byChapter = std::move(byChapter);
    }
    if (const auto found = _byChapter->constFind(keyVerseChapterKey(bookId, chapter)); found != _byChapter->constEnd())
        co_return DailyVerseRef(*found);
    co_return DailyVerseRef{.bookId = bookId, .chapter = chapter, .verseStart = 1, .verseEnd = 1,
                            .citation = bookId + QLatin1Char(' ') + QString::number(chapter) + QStringLiteral(":1")};
}

void DailyVersePools::resetForTesting()
{
    _entries = {};
    _pending = {};
    _byChapter.reset();
}

} // namespace lectorio
