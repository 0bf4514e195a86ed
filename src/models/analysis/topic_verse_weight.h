#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

namespace lectorio {

// One topic given to the analysis.
struct TopicWeightInput final {
    QString id;
    QString name;
    QString definition;
    friend bool operator==(const TopicWeightInput &, const TopicWeightInput &) = default;
};

// A phrase of the verse that carries a topic, with its strength 0..1.
struct TopicPhrase final {
    QString text;
    double strength = 0.0;
    friend bool operator==(const TopicPhrase &, const TopicPhrase &) = default;
};

// One topic's share (0..100) of a verse, with a note and its phrases.
struct TopicWeight final {
    QString name;
    int share = 0;
    QString note;
    QList<TopicPhrase> phrases;
    friend bool operator==(const TopicWeight &, const TopicWeight &) = default;
};

// The result of one topic-verse weight analysis: topics by share, largest first.
struct TopicVerseWeight final {
    QList<TopicWeight> topics;
    QString summary;

    // Reads an answer object; a field of the wrong JSON type throws JsonError.
    [[nodiscard]] static TopicVerseWeight fromJson(const Json &answer);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const TopicVerseWeight &, const TopicVerseWeight &) = default;
};

namespace topic_verse_weight_json {

// The answered name before a " - " or " — " that starts its definition.
[[nodiscard]] QString topicNameOf(const QString &answered);

} // namespace topic_verse_weight_json
} // namespace lectorio
