#pragma once

#include "models/analysis/analysis_suggestions.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// Topics the AI function proposes for a passage, kept in memory for the run.
class TopicSuggestionService final {
public:
    [[nodiscard]] static TopicSuggestionService &instance();

    // Possibly empty; a repeated reference is answered from memory. Fails
    // with a StateError whose message is for the user.
    [[nodiscard]] QCoro::Task<QList<TopicSuggestion>> generate(QString reference, QString text);

    // Forgets every answer, as a restart would.
    void clearMemoryCache() { _cache.clear(); }

private:
    TopicSuggestionService() = default;

    QHash<QString, QList<TopicSuggestion>> _cache;
};

} // namespace lectorio
