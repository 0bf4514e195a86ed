#pragma once

// Which view an entry's page shows, from the entry's status and kind, the
// visit's unlock and whether this process still runs its ingest.

#include "features/journal/domain/journal_entry.h"

#include <chrono>
#include <optional>

namespace lectorio {

enum class JournalDetailView { notFound, locked, failed, rejected, interrupted, processing, drawing, summary, tabs };

// An entry left `processing` this long without an ingest of this process reads as interrupted.
inline constexpr std::chrono::minutes kJournalInterruptedAfter{2};

inline const QString kJournalRejectedFallback =
    QStringLiteral("This didn't look like Christian teaching or theological content.");

struct JournalDetailFacts {
    bool unlocked = false;
    bool ingestRunning = false;
    MicroDateTime now;
};

[[nodiscard]] JournalDetailView chooseJournalDetailView(const std::optional<JournalEntry> &entry,
                                                        const JournalDetailFacts &facts);
// A recorded, uploaded or video sermon with a transcript or a passage: its four tabs.
[[nodiscard]] bool journalEntryIsTabbed(const JournalEntry &entry);
// A recorded or uploaded sermon with a stored recording.
[[nodiscard]] bool journalEntryHasAudio(const JournalEntry &entry);
// A ready entry with a transcript whose kind has no transcript tab of its own.
[[nodiscard]] bool journalEntryOffersTranscript(const JournalEntry &entry);

} // namespace lectorio
