#pragma once

#include <QList>
#include <QString>

namespace lectorio {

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
    friend bool operator==(const TopicVerseWeight &, const TopicVerseWeight &) = default;
};

} // namespace lectorio
