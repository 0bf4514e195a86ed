#pragma once

#include "models/analysis/analysis_suggestions.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Topics the AI function proposes for a passage, kept in memory for the run.
class TopicSuggestionService final {
public:
    [[nodiscard]] static TopicSuggestionService &instance();

    // Possibly empty; a repeated reference is answered from memory. Fails
    // with a StateError whose message is for the user.
    [[nodiscard]] QCoro::Task<QList<TopicSuggestion>> generate(QString reference, QString text);

    // The answer kept for the reference, if any.
    [[nodiscard]] std::optional<QList<TopicSuggestion>> cached(const QString &reference) const;

    // Forgets every answer, as a restart would.
    void clearMemoryCache() { _cache.clear(); }

private:
    TopicSuggestionService() = default;

    QHash<QString, QList<TopicSuggestion>> _cache;
};

} // namespace lectorio
