#pragma once

#include "models/lexicon/lexicon_entry_record.h"
#include "models/word_study/word_rendering_stat.h"
#include "models/word_study/word_study_occurrence.h"
#include "models/word_study/word_study_verse_alignment.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace lectorio {

// Counts per testament, "OT" and "NT" in that order when both are there.
using TestamentCounts = QList<std::pair<QString, int>>;
// Book id to count, in the order given.
using OrderedBookCounts = QList<std::pair<QString, int>>;

[[nodiscard]] inline TestamentCounts zeroTestamentCounts()
{
    return {{QStringLiteral("OT"), 0}, {QStringLiteral("NT"), 0}};
}

// What the word lookup found for a selected word; each stage builds a new one.
struct WordStudyResult final {
    QString word;  // as selected
    QString query; // its normalised form; may be empty
    std::optional<QString> strong;
    std::optional<WordStudyVerseAlignment> alignment;
    std::optional<LexiconEntryRecord> lexiconEntry;
    QString language; // "Hebrew", "Greek", "Original", "Literal" or "Latin"
    QString source;   // the study source id, or "vulgate"
    bool isStrongSearch = false;
    int totalOccurrences = 0; // verses
    // Tagged words of the study source (a run of words under one tag counts once); 0 when not counted.
    int occurrenceCount = 0;
    QList<WordRenderingStat> renderings;
    TestamentCounts testamentCounts = zeroTestamentCounts();
    QList<WordStudyOccurrence> occurrences;
    // Only in an enriched Latin result: its occurrences are then complete.
    std::optional<OrderedBookCounts> bookCounts;
    std::optional<WordAlignmentOutcome> alignmentOutcome;
    std::optional<QString> matchedSourceWord;
    std::optional<QString> tokenSource;

    [[nodiscard]] int testamentCount(const QString &testament) const
    {
        for (const auto &[key, count] : testamentCounts)
            if (key == testament)
                return count;
        return 0;
    }

    friend bool operator==(const WordStudyResult &, const WordStudyResult &) = default;
};

} // namespace lectorio
