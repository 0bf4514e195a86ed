#pragma once

#include "services/library/starter_kit/library_kit_tier.h"
#include "models/catalog/catalog_entry.h"
#include "models/catalog/confession_catalog_entry.h"
#include "models/catalog/hymnal_catalog_entry.h"
#include "models/catalog/letter_collection_catalog_entry.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/downloads/unavailable_reason.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

using KitProgress = std::function<void(double fraction)>;

// One unit of the kit's work and its weight in the combined progress.
struct KitTask {
    qint64 bytes = 0;
    // What the task installs: "confession:<id>", "hymnals:<id>,<id>",
    // "letters:<id>", "commentary:<id>", "lexicon:<id>,<id>", "plates".
    QString what;
    std::function<QCoro::Task<>(KitProgress)> run;
};

// The four content catalogues the kit chooses from, in their services' order.
struct KitCatalogues {
    QList<ConfessionCatalogEntry> confessions;
    QList<HymnalCatalogEntry> hymnals;
    QList<LetterCollectionCatalogEntry> letters;
    QList<CatalogEntry> commentaries;
    // Why a catalogue could not be fetched, when one could not.
    std::optional<UnavailableReason> unreached;
};

// How one kit run ended: its number of tasks, how many of them failed and
// why the last failure (or an unfetched catalogue) happened, when known.
struct KitOutcome {
    int tasks = 0;
    int failed = 0;
    std::optional<UnavailableReason> reason;
};

// The small offline library a new user may download from the last welcome
// slide: items that fit the tier's budget, installed through a pool of three.
class LibraryStarterKit final {
public:
    LibraryStarterKit() = delete;

    static constexpr qint64 kPlatesBytes = 25520886;
    static constexpr qint64 kBytesPerHymn = 174080;
    static constexpr qint64 kMinimumTaskWeight = 65536;
    static constexpr int kConcurrency = 3;

    // Fetches the catalogues, builds the tier's tasks and runs them; the
    // callback gets 0.0 first and 1.0 last. Answers how many tasks there were
    // and how many failed (each still counts as finished in the progress).
    static QCoro::Task<KitOutcome> install(LibraryKitTier tier, KitProgress onProgress);

    // The items, in input order, that fit the budget and the count limit; their
    // sizes (the cap when unknown) are deducted.
    template <typename Item>
    static QList<Item> affordable(const QList<Item> &items, LibraryStarterBudget &budget, int limit,
                                  const std::function<std::optional<qint64>(const Item &)> &sizeOf)
    {
        QList<Item> picked;
        for (const Item &item : items) {
            if (picked.size() >= limit)
                break;
            const qint64 size = sizeOf(item).value_or(budget.maxItemBytes);
            if (size > budget.remaining || size > budget.maxItemBytes)
                continue;
            budget.remaining -= size;
            picked.append(item);
        }
        return picked;
    }

    // The catalogue tasks, in order: confessions, the hymnal task, letters, commentaries.
    static QList<KitTask> catalogueTasks(const LibraryKitTier &tier, const KitCatalogues &catalogues,
                                         LibraryStarterBudget &budget);
    // The lexicon task over the missing packs, when the tier includes them and the sum is one allowed spend.
    static QList<KitTask> lexiconPackTask(const LibraryKitTier &tier, LibraryStarterBudget &budget,
                                          const QList<AssetPack> &missing);
    // The plates task, when the tier includes it, it is not installed and it fits.
    static QList<KitTask> platePackTask(const LibraryKitTier &tier, LibraryStarterBudget &budget, bool installed);
};

// Runs the tasks three at a time with one progress over their weights
// (reported in steps of 0.005 or more, then 1.0); answers the number that
// failed, and puts why the last of them did in `reason` when one is given.
QCoro::Task<int> runKitTasks(QList<KitTask> tasks, KitProgress onProgress,
                             std::optional<UnavailableReason> *reason = nullptr);

// Required asset packs neither installed nor built in; empty on failure.
QCoro::Task<QList<AssetPack>> missingLexiconPacks();
QCoro::Task<QList<KitTask>> lexiconPackTasks(LibraryKitTier tier, LibraryStarterBudget *budget);
QCoro::Task<QList<KitTask>> platePackTasks(LibraryKitTier tier, LibraryStarterBudget *budget);
// Known sizes of the hymnal, letter and commentary catalogues + the plates +
// the missing packs; none on any failure or when no size is known.
QCoro::Task<std::optional<qint64>> fetchLibraryTotalSizeBytes();

} // namespace lectorio
