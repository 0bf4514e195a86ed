#pragma once

// Bible references named in free text ("John 3:16", "1 Cor 13:4-7"), each
// resolved to a book id, chapter and verses with a uniform label and its
// place in the text. A pure function of the text and of the book lists the
// Bible text service has loaded.

#include <QList>
#include <QString>

namespace lectorio {

struct DetectedVerse final {
    // The book's name in the first loaded index that has it, then " 3:16" or
    // " 3:16-18"; the matched text when no loaded index has the book.
    QString label;
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    // Equals verseStart for a single verse; taken as written (may be lower).
    int verseEnd = 0;

    friend bool operator==(const DetectedVerse &, const DetectedVerse &) = default;
};

struct DetectedVerseSpan final {
    // UTF-16 offsets of the citation, end exclusive.
    int start = 0;
    int end = 0;
    DetectedVerse verse;

    friend bool operator==(const DetectedVerseSpan &, const DetectedVerseSpan &) = default;
};

// Every resolved citation in text order, duplicates kept.
[[nodiscard]] QList<DetectedVerseSpan> detectVerseSpans(const QString &text);
// The distinct references of detectVerseSpans, each at its first place.
[[nodiscard]] QList<DetectedVerse> detectVerseReferences(const QString &text);

} // namespace lectorio
