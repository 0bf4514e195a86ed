#include "features/lexeme_analysis/application/lexeme_chart_insight_service.h"

#include "features/lexeme_analysis/application/lexeme_insight_request.h"

#include <QStringList>

namespace lectorio {

namespace {

QHash<QString, LexemeChartInsight> &chartCache()
{
    static QHash<QString, LexemeChartInsight> cache;
    return cache;
}

} // namespace

QString LexemeChartInsightService::chartKey(const QString &chart, const QString &strong)
{
    return QStringLiteral("chart:") + chart + QLatin1Char(':') + strong;
}

std::optional<LexemeChartInsight> LexemeChartInsightService::cachedChart(const QString &chart, const QString &strong)
{
    const auto it = chartCache().constFind(chartKey(chart, strong));
    return it == chartCache().constEnd() ? std::nullopt : std::optional(*it);
}

QCoro::Task<std::optional<LexemeChartInsight>> LexemeChartInsightService::persistedChart(QString chart, QString strong)
{
    const QString key = chartKey(chart, strong);
    co_return rememberedLexemeInsight(chartCache(), key, lexemeInsightPersistKey(key));
}

QCoro::Task<QString> LexemeChartInsightService::_lemmaIdentity(QString strong)
{
    QCoro::Task<LexiconFinderIndexPtr> loading = LexiconFinderIndex::load();
    const LexiconFinderIndexPtr finder = co_await std::move(loading);
    const FinderLemma *lemma = finder->lemma(strong);
    if (!lemma)
        throw StateError(QStringLiteral("Analysis unavailable for this word."));
    co_return lexemeIdentityLine(*lemma);
}

QCoro::Task<LexemeChartInsight> LexemeChartInsightService::generateChart(QString chart, QString strong,
                                                                         std::optional<QString> identity, QString digest,
                                                                         OnPartial onPartial)
{
    QCoro::Task<std::optional<LexemeChartInsight>> reading = persistedChart(chart, strong);
    if (std::optional<LexemeChartInsight> found = co_await std::move(reading))
        co_return *found;
    if (!identity) {
        QCoro::Task<QString> finding = _lemmaIdentity(strong);
        identity = co_await std::move(finding);
    }
    const QString key = chartKey(chart, strong);
    const QString prompt =
        QStringList{QStringLiteral("MODE:chart"), QStringLiteral("chart:") + chart, *identity, digest}.join(QLatin1Char('\n'));
    QCoro::Task<LexemeChartInsight> requesting = requestLexemeInsight<LexemeChartInsight>(
        chartCache(), key, lexemeInsightPersistKey(key), key, prompt, QStringLiteral("Couldn't explain this chart — try again."),
        QStringLiteral("Analysis unavailable for this chart."), std::move(onPartial));
    co_return co_await std::move(requesting);
}

void LexemeChartInsightService::clearMemoryForTesting() { chartCache().clear(); }

} // namespace lectorio
