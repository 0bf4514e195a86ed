#pragma once

// Makes embed blocks of verses and lexicon entries: the reference, the
// caption and a snapshot of the text, so the card reads well even when the
// source is not installed later.

#include "services/study/notes/note_document.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class LexiconStrongLookup;

inline constexpr int kNoteSnapshotLimit = 600;
inline constexpr int kCommentarySnapshotLimit = 800;

// None when the translation or book is not available or the verses have no text.
QCoro::Task<std::optional<NoteBlock>> resolveBibleEmbed(QString bookId, int chapter, QString translationId,
                                                        int verseStart, int verseEnd);
// "John 3:16 (KJV)": the book's name from the translation's book list, else
// the KJV's, else the id title-cased.
[[nodiscard]] QString bibleRefDisplay(const QString &bookId, int chapter, const QString &translationId, int verseStart,
                                      int verseEnd);

// None when the number does not normalise or no lexicon has it. The lookup
// must outlive the call (the program passes its lexicon service).
QCoro::Task<std::optional<NoteBlock>> resolveLexiconEmbed(QString typed, LexiconStrongLookup &lexicon);

// "g 26" -> "G0026"; none for more than four significant digits or other letters.
[[nodiscard]] std::optional<QString> normalizeStrong(const QString &text);
// At most `limit` characters, cut at a space near the end when there is one, and "…".
[[nodiscard]] QString clampSnapshot(const QString &text, int limit);
// Tags become spaces, white space runs one space, trimmed.
[[nodiscard]] QString stripHtml(const QString &text);
// Single spaces, trimmed.
[[nodiscard]] QString collapseWhiteSpace(const QString &text);

} // namespace lectorio
