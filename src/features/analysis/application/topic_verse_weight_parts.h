#pragma once

// The topic-verse weight view's pure parts: the topic palette, colours and
// definitions by topic name, the verse cut into tinted runs, the note
// blocks of a saved analysis and its activity record.

#include "services/study/notes/note_document.h"
#include "models/analysis/analysis_activity_entry.h"
#include "models/analysis/topic_verse_weight.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

namespace lectorio {

// What a topic weight is asked about: a verse, or a range weighed whole.
struct TopicVerseRequest final {
    QString bookId;
    int chapter = 0;
    QString referenceLabel;
    QList<TopicWeightInput> topics;
    QString translationId;
    int verse = 0;
    // Only a value past `verse` makes the request a range.
    int verseEnd = 0;
};

// The palette colour of the topic at that position of the result (wrapping after eight).
[[nodiscard]] quint32 topicPaletteColour(int index);
// Trimmed and lower-cased.
[[nodiscard]] QString normTopicName(const QString &name);
[[nodiscard]] QHash<QString, quint32> topicColoursByName(const QList<TopicWeight> &topics);
[[nodiscard]] QHash<QString, QString> topicDefinitionsByName(const QList<TopicWeightInput> &inputs);

// A run of the verse: a colour and strength when a phrase tints it.
struct TopicSpan final {
    int start = 0;
    int end = 0;
    std::optional<quint32> colour;
    double strength = 0;
    friend bool operator==(const TopicSpan &, const TopicSpan &) = default;
};
// The verse cut into runs: every occurrence of each phrase (found
// case-insensitively in the verse itself) takes its topic's colour where it
// is stronger than what is there; on a tie the phrase met first keeps it.
// With a focus, only the topic of that name tints.
[[nodiscard]] QList<TopicSpan> topicSpans(const std::function<quint32(const QString &name)> &colourFor,
                                          const std::optional<QString> &focus, const QString &text,
                                          const QList<TopicWeight> &topics);

[[nodiscard]] QStringList topicStages();
// The run as the recent and saved analyses keep it: the whole passage and the first three shares.
[[nodiscard]] AnalysisActivityEntry topicActivity(const TopicVerseRequest &request, const TopicVerseWeight &result,
                                                  QDateTime at);

} // namespace lectorio
