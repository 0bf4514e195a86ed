#pragma once

// The letters of a topic grouped by the century they were written in, and
// the figures the historical card shows about them.

#include "models/letters/letter_scripture_ref.h"
#include "models/topics/topic_summaries.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

struct CenturyBucket {
    int century = 0;
    QList<TopicLetterSummary> letters;
    // Opaque ARGB.
    quint32 color = 0;
    int wordCount = 0;
    int definitionCount = 0;
};

// 1 for the years 1-100, 2 for 101-200, 16 for 1517.
[[nodiscard]] int centuryOfYear(int year);
// One bucket for every century from the earliest to the latest letter, the
// empty ones included; the letters of each by year. Undated letters are skipped.
[[nodiscard]] QList<CenturyBucket> bucketLettersByCentury(const QList<TopicLetterSummary> &letters);
// The colour of the most frequent tradition, a tie going to the first met; grey without letters.
[[nodiscard]] quint32 dominantTraditionColor(const QList<TopicLetterSummary> &letters);
// Every tradition, by count descending, ties in order of first appearance.
[[nodiscard]] QStringList topTraditions(const QList<TopicLetterSummary> &letters);
// References counted once per (book, chapter, verse, chapter end, verse end).
[[nodiscard]] int distinctRefCount(const QList<LetterScriptureRef> &refs);
// "1st", "2nd", "11th", "21st".
[[nodiscard]] QString centuryLabel(int century);

// The five tiles of the historical card: value and label.
struct TopicHistoryTile {
    QString value;
    QString label;
    friend bool operator==(const TopicHistoryTile &, const TopicHistoryTile &) = default;
};
[[nodiscard]] QList<TopicHistoryTile> topicHistoryTiles(const QList<TopicLetterSummary> &letters,
                                                        const QList<CenturyBucket> &buckets,
                                                        const QList<LetterScriptureRef> &refs);
// "+ 2 undated letters not shown on chart", or empty when every letter has a year.
[[nodiscard]] QString undatedLettersNote(const QList<TopicLetterSummary> &letters);

// Letters attesting the topic's word and its definition.
struct AttestationSplit {
    int word = 0;
    int definition = 0;
};
[[nodiscard]] AttestationSplit attestationSplitOf(const QList<TopicLetterSummary> &letters);

} // namespace lectorio
