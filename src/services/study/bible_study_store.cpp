/*
 * Sets up the study store with its push target and commentary loader, and fills in the commentary
 * indexes. These sit in the same snapshot as the user's study data but come from the loader, so
 * replacing the snapshot needs care not to drop them. Hydrating wraps a reload in flags that limit
 * it to one run, while a direct reload runs the loader each time. Both hold a QPointer across the
 * wait because the store may be destroyed before it ends.
 */
#include "services/study/bible_study_store.h"

#include "data/default_topics.h"
#include "data/repository_factory.h"
#include "services/sync/sync_service.h"

#include <QPointer>
#include <QSet>

namespace lectorio {

BibleStudyStore::BibleStudyStore(QObject *parent) : BibleStudyStore([] { return defaultTopics(); }, parent) {}

BibleStudyStore::BibleStudyStore(std::function<QList<Topic>()> defaults, QObject *parent)
    : BibleStudyStoreSync(parent), _repository(createRepository(std::move(defaults))),
      _push([](BibleStudySnapshot snapshot, QString ns) { SyncService::instance().queuePush(std::move(snapshot), std::move(ns)); })
{
}

BibleStudyStore::~BibleStudyStore() = default;

QString BibleStudyStore::loadedNamespace() const { return _loaded && !_readOnly ? _namespace : QString(); }

void BibleStudyStore::setSyncing(bool syncing)
{
    if (_syncing == syncing)
        return;
    _syncing = syncing;
    Q_EMIT changed();
}

void BibleStudyStore::setPushTarget(PushTarget target) { _push = std::move(target); }

void BibleStudyStore::setCommentaryLoader(CommentaryLoader loader) { _commentaryLoader = std::move(loader); }

QMetaObject::Connection BibleStudyStore::onChanged(QObject *context, std::function<void()> onChange)
{
    return connect(this, &BibleStudyStore::changed, context, std::move(onChange));
}

void BibleStudyStore::_replaceData(BibleStudySnapshot data)
{
    // Taken before _data is overwritten. An incoming snapshot without commentaries keeps these,
    // while one that has some replaces them.
    const QList<CommentaryCompactIndex> installed = _data.commentaries;
    _data = std::move(data);
    if (_data.commentaries.isEmpty())
        _data.commentaries = installed;
}

QCoro::Task<> BibleStudyStore::reloadCommentariesFromStorage()
{
    if (!_commentaryLoader)
        co_return;
    QPointer<BibleStudyStore> self(this);
    QList<CommentaryCompactIndex> loaded = co_await _commentaryLoader();
    if (!self)
        co_return;
    _data.commentaries = std::move(loaded);
    Q_EMIT changed();
}

QCoro::Task<> BibleStudyStore::hydrateCommentaries()
{
    // A second caller during a running load returns at once and does not wait for it.
    if (_commentariesHydrated || _loadingCommentaries)
        co_return;
    if (!_data.commentaries.isEmpty()) {
        _commentariesHydrated = true;
        co_return;
    }
    QPointer<BibleStudyStore> self(this);
    _loadingCommentaries = true;
    // The exception is held until the flags are reset, then passed on to the caller.
    std::exception_ptr failure;
    try {
        co_await reloadCommentariesFromStorage();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        _loadingCommentaries = false;
        // Set after a failure too, so hydrating does not try again; reloadCommentariesFromStorage
        // still can.
        _commentariesHydrated = true;
        // The reload's own signal went out while the loading flag was still set, so this one
        // announces its end.
        Q_EMIT changed();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QList<BiblePassage> dedupePassagesById(const QList<BiblePassage> &passages)
{
    QSet<QString> seen;
    seen.reserve(passages.size());
    qsizetype firstRepeat = -1;
    for (qsizetype i = 0; i < passages.size() && firstRepeat < 0; ++i) {
        // An insert that leaves the size unchanged met a known id, which saves a separate lookup.
        const qsizetype before = seen.size();
        seen.insert(passages.at(i).id);
        if (seen.size() == before)
            firstRepeat = i;
    }
    // The usual case, no repeats, shares the list instead of copying it.
    if (firstRepeat < 0)
        return passages;
    // For ids a, b, a, c, b the first repeat is at 2: out starts as a, b, then c is added and the
    // last b skipped.
    QList<BiblePassage> out = passages.first(firstRepeat);
    for (qsizetype i = firstRepeat + 1; i < passages.size(); ++i)
        if (!seen.contains(passages.at(i).id)) {
            seen.insert(passages.at(i).id);
            out.push_back(passages.at(i));
        }
    return out;
}

} // namespace lectorio
