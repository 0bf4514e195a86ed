#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// One download size of the starter library.
struct LibraryKitTier {
    QString id;
    QString label;
    qint64 budgetBytes = 0;
    // The largest single item or spend; also what an item of unknown size costs.
    qint64 maxItemBytes = 0;
    int confessions = 0;
    int hymnals = 0;
    int letters = 0;
    int commentaries = 0;
    bool includePlates = false;
    bool includeLexicon = false;
    bool isComplete = false;

    // "starter", "standard", "large", "extra_large", "complete".
    [[nodiscard]] static const QList<LibraryKitTier> &all();
    [[nodiscard]] static const LibraryKitTier &byId(const QString &id);

    friend bool operator==(const LibraryKitTier &, const LibraryKitTier &) = default;
};

// What one kit build may still spend.
struct LibraryStarterBudget {
    qint64 remaining = 0;
    qint64 maxItemBytes = 0;

    [[nodiscard]] static LibraryStarterBudget of(const LibraryKitTier &tier) { return {tier.budgetBytes, tier.maxItemBytes}; }
    // Deducts bytes when they fit both what remains and the per-item cap.
    bool spend(qint64 bytes);
};

// The tier button's size: a kit's budget, "up to 20 MB", whatever the library
// holds; for "Everything" the whole library's estimate, "about N MB" (MiB
// rounded up to tens), else "size unavailable offline" once the estimate ended
// without a value, else "sizing…".
[[nodiscard]] QString libraryKitSizeLabel(const LibraryKitTier &tier, std::optional<qint64> completeSizeBytes,
                                          bool completeSizeUnknown);

} // namespace lectorio
