/*
 * Turns a translation id into a ready search index: coroutines gather the book list and files, the
 * build runs on that plain data through QtConcurrent, and the result goes into a small
 * least-recently-used store. load() tries the ready indexes first, then joins a build already
 * under way, and only then starts one. _ready and _order change together, so the order names
 * exactly the ids held. Whether a finished build is kept depends on hold() and letGo(). Ids are
 * lower-cased on entry, so "KJV" and "kjv" share an entry.
 */
#include "features/bible_search/application/bible_search_index_cache.h"

#include "config/app_paths.h"
#include "constants/bible_translations.h"
#include "models/bible/bible_index.h"
#include "platform/freed_memory.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/online/remote_bible_service.h"
#include "services/bible/translation_ids.h"

#include <QDebug>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace lectorio {
namespace {

constexpr int kReadyIndexes = 4;

// Exceptions do not cross the future: a failed build is a null index.
BibleSearchIndexPtr buildOnWorker(const BibleSearchIndexInput &input)
{
    try {
        return std::make_shared<BibleSearchIndex>(buildBibleSearchIndex(input));
    } catch (const std::exception &error) {
        qWarning().noquote() << "[search] index of" << input.translationId << "not built:" << error.what();
        return nullptr;
    }
}

// bookId goes into the path as it stands; the caller passes only ids that isSafePathId accepted.
std::optional<QByteArray> readBuiltInBook(const QString &translationId, const QString &bookId)
{
    QFile file(assetPath(QStringLiteral("bible/translations/") + resolveTextTranslationId(translationId)
                         + QStringLiteral("/books/") + bookId + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Both ids are taken by value: the task is started in one loop and awaited in a later one, when
// the arguments of the call are gone.
QCoro::Task<std::optional<QByteArray>> readDownloadedBook(QString translationId, QString bookId)
{
    try {
        co_return (co_await RemoteBibleService::instance().fetchBookJson(translationId, bookId)).toUtf8();
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// Null stands for every failure here: the reader gave nothing, the reader threw, or the worker's
// build failed.
QCoro::Task<BibleSearchIndexPtr> buildIndex(BibleSearchInputReader reader, QString id)
{
    try {
        const std::optional<BibleSearchIndexInput> input = co_await reader(id);
        if (!input)
            co_return BibleSearchIndexPtr();
        co_return co_await QtConcurrent::run(buildOnWorker, *input);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[search] index of" << id << "not built:" << error.what();
        co_return BibleSearchIndexPtr();
    }
}

} // namespace

QCoro::Task<std::optional<BibleSearchIndexInput>> readBibleSearchInput(QString translationId)
{
    const QString id = translationId.toLower();
    BibleJsonService &text = BibleJsonService::instance();
    co_await text.loadBibleData(id);
    BibleSearchIndexInput input{.translationId = id};
    // An id the catalogue does not know counts as not downloadable, so its books are looked for
    // among the built-in assets.
    const bool downloadable = translationById(id) && translationById(id)->downloadable;
    // Downloaded books are all asked for before the first is awaited.
    QList<std::shared_ptr<SharedTask<std::optional<QByteArray>>>> downloads;
    for (const BibleBookMeta &book : text.getBibleIndex(id).books) {
        input.books.append({book.id, book.name, book.testament});
        // A book whose id is refused still gets an empty entry, because payloads[i] must belong to
        // books[i].
        const bool safe = isSafePathId(book.id);
        if (downloadable)
            downloads.append(safe ? std::make_shared<SharedTask<std::optional<QByteArray>>>(readDownloadedBook(id, book.id))
                                  : nullptr);
        else
            input.payloads.append(safe ? readBuiltInBook(id, book.id) : std::nullopt);
    }
    // Awaited in list order, whichever download ends first, so that each payload lands at its
    // book's position.
    for (const auto &download : downloads) {
        std::optional<QByteArray> payload;
        if (download)
            payload = co_await download->get();
        input.payloads.append(std::move(payload));
    }
    // Single unreadable books are tolerated; the input fails only when not one payload was read,
    // which includes an empty book list.
    bool anyRead = false;
    for (const auto &payload : input.payloads)
        anyRead = anyRead || payload.has_value();
    if (!anyRead) {
        qWarning().noquote() << "[search] no book of" << id << "could be read";
        co_return std::nullopt;
    }
    co_return input;
}

BibleSearchIndexCache &BibleSearchIndexCache::instance()
{
    static BibleSearchIndexCache cache(readBibleSearchInput);
    return cache;
}

BibleSearchIndexCache::BibleSearchIndexCache(BibleSearchInputReader reader) : _reader(std::move(reader)) {}

BibleSearchIndexPtr BibleSearchIndexCache::peek(const QString &translationId)
{
    const QString id = translationId.toLower();
    BibleSearchIndexPtr index = _ready.value(id);
    if (index) {
        // Moving the id to the end marks it as newest: with a, b, c in order, a peek at a leaves
        // b, c, a.
        _order.removeOne(id);
        _order.append(id);
    }
    return index;
}

QCoro::Task<BibleSearchIndexPtr> BibleSearchIndexCache::load(QString translationId)
{
    const QString id = translationId.toLower();
    if (BibleSearchIndexPtr ready = peek(id))
        co_return ready;
    std::shared_ptr<SharedTask<BibleSearchIndexPtr>> pending = _loading.value(id);
    if (!pending) {
        // The task runs up to its first suspension during this call, so its own removal from
        // _loading can come before the insert below. Inserting a settled task would leave it there
        // for good, and after a failure later loads would get its null instead of a new build.
        pending = std::make_shared<SharedTask<BibleSearchIndexPtr>>(_buildAndRemember(id));
        // A build that ended before its first wait has already forgotten itself.
        if (!pending->isSettled())
            _loading.insert(id, pending);
    }
    // The local pointer keeps the task alive during the wait, since the build takes itself out of
    // _loading before it ends.
    co_return co_await pending->get();
}

QCoro::Task<BibleSearchIndexPtr> BibleSearchIndexCache::_buildAndRemember(QString id)
{
    BibleSearchIndexPtr index = co_await buildIndex(_reader, id);
    _loading.remove(id);
    if (index)
        _remember(id, index);
    co_return index;
}

void BibleSearchIndexCache::hold()
{
    // A build begun before the last letGo() is kept after all if a new hold comes before it ends.
    ++_holds;
    _released = false;
}

void BibleSearchIndexCache::letGo()
{
    // With two holds, the first call lowers the count to one and returns; the second reaches zero
    // and releases. A call without a hold changes nothing.
    if (_holds == 0 || --_holds > 0)
        return;
    // Set before the empty check, so that a build still running is dropped even when no index was
    // ready.
    _released = true;
    if (_ready.isEmpty())
        return;
    // Only the cache's own references go; an index that a caller still points to lives on.
    _ready.clear();
    _order.clear();
    returnFreedMemoryWhenIdle();
}

void BibleSearchIndexCache::_remember(const QString &id, BibleSearchIndexPtr index)
{
    // A build that ends after every search closed is not kept.
    if (_released)
        return;
    // Taking the id out first keeps it from appearing twice and from pushing out another index
    // when it merely replaces itself.
    _order.removeOne(id);
    _ready.remove(id);
    while (_order.size() >= kReadyIndexes)
        _ready.remove(_order.takeFirst());
    _order.append(id);
    _ready.insert(id, std::move(index));
}

BibleSearchMode bibleSearchModeFor(const QString &translationId,
                                   const std::function<bool(const QString &)> &isDownloaded)
{
    const BibleTranslation *translation = translationById(translationId);
    if (!translation)
        return BibleSearchMode::local;
    // Checked before the download state, so a translation with an apiBibleId is searched online
    // even if it is also downloadable.
    if (translation->apiBibleId)
        return BibleSearchMode::online;
    if (translation->downloadable && !isDownloaded(translation->id))
        return BibleSearchMode::needsDownload;
    return BibleSearchMode::local;
}

} // namespace lectorio
