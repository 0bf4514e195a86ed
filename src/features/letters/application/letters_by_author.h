#pragma once

// One author's letters: which letters of a library are the author's, the
// search that narrows them, their three sort orders and the count lines.

#include "models/letters/letter.h"
#include "models/letters/letter_library.h"

#include <QList>
#include <QString>

namespace lectorio {

enum class LettersByAuthorSort { letterNumber, recipient, year };

// The number after "Letter" or "Epistle" in the title (any case); 999999 when there is none.
[[nodiscard]] int letterNumberOf(const QString &title);

// The library's letters whose author's slug is the given one, in library order.
[[nodiscard]] QList<Letter> lettersOfAuthor(const LetterLibrary &library, const QString &authorSlug);

// An empty query matches; otherwise the lower-cased title, recipient or description contains it.
[[nodiscard]] bool letterMatchesAuthorSearch(const Letter &letter, const QString &query);

// Letter number, lower-cased recipient (plain code-unit order) or year (0 when absent), ascending;
// equal keys keep their order.
void sortLettersOfAuthor(QList<Letter> &letters, LettersByAuthorSort mode);

// "n letters" when every letter matches, else "m of n letters" (letters whatever the number).
[[nodiscard]] QString lettersByAuthorCountLine(int matching, int total);
// "1 letter in catalog", "n letters in catalog".
[[nodiscard]] QString lettersInCatalogLine(int count);

} // namespace lectorio
