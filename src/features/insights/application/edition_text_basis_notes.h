#pragma once

// The sentences above the Editions card's translators' notes: how many
// verses the Septuagint and the scrolls read against the Masoretic Text, and
// whose notes say so. The notes block itself is drawn by the card.

#include "features/insights/application/chapter_text_basis.h"

#include <QList>
#include <QString>

namespace lectorio {

class EditionTextBasisNotes final {
public:
    EditionTextBasisNotes() = delete;

    // verseCount: the verses in scope (1 for a one-verse scope).
    [[nodiscard]] static QString summary(const ChapterTextBasis &basis, int verseCount);
    // "the BSB", "Rotherham", "the translator"; possessive: whose notes.
    [[nodiscard]] static QString _who(const QList<TextBasisSource> &sources, bool possessive = false);
};

} // namespace lectorio
