#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace lectorio {

// One word of a tagged chapter as a book file or the backend gives it.
struct TaggedRow {
    QString form;   // as printed: morphemes split by "/", annotations as "\" and one character
    QString strong; // empty when the word has none
    int verse = 0;
    friend bool operator==(const TaggedRow &, const TaggedRow &) = default;
};

struct ChapterToken {
    QString norm;
    QString strong; // empty when none
    friend bool operator==(const ChapterToken &, const ChapterToken &) = default;
};

// Verse number to its tokens in reading order (maqaf runs joined after their words).
using ChapterTokens = QMap<int, QList<ChapterToken>>;

} // namespace lectorio
