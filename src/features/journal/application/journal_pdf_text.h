#pragma once

// The words of a journal entry's PDF: its file name, facts line, paragraphs
// and the lines of its notes.

#include "features/journal/domain/journal_entry.h"

#include <QList>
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

// One line of an entry's notes as the PDF sets it.
struct JournalPdfLine {
    enum class Kind { heading, bullet, numbered, paragraph };
    Kind kind = Kind::paragraph;
    QString text;
    // The item's number in its list, for a numbered line.
    int number = 0;
    friend bool operator==(const JournalPdfLine &, const JournalPdfLine &) = default;
};

// The notes' lines by their formatting: a header line, or one whose text is
// all bold, is a heading; a list line a bullet or a numbered item; anything
// else, and a block without formatting, paragraphs. Embeds read as their
// label and snapshot; blank lines and unreadable blocks are left out.
[[nodiscard]] QList<JournalPdfLine> journalPdfLines(const QString &content);

} // namespace lectorio
