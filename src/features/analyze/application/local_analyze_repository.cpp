/*
 * Assembles the home data in one coroutine that awaits its steps in turn: clusters, classic
 * verses, activity store, verse of the day, topic of the day. The order matters, because the verse
 * is picked from the loaded classic verses, the topic is resolved for that verse, and the shelves
 * can then leave out the day's picks. Each asset or source load sits in a helper that logs a
 * std::exception and yields a substitute.
 */
#include "features/analyze/application/local_analyze_repository.h"

#include "features/analyze/application/classic_pairs_pool.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_rail_pick.h"

namespace lectorio {
namespace {

constexpr int kShelfPairs = 5;
constexpr int kShelfVerses = 4;
constexpr int kShelfClusters = 4;

bool samePassageStart(const PassageRef &a, const PassageRef &b)
{
    return a.bookId == b.bookId && a.chapter == b.chapter && a.verseStart == b.verseStart;
}

// The C++ remainder takes the sign of the dividend, so a negative ordinal would give a negative
// index: -1 % 24 is -1, and adding the size makes it 23. The size must not be zero.
qint64 nonNegativeRemainder(qint64 value, qint64 size)
{
    const qint64 r = value % size;
    return r < 0 ? r + size : r;
}

// An asset that loads but holds no clusters gets the same fallback as one that throws.
QCoro::Task<QList<StarterCluster>> loadedStarterClusters(StarterClustersLoader loader)
{
    try {
        QCoro::Task<QList<StarterCluster>> load = loader.load();
        QList<StarterCluster> clusters = co_await std::move(load);
        if (!clusters.isEmpty())
            co_return clusters;
    } catch (const std::exception &error) {
        qWarning("AnalyzeHome: starter clusters failed: %s", error.what());
    }
    co_return kFallbackStarterClusters();
}

// A failure gives an empty list, for which verseOfDayFor has its own fallback.
QCoro::Task<QList<FeaturedVerse>> loadedClassicVerses(ClassicVersesLoader loader)
{
    try {
        QCoro::Task<QList<FeaturedVerse>> load = loader.load();
        co_return co_await std::move(load);
    } catch (const std::exception &error) {
        qWarning("AnalyzeHome: classic verses failed: %s", error.what());
    }
    co_return QList<FeaturedVerse>{};
}

// The source is held by value, which keeps it alive while the coroutine is suspended.
QCoro::Task<std::optional<FeaturedTopicVerse>> topicOfDayOrNone(std::shared_ptr<const AnalyzeTopicOfDaySource> source,
                                                                FeaturedVerse verse)
{
    try {
        QCoro::Task<std::optional<FeaturedTopicVerse>> resolving = source->resolve(std::move(verse));
        co_return co_await std::move(resolving);
    } catch (const std::exception &error) {
        qWarning("AnalyzeHome: topic of the day failed: %s", error.what());
    }
    co_return std::nullopt;
}

QCoro::Task<FeaturedVerse> verseOfDayFor(LocalAnalyzeRepository repository, QList<FeaturedVerse> classicVerses)
{
    try {
        // The list is passed without a move because the fallback below still needs it.
        QCoro::Task<FeaturedVerse> resolving =
            repository.verseOfDaySource()->resolve(classicVerses, repository.translationId(), repository.now());
        co_return co_await std::move(resolving);
    } catch (const std::exception &error) {
        qWarning("AnalyzeHome: analysis of the day failed: %s", error.what());
    }
    // Reached only after the source threw. The empty list has to be handled first, since the
    // remainder below can't be taken by zero.
    if (classicVerses.isEmpty())
        co_return localAnalysisOfDayFallback();
    co_return classicVerses.at(nonNegativeRemainder(repository._todayOrdinal(), classicVerses.size()));
}

QCoro::Task<AnalyzeHomeData> loadAnalyzeHome(LocalAnalyzeRepository repository)
{
    QCoro::Task<QList<StarterCluster>> clustering = loadedStarterClusters(repository.clustersLoader());
    const QList<StarterCluster> clusters = co_await std::move(clustering);
    QCoro::Task<QList<FeaturedVerse>> versing = loadedClassicVerses(repository.versesLoader());
    const QList<FeaturedVerse> verses = co_await std::move(versing);
    // The store may be destroyed while a later co_await is suspended; the QPointer is then null
    // and the recent and saved lists are taken as empty.
    QPointer<AnalysisActivityStore> activity(&repository.activity());
    QCoro::Task<> loading = activity->ensureLoaded();
    co_await std::move(loading);
    const QDateTime now = repository.now();

    AnalyzeHomeData home;
    const QList<AnalysisPair> &pool = kClassicPairsPool();
    const qsizetype dayPair = nonNegativeRemainder(repository._todayOrdinal(), pool.size());
    home.featuredPair = pool.at(dayPair);
    home.classicPairsTotal = int(pool.size());

    QCoro::Task<FeaturedVerse> picking = repository._verseOfDay(verses);
    home.analysisOfDay = co_await std::move(picking);
    QCoro::Task<std::optional<FeaturedTopicVerse>> topicking =
        topicOfDayOrNone(repository.topicOfDaySource(), home.analysisOfDay);
    home.topicOfDay = co_await std::move(topicking);

    QList<AnalysisPair> shelfPairs = pool;
    // The copy has the pool's order, so the same index removes the featured pair. With five pairs
    // or fewer, removing one would leave the shelf short.
    if (pool.size() > kShelfPairs)
        shelfPairs.removeAt(dayPair);
    home.classicPairs = dailyRailPick(shelfPairs, kShelfPairs, now);
    QList<FeaturedVerse> shelfVerses = verses;
    // Five verses less the one of the day still fill a shelf of four. The match ignores the end
    // verse, so a different range from the same start counts as the same passage.
    if (verses.size() >= 5)
        shelfVerses.removeIf(
            [&](const FeaturedVerse &verse) { return samePassageStart(verse.ref, home.analysisOfDay.ref); });
    home.classicVerses = dailyRailPick(shelfVerses, kShelfVerses, now);
    // The totals count the full lists, before any exclusion or pick.
    home.classicVersesTotal = int(verses.size());
    home.starterClusters = dailyRailPick(clusters, kShelfClusters, now);
    home.starterClustersTotal = int(clusters.size());

    const QList<AnalysisActivityEntry> recent = activity ? activity->recent() : QList<AnalysisActivityEntry>{};
    const QList<AnalysisActivityEntry> saved = activity ? activity->saved() : QList<AnalysisActivityEntry>{};
    home.recentPairs = activityPairs(recent, false, now);
    home.recentVerses = activityVerses(recent, false, now);
    home.recentClusters = activityClusters(recent, false, now);
    home.savedVerses = activityVerses(saved, true, now);
    home.savedPairs = activityPairs(saved, true, now);
    home.savedClusters = activityClusters(saved, true, now);

    home.themeIndex = builtInAnalyzeThemeIndex();
    home.heavyVerses = builtInHeavyVerses();
    home.threadChips = builtInThreadChips();
    co_return home;
}

} // namespace

LocalAnalyzeRepository::LocalAnalyzeRepository(StarterClustersLoader clustersLoader, ClassicVersesLoader versesLoader,
                                             std::shared_ptr<const AnalyzeVerseOfDaySource> verseOfDaySource,
                                             std::shared_ptr<const AnalyzeTopicOfDaySource> topicOfDaySource,
                                             QString translationId, AnalysisActivityStore *activity, Clock clock)
    : _clustersLoader(std::move(clustersLoader)), _versesLoader(std::move(versesLoader)),
      _verseOfDaySource(std::move(verseOfDaySource)), _topicOfDaySource(std::move(topicOfDaySource)),
      _translationId(std::move(translationId)), _activity(activity), _clock(std::move(clock))
{
}

LocalAnalyzeRepository LocalAnalyzeRepository::local(AnalysisActivityStore *activity, Clock clock)
{
    return LocalAnalyzeRepository(StarterClustersLoader(), ClassicVersesLoader(),
                                 std::make_shared<const LocalAnalyzeVerseOfDaySource>(),
                                 std::make_shared<const LocalAnalyzeTopicOfDaySource>(), QStringLiteral("kjv"),
                                 activity, std::move(clock));
}

// An empty std::function tests as false, so the default Clock means the system time.
QDateTime LocalAnalyzeRepository::now() const { return _clock ? _clock() : QDateTime::currentDateTime(); }

AnalysisActivityStore &LocalAnalyzeRepository::activity() const
{
    // A given store that has since been destroyed also reads as null, and the app's own one takes
    // over.
    return _activity ? *_activity : AnalysisActivityStore::instance();
}

// Converting to local time first makes the day change at local midnight, even if the clock returns
// UTC: 23:30 UTC is already the next date at UTC+2.
qint64 LocalAnalyzeRepository::_todayOrdinal() const { return DailyContentService::dayOrdinal(now().toLocalTime().date()); }

// The coroutine takes the repository by value, so the task doesn't need this object to outlive it.
QCoro::Task<AnalyzeHomeData> LocalAnalyzeRepository::loadHome() const { return loadAnalyzeHome(*this); }

QCoro::Task<FeaturedVerse> LocalAnalyzeRepository::_verseOfDay(QList<FeaturedVerse> classicVerses) const
{
    return verseOfDayFor(*this, std::move(classicVerses));
}

} // namespace lectorio
