/*
 * Keeps chapters of a second translation in memory and loads them in the background when a reader
 * first asks. A request for a missing chapter returns nothing and starts a detached coroutine,
 * which files the verses or the failure under the chapter's key and then emits changed, so the
 * reader can ask again. The loading and failure tables keep repeated requests from starting the
 * same load twice or retrying too soon. Paragraph data is fetched alongside, once per translation
 * at a time, and does not hold the verses back.
 */
#include "features/reader_core/application/parallel_chapters.h"

#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "utils/async.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QPointer>

namespace lectorio {

ParallelChapterLoaders programParallelChapterLoaders(BibleJsonService &text)
{
    return {.chapter = [&text](QString translationId, QString bookId,
                               int chapter) -> QCoro::Task<std::optional<QList<BibleVerseData>>> {
                // Held in the frame: the lambda may be gone when the load resumes.
                BibleJsonService &service = text;
                std::optional<QList<BibleVerseData>> verses;
                try {
                    verses = co_await service.getChapterVerses(bookId, chapter, translationId);
                } catch (const std::exception &error) {
                    qWarning().noquote() << "[Parallel]" << translationId << bookId << chapter
                                         << "not loaded:" << error.what();
                    verses.reset();
                }
                // The service answers nothing when it cannot read; only a book the
                // translation lacks is truly empty.
                if (verses && verses->isEmpty() &&
                    !(service.isBibleLoaded(translationId) && !service.translationHasBook(bookId, translationId)))
                    verses.reset();
                co_return verses;
            },
            .paragraphsLoaded = [](const QString &id) { return BibleParagraphService::instance().isLoaded(id); },
            .loadParagraphs = [](QString id) -> QCoro::Task<> {
                // A failure ends here, so _loadParagraphs still runs on and clears its mark; the
                // next chapter started for the translation can then ask again.
                try {
                    co_await BibleParagraphService::instance().ensureLoaded(id);
                } catch (const std::exception &) {
                }
            },
            .now =
                [] {
                    // Started on the first call and shared by all later ones. Only differences
                    // between two readings matter, so the starting point is free.
                    static QElapsedTimer clock = [] {
                        QElapsedTimer started;
                        started.start();
                        return started;
                    }();
                    return clock.elapsed();
                }};
}

ParallelChapterCache::ParallelChapterCache(ParallelChapterLoaders loaders, QObject *parent)
    : QObject(parent), _loaders(std::move(loaders))
{
}

QString ParallelChapterCache::keyFor(const QString &translationId, const QString &bookId, int chapter)
{
    return translationId + QLatin1Char('|') + bookId + QLatin1Char('|') + QString::number(chapter);
}

// The pointer leads into _chapters, where a later insert may move the entries, so use it at once
// and ask again after changed. A chapter that loaded with no verses gives a pointer to an empty
// map, not null.
const QMap<int, BibleVerseData> *ParallelChapterCache::versesFor(const QString &translationId, const QString &bookId,
                                                                 int chapter)
{
    const QString key = keyFor(translationId, bookId, chapter);
    if (const auto found = _chapters.constFind(key); found != _chapters.constEnd())
        return &*found;
    if (_loading.contains(key))
        return nullptr;
    // With a failure noted at 40000 ms, requests up to 54999 return nothing and one at 55000
    // starts a new load. The note stays during that load, so hasFailed and isLoading can both be
    // true.
    if (const auto failed = _failedAt.constFind(key);
        failed != _failedAt.constEnd() && _loaders.now() - *failed < kRetryAfterMs)
        return nullptr;
    _start(key, {translationId, bookId, chapter});
    return nullptr;
}

void ParallelChapterCache::connectionReturned()
{
    // The table is emptied before any load starts, because a load that fails writes to it again;
    // the loop walks its own copy.
    const QHash<QString, Request> failed = std::exchange(_failedRequests, {});
    _failedAt.clear();
    for (auto it = failed.cbegin(); it != failed.cend(); ++it)
        if (!_loading.contains(it.key()) && !_chapters.contains(it.key()))
            _start(it.key(), it.value());
}

void ParallelChapterCache::_start(const QString &key, const Request &request)
{
    // Marked before the coroutine starts, since _load takes the mark away when it ends. Set
    // afterwards, the mark of a load that finished at once would stay, and the chapter would not
    // be asked for again.
    _loading.insert(key);
    // Both paragraph loaders are optional. The mark per translation keeps several chapters started
    // together from loading the same side-car more than once.
    if (_loaders.paragraphsLoaded && _loaders.loadParagraphs && !_loaders.paragraphsLoaded(request.translationId)
        && !_paragraphsLoading.contains(request.translationId)) {
        _paragraphsLoading.insert(request.translationId);
        startDetached(_loadParagraphs(this, request.translationId, _loaders));
    }
    startDetached(_load(this, key, request, _loaders));
}

// Static, with a guarded pointer in place of this: after the await the cache may be destroyed, and
// self is then null and must not be touched.
QCoro::Task<> ParallelChapterCache::_load(QPointer<ParallelChapterCache> self, QString key, Request request,
                                          ParallelChapterLoaders loaders)
{
    // Everything the load needs was copied in: the reader may close while it runs.
    std::optional<QList<BibleVerseData>> verses =
        co_await loaders.chapter(request.translationId, request.bookId, request.chapter);
    if (!self)
        co_return;
    self->_loading.remove(key);
    if (verses) {
        // Should a verse number occur twice, the later verse replaces the earlier.
        QMap<int, BibleVerseData> byNumber;
        for (const BibleVerseData &verse : std::as_const(*verses))
            byNumber.insert(verse.number, verse);
        self->_chapters.insert(key, std::move(byNumber));
        self->_failedAt.remove(key);
        self->_failedRequests.remove(key);
    } else {
        // The wait counts from the end of the failed load, not from its start. The request is kept
        // with it because the joined key alone does not give back its three parts.
        self->_failedAt.insert(key, loaders.now());
        self->_failedRequests.insert(key, request);
    }
    Q_EMIT self->changed();
}

QCoro::Task<> ParallelChapterCache::_loadParagraphs(QPointer<ParallelChapterCache> self, QString translationId,
                                                    ParallelChapterLoaders loaders)
{
    co_await loaders.loadParagraphs(translationId);
    if (!self)
        co_return;
    self->_paragraphsLoading.remove(translationId);
    Q_EMIT self->changed();
}

} // namespace lectorio
