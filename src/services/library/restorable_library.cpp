/*
 * Sums up the restorable items by content type and by download size.
 */
#include "services/library/restorable_library.h"

#include <algorithm>

namespace lectorio {

QList<QPair<QString, int>> RestorableLibrary::countsByType() const
{
    QList<QPair<QString, int>> counts;
    for (const RestorableItem &item : items) {
        // A search through the list keeps the order of first appearance, which a hash would lose:
        // letter, hymn, letter gives letter 2, hymn 1.
        auto known = std::find_if(counts.begin(), counts.end(),
                                  [&](const QPair<QString, int> &count) { return count.first == item.contentType; });
        if (known == counts.end())
            counts.push_back({item.contentType, 1});
        else
            ++known->second;
    }
    return counts;
}

qint64 RestorableLibrary::totalBytes() const
{
    qint64 total = 0;
    // Items of unknown size add 0, so the real download can be larger.
    for (const RestorableItem &item : items)
        total += item.sizeBytes;
    return total;
}

} // namespace lectorio
