/*
 * Converts path progress between records and stored JSON text, one entry per path id, and works
 * out completion days and percentages.
 */
#include "features/paths/application/path_progress.h"

#include "features/paths/application/paths_record_json.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

namespace lectorio {

Json PathProgress::toJson() const { return pathsRecordJson(*this); }

PathProgress PathProgress::fromJson(const Json &object) { return pathsRecordFromJson<PathProgress>(object, "path progress"); }

bool PathProgress::completedOn(const QDateTime &day) const
{
    // Zero means never completed; without this check it would count as a completion on the epoch's
    // date.
    if (completedAtMs == 0)
        return false;
    return QDateTime::fromMSecsSinceEpoch(completedAtMs).toLocalTime().date() == day.toLocalTime().date();
}

size_t qHash(const PathProgress &p, size_t seed)
{
    return qHashMulti(seed, p.completed, p.question, p.correct, p.total, p.runs, p.completedAtMs, p.updatedAtMs);
}

DecodedPathProgress decodePathProgress(const QString &text)
{
    DecodedPathProgress out;
    StoredPathsObject stored = parseStoredPathsObject(text);
    out.unreadable = stored.unreadable;
    if (!stored.object)
        return out;
    out.skipped = appendPathsRecords(*stored.object, out.entries);
    return out;
}

QString encodePathProgress(const PathProgressEntries &entries) { return json::dump(pathsRecordsJson(entries)); }

int pathsPercent(int done, int total)
{
    if (total <= 0)
        return 0;
    // Doubles keep done * 100 from overflowing an int. 1 of 8 is 12.5 and gives 13; 5 of 3 gives
    // 167, clamped to 100.
    const double percent = std::round(double(done) * 100.0 / double(total));
    return std::clamp(int(percent), 0, 100);
}

} // namespace lectorio
