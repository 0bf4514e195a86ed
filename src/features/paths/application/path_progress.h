#pragma once

// How far one study path has come: kept per user under the path's id and
// synced as one row.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <string_view>

namespace lectorio {

struct PathProgress final {
    bool completed = false;
    int question = 0; // where the current run resumes, 0-based; 0 after a completion
    int correct = 0;  // right on the first try in the current (or last) run
    int total = 0;
    int runs = 0;
    qint64 completedAtMs = 0;
    qint64 updatedAtMs = 0; // decides merges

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

// A stored text read as a JSON object: none for empty text, and unreadable
// when it is not an object at all.
struct StoredPathsObject final {
    std::optional<Json> object;
    bool unreadable = false;
};
[[nodiscard]] StoredPathsObject parseStoredPathsObject(const QString &text);

// Any JSON number under the key, truncated; 0 when missing or null; a value
// of another type throws JsonError.
[[nodiscard]] qint64 pathsRecordNumber(const Json &object, std::string_view key);

// Integer percentage, rounded half away from zero and kept within 0 to 100; 0 for no total.
[[nodiscard]] int pathsPercent(int done, int total);

} // namespace lectorio
