#pragma once

// The AI reading of why one word-study chart looks as it does, asked once
// per device: kept in memory and under "li_cache_v1:chart:<chart>:<number>".

#include "features/lexeme_analysis/application/lexeme_insight.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class LexemeChartInsightService final {
public:
    using OnPartial = std::function<void(const LexemeChartInsight &)>;

    [[nodiscard]] static QString chartKey(const QString &chart, const QString &strong);
    [[nodiscard]] static std::optional<LexemeChartInsight> cachedChart(const QString &chart, const QString &strong);
    [[nodiscard]] static QCoro::Task<std::optional<LexemeChartInsight>> persistedChart(QString chart, QString strong);
    // Without an identity the finder's lemma gives it. Fails with a StateError for the user.
    [[nodiscard]] static QCoro::Task<LexemeChartInsight> generateChart(QString chart, QString strong,
                                                                       std::optional<QString> identity, QString digest,
                                                                       OnPartial onPartial = {});
    [[nodiscard]] static QCoro::Task<QString> _lemmaIdentity(QString strong);

    static void clearMemoryForTesting();
};

} // namespace lectorio
