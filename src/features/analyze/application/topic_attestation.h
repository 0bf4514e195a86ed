#pragma once

// The evidence that ties topics to one verse, as the topic analysis of the
// day reads it: counted rows of topic_verse_sources online, else the verse's
// topic sources without counts.

#include "models/study/topic.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// One row of evidence: how many authors, confessions and letters cite the
// verse for the topic (0 where the source gives no count), and the source
// ("confessional", "corpus-citation" or another name).
struct TopicAttestation final {
    int authors = 0;
    int confessions = 0;
    int letters = 0;
    QString source;
    QString topicId;

    friend bool operator==(const TopicAttestation &, const TopicAttestation &) = default;
};

// The user's own topic of an id, or none.
using AnalyzeTopicLookup = std::function<std::optional<Topic>(const QString &topicId)>;

// Online: the confessional and corpus-citation rows of the verse within 8 s,
// in the order returned (an answer without rows is no topics). Offline, or
// after a failed query (logged), the verse's topic sources that are not
// "llm", with no counts.
QCoro::Task<QList<TopicAttestation>> attestedTopicsForVerse(QString bookId, int chapter, int verse);

// The built-in topic of the id (canonical, then extended; a later one of the
// same id wins), or none.
[[nodiscard]] std::optional<Topic> catalogTopicOf(const QString &topicId);

// "#" and six hexadecimal digits, blanks around it allowed, as opaque ARGB;
// anything else 0xFF7D9BF0.
[[nodiscard]] quint32 featuredTopicColorValue(const QString &color);

} // namespace lectorio
