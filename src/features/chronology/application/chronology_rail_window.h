#pragma once

#include "services/chronology/chronology_rail_scale.h"
#include "models/chronology/pericope.h"

#include <QList>
#include <QMap>
#include <QString>

namespace lectorio {

class ChronologyIndex;

// Queries of an index for a window of the rail and for the pericopes that
// start in a chapter.
class ChronologyRailWindow final {
public:
    static constexpr qsizetype kMaxEntries = 40;

    struct Entry {
        double at = 0; // position inside the window, 0..1
        Pericope pericope;
    };

    ChronologyRailWindow() = delete;

    // Start verse → the pericope that starts there; a later one in file order wins.
    [[nodiscard]] static QMap<int, Pericope> pericopeStartsIn(const ChronologyIndex &index, const QString &bookId,
                                                              int chapter);
    // The pericopes whose stop lies in the window, by position, thinned out evenly to at most 40.
    [[nodiscard]] static QList<Entry> pericopesInRailRange(const ChronologyIndex &index, double a, double b);
    [[nodiscard]] static QList<ChronologyRailScale::Segment> eraSegmentsIn(const ChronologyIndex &index, double a,
                                                                         double b);
};

} // namespace lectorio
