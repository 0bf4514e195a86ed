#pragma once

#include "models/chronology/pericope.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace lectorio {

// Every pericope in the order the story happened: the undated episodes
// before the record first, then the dated ones from the oldest year on.
struct ChronologyReadingOrder {
    QList<Pericope> sequence;
    // Keys (book|chapter|verse) of the first pericope of each era in the sequence.
    QSet<QString> eraOpenings;

    [[nodiscard]] static ChronologyReadingOrder build(const QStringList &books,
                                                      const QHash<QString, QList<Pericope>> &byBook);
};

// A pericope's place in reading order: book, start chapter and start verse.
[[nodiscard]] QString readingOrderKey(const Pericope &pericope);

} // namespace lectorio
