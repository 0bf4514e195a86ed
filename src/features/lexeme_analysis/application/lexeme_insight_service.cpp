/*
 * Gets the comparison of several lexemes from memory, else from the device, else from a streamed
 * request whose answer is stored in both. The numbers are sorted for the key and the lemmas for
 * the digest, so the order of pinning changes neither the lookup nor the request text. The finder
 * is loaded only when nothing is stored.
 */
#include "features/lexeme_analysis/application/lexeme_insight_service.h"

#include "features/lexeme_analysis/application/lexeme_insight_request.h"

#include <algorithm>

namespace lectorio {

namespace {

QHash<QString, LexemeCompareInsight> &compareCache()
{
    static QHash<QString, LexemeCompareInsight> cache;
    return cache;
}

} // namespace

// Takes a copy, so sorting leaves the caller's order alone. G2570 and G0026 give "G0026+G2570"
// whichever comes first.
QString LexemeInsightService::compareKey(QStringList strongs)
{
    std::sort(strongs.begin(), strongs.end());
    return strongs.join(QLatin1Char('+'));
}

// Looks in memory only; a reading that is just on the device is found after persistedCompare has
// loaded it.
std::optional<LexemeCompareInsight> LexemeInsightService::cachedCompare(const QStringList &strongs)
{
    const auto it = compareCache().constFind(compareKey(strongs));
    return it == compareCache().constEnd() ? std::nullopt : std::optional(*it);
}

// The memory map uses the bare key, but the device store also holds other readings, so "compare:"
// sets these entries apart: "li_cache_v1:compare:G0026+G2570".
QString LexemeInsightService::_persistKey(const QString &key) { return lexemeInsightPersistKey(QStringLiteral("compare:") + key); }

QCoro::Task<std::optional<LexemeCompareInsight>> LexemeInsightService::persistedCompare(QStringList strongs)
{
    const QString key = compareKey(strongs);
    co_return rememberedLexemeInsight(compareCache(), key, _persistKey(key));
}

QString LexemeInsightService::compareDigest(QList<FinderLemma> lemmas)
{
    std::sort(lemmas.begin(), lemmas.end(), [](const FinderLemma &a, const FinderLemma &b) { return a.strong < b.strong; });
    // One number that is not Hebrew makes the corpus line Greek. An empty list would count as
    // Hebrew, but generateCompare passes at least two lemmas.
    const bool hebrew = std::all_of(lemmas.cbegin(), lemmas.cend(), [](const FinderLemma &l) { return isHebrewStrong(l.strong); });
    QStringList lines{QStringLiteral("MODE:compare"), hebrew ? QStringLiteral("corpus:hebrew") : QStringLiteral("corpus:greek")};
    for (const FinderLemma &lemma : lemmas) {
        QString line = lexemeIdentityLine(lemma) + QStringLiteral("; occurrences: ") + QString::number(lemma.count);
        if (const QString renderings = lexemeRenderingsText(lemma); !renderings.isEmpty())
            line += QStringLiteral("; top renderings: ") + renderings;
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QCoro::Task<LexemeCompareInsight> LexemeInsightService::generateCompare(QStringList strongs, OnPartial onPartial)
{
    QCoro::Task<std::optional<LexemeCompareInsight>> reading = persistedCompare(strongs);
    if (std::optional<LexemeCompareInsight> found = co_await std::move(reading))
        co_return *found;
    QCoro::Task<LexiconFinderIndexPtr> loading = LexiconFinderIndex::load();
    const LexiconFinderIndexPtr finder = co_await std::move(loading);
    QList<FinderLemma> lemmas;
    // Unknown numbers are left out of the digest, while the key below is still made from all the
    // numbers given.
    for (const QString &strong : strongs)
        if (const FinderLemma *lemma = finder->lemma(strong))
            lemmas << *lemma;
    // Counts the lemmas found, not the numbers given: three numbers of which one is known fail
    // here.
    if (lemmas.size() < 2)
        throw StateError(QStringLiteral("Pin at least two words to compare."));
    const QString key = compareKey(strongs);
    QCoro::Task<LexemeCompareInsight> requesting = requestLexemeInsight<LexemeCompareInsight>(
        compareCache(), key, _persistKey(key), QStringLiteral("compare:") + key, compareDigest(lemmas),
        QStringLiteral("Couldn't analyze this comparison — try again."),
        QStringLiteral("Analysis unavailable for this comparison."), std::move(onPartial));
    co_return co_await std::move(requesting);
}

void LexemeInsightService::clearMemoryForTesting() { compareCache().clear(); }

} // namespace lectorio
