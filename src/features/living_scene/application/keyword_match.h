#pragma once

// A trivia question as the keyword finder reads it, and the keyword found for it.

#include "features/living_scene/application/original_word.h"

#include <QList>
#include <QString>

namespace lectorio {

// What the keyword finder reads of a trivia question; the trivia round fills
// it from its own question record.
struct KeywordQuestion final {
    QString id;
    QString bookId; // the book file the question was loaded from
    int chapter = 0;
    QString question;
    QString answer;
    QList<int> verses; // the first and last entries give the verse range; may be empty

    friend bool operator==(const KeywordQuestion &, const KeywordQuestion &) = default;
};

struct KeywordMatch final {
    OriginalWord word;
    int verse = 0;

    friend bool operator==(const KeywordMatch &, const KeywordMatch &) = default;
};

} // namespace lectorio
