#pragma once

// The verses tied to a topic (online from topic_verse_sources, else the
// topic's built-in detail file) and the authoritative topics of one verse.
// None of these fail: a failed read is logged and gives no rows.

#include "models/topics/topic_scripture.h"
#include "services/topics/book_insights_lookup.h"
#include "utils/json.h"

#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// Reads rows first..last (both counted from 0 and included).
using TopicPageReader = std::function<QCoro::Task<Json>(int first, int last)>;

// Pages of 1000 rows one after another, until a short page; at most 5000 rows.
// A failed page throws.
QCoro::Task<Json> fetchPagedRows(TopicPageReader readPage);
// The "scripture" array of the topic's detail file, or an empty array.
QCoro::Task<Json> bundledScriptureRows(QString topicId);
// The book's insights index when it holds links, within 8 s; none otherwise.
QCoro::Task<std::optional<BookInsightsIndex>> bundledBookIndex(QString bookId);

class TopicScriptureQueries final {
public:
    TopicScriptureQueries() = delete;

    // Every verse of the topic.
    static QCoro::Task<TopicScriptureSources> scriptureSourcesForTopic(QString topicId);
    // A smaller choice: the detail file's verses, else the best 60 rows online.
    static QCoro::Task<TopicScriptureSources> scriptureCandidatesForTopic(QString topicId);
    // Topics tied to the verse by a confession or a corpus citation.
    static QCoro::Task<QSet<QString>> authoritativeTopicIdsForVerse(QString bookId, int chapter, int verse);
};

} // namespace lectorio
