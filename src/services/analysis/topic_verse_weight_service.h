#pragma once

#include "models/analysis/topic_verse_weight.h"

#include <QHash>
#include <QString>

#include <optional>

namespace lectorio {

// The topic-verse weight analysis. For now it holds, in memory only, the
// latest result per reference text of this run, which passage cards show.
class TopicVerseWeightService final {
public:
    [[nodiscard]] static TopicVerseWeightService &instance();

    // The last result produced or found for the reference in this run, whichever translation it used.
    [[nodiscard]] std::optional<TopicVerseWeight> latestForReference(const QString &reference) const;
    // Every successful analysis, from memory, device or the backend, records its result here.
    void recordLatest(const QString &reference, const TopicVerseWeight &weight);
    // Drops every held result, so a run (or a test) starts from none.
    void clear() { _latestByReference.clear(); }

private:
    TopicVerseWeightService() = default;

    QHash<QString, TopicVerseWeight> _latestByReference;
};

} // namespace lectorio
