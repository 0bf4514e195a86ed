#pragma once

// The AI history of one lexeme across its four eras, asked once per device:
// kept in memory for the run and under "li_cache_v1:history:<number>".

#include "features/lexeme_analysis/application/lexeme_insight.h"
#include "services/lexicon/index/lexicon_finder_index.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class LexemeHistoryInsightService final {
public:
    using OnPartial = std::function<void(const LexemeHistoryInsight &)>;

    [[nodiscard]] static QString historyKey(const QString &strong);
    // This run's reading, at once.
    [[nodiscard]] static std::optional<LexemeHistoryInsight> cached(const QString &strong);
    // This run's reading, else the device's (then kept in memory too).
    [[nodiscard]] static QCoro::Task<std::optional<LexemeHistoryInsight>> persisted(QString strong);
    // The stored reading, else the streamed one; fails with a StateError for the user.
    [[nodiscard]] static QCoro::Task<LexemeHistoryInsight> generate(QString strong, QString digest, OnPartial onPartial = {});
    // The request's text: the mode, the identity, the renderings and the digest.
    [[nodiscard]] static QString prompt(const FinderLemma &lemma, const QString &digest);

    static void clearMemoryForTesting();
};

} // namespace lectorio
