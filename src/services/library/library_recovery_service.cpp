/*
 * Compares the server's record of installed items with the local manifests and closes the gap in
 * either direction. computeRestorable() groups the recorded ids by content type and pairs those
 * missing here with their catalogue rows and an install function. restoreAll() then runs these
 * installs one by one, each watched by restoreOne(), which gives up on an install that stays
 * silent too long. The back-fill goes the other way and sends the server what it lacks. Failures
 * of a catalogue or an install are logged and cost only that type or item.
 */
#include "services/library/library_recovery_service.h"

#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/library/letter_storage_service.h"
#include "services/library/library_sync_service.h"
#include "utils/async.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <memory>
#include <utility>

namespace lectorio {
namespace {

// These strings are matched against the content types in the server's record and sent to it by the
// back-fill, so with another spelling the rows already recorded would look absent.
const QString kCommentary = QStringLiteral("commentary");
const QString kLetter = QStringLiteral("letter");
const QString kHymn = QStringLiteral("hymn");
const QString kConfession = QStringLiteral("confession");

template <typename Entry> QSet<QString> idsOf(const QList<Entry> &manifest)
{
    QSet<QString> ids;
    for (const Entry &entry : manifest)
        ids.insert(entry.id);
    return ids;
}

template <typename Entry>
void appendItems(QList<InstalledLibraryItem> &items, const QString &type, const QList<Entry> &manifest)
{
    for (const Entry &entry : manifest)
        items.push_back({type, entry.id});
}

// What this installation holds, in the order the back-fill sends it.
QList<InstalledLibraryItem> localLibraryItems()
{
    QList<InstalledLibraryItem> items;
    appendItems(items, kCommentary, CommentaryStorageService::instance().manifest());
    appendItems(items, kLetter, LetterStorageService::instance().manifest());
    appendItems(items, kHymn, HymnStorageService::instance().manifest());
    appendItems(items, kConfession, ConfessionStorageService::instance().manifest());
    return items;
}

template <typename Entry> using CatalogFetch = std::function<QCoro::Task<QList<Entry>>()>;
template <typename Entry> using EntryInstall = std::function<QCoro::Task<>(Entry entry, RestoreProgress onProgress)>;
template <typename Entry> qint64 catalogSize(const Entry &entry)
{
    return entry.fileSizeBytes.value_or(0);
}
// The confession catalogue gives no download size.
template <> qint64 catalogSize(const ConfessionCatalogEntry &)
{
    return 0;
}

// Bound outside any coroutine: g++ 12 mishandles lambdas that capture a
// coroutine's parameters.
template <typename Entry>
RestorableItem restorableItem(const QString &type, const Entry &entry, EntryInstall<Entry> install)
{
    // The lambda holds its own copies of the entry and the installer, so the item can be installed
    // long after the catalogue list it came from is gone.
    return RestorableItem{type, entry.id, entry, catalogSize(entry), [install, entry](RestoreProgress onProgress) {
                              return install(entry, std::move(onProgress));
                          }};
}

// The type's catalogue rows among the recorded ids not installed here, in
// catalogue order; the catalogue is fetched only when some id is missing.
template <typename Entry>
QCoro::Task<QList<RestorableItem>> _resolve(QString type, CatalogFetch<Entry> fetchCatalog, EntryInstall<Entry> install,
                                            QSet<QString> localIds, QSet<QString> recordedIds)
{
    QList<RestorableItem> items;
    // subtract() changes the set it is called on, which is this coroutine's own copy: recorded {a,
    // b, c} with b installed here leaves {a, c}.
    const QSet<QString> missing = recordedIds.subtract(localIds);
    if (missing.isEmpty())
        co_return items;
    try {
        const QList<Entry> catalog = co_await fetchCatalog();
        for (const Entry &entry : catalog)
            if (missing.contains(entry.id))
                items.push_back(restorableItem(type, entry, install));
    } catch (const std::exception &error) {
        qWarning("[LibraryRecovery] no %s to restore, the catalogue failed: %s", qPrintable(type), error.what());
        // Rows gathered before the error are dropped too, so a type gives either its full list or
        // nothing.
        items.clear();
    }
    co_return items;
}

double clampedFraction(double fraction)
{
    // NaN compares false with both bounds, so std::clamp would let it through to the caller's
    // progress. Other values are limited, 1.2 becoming 1.0.
    if (std::isnan(fraction))
        return 0.0;
    return std::clamp(fraction, 0.0, 1.0);
}

// The item a restore is waiting for. Once the restore has moved on, the
// installer's reports go nowhere: the caller's progress belongs to the next
// item, and the caller may be gone.
struct RunningItem {
    // The clock's reading at the start of the item or at its latest report; the stall limit is
    // measured from here.
    qint64 lastProgressMs = 0;
    bool current = true;
};

// The installer may hold this callback after restoreOne() has returned, so the state is shared by
// pointer and not kept on the coroutine's frame. A report renews the stall clock even when its
// fraction has not grown.
RestoreProgress itemReporter(std::shared_ptr<RunningItem> running, std::function<qint64()> nowMs,
                             LibraryRecoveryService::ItemProgress onItemProgress)
{
    return [running, nowMs, onItemProgress](double fraction) {
        if (!running->current)
            return;
        running->lastProgressMs = nowMs();
        if (onItemProgress)
            onItemProgress(clampedFraction(fraction));
    };
}

// Turns an install into a plain yes or no. Exceptions end here, so the waiting loop sees a failed
// install as a false result and restoreAll() can go on with the next item.
QCoro::Task<bool> installOutcome(RestorableItem item, RestoreProgress onProgress)
{
    try {
        co_await item.install(std::move(onProgress));
        co_return true;
    } catch (const std::exception &error) {
        qWarning("[LibraryRecovery] restore of %s %s failed: %s", qPrintable(item.contentType), qPrintable(item.id),
                 error.what());
    } catch (...) {
        qWarning("[LibraryRecovery] restore of %s %s failed", qPrintable(item.contentType), qPrintable(item.id));
    }
    co_return false;
}

// Waits in slices until the install ends or has been silent for more than kStallLimit. If slices
// end exactly every 10,000 ms and nothing is reported, the check at 180,000 ms still goes on and
// the one at 190,000 ms gives up. A report at 170,000 ms would start the count again from there.
QCoro::Task<bool> restoreOne(RestorableItem item, LibraryRecoveryService::Timing timing,
                             LibraryRecoveryService::ItemProgress onItemProgress)
{
    if (onItemProgress)
        onItemProgress(0.0);
    auto running = std::make_shared<RunningItem>();
    running->lastProgressMs = timing.nowMs();
    // The install is begun once and its outcome shared, because waitSlice takes a task by value
    // and the loop has to ask for the same outcome again after each slice that runs out.
    const SharedTask<bool> outcome(installOutcome(item, itemReporter(running, timing.nowMs, onItemProgress)));
    for (;;) {
        const std::optional<bool> result = co_await timing.waitSlice(outcome.get(), LibraryRecoveryService::kSlice);
        if (result) {
            running->current = false;
            co_return *result;
        }
        if (timing.nowMs() - running->lastProgressMs > LibraryRecoveryService::kStallLimit.count()) {
            qWarning("[LibraryRecovery] restore of %s %s stalled; going on without it", qPrintable(item.contentType),
                     qPrintable(item.id));
            running->current = false;
            co_return false;
        }
    }
}

QCoro::Task<std::optional<bool>> waitRealSlice(QCoro::Task<bool> outcome, std::chrono::milliseconds slice)
{
    return withTimeout(std::move(outcome), slice);
}

LibraryRecoveryService::Timing realTiming()
{
    // steady_clock does not jump when the system time is changed, so such a change can't pass for
    // a stall or hide one.
    return {[] {
                return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
            },
            &waitRealSlice};
}

// Drops the count, which leaves a task without a result for startDetached().
QCoro::Task<> backfillInstalled()
{
    co_await LibraryRecoveryService::instance().backfillInstalledToServer();
}

} // namespace

LibraryRecoveryService::LibraryRecoveryService() : _timing(realTiming()) {}

LibraryRecoveryService &LibraryRecoveryService::instance()
{
    static LibraryRecoveryService service;
    return service;
}

void LibraryRecoveryService::setTimingForTesting(std::optional<Timing> timing)
{
    // No value brings the real clock and wait back.
    _timing = timing.value_or(realTiming());
}

QCoro::Task<RestorableLibrary> LibraryRecoveryService::computeRestorable()
{
    RestorableLibrary library;
    const QList<InstalledLibraryItem> record = co_await LibrarySyncService::instance().fetchInstalled();
    if (record.isEmpty())
        co_return library;
    QHash<QString, QSet<QString>> recorded;
    // Types that are not resolved below, such as "bible_audio", are grouped here as well but never
    // offered. A type without recorded rows yields an empty set later, for which _resolve()
    // returns before fetching the catalogue.
    for (const InstalledLibraryItem &item : record)
        recorded[item.contentType].insert(item.itemId);

    // The types are resolved one after another, which fixes their order in the result. Each
    // manifest is read just before its own type is resolved, so an install finished during an
    // earlier catalogue fetch is taken into account.
    library.items += co_await _resolve<CatalogEntry>(
        kCommentary, [] { return CommentaryCatalogService::instance().fetchCatalog(); },
        [](CatalogEntry entry, RestoreProgress onProgress) {
            return CommentaryCatalogService::instance().downloadAndInstall(std::move(entry), std::move(onProgress));
        },
        idsOf(CommentaryStorageService::instance().manifest()), recorded.value(kCommentary));
    library.items += co_await _resolve<LetterCollectionCatalogEntry>(
        kLetter, [] { return LetterCollectionCatalogService::instance().fetchCatalog(); },
        [](LetterCollectionCatalogEntry entry, RestoreProgress onProgress) {
            return LetterCollectionCatalogService::instance().downloadAndInstall(std::move(entry),
                                                                                 std::move(onProgress));
        },
        idsOf(LetterStorageService::instance().manifest()), recorded.value(kLetter));
    library.items += co_await _resolve<HymnalCatalogEntry>(
        kHymn, [] { return HymnCollectionCatalogService::instance().fetchCatalog(); },
        [](HymnalCatalogEntry entry, RestoreProgress onProgress) {
            return HymnCollectionCatalogService::instance().downloadAndInstall(std::move(entry), std::move(onProgress));
        },
        idsOf(HymnStorageService::instance().manifest()), recorded.value(kHymn));
    library.items += co_await _resolve<ConfessionCatalogEntry>(
        kConfession, [] { return ConfessionCatalogService::instance().fetchCatalog(); },
        [](ConfessionCatalogEntry entry, RestoreProgress onProgress) {
            return ConfessionStorageService::instance().downloadAndInstall(std::move(entry), std::move(onProgress));
        },
        idsOf(ConfessionStorageService::instance().manifest()), recorded.value(kConfession));
    co_return library;
}

// With three items of which the second fails, overall progress reports 1, 2 and 3 of 3, and the
// result is 2 restored and 1 failed. An empty library reports nothing.
QCoro::Task<RestoreResult> LibraryRecoveryService::restoreAll(RestorableLibrary library, ItemProgress onItemProgress,
                                                              OverallProgress onOverallProgress)
{
    RestoreResult result;
    const int total = library.count();
    for (int i = 0; i < total; ++i) {
        const bool restored = co_await restoreOne(library.items.at(i), _timing, onItemProgress);
        ++(restored ? result.restored : result.failed);
        if (onOverallProgress)
            onOverallProgress(i + 1, total);
    }
    co_return result;
}

QCoro::Task<int> LibraryRecoveryService::backfillInstalledToServer()
{
    LibrarySyncService &sync = LibrarySyncService::instance();
    if (!sync._ready())
        co_return 0;
    QSet<std::pair<QString, QString>> known;
    // A failed fetch also gives an empty list. All local items are then sent again, which the
    // upsert turns into rewrites of existing rows, and the returned count includes them.
    for (const InstalledLibraryItem &item : co_await sync.fetchInstalled())
        known.insert({item.contentType, item.itemId});
    int recorded = 0;
    // The list is built after the fetch and stays fixed while the rows are sent, so an item
    // installed meanwhile is not part of this run.
    for (const InstalledLibraryItem &item : localLibraryItems()) {
        if (known.contains({item.contentType, item.itemId}))
            continue;
        // Only rows the server confirmed count; a refused one waits for the
        // next back-fill.
        if (co_await sync.recordInstall(item.contentType, item.itemId))
            ++recorded;
    }
    co_return recorded;
}

void LibraryRecoveryService::startBackfillInstalledToServer()
{
    startDetached(backfillInstalled());
}

} // namespace lectorio
