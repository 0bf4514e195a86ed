#pragma once

// How far one study path has come: kept per user under the path's id and
// synced as one row.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace lectorio {

struct PathProgress final {
    bool completed = false;
    int question = 0; // where the current run resumes, 0-based; 0 after a completion
    int correct = 0;  // right on the first try in the current (or last) run
    int total = 0;
    int runs = 0;
    qint64 completedAtMs = 0;
    qint64 updatedAtMs = 0; // decides merges

    // The fields under their keys, in the order they are written.
    template <typename Self, typename Visit> static void fields(Self &self, Visit &&visit)
    {
        visit("completed", self.completed);
        visit("question", self.question);
        visit("correct", self.correct);
        visit("total", self.total);
        visit("runs", self.runs);
        visit("completedAtMs", self.completedAtMs);
        visit("updatedAtMs", self.updatedAtMs);
    }

    // Exactly the seven keys, in this order.
    [[nodiscard]] Json toJson() const;
    // Throws JsonError on a value of another type; missing numbers are 0.
    [[nodiscard]] static PathProgress fromJson(const Json &object);
    // Completed on the local calendar day of `day`.
    [[nodiscard]] bool completedOn(const QDateTime &day) const;

    friend bool operator==(const PathProgress &, const PathProgress &) = default;
};

size_t qHash(const PathProgress &progress, size_t seed = 0);

using PathProgressEntries = QList<QPair<QString, PathProgress>>;

struct DecodedPathProgress final {
    PathProgressEntries entries;
    int skipped = 0;         // entries that could not be read
    bool unreadable = false; // the text was not a JSON object at all
};

// Entry by entry: an unreadable entry is skipped, the others kept.
[[nodiscard]] DecodedPathProgress decodePathProgress(const QString &text);
[[nodiscard]] QString encodePathProgress(const PathProgressEntries &entries);

// Integer percentage, rounded half away from zero and kept within 0 to 100; 0 for no total.
[[nodiscard]] int pathsPercent(int done, int total);

} // namespace lectorio
