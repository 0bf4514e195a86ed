#pragma once

// The texts of a journal card: its date, status line, preview and
// thumbnail address, the grid's column count, and the failed entry's message.

#include "features/journal/domain/journal_entry.h"

#include <QDate>
#include <QString>

#include <optional>

namespace lectorio {

// Width divided by 372, rounded up, kept between 2 and 8.
[[nodiscard]] int journalMasonryColumns(double availableWidth);
// "Mar 9, 2025", English whatever the locale.
[[nodiscard]] QString journalShortDate(QDate date);
[[nodiscard]] QString journalCardDate(const JournalEntry &entry);
// "Summarizing…", "Failed — tap to retry", "Not added — off-topic or unavailable"; none when ready.
[[nodiscard]] std::optional<QString> journalCardStatusText(JournalIngestStatus status);
// The notes' plain text without a first line that repeats the title; at most 280 code units.
[[nodiscard]] QString journalCardPreview(const JournalEntry &entry);
// A drawing's image, a video's "hqdefault" thumbnail; none otherwise.
[[nodiscard]] std::optional<QString> journalCardThumbnailUrl(const JournalEntry &entry);
[[nodiscard]] bool journalHasSourceLink(const JournalEntry &entry);
// The failed view's message: the reason, or the generic text of a link or an unsaved upload.
[[nodiscard]] QString journalFailedMessage(const JournalEntry &entry);

} // namespace lectorio
