#pragma once

// The AI reading of what separates two or more pinned lexemes, asked once
// per device and word set in any order: kept in memory and under
// "li_cache_v1:compare:<sorted numbers joined by +>".

#include "features/lexeme_analysis/application/lexeme_insight.h"
#include "services/lexicon/index/lexicon_finder_index.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class LexemeInsightService final {
public:
    using OnPartial = std::function<void(const LexemeCompareInsight &)>;

    // The numbers sorted as text and joined by "+"; duplicates stay.
    [[nodiscard]] static QString compareKey(QStringList strongs);
    [[nodiscard]] static std::optional<LexemeCompareInsight> cachedCompare(const QStringList &strongs);
    [[nodiscard]] static QCoro::Task<std::optional<LexemeCompareInsight>> persistedCompare(QStringList strongs);
    [[nodiscard]] static QString _persistKey(const QString &key);
    // The request's text: the mode, the corpus, one identity line per lemma.
    [[nodiscard]] static QString compareDigest(QList<FinderLemma> lemmas);
    // Fails with a StateError for the user; with fewer than two known words before any request.
    [[nodiscard]] static QCoro::Task<LexemeCompareInsight> generateCompare(QStringList strongs, OnPartial onPartial = {});

    static void clearMemoryForTesting();
};

} // namespace lectorio
