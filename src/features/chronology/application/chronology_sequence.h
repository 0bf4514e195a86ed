#pragma once

#include "models/chronology/pericope.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

class ChronologyIndex;

// The reading order of an index's pericopes. Built once per load of the index
// and kept with it; before the index has loaded every answer is empty.
class ChronologySequence final {
public:
    ChronologySequence() = delete;

    [[nodiscard]] static QList<Pericope> sequence(const ChronologyIndex &index);
    [[nodiscard]] static QSet<QString> eraOpenings(const ChronologyIndex &index);
    // True for the first pericope of its era, and for one that shares its key.
    [[nodiscard]] static bool opensEra(const ChronologyIndex &index, const Pericope &pericope);
    [[nodiscard]] static std::optional<Pericope> firstDated(const ChronologyIndex &index);
};

} // namespace lectorio
