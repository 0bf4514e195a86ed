#pragma once

#include "models/analysis/analysis_suggestions.h"

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The reference type the AI function proposes for a pair of passages, kept in
// memory for the run.
class ReferenceTypeSuggestionService final {
public:
    [[nodiscard]] static ReferenceTypeSuggestionService &instance();

    // A repeated pair is answered from memory. Fails with a StateError whose
    // message is for the user.
    [[nodiscard]] QCoro::Task<ReferenceTypeSuggestion> suggest(QString sourceReference, QString sourceText,
                                                               QString targetReference, QString targetText);

    // The source, "→", the target.
    [[nodiscard]] static QString pairKey(const QString &sourceReference, const QString &targetReference);
    // Forgets every answer, as a restart would.
    void clearMemoryCache() { _cache.clear(); }

private:
    ReferenceTypeSuggestionService() = default;

    QHash<QString, ReferenceTypeSuggestion> _cache;
};

} // namespace lectorio
