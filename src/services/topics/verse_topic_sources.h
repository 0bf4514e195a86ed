#pragma once

// Which topics are tied to one verse and by what kind of source: the built-in
// book index when the book has one, else the backend's topic_verse_sources.

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// One topic of a verse and the strongest source that ties it there
// ("confessional", "corpus-citation", "llm" or another name).
struct VerseTopicSource final {
    QString topicId;
    QString source;

    friend bool operator==(const VerseTopicSource &, const VerseTopicSource &) = default;
};

// Smaller is stronger: "confessional" 0, "corpus-citation" 1, "llm" 2, anything else 9.
[[nodiscard]] int verseTopicSourceStrength(const QString &source);

// Adds the tie, or lowers the kept source of its topic to a strictly stronger
// one (the topic keeps its place).
void keepStrongestTopicSource(QList<VerseTopicSource> &sources, const QString &topicId, const QString &source);

// The topics in the order first met, each with its strongest source. Never
// fails: an offline, unconfigured or failing read gives an empty list.
QCoro::Task<QList<VerseTopicSource>> verseTopicSources(QString bookId, int chapter, int verse);

} // namespace lectorio
