/*
 * Converts ingest states to and from their stored ids through one shared table, so a missing or
 * unrecognised id loads as ready.
 */
#include "features/journal/domain/journal_ingest_status.h"

#include <array>

namespace lectorio {
namespace {

// Indexed by the enum's numeric value in both directions, so the order must match
// JournalIngestStatus.
constexpr std::array<const char *, 4> kJournalStatusIds{"processing", "ready", "rejected", "failed"};

} // namespace

QString JournalIngestStatusMeta::id(JournalIngestStatus status)
{
    return QString::fromLatin1(kJournalStatusIds[std::size_t(status)]);
}

JournalIngestStatus JournalIngestStatusMeta::fromId(const std::optional<QString> &id)
{
    if (!id)
        return JournalIngestStatus::ready;
    for (std::size_t i = 0; i < kJournalStatusIds.size(); ++i)
        if (*id == QLatin1String(kJournalStatusIds[i]))
            return JournalIngestStatus(i);
    return JournalIngestStatus::ready;
}

} // namespace lectorio
