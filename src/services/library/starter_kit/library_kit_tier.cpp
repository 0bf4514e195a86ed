/*
 * Defines the starter kit tiers and the arithmetic on their sizes: lookup by id, spending from a
 * budget and wording a size for display.
 */
#include "services/library/starter_kit/library_kit_tier.h"

namespace lectorio {

namespace {

constexpr qint64 kKitMiB = 1048576;
constexpr int kKitEvery = 1048576;

// Whole megabytes rounded up to tens, as "about 80 MB" says them.
qint64 roundedTensOfMiB(qint64 bytes)
{
    // Both divisions round up: 71 MiB and one byte becomes 72, then 80, while exactly 80 MiB stays
    // 80.
    const qint64 mib = (bytes + kKitMiB - 1) / kKitMiB;
    return (mib + 9) / 10 * 10;
}

} // namespace

const QList<LibraryKitTier> &LibraryKitTier::all()
{
    // kKitEvery serves as an item count too large to limit a catalogue.
    static const QList<LibraryKitTier> tiers{
        {"starter", "Starter", 20 * kKitMiB, 8 * kKitMiB, 3, 1, 1, 1, false, false, false},
        {"standard", "Standard", 90 * kKitMiB, 26 * kKitMiB, 6, 2, 2, 2, true, true, false},
        {"large", "Large", 150 * kKitMiB, 60 * kKitMiB, 12, 3, 4, 3, true, true, false},
        {"extra_large", "Extra large", 300 * kKitMiB, 80 * kKitMiB, 20, 6, 8, 6, true, true, false},
        {"complete", "Everything", 8192 * kKitMiB, 256 * kKitMiB, kKitEvery, kKitEvery, kKitEvery, kKitEvery, true, true, true},
    };
    return tiers;
}

const LibraryKitTier &LibraryKitTier::byId(const QString &id)
{
    for (const LibraryKitTier &tier : all())
        if (tier.id == id)
            return tier;
    // An unknown id falls back to the first tier, "starter".
    return all().front();
}

bool LibraryStarterBudget::spend(qint64 bytes)
{
    // A refusal leaves the budget untouched, so a smaller item may still fit. With 10 remaining
    // and a cap of 8, 9 is refused and 8 leaves 2.
    if (bytes > remaining || bytes > maxItemBytes)
        return false;
    remaining -= bytes;
    return true;
}

QString libraryKitSizeLabel(const LibraryKitTier &tier, std::optional<qint64> completeSizeBytes,
                            bool completeSizeUnknown)
{
    if (!tier.isComplete)
        return QStringLiteral("up to %1 MB").arg(tier.budgetBytes / kKitMiB);
    if (completeSizeBytes)
        return QStringLiteral("about %1 MB").arg(roundedTensOfMiB(*completeSizeBytes));
    return completeSizeUnknown ? QStringLiteral("size unavailable offline") : QStringLiteral("sizing…");
}

} // namespace lectorio
