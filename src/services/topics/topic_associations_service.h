#pragma once

// The letters and hymns tagged with each topic: counts and id lists loaded
// once per process (from the backend's letter_topics / hymn_topics, else the
// built-in counts file), and per-topic lists queried each time.

#include "models/topics/topic_summaries.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

// Rows of the backend's shape ({"hymn_catalog": {...}, "attestation_kind"})
// as summaries; an element without its catalogue object is skipped, a
// catalogue object that does not read throws JsonError.
[[nodiscard]] QList<TopicHymnSummary> mapTopicHymnRows(const Json &rows);
[[nodiscard]] QList<TopicLetterSummary> mapTopicLetterRows(const Json &rows);

class TopicAssociationsService final {
public:
    [[nodiscard]] static TopicAssociationsService &instance();

    // Unset until a load succeeds; a user treats an unset map as empty.
    std::optional<QHash<QString, int>> letterCounts;
    std::optional<QHash<QString, int>> hymnCounts;
    std::optional<QHash<QString, QStringList>> hymnTopicIds;
    std::optional<QHash<QString, QStringList>> letterTopicIds;

    [[nodiscard]] bool isLoaded() const { return letterCounts && hymnCounts && hymnTopicIds && letterTopicIds; }
    // Loads the four maps once; concurrent callers share one load.
    QCoro::Task<> ensureLoaded();
    // Sorted by title; never fails (an unreadable built-in file gives none).
    QCoro::Task<QList<TopicHymnSummary>> hymnsForTopic(QString topicId);
    // Sorted by year, then title; never fails.
    QCoro::Task<QList<TopicLetterSummary>> lettersForTopic(QString topicId);

    // Every row of the table in pages of 1000, until a short page.
    static QCoro::Task<Json> _fetchAll(QString table, QString columns);
    [[nodiscard]] static QHash<QString, int> _tally(const Json &rows);
    [[nodiscard]] static QHash<QString, QStringList> _groupBy(const Json &rows, const std::string &keyColumn);

    void resetForTesting();

private:
    TopicAssociationsService() = default;
    QCoro::Task<> _loadCounts();
    static QCoro::Task<> _runLoad(TopicAssociationsService *self);

    std::shared_ptr<SharedTask<void>> _pendingLoad;
};

} // namespace lectorio
