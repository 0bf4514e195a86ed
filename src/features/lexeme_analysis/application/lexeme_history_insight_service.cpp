/*
 * Gets the history reading of one lexeme from memory, else from the device, else from a streamed
 * request whose answer fills both. Lookups and stores share the key made by historyKey, so they
 * must all go through it. The finder index is loaded only when nothing is stored, because only the
 * prompt needs the lemma.
 */
#include "features/lexeme_analysis/application/lexeme_history_insight_service.h"

#include "features/lexeme_analysis/application/lexeme_insight_request.h"

#include <QStringList>

namespace lectorio {

namespace {

const QString kHistoryUnavailable = QStringLiteral("History unavailable for this word.");

// Built on first use and returned by reference, so that all the static methods read and fill the
// same map.
QHash<QString, LexemeHistoryInsight> &historyCache()
{
    static QHash<QString, LexemeHistoryInsight> cache;
    return cache;
}

} // namespace

QString LexemeHistoryInsightService::historyKey(const QString &strong) { return QStringLiteral("history:") + strong; }

std::optional<LexemeHistoryInsight> LexemeHistoryInsightService::cached(const QString &strong)
{
    const auto it = historyCache().constFind(historyKey(strong));
    return it == historyCache().constEnd() ? std::nullopt : std::optional(*it);
}

QCoro::Task<std::optional<LexemeHistoryInsight>> LexemeHistoryInsightService::persisted(QString strong)
{
    const QString key = historyKey(strong);
    co_return rememberedLexemeInsight(historyCache(), key, lexemeInsightPersistKey(key));
}

QString LexemeHistoryInsightService::prompt(const FinderLemma &lemma, const QString &digest)
{
    QStringList lines{QStringLiteral("MODE:history"), lexemeIdentityLine(lemma)};
    // Without renderings the line is left out rather than sent with an empty value.
    if (const QString renderings = lexemeRenderingsText(lemma); !renderings.isEmpty())
        lines << QStringLiteral("top renderings: ") + renderings;
    lines << digest;
    return lines.join(QLatin1Char('\n'));
}

QCoro::Task<LexemeHistoryInsight> LexemeHistoryInsightService::generate(QString strong, QString digest, OnPartial onPartial)
{
    // The digest is not part of the key, so a stored reading is returned even when the caller
    // passes a different digest.
    QCoro::Task<std::optional<LexemeHistoryInsight>> reading = persisted(strong);
    if (std::optional<LexemeHistoryInsight> found = co_await std::move(reading))
        co_return *found;
    QCoro::Task<LexiconFinderIndexPtr> loading = LexiconFinderIndex::load();
    const LexiconFinderIndexPtr finder = co_await std::move(loading);
    const FinderLemma *lemma = finder->lemma(strong);
    // An unknown number fails here, before any request, with the same message as an empty answer.
    if (!lemma)
        throw StateError(kHistoryUnavailable);
    const QString key = historyKey(strong);
    // For G0026 the memory key and the passage reference are both "history:G0026", and the device
    // key is "li_cache_v1:history:G0026".
    QCoro::Task<LexemeHistoryInsight> requesting = requestLexemeInsight<LexemeHistoryInsight>(
        historyCache(), key, lexemeInsightPersistKey(key), key, prompt(*lemma, digest),
        QStringLiteral("Couldn't trace this word's history — try again."), kHistoryUnavailable, std::move(onPartial));
    co_return co_await std::move(requesting);
}

void LexemeHistoryInsightService::clearMemoryForTesting() { historyCache().clear(); }

} // namespace lectorio
