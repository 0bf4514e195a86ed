/*
 * Supplies the analysis and the topic analysis of the day behind two interfaces. The shared
 * sources hold their dependencies and forward to the resolvers, while the local ones answer from
 * the curated list and built-in values. The local verse source steps through the curated list by
 * day and uses the built-in entry only when that list is empty.
 */
#include "features/analyze/application/analyze_day_sources.h"

#include "features/analyze/application/analysis_of_day.h"
#include "features/analyze/application/topic_of_day.h"
#include "services/daily/daily_content_service.h"

namespace lectorio {
namespace {

QList<AnalyzeFeaturedTopic> localTopicsOfDay()
{
    return {{QStringLiteral("justification"), QStringLiteral("Justification"), 0xFFFF9800, true},
            {QStringLiteral("union-with-christ"), QStringLiteral("Union with Christ"), 0xFF3498DB, true},
            {QStringLiteral("sanctification"), QStringLiteral("Sanctification"), 0xFF5BBD93, false}};
}

} // namespace

FeaturedVerse localAnalysisOfDayFallback()
{
    FeaturedVerse verse;
    verse.ref = PassageRef{QStringLiteral("john"), QStringLiteral("John"), 1, 1, std::nullopt};
    verse.kindLabel = QStringLiteral("Topic Analysis");
    verse.hook = QStringLiteral("Four doctrinal threads in eighteen words — the density of the prologue, measured.");
    // The three shares add up to 100: 40 + 32 + 28.
    verse.distribution = {{QStringLiteral("The Word"), AnalyzeHue::sky, 40},
                          {QStringLiteral("Creation"), AnalyzeHue::amber, 32},
                          {QStringLiteral("Deity"), AnalyzeHue::periwinkle, 28}};
    verse.kind = FeaturedAnalysisKind::verse;
    return verse;
}

// A null profile is replaced by the curated one, because the resolver calls the profile without
// checking it. The text service is kept as a plain pointer and is not owned.
SharedAnalyzeVerseOfDaySource::SharedAnalyzeVerseOfDaySource(BibleJsonService *text,
                                                             std::shared_ptr<const AnalyzeVotdProfile> profile)
    : _text(text), _profile(profile ? std::move(profile) : curatedVotdProfile())
{
}

QCoro::Task<FeaturedVerse> SharedAnalyzeVerseOfDaySource::resolve(QList<FeaturedVerse> curated, QString translationId,
                                                                  QDateTime now) const
{
    return resolveAnalysisOfDay(_text, std::move(curated), std::move(translationId), _profile, now);
}

QCoro::Task<FeaturedVerse> LocalAnalyzeVerseOfDaySource::resolve(QList<FeaturedVerse> curated, QString,
                                                                 QDateTime now) const
{
    // Also keeps the remainder below from dividing by zero.
    if (curated.isEmpty())
        co_return localAnalysisOfDayFallback();
    const qint64 size = curated.size();
    qint64 index = DailyContentService::dayOrdinal(now.toLocalTime().date()) % size;
    // The remainder takes the sign of the ordinal: with five entries, ordinal 12 gives 2, but -1
    // gives -1, which becomes 4.
    if (index < 0)
        index += size;
    co_return curated.at(index);
}

SharedAnalyzeTopicOfDaySource::SharedAnalyzeTopicOfDaySource(AnalyzeTopicLookup lookup) : _lookup(std::move(lookup)) {}

QCoro::Task<std::optional<FeaturedTopicVerse>> SharedAnalyzeTopicOfDaySource::resolve(FeaturedVerse verse) const
{
    return resolveTopicAnalysisOfDay(std::move(verse), _lookup);
}

QCoro::Task<std::optional<FeaturedTopicVerse>> LocalAnalyzeTopicOfDaySource::resolve(FeaturedVerse verse) const
{
    const QList<AnalyzeFeaturedTopic> topics = localTopicsOfDay();
    // The total is taken from the same list, so it equals the number of topics given.
    co_return FeaturedTopicVerse{.ref = verse.ref, .hook = verse.hook, .topics = topics,
                                 .totalTopics = int(topics.size())};
}

} // namespace lectorio
