#pragma once

#include "models/chronology/pericope.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

class ChronologyIndex;
class HarmonyIndex;

// One passage of another book recorded at about the time of the subject.
struct MeanwhilePassage {
    int apart = 0;                    // signed years from the subject; 0 on overlap
    std::optional<int> bookChapters;  // set for a book dated only as a whole
    int canonIndex = 0;               // position of the book in the index's books
    Pericope pericope;
};

// One line of the meanwhile list: a group heading or a passage.
struct MeanwhileEntry {
    std::optional<QString> heading;
    std::optional<MeanwhilePassage> row;
};

// What else Scripture records at the time of a pericope, computed on demand
// from a loaded index.
class ChronologyMeanwhile final {
public:
    static constexpr int kDefaultReach = 15;
    static constexpr qsizetype kMaxRows = 24;
    static constexpr qsizetype kRowsPerBook = 4;

    ChronologyMeanwhile() = delete;

    // Passages of other books within the subject's reach: at most four per
    // book, nearest books first, 24 in all. Empty for a prehistory subject.
    [[nodiscard]] static QList<MeanwhilePassage> concurrentWith(const ChronologyIndex &index, const Pericope &subject);
    // The prehistory passages of the other books, compared by years from
    // creation. Empty unless the subject is prehistory.
    [[nodiscard]] static QList<MeanwhilePassage> beforeRecordWith(const ChronologyIndex &index,
                                                                  const Pericope &subject);
    // The reach of the subject's era in years; 15 when its era is unknown.
    [[nodiscard]] static int reachFor(const ChronologyIndex &index, const Pericope &subject);
};

inline const QString kMeanwhileAlsoToldIn = QStringLiteral("Also told in");
inline const QString kMeanwhileSameYears = QStringLiteral("The same years");

// The parallels of the harmony under "Also told in", then the concurrent rows
// grouped by whether they share the subject's years. Reads the indexes as they are.
[[nodiscard]] QList<MeanwhileEntry> meanwhileEntries(const Pericope &subject);
[[nodiscard]] QList<MeanwhileEntry> meanwhileEntries(const Pericope &subject, const ChronologyIndex &index,
                                                     const HarmonyIndex &harmony);

} // namespace lectorio
