#pragma once

// The text a copied verse puts on the clipboard and the messages that say so.

#include <QString>

#include <optional>

namespace lectorio {

// "John 3:16".
[[nodiscard]] QString verseReferenceText(const QString &bookName, int chapter, int verse);
// The reference, with the translation's label in parentheses for a licensed translation.
[[nodiscard]] QString copiedReference(const QString &reference, const QString &translationId);
// "\"<text>\" - <reference>", or none when the trimmed text is empty.
[[nodiscard]] std::optional<QString> copiedVerseText(const QString &verseText, const QString &reference,
                                                     const QString &translationId);
// A card's translation label: the catalogue's short name, else its abbreviation, else the id.
[[nodiscard]] QString shareTranslationLabel(const QString &translationId);

} // namespace lectorio
