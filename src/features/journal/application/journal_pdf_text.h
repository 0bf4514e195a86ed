#pragma once

// The words of a journal entry's PDF: its file name, facts line and paragraphs.

#include "features/journal/domain/journal_entry.h"

#include <QString>
#include <QStringList>

namespace lectorio {

// The title lower-cased, runs of anything but a-z and 0-9 as one hyphen,
// at most 40 characters; "journal-entry" when nothing is left; then ".pdf".
[[nodiscard]] QString journalPdfFilename(const JournalEntry &entry);
// Kind, label when set, and "Mar 9, 2025", joined by " · ".
[[nodiscard]] QString journalPdfFactsLine(const JournalEntry &entry);
// Split at a line break, optional white space and another line break; trimmed, blanks dropped.
[[nodiscard]] QStringList journalPdfParagraphs(const QString &text);

} // namespace lectorio
