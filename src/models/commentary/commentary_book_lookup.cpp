/*
 * Turns a book's nested text-keyed chapters into a hash by verse and per-chapter buckets of runs,
 * so a verse can be asked for without walking the whole book. The constructor fills both tables
 * and the two queries then read them. A mutex-guarded cache builds one such lookup per book key
 * and hands it out shared. The lookups point into the chapters they were built from.
 */
#include "models/commentary/commentary_book_lookup.h"

#include <mutex>
#include <set>

namespace lectorio {

namespace {

// The unsigned cast keeps a negative verse from sign-extending over the chapter bits. Chapter 3,
// verse 16 gives 3 * 2^32 + 16.
qint64 verseKeyOf(int chapter, int verse) { return (qint64(chapter) << 32) | quint32(verse); }

} // namespace

CommentaryBookLookup::CommentaryBookLookup(const CommentaryCompactIndex::Chapters &chapters)
{
    QList<Place> runs;
    std::set<int> keyChapters;
    for (const auto &[chapterKey, verses] : chapters) {
        bool isNumber = false;
        const int chapter = chapterKey.toInt(&isNumber);
        if (!isNumber)
            continue;
        // Chapters without runs count too, as they may lie inside a run that starts earlier.
        keyChapters.insert(chapter);
        for (const auto &[verseKey, remarks] : verses) {
            const int verse = verseKey.toInt(&isNumber);
            if (!isNumber)
                continue;
            QList<Place> &here = _keyed[verseKeyOf(chapter, verse)];
            int number = 0;
            for (const CommentaryCompactEntry &remark : remarks) {
                const Place place{chapter, verse, ++number, &remark};
                here.push_back(place);
                if (remark.e)
                    runs.push_back(place);
            }
        }
    }
    // A run reaching a chapter lies in the bucket of the last key chapter at
    // or before it, since the run starts at a key chapter.
    for (const Place &run : runs)
        for (auto chapter = keyChapters.find(run.chapter); chapter != keyChapters.end() && *chapter <= run.remark->e->chapter;
             ++chapter)
            _runs[*chapter].push_back(run);
}

QList<CommentaryBookLookup::Place> CommentaryBookLookup::keyedAt(int chapter, int verse) const
{
    return _keyed.value(verseKeyOf(chapter, verse));
}

QList<CommentaryBookLookup::Place> CommentaryBookLookup::coveringAt(int chapter, int verse) const
{
    // With key chapters 1, 3 and 7, a run from 1:5 to 4:2 sits in buckets 1 and 3. Asking for 4:1
    // steps back to bucket 3 and finds it.
    auto bucket = _runs.upper_bound(chapter);
    if (bucket == _runs.begin())
        return {};
    --bucket;
    const CommentaryRunEnd asked{chapter, verse};
    QList<Place> covering;
    // The strict start test leaves out remarks keyed at the verse itself, which keyedAt returns.
    // The end test drops runs that stop before the verse.
    for (const Place &run : bucket->second)
        if (CommentaryRunEnd{run.chapter, run.verse} < asked && *run.remark->e >= asked)
            covering.push_back(run);
    return covering;
}

struct CommentaryLookupCache::State {
    std::mutex mutex;
    std::map<QString, std::shared_ptr<const CommentaryBookLookup>> books;
};

CommentaryLookupCache::CommentaryLookupCache() : _state(std::make_unique<State>()) {}

// A copy starts empty, because the stored lookups point into the chapters given to the source
// cache.
CommentaryLookupCache::CommentaryLookupCache(const CommentaryLookupCache &) : CommentaryLookupCache() {}

CommentaryLookupCache::CommentaryLookupCache(CommentaryLookupCache &&) noexcept = default;

CommentaryLookupCache &CommentaryLookupCache::operator=(CommentaryLookupCache &&) noexcept = default;

// Defined here, where State is a complete type that can be destroyed.
CommentaryLookupCache::~CommentaryLookupCache() = default;

std::shared_ptr<const CommentaryBookLookup>
CommentaryLookupCache::of(const QString &bookKey,
                          const OrderedTextMap<OrderedTextMap<QList<CommentaryCompactEntry>>> &chapters) const
{
    // A moved-from cache keeps nothing.
    if (!_state)
        return std::make_shared<const CommentaryBookLookup>(chapters);
    const std::lock_guard lock(_state->mutex);
    // A new key yields a null slot, filled while the lock is held so that concurrent callers share
    // one build. A known key returns the stored lookup without looking at the chapters passed in.
    std::shared_ptr<const CommentaryBookLookup> &book = _state->books[bookKey];
    if (!book)
        book = std::make_shared<const CommentaryBookLookup>(chapters);
    return book;
}

} // namespace lectorio
