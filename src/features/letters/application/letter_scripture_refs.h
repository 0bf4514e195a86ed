#pragma once

// How the letter reader writes a cited or linked passage, and the one rule
// by which a passage shows once.

#include "models/letters/letter_scripture_ref.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// "John 3:16", "John 3:16–18", "John 3:16 – John 4:2"; without verses the book and chapter.
[[nodiscard]] QString formatScriptureRef(const LetterScriptureRef &ref);
// The first reference of each book, chapter, start verse, end chapter and end verse, in order.
[[nodiscard]] QList<LetterScriptureRef> dedupeLetterRefs(const QList<LetterScriptureRef> &refs);
// The references whose section id is the one given.
[[nodiscard]] QList<LetterScriptureRef> letterRefsOfSection(const QList<LetterScriptureRef> &refs,
                                                            const QString &sectionId);
// "Romans 8:28" or "Song Of Solomon 2:1–4", as the link flow's message writes a passage.
[[nodiscard]] QString letterLinkPassageText(const QString &bookId, int chapter, int verseStart,
                                            std::optional<int> verseEnd);

} // namespace lectorio
