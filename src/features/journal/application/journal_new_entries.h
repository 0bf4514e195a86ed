#pragma once

// The entries that the journal's new-entry choices make, a copy of an entry,
// and the label rules.

#include "features/journal/domain/journal_entry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// The file name without its extension (a leading dot is no extension); past
// 60 characters, the first 57 and "…".
[[nodiscard]] QString journalFileTitle(const QString &fileName);

// Every new entry: id from `now` in microseconds, made and changed at `now`.
[[nodiscard]] JournalEntry newJournalNoteEntry(const MicroDateTime &now);
// Titled with the reference, or with the passage id when the study store has no such passage.
[[nodiscard]] JournalEntry newJournalBibleStudyEntry(const QString &passageId, const std::optional<QString> &reference,
                                                     const MicroDateTime &now);
// A recorded or uploaded sermon, `processing` until its ingest ends.
[[nodiscard]] JournalEntry newJournalProcessingEntry(JournalEntryKind kind, const QString &subtitle,
                                                     const QString &title, std::optional<qint64> durationMs,
                                                     const MicroDateTime &now);
// A saved sketch: "Drawing" / "Sketch", `ready`, pointing at its PNG.
[[nodiscard]] JournalEntry newJournalDrawingEntry(const QString &pngPath, const MicroDateTime &now);

// A new unsaved entry titled " (copy)", without timed transcript, references or quiz.
[[nodiscard]] JournalEntry duplicateJournalEntry(const JournalEntry &entry, const MicroDateTime &now);

inline constexpr int kJournalLabelMaxLength = 24;
// The labels of the other entries, once each, blanks left out, in code-unit order.
[[nodiscard]] QStringList journalLabelSuggestions(const QList<JournalEntry> &entries, const QString &entryId);
// Characters as the user sees them (grapheme clusters).
[[nodiscard]] int journalLabelLength(const QString &text);
// The text cut to the label's 24 visible characters.
[[nodiscard]] QString journalLabelClipped(const QString &text);

} // namespace lectorio
