/*
 * Picks one proof text for the day and asks which doctrine it is cited for. A process-wide cache
 * is asked first and is handed a builder that loads a small pool seeded by the local day and
 * passes it to buildTopicQuizTeaser. The choice of passage and the order of the options follow
 * from the time passed in, not from a second look at the clock.
 */
#include "features/topics/application/topic_quiz_teaser.h"

#include "features/review/application/daily_teaser.h"
#include "features/topics/application/topic_quiz_questions.h"
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_verse_shuffle.h"

namespace lectorio {
namespace {

DailyTeaserCache &todaysTopicQuizTeaser()
{
    static DailyTeaserCache cache;
    return cache;
}

QCoro::Task<std::optional<QuizTeaser>> buildTodaysTopicQuizTeaser(QList<Topic> topics, QDateTime now)
{
    auto loading = loadTopicQuizPool(quint64(dailyRotationDayIndex(now.toLocalTime().date())), std::move(topics), 6);
    const TopicQuizPool pool = co_await std::move(loading);
    co_return buildTopicQuizTeaser(pool, now);
}

} // namespace

QCoro::Task<std::optional<QuizTeaser>> loadTopicQuizTeaser(QList<Topic> topics)
{
    // Read once, so the cache and the builder cannot land on different days around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    DailyTeaserCache::Builder build = [topics, now] { return buildTodaysTopicQuizTeaser(topics, now); };
    auto teaser = todaysTopicQuizTeaser().get(now, std::move(build));
    co_return co_await std::move(teaser);
}

std::optional<QuizTeaser> buildTopicQuizTeaser(const TopicQuizPool &pool, const QDateTime &now)
{
    const qint64 day = DailyContentService::dayOrdinal(now.toLocalTime().date());
    return pickDailyTeaser(pool.quizzable, now, [&](const TopicQuizEntry &entry, qint64 step) -> std::optional<QuizTeaser> {
        if (entry.proofTexts.isEmpty())
            return std::nullopt;
        // The empty check above must come first, as there is no valid index into an empty list.
        const TopicVerseRef &ref = entry.proofTexts[shuffledIndexForStep(step, 7, entry.proofTexts.size())];
        const ReviewCard card = topicQuizCard(entry, ref);
        // Without three usable wrong doctrines this entry yields no teaser.
        std::optional<SentenceExercise> exercise =
            buildTopicDoctrineExercise(entry, ref, pool.othersThan(entry), topicQuizSeed(card.id, day));
        if (!exercise)
            return std::nullopt;
        return QuizTeaser{.id = card.id, .exercise = *exercise, .kicker = QStringLiteral("TODAY'S PROOF-TEXT")};
    });
}

} // namespace lectorio
