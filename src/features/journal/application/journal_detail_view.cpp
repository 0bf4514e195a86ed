/*
 * Picks an entry's view by a chain of checks in which the first match wins: absence, lock, ingest
 * status, then kind and contents. The lock comes before the status, so a locked entry doesn't show
 * its failure either until the visit unlocks it. The result also depends on the time passed in, so
 * a view can turn to `interrupted` with no change to the entry.
 */
#include "features/journal/application/journal_detail_view.h"

#include "features/journal/domain/journal_reference.h"

namespace lectorio {

namespace {

bool journalSourcePresent(const JournalEntry &entry) { return !entry.sourceUrl.value_or(QString()).isEmpty(); }

} // namespace

JournalDetailView chooseJournalDetailView(const std::optional<JournalEntry> &entry, const JournalDetailFacts &facts)
{
    if (!entry)
        return JournalDetailView::notFound;
    if (entry->locked && !facts.unlocked)
        return JournalDetailView::locked;
    switch (entry->status) {
    case JournalIngestStatus::failed:
        return JournalDetailView::failed;
    case JournalIngestStatus::rejected:
        return JournalDetailView::rejected;
    case JournalIngestStatus::processing: {
        const qint64 idleMicros = facts.now.epochMicros - entry->updatedAt.epochMicros;
        const qint64 limit = std::chrono::duration_cast<std::chrono::microseconds>(kJournalInterruptedAfter).count();
        // Both conditions are needed: an ingest of this process stays `processing` however old the
        // entry's last write is. The limit is 120,000,000 microseconds, and an entry idle for
        // exactly that long still counts as processing.
        return !facts.ingestRunning && idleMicros > limit ? JournalDetailView::interrupted : JournalDetailView::processing;
    }
    case JournalIngestStatus::ready:
        break;
    }
    // A drawing without a stored image falls through to the summary.
    if (entry->kind == JournalEntryKind::drawing && journalSourcePresent(*entry))
        return JournalDetailView::drawing;
    return journalEntryIsTabbed(*entry) ? JournalDetailView::tabs : JournalDetailView::summary;
}

bool journalEntryIsTabbed(const JournalEntry &entry)
{
    const bool sermon = entry.kind == JournalEntryKind::recordAudio || entry.kind == JournalEntryKind::uploadAudio
                        || entry.kind == JournalEntryKind::youtube;
    if (!sermon)
        return false;
    // The transcript is tested first, so the references are read only when it is blank.
    return !entry.transcript.value_or(QString()).trimmed().isEmpty()
           || !JournalReferenceSet::forEntry(entry.content, entry.references).items.isEmpty();
}

bool journalEntryHasAudio(const JournalEntry &entry)
{
    return (entry.kind == JournalEntryKind::recordAudio || entry.kind == JournalEntryKind::uploadAudio)
           && journalSourcePresent(entry);
}

bool journalEntryOffersTranscript(const JournalEntry &entry)
{
    return entry.status == JournalIngestStatus::ready && !entry.transcript.value_or(QString()).isEmpty()
           && entry.kind != JournalEntryKind::recordAudio && entry.kind != JournalEntryKind::uploadAudio
           && entry.kind != JournalEntryKind::youtube;
}

} // namespace lectorio
