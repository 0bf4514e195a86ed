/*
 * Keeps the latest progress per entry id in memory and emits changed() when a value is added,
 * replaced or removed. The signal carries no id, so listeners look theirs up with progressOf.
 */
#include "features/journal/application/journal_ingest_progress_store.h"

namespace lectorio {

JournalIngestProgressStore &JournalIngestProgressStore::instance()
{
    static JournalIngestProgressStore store;
    return store;
}

void JournalIngestProgressStore::update(const QString &entryId, const JournalIngestProgress &progress)
{
    const auto stored = _progress.constFind(entryId);
    if (stored != _progress.constEnd() && *stored == progress)
        return;
    _progress.insert(entryId, progress);
    Q_EMIT changed();
}

void JournalIngestProgressStore::clear(const QString &entryId)
{
    if (_progress.remove(entryId) > 0)
        Q_EMIT changed();
}

std::optional<JournalIngestProgress> JournalIngestProgressStore::progressOf(const QString &entryId) const
{
    const auto stored = _progress.constFind(entryId);
    if (stored == _progress.constEnd())
        return std::nullopt;
    // Returned as a copy, so later changes to the hash can't invalidate it.
    return *stored;
}

} // namespace lectorio
