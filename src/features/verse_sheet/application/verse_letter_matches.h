#pragma once

// How the verse sheet finds the letters that engage a verse: the user's
// links joined with the installed letters, the installed references citing
// it, and the catalogue letters with their first covering reference.

#include "models/letters/letter_library.h"
#include "models/study/personal_letter_ref.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// A letter and the user's link of it to the verse.
struct PersonalLetterMatch final {
    Letter letter;
    PersonalLetterRef ref;
};

// In link order; links to letters the library does not hold are left out.
[[nodiscard]] QList<PersonalLetterMatch> personalLetterMatches(const QList<PersonalLetterRef> &refs,
                                                               const LetterLibrary &library);

// The library's references covering the verse whose letter the library holds.
[[nodiscard]] int installedLetterCitations(const LetterLibrary &library, const QString &bookId, int chapter, int verse);

// A catalogue letter covering the verse: its author's portrait and the section of its first covering reference.
struct OnlineLetterMatch final {
    Letter letter;
    std::optional<QString> portrait;
    std::optional<QString> sectionId;
};

// In library order, each letter once.
[[nodiscard]] QList<OnlineLetterMatch> onlineLettersForVerse(const LetterLibrary &library, const QString &bookId,
                                                             int chapter, int verse);

// The letter's short title, else its title.
[[nodiscard]] QString letterShortTitle(const Letter &letter);
// The title a link confirmation names: the letter's title, " · " and the section label when one was chosen.
[[nodiscard]] QString letterLinkTitle(const Letter &letter, const std::optional<QString> &sectionLabel);

} // namespace lectorio
