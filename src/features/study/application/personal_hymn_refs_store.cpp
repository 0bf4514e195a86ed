/*
 * Keeps the user's links from hymns to verse ranges in memory, stores them as local records and
 * syncs them as a collection of rows. Loading reads the local records, notifies, and then starts a
 * detached sync whose merged result replaces the list through _applyMerged(). Adding a link
 * refuses overlaps, saves locally, notifies and pushes the new row in the background. The queries
 * look only at the list in memory, so stored links are not found until initialize() has run.
 */
#include "features/study/application/personal_hymn_refs_store.h"

#include "services/sync/user_row_sync_objects.h"
#include "services/sync/user_row_sync_refresh.h"

namespace lectorio {

namespace {

PersonalVerseSpan hymnRefSpan(const PersonalHymnRef &ref)
{
    return {ref.bookId, ref.chapterStart, ref.verseStart, ref.chapterEnd, ref.verseEnd};
}

// The guarded pointer lets a refresh that fires after the store is destroyed end without doing
// anything.
QCoro::Task<> syncHymnRefsIfAlive(QPointer<PersonalHymnRefsStore> store)
{
    if (store)
        co_await store->syncFromRemote();
}

QCoro::Task<> applyMergedHymnRefs(QPointer<PersonalHymnRefsStore> store, QList<PersonalHymnRef> merged)
{
    if (store)
        co_await store->_applyMerged(std::move(merged));
}

// Outside the coroutines: lambdas made inside a coroutine body are not safe
// with this compiler.
void startHymnRefsSync(PersonalHymnRefsStore *store)
{
    const QPointer<PersonalHymnRefsStore> self(store);
    UserRowSyncRefresh::registerRefresh(PersonalHymnRefsStore::kCollection, [self] { return syncHymnRefsIfAlive(self); });
    startDetached(syncHymnRefsIfAlive(self));
}

} // namespace

PersonalHymnRefsStore::PersonalHymnRefsStore(QObject *parent) : QObject(parent) {}

QList<PersonalHymnRef> PersonalHymnRefsStore::forVerse(const QString &bookId, int chapter, int verse) const
{
    QList<PersonalHymnRef> out;
    for (const PersonalHymnRef &ref : _refs)
        if (personalSpanCovers(hymnRefSpan(ref), bookId, chapter, verse))
            out.push_back(ref);
    return out;
}

std::optional<PersonalHymnRef> PersonalHymnRefsStore::findOverlappingRef(const QString &hymnId,
                                                                        const PersonalVerseSpan &span) const
{
    // The hymn must match too, so different hymns may be linked to the same verses. The first
    // match in list order is returned.
    for (const PersonalHymnRef &ref : _refs)
        if (ref.hymnId == hymnId && ref.bookId == span.bookId && personalSpansOverlap(hymnRefSpan(ref), span))
            return ref;
    return std::nullopt;
}

QCoro::Task<> PersonalHymnRefsStore::initialize()
{
    // A repeated call neither reads, notifies nor starts another sync; reload() clears the mark to
    // get past this.
    if (_loaded)
        co_return;
    _refs = readPersonalRecordsAs<PersonalHymnRef>(kKey, "PersonalHymnRefs");
    _loaded = true;
    Q_EMIT changed();
    // Comes after the signal, so listeners have the stored links without waiting for the remote
    // side.
    startHymnRefsSync(this);
}

QCoro::Task<> PersonalHymnRefsStore::reload()
{
    _loaded = false;
    co_await initialize();
}

QCoro::Task<> PersonalHymnRefsStore::syncFromRemote()
{
    // Both callbacks that reach the store go through this guard: once it is null, the reader
    // yields an empty list and the merge step does nothing.
    const QPointer self(this);
    // The task is returned rather than awaited, which keeps this an ordinary function, so its
    // lambdas are not made inside a coroutine body.
    return syncObjectCollection<PersonalHymnRef>(
        [self](QList<PersonalHymnRef> merged) { return applyMergedHymnRefs(self, std::move(merged)); },
        kCollection, [self] { return self ? self->_refs : QList<PersonalHymnRef>(); },
        [](const Json &json) { return PersonalHymnRef::fromJson(json); },
        [](const PersonalHymnRef &ref) { return ref.id; }, [](const PersonalHymnRef &ref) { return ref.toJson(); },
        [](const PersonalHymnRef &ref) { return ref.createdAt; });
}

QCoro::Task<std::optional<PersonalHymnRef>> PersonalHymnRefsStore::add(QString hymnId, PersonalVerseSpan span)
{
    // An overlap is refused, not merged: with the hymn on verses 3-6 of a chapter, adding 5-8
    // returns nothing and changes nothing.
    if (findOverlappingRef(hymnId, span))
        co_return std::nullopt;
    const PersonalHymnRef ref{
        .id = personalLinkId(QStringLiteral("phr_")),
        .hymnId = hymnId,
        .bookId = span.bookId,
        .chapterStart = span.chapterStart,
        .verseStart = span.verseStart,
        .chapterEnd = span.chapterEnd,
        .verseEnd = span.verseEnd,
        .createdAt = QDateTime::currentDateTime(),
    };
    QList<PersonalHymnRef> next = _refs;
    next.push_back(ref);
    _refs = std::move(next);
    co_await _persist();
    Q_EMIT changed();
    // Detached, so the caller gets its link without waiting for the push; the local save is
    // already done.
    startDetached(UserRowSync::upsert(kCollection, ref.toJson(), ref.id, ref.createdAt));
    co_return ref;
}

QCoro::Task<> PersonalHymnRefsStore::_persist()
{
    // Writes the complete list each time, not just the changed link.
    writePersonalRecordsOf(kKey, _refs);
    co_return;
}

QCoro::Task<> PersonalHymnRefsStore::_applyMerged(QList<PersonalHymnRef> merged)
{
    // Replaces the whole list, so `merged` has to contain the local links worth keeping. The
    // result is saved but not pushed from here.
    _refs = std::move(merged);
    co_await _persist();
    Q_EMIT changed();
}

} // namespace lectorio
