/*
 * Plans a starter kit from the catalogues and a tier, then runs it as a pool of weighted tasks
 * whose progress is merged into one fraction. install() leads the sequence: fetch the catalogues,
 * plan their items, plan the asset packs, run everything. One budget is handed through the
 * planning steps in order, so packs get what is left. The tasks of a run share a KitRun, where a
 * failing task is counted instead of ending the others. The size estimate at the end is
 * independent of that sequence.
 */
#include "services/library/starter_kit/library_starter_kit.h"

#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/letter_collection_catalog_service.h"
#include "utils/state_error.h"
#include "services/session/supabase_config.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace lectorio {

namespace {

// The catalogue, or none with why it could not be fetched kept in `unreached`.
template <typename Item>
QCoro::Task<QList<Item>> _catalog(QCoro::Task<QList<Item>> fetch, std::optional<UnavailableReason> *unreached)
{
    // A catalogue that cannot be fetched becomes an empty list, so the kit is still built from the
    // others.
    QList<Item> items;
    try {
        items = co_await std::move(fetch);
    } catch (...) {
        items.clear();
        // A failure without a recognised reason leaves a reason noted by another catalogue in
        // place.
        if (const std::optional<UnavailableReason> reason = unavailableReasonOf(std::current_exception()))
            *unreached = reason;
    }
    co_return items;
}

QCoro::Task<KitCatalogues> fetchKitCatalogues()
{
    // The fetches write through a pointer into this local, which is valid because all four are
    // awaited before the coroutine returns.
    KitCatalogues catalogues;
    // All four start before the first is awaited.
    auto confessions = _catalog(ConfessionCatalogService::instance().fetchCatalog(), &catalogues.unreached);
    auto hymnals = _catalog(HymnCollectionCatalogService::instance().fetchCatalog(), &catalogues.unreached);
    auto letters = _catalog(LetterCollectionCatalogService::instance().fetchCatalog(), &catalogues.unreached);
    auto commentaries = _catalog(CommentaryCatalogService::instance().fetchCatalog(), &catalogues.unreached);
    // The awaits have a fixed order but the fetches do not: if several fail, the one that fails
    // last with a known reason decides unreached.
    catalogues.confessions = co_await std::move(confessions);
    catalogues.hymnals = co_await std::move(hymnals);
    catalogues.letters = co_await std::move(letters);
    catalogues.commentaries = co_await std::move(commentaries);
    co_return catalogues;
}

// Ids "a" and "b" of kind "hymnals" give "hymnals:a,b".
QString kitJoinedIds(const QStringList &ids, const QString &kind) { return kind + QLatin1Char(':') + ids.join(QLatin1Char(',')); }

// Every hymnal in turn; a failed one is skipped, and the task fails at the end when any did.
QCoro::Task<> installKitHymnals(QList<HymnalCatalogEntry> hymnals, KitProgress onProgress)
{
    // Each hymnal fills an equal share of the task's progress: with 4 hymnals, the second (i = 1)
    // at 0.5 reports (1 + 0.5) / 4 = 0.375.
    const qsizetype count = hymnals.size();
    int failed = 0;
    std::exception_ptr last;
    for (qsizetype i = 0; i < count; ++i) {
        // Named: GCC 12 destroys a capturing lambda twice when it is a temporary of an awaited call.
        KitProgress part = [onProgress, i, count](double p) { onProgress((double(i) + p) / double(count)); };
        try {
            QCoro::Task<> install = HymnCollectionCatalogService::instance().downloadAndInstall(hymnals[i], std::move(part));
            co_await std::move(install);
        } catch (...) {
            ++failed;
            // Kept beyond the handler so that the original exception can be thrown again after the
            // loop.
            last = std::current_exception();
        }
    }
    // Every one failing for the same cause: that cause is the task's.
    if (failed == count && count > 0)
        std::rethrow_exception(last);
    // A partial failure still fails the whole task, although the loop went on to the other
    // hymnals.
    if (failed > 0)
        throw StateError(QStringLiteral("%1 of %2 hymnals not installed").arg(failed).arg(count));
}

// The packs in turn; the first that fails ends the task.
QCoro::Task<> downloadKitPacks(QList<AssetPack> packs, KitProgress onProgress)
{
    // Shares progress equally between the packs, whatever their sizes, as installKitHymnals does
    // between hymnals.
    const qsizetype count = packs.size();
    for (qsizetype i = 0; i < count; ++i) {
        KitProgress part = [onProgress, i, count](double p) { onProgress((double(i) + p) / double(count)); };
        QCoro::Task<bool> download = AssetPackDownloader::instance().download(packs[i], std::move(part));
        const bool ok = co_await std::move(download);
        // A false result is turned into an exception, because runKitJob counts a task as failed
        // only when it throws.
        if (!ok)
            throw StateError(QStringLiteral("asset pack %1 not installed").arg(packs[i].id));
    }
    // Brings the task to its end even if the list was empty or the last download reported no final
    // fraction.
    onProgress(1.0);
}

QCoro::Task<> installKitConfession(ConfessionCatalogEntry entry, KitProgress onProgress)
{
    // Named (see installKitHymnals): the call's by-value arguments must be destroyed once.
    QCoro::Task<> install = ConfessionStorageService::instance().downloadAndInstall(std::move(entry), std::move(onProgress));
    co_await std::move(install);
}

QCoro::Task<> installKitLetters(LetterCollectionCatalogEntry entry, KitProgress onProgress)
{
    QCoro::Task<> install = LetterCollectionCatalogService::instance().downloadAndInstall(std::move(entry), std::move(onProgress));
    co_await std::move(install);
}

QCoro::Task<> installKitCommentary(CatalogEntry entry, KitProgress onProgress)
{
    QCoro::Task<> install = CommentaryCatalogService::instance().downloadAndInstall(std::move(entry), std::move(onProgress));
    co_await std::move(install);
}

// One run's weights, fractions and reports.
struct KitRun {
    // tasks, weights and fractions are parallel lists: index i refers to the same task in each, so
    // all must be filled before the pool starts.
    QList<KitTask> tasks;
    QList<qint64> weights;
    QList<double> fractions;
    // total is the sum of the weights, done the part of it finished so far, and reported the last
    // overall fraction passed on.
    double total = 0;
    double done = 0;
    double reported = 0;
    KitProgress onProgress;
    // Why the last task that failed did.
    std::optional<UnavailableReason> reason;

    void report(double fraction)
    {
        if (onProgress)
            onProgress(fraction);
    }

    void advance(qsizetype index, double fraction)
    {
        fraction = std::clamp(fraction, 0.0, 1.0);
        // Progress never moves backwards. This also makes the closing advance to 1.0 harmless for
        // a task that has already reported its end.
        if (fraction <= fractions[index])
            return;
        // Only the gain since the last call is added. With weights 30 and 10, the first task going
        // from 0 to 0.5 adds 15, which is 15 / 40 = 0.375 overall.
        done += (fraction - fractions[index]) * double(weights[index]);
        fractions[index] = fraction;
        // The weights' sum may round a hair past the total.
        const double overall = std::min(1.0, done / total);
        // Passes on steps of at least half a percent, so a stream of small chunks does not flood
        // the listener: after 0.500, 0.503 is held back and 0.506 goes out.
        if (overall - reported >= 0.005) {
            reported = overall;
            report(overall);
        }
    }
};

QCoro::Task<int> runKitJob(std::shared_ptr<KitRun> run, qsizetype index)
{
    int failed = 0;
    try {
        // Named, not a temporary of the awaited call (see installKitHymnals).
        KitProgress onProgress = [run, index](double fraction) { run->advance(index, fraction); };
        QCoro::Task<> task = run->tasks[index].run(std::move(onProgress));
        co_await std::move(task);
    } catch (...) {
        // The exception ends here as a count of 1 and does not reach the pool.
        failed = 1;
        if (const std::optional<UnavailableReason> reason = unavailableReasonOf(std::current_exception()))
            run->reason = reason;
    }
    // A failed task is moved to its end too; otherwise its weight would hold the overall progress
    // below 1.0.
    run->advance(index, 1.0);
    co_return failed;
}

// The run is a parameter, not a local of the caller's frame: the pool's jobs
// share it, and it must outlive the last of them.
QCoro::Task<int> runKitPool(std::shared_ptr<KitRun> run)
{
    run->report(0.0);
    // The pool gets functions, not tasks, because a QCoro::Task starts running when it is created.
    // This way each download begins when the pool calls for it.
    QList<std::function<QCoro::Task<int>()>> jobs;
    for (qsizetype i = 0; i < run->tasks.size(); ++i)
        jobs.append([run, i] { return runKitJob(run, i); });
    QCoro::Task<QList<int>> pooled = BinaryDownloadClient::runPooled<int>(std::move(jobs), LibraryStarterKit::kConcurrency);
    const QList<int> failures = co_await std::move(pooled);
    // A task that outran its deadline may still report; nothing follows the end.
    run->reported = 1.0;
    // Sent whatever advance() reported last. With reported at 1.0, a later advance() finds a
    // difference of at most 0 and stays silent.
    run->report(1.0);
    int failed = 0;
    for (int f : failures)
        failed += f;
    co_return failed;
}

} // namespace

QList<KitTask> LibraryStarterKit::catalogueTasks(const LibraryKitTier &tier, const KitCatalogues &catalogues,
                                                 LibraryStarterBudget &budget)
{
    // Confessions take nothing from the budget and carry 0 bytes; runKitTasks later raises that to
    // the minimum weight. mid() simply returns fewer when the catalogue is shorter than the tier's
    // count.
    QList<KitTask> tasks;
    for (const ConfessionCatalogEntry &entry : catalogues.confessions.mid(0, tier.confessions))
        tasks.append({0, QStringLiteral("confession:") + entry.id,
                      [entry](KitProgress progress) { return installKitConfession(entry, std::move(progress)); }});

    // The budget is offered to hymnals first, then letters, then commentaries, so changing this
    // order changes what a small tier contains.
    const QList<HymnalCatalogEntry> hymnals = affordable<HymnalCatalogEntry>(
        catalogues.hymnals, budget, tier.hymnals, [](const HymnalCatalogEntry &e) { return e.fileSizeBytes; });
    // The chosen hymnals form a single task that installs them in turn, so they count as one task
    // in the outcome.
    if (!hymnals.isEmpty()) {
        qint64 weight = 0;
        QStringList ids;
        for (const HymnalCatalogEntry &hymnal : hymnals) {
            // The weight steers the progress bar, not the budget. It adds a share per hymn to the
            // file size, so a hymnal of unknown size still weighs something when it has hymns.
            weight += hymnal.fileSizeBytes.value_or(0) + qint64(hymnal.hymnCount) * kBytesPerHymn;
            ids.append(hymnal.id);
        }
        tasks.append({weight, kitJoinedIds(ids, QStringLiteral("hymnals")),
                      [hymnals](KitProgress progress) { return installKitHymnals(hymnals, std::move(progress)); }});
    }

    const QList<LetterCollectionCatalogEntry> letters = affordable<LetterCollectionCatalogEntry>(
        catalogues.letters, budget, tier.letters, [](const LetterCollectionCatalogEntry &e) { return e.fileSizeBytes; });
    // A collection of unknown size is weighed at the tier's per-item cap, for example 8 MiB in
    // "starter".
    for (const LetterCollectionCatalogEntry &entry : letters)
        tasks.append({entry.fileSizeBytes.value_or(tier.maxItemBytes), QStringLiteral("letters:") + entry.id,
                      [entry](KitProgress progress) { return installKitLetters(entry, std::move(progress)); }});

    // Smaller commentaries come first, so the budget stretches over more of them. Unknown sizes
    // sort as if at the cap, and the stable sort keeps catalogue order among equals.
    QList<CatalogEntry> bySize = catalogues.commentaries;
    std::stable_sort(bySize.begin(), bySize.end(), [&tier](const CatalogEntry &a, const CatalogEntry &b) {
        return a.fileSizeBytes.value_or(tier.maxItemBytes) < b.fileSizeBytes.value_or(tier.maxItemBytes);
    });
    const QList<CatalogEntry> commentaries = affordable<CatalogEntry>(
        bySize, budget, tier.commentaries, [](const CatalogEntry &e) { return e.fileSizeBytes; });
    for (const CatalogEntry &entry : commentaries)
        tasks.append({entry.fileSizeBytes.value_or(tier.maxItemBytes), QStringLiteral("commentary:") + entry.id,
                      [entry](KitProgress progress) { return installKitCommentary(entry, std::move(progress)); }});
    return tasks;
}

QList<KitTask> LibraryStarterKit::lexiconPackTask(const LibraryKitTier &tier, LibraryStarterBudget &budget,
                                                  const QList<AssetPack> &missing)
{
    if (!tier.includeLexicon || missing.isEmpty())
        return {};
    // The packs are bought together or not at all, and their sum must fit the per-item cap. In
    // "standard", three packs of 10 MiB make 30, above the cap of 26, so none is planned even with
    // enough budget left.
    qint64 amount = 0;
    QStringList ids;
    for (const AssetPack &pack : missing) {
        amount += pack.sizeBytes;
        ids.append(pack.id);
    }
    if (!budget.spend(amount))
        return {};
    return {{amount, kitJoinedIds(ids, QStringLiteral("lexicon")),
             [missing](KitProgress progress) { return downloadKitPacks(missing, std::move(progress)); }}};
}

QList<KitTask> LibraryStarterKit::platePackTask(const LibraryKitTier &tier, LibraryStarterBudget &budget, bool installed)
{
    const std::optional<AssetPack> plates = packById(QStringLiteral("plates"));
    // spend() stands last because it deducts: the earlier tests short-circuit, so the budget stays
    // whole when the plates are not wanted, already installed or not listed.
    if (!tier.includePlates || installed || !plates || !budget.spend(kPlatesBytes))
        return {};
    return {{kPlatesBytes, QStringLiteral("plates"),
             [pack = *plates](KitProgress progress) { return downloadKitPacks({pack}, std::move(progress)); }}};
}

QCoro::Task<int> runKitTasks(QList<KitTask> tasks, KitProgress onProgress, std::optional<UnavailableReason> *reason)
{
    // Returns early because a run without tasks has a total of 0, by which advance() would divide.
    // The listener still gets its closing 1.0.
    if (tasks.isEmpty()) {
        if (onProgress)
            onProgress(1.0);
        co_return 0;
    }
    auto run = std::make_shared<KitRun>();
    run->onProgress = std::move(onProgress);
    for (const KitTask &task : tasks) {
        // The floor gives tasks with 0 bytes a visible share of the progress and keeps the total
        // above zero.
        run->weights.append(std::max(task.bytes, LibraryStarterKit::kMinimumTaskWeight));
        run->total += double(run->weights.back());
        run->fractions.append(0.0);
    }
    // Moved only now, since the loop above still reads the list.
    run->tasks = std::move(tasks);
    QCoro::Task<int> pool = runKitPool(run);
    const int failed = co_await std::move(pool);
    // Written only when a task supplied a reason, so one the caller already holds, such as an
    // unreachable catalogue, survives.
    if (reason && run->reason)
        *reason = run->reason;
    co_return failed;
}

QCoro::Task<QList<AssetPack>> missingLexiconPacks()
{
    QList<AssetPack> missing;
    try {
        missing = co_await AssetPacks::missing();
    } catch (...) {
        // If the check fails, no pack counts as missing, so no lexicon task is planned and the kit
        // continues.
        missing.clear();
    }
    co_return missing;
}

QCoro::Task<QList<KitTask>> lexiconPackTasks(LibraryKitTier tier, LibraryStarterBudget *budget)
{
    // Tested before the wait, so a tier without the lexicon does not ask for missing packs at all.
    if (!tier.includeLexicon)
        co_return QList<KitTask>();
    const QList<AssetPack> missing = co_await missingLexiconPacks();
    co_return LibraryStarterKit::lexiconPackTask(tier, *budget, missing);
}

QCoro::Task<QList<KitTask>> platePackTasks(LibraryKitTier tier, LibraryStarterBudget *budget)
{
    if (!tier.includePlates)
        co_return QList<KitTask>();
    bool installed = false;
    try {
        installed = co_await AssetPacks::isInstalled(QStringLiteral("plates"));
    } catch (...) {
        // Unlike the lexicon check, a failed check here counts as not installed, so the plates are
        // still planned if the budget allows.
        installed = false;
    }
    co_return LibraryStarterKit::platePackTask(tier, *budget, installed);
}

QCoro::Task<KitOutcome> LibraryStarterKit::install(LibraryKitTier tier, KitProgress onProgress)
{
    LibraryStarterBudget budget = LibraryStarterBudget::of(tier);
    const KitCatalogues catalogues = co_await fetchKitCatalogues();
    QList<KitTask> tasks = catalogueTasks(tier, catalogues, budget);
    // With no account server no pack can come: none is planned, so none fails.
    if (SupabaseConfig::isConfigured()) {
        QCoro::Task<QList<KitTask>> lexicon = lexiconPackTasks(tier, &budget);
        // Awaited before the plates are planned, because both spend from the same budget and the
        // lexicon has first claim.
        tasks += co_await std::move(lexicon);
        QCoro::Task<QList<KitTask>> plates = platePackTasks(tier, &budget);
        tasks += co_await std::move(plates);
    }
    const int count = int(tasks.size());
    // Starts with the catalogues' reason; a failing task with a known reason replaces it.
    std::optional<UnavailableReason> reason = catalogues.unreached;
    // The tasks are copied into the function, but reason is captured by reference. That holds
    // because this coroutine awaits the batch before its frame ends.
    std::function<QCoro::Task<int>()> batch = [tasks, onProgress, &reason] {
        return runKitTasks(tasks, onProgress, &reason);
    };
    QCoro::Task<int> held = CommentaryStorageService::instance().holdNotifications<int>(std::move(batch));
    const int failed = co_await std::move(held);
    // An unreachable catalogue adds no task and no failure, so the reason can be set while failed
    // is 0.
    co_return KitOutcome{count, failed, reason};
}

namespace {

// Adds every known size of the catalogue; true when one was known.
template <typename Item> bool kitAddKnownSizes(const QList<Item> &items, qint64 &sum)
{
    bool known = false;
    for (const Item &item : items)
        if (item.fileSizeBytes) {
            // Items without a size are left out, so the sum covers just the known part.
            sum += *item.fileSizeBytes;
            known = true;
        }
    return known;
}

} // namespace

QCoro::Task<std::optional<qint64>> fetchLibraryTotalSizeBytes()
{
    qint64 sum = 0;
    bool known = false;
    // Confessions are not part of the estimate. If any of the three fetches throws, there is no
    // estimate at all.
    try {
        const QList<HymnalCatalogEntry> hymnals = co_await HymnCollectionCatalogService::instance().fetchCatalog();
        const QList<LetterCollectionCatalogEntry> letters = co_await LetterCollectionCatalogService::instance().fetchCatalog();
        const QList<CatalogEntry> commentaries = co_await CommentaryCatalogService::instance().fetchCatalog();
        // Each result is stored first, because joining the calls directly with || would stop at
        // the first true and leave later catalogues out of the sum.
        const bool hymnalSizes = kitAddKnownSizes(hymnals, sum);
        const bool letterSizes = kitAddKnownSizes(letters, sum);
        const bool commentarySizes = kitAddKnownSizes(commentaries, sum);
        known = hymnalSizes || letterSizes || commentarySizes;
    } catch (...) {
        co_return std::nullopt;
    }
    // Without this, the plates and packs alone would pass for the size of the whole library.
    if (!known)
        co_return std::nullopt;
    // The plates are added whether installed or not, while only missing lexicon packs count. If
    // that check fails, they add nothing.
    sum += LibraryStarterKit::kPlatesBytes;
    const QList<AssetPack> missing = co_await missingLexiconPacks();
    for (const AssetPack &pack : missing)
        sum += pack.sizeBytes;
    co_return sum;
}

} // namespace lectorio
