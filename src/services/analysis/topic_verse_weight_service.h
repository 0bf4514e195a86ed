#pragma once

#include "models/analysis/topic_verse_weight.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The topic-verse weight analysis: how present up to six topics are in one
// verse. Besides its caches it holds the latest result per reference text of
// this run, which passage cards show.
class TopicVerseWeightService final {
public:
    using OnPartial = std::function<void(const TopicVerseWeight &)>;

    static constexpr int kMaxTopics = 6;

    [[nodiscard]] static TopicVerseWeightService &instance();

    // The topics are sorted by id and cut to six. From memory, else the
    // device, else streamed from the AI function; every success is recorded
    // as the latest for the reference. Fails with a StateError for the user.
    [[nodiscard]] QCoro::Task<TopicVerseWeight> generate(QString reference, QString text, QList<TopicWeightInput> topics,
                                                         QString translation, OnPartial onPartial = {});

    // The last result produced or found for the reference in this run, whichever translation it used.
    [[nodiscard]] std::optional<TopicVerseWeight> latestForReference(const QString &reference) const;
    // Every successful analysis, from memory, device or the backend, records its result here.
    void recordLatest(const QString &reference, const TopicVerseWeight &weight);
    // Drops every held result, so a run (or a test) starts from none.
    void clear();

    // The topics the analysis sends: sorted by id, the first six.
    [[nodiscard]] static QList<TopicWeightInput> usedTopics(QList<TopicWeightInput> topics);
    // The translation as given, ":", the reference, "⇒", the topic tokens joined by "|".
    [[nodiscard]] static QString cacheKey(const QString &reference, const QList<TopicWeightInput> &used,
                                          const QString &translation);
    [[nodiscard]] static QString passageText(const QString &reference, const QString &text,
                                             const QList<TopicWeightInput> &used);
    // 32-bit FNV-1a over the UTF-16 code units.
    [[nodiscard]] static quint32 _stableHash(const QString &text);

private:
    TopicVerseWeightService() = default;

    QCoro::Task<TopicVerseWeight> request(QString key, QString reference, QString passageText, OnPartial onPartial);
    TopicVerseWeight remember(const QString &key, const QString &reference, const TopicVerseWeight &weight);

    QHash<QString, TopicVerseWeight> _cache;
    QHash<QString, TopicVerseWeight> _latestByReference;
};

} // namespace lectorio
