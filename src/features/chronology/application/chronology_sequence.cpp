/*
 * Answers questions about the reading order straight from the order the index keeps, without
 * sorting or storing anything here. A null order becomes an empty list, an empty set, false or no
 * value, so callers need not check first that the index has loaded.
 */
#include "features/chronology/application/chronology_sequence.h"

#include "services/chronology/chronology_index.h"

namespace lectorio {

QList<Pericope> ChronologySequence::sequence(const ChronologyIndex &index)
{
    const ChronologyReadingOrder *order = index.readingOrder();
    return order ? order->sequence : QList<Pericope>();
}

QSet<QString> ChronologySequence::eraOpenings(const ChronologyIndex &index)
{
    const ChronologyReadingOrder *order = index.readingOrder();
    return order ? order->eraOpenings : QSet<QString>();
}

bool ChronologySequence::opensEra(const ChronologyIndex &index, const Pericope &pericope)
{
    const ChronologyReadingOrder *order = index.readingOrder();
    return order && order->eraOpenings.contains(readingOrderKey(pericope));
}

std::optional<Pericope> ChronologySequence::firstDated(const ChronologyIndex &index)
{
    const ChronologyReadingOrder *order = index.readingOrder();
    if (!order)
        return std::nullopt;
    // Relies on the stored order: the first entry outside prehistory wins, and a sequence of
    // prehistory alone gives no value.
    for (const Pericope &p : order->sequence) {
        if (!p.isPrehistory())
            return p;
    }
    return std::nullopt;
}

} // namespace lectorio
