#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace lectorio {

// How a selected English word was found among a study-source verse's tokens.
enum class WordAlignmentOutcome { exact, stem, untagged, absent, noSource };

// A word of the verse that shares the selected word's Strong's number.
struct WordStudyAlignedVerseToken {
    QString word;       // the token's normalised form
    int occurrence = 0; // earlier tokens of the verse with that form
    friend bool operator==(const WordStudyAlignedVerseToken &, const WordStudyAlignedVerseToken &) = default;
};

struct WordStudyVerseAlignment {
    QString source; // the study source id
    QList<WordStudyAlignedVerseToken> tokens; // in verse order, never empty
    friend bool operator==(const WordStudyVerseAlignment &, const WordStudyVerseAlignment &) = default;
};

// "word|occurrence" of every tagged word of a verse, to its Strong's number.
using VerseAlignmentMap = QHash<QString, QString>;

[[nodiscard]] inline QString alignmentKey(const QString &word, int occurrence)
{
    return word + QLatin1Char('|') + QString::number(occurrence);
}

} // namespace lectorio
