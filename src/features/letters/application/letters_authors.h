#pragma once

// The authors view's grouping: letters by tradition, then by author, in
// order of first appearance, the traditions in the library's order first.

#include "models/letters/letter.h"

#include <QList>
#include <QStringList>

namespace lectorio {

struct LettersAuthorGroup {
    QString author;
    QList<Letter> letters;
};

struct LettersTraditionGroup {
    QString tradition;
    QList<LettersAuthorGroup> authors;
    [[nodiscard]] int letterCount() const;
};

[[nodiscard]] QList<LettersTraditionGroup> lettersByTraditionAndAuthor(const QList<Letter> &letters,
                                                                       const QStringList &traditionOrder);
// "Reformed · 2 authors · 3 letters", singular for one.
[[nodiscard]] QString traditionAuthorsSummary(const LettersTraditionGroup &group);

} // namespace lectorio
