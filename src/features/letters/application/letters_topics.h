#pragma once

// Letter topics: the built-in topics the letters carry, counted and
// ordered for the topics rail and sheet, a topic's letters oldest first,
// and the topic colour text read safely.

#include "models/letters/letter.h"
#include "models/study/topic.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace lectorio {

struct LetterTopicCount {
    QString topicId;
    int count = 0;
};

[[nodiscard]] std::optional<Topic> letterTopicById(const QString &topicId);
// Built-in topic ids only; most letters first, equal counts by name.
[[nodiscard]] QList<LetterTopicCount> orderedLetterTopicCounts(const QHash<QString, QStringList> &topicsByLetter);
// Those of them whose topic's name, lower-cased, holds the lower-case query; all of them for an empty one.
[[nodiscard]] QList<LetterTopicCount> letterTopicCountsMatching(const QHash<QString, QStringList> &topicsByLetter,
                                                                const QString &query);
// The letters tagged with the topic, by year; undated ones last.
[[nodiscard]] QList<Letter> lettersForTopic(const QList<Letter> &letters,
                                            const QHash<QString, QStringList> &topicsByLetter, const QString &topicId);
// "#RRGGBB" as opaque ARGB; none for absent, empty, non-hexadecimal or
// too long text (the caller shows its primary colour).
[[nodiscard]] std::optional<quint32> parseTopicHexColor(const std::optional<QString> &text);

} // namespace lectorio
