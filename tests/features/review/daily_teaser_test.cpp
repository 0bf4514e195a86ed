/*
 * Tests how one teaser is chosen for a day and how it is kept until the day ends. pickDailyTeaser
 * walks the candidates in a shuffled order that depends on the date and stops at the first that
 * yields a teaser. DailyTeaserCache runs a builder and shares its result among requests of the
 * same day. The builders here count their runs, and some wait at a gate, so that two requests can
 * overlap.
 */
#include "features/review/application/daily_teaser.h"
#include "features/review/application/sentence_exercise.h"
#include "services/daily/daily_verse_shuffle.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QDateTime teaserDay(int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::LocalTime);
}

// The exercise is dereferenced without a check, so the fixed sentence must be one that an exercise
// can be built from.
QuizTeaser teaserOf(const QString &id)
{
    return QuizTeaser{id, *buildSentenceExercise(QStringLiteral("Grace and peace be multiplied unto you."), id),
                      QStringLiteral("TODAY'S PROOF-TEXT")};
}

// Holds a build until the test opens it.
class TeaserGate final : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
    int builds = 0;
Q_SIGNALS:
    void opened();
};

// The count goes up before the wait, so a test can see that a build has begun while it is still
// held. A signal sent before the coroutine waits is lost, so open() has to come after the request.
QCoro::Task<std::optional<QuizTeaser>> gatedTeaserBuild(TeaserGate *gate, std::optional<QuizTeaser> result)
{
    ++gate->builds;
    co_await qCoro(gate, &TeaserGate::opened);
    co_return result;
}

QCoro::Task<std::optional<QuizTeaser>> readyTeaserBuild(TeaserGate *gate, std::optional<QuizTeaser> result, bool fail)
{
    ++gate->builds;
    // Thrown inside the coroutine, so the error reaches whoever awaits the task and not the code
    // that calls the builder.
    if (fail)
        throw std::runtime_error("no candidates");
    co_return result;
}

DailyTeaserCache::Builder gatedBuilder(TeaserGate &gate, std::optional<QuizTeaser> result)
{
    // The gate is captured by reference and must outlive the builds; the result is copied into the
    // builder.
    return [&gate, result] { return gatedTeaserBuild(&gate, result); };
}

DailyTeaserCache::Builder readyBuilder(TeaserGate &gate, std::optional<QuizTeaser> result, bool fail = false)
{
    return [&gate, result, fail] { return readyTeaserBuild(&gate, result, fail); };
}

} // namespace

class DailyTeaserTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePickWalksTheDaysOrderToTheFirstTeaser()
    {
        const QList<int> candidates{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        const QDateTime now = teaserDay(4);
        const qint64 rotation = dailyRotationDayIndex(now.date());
        QList<int> asked;
        const auto teaser = pickDailyTeaser(candidates, now, [&](int candidate, qint64 day) -> std::optional<QuizTeaser> {
            asked.append(candidate);
            // A callback given any other day index finds nothing, so a wrong day makes the whole
            // pick fail.
            if (day != rotation)
                return std::nullopt;
            return candidate == 7 || candidate == 3 ? std::optional(teaserOf(QString::number(candidate))) : std::nullopt;
        });
        QVERIFY(teaser);
        QVERIFY(!asked.isEmpty());
        // The i-th candidate asked must be the one the shuffle gives for step rotation + i, so the
        // order is checked up to the point where the walk ended.
        for (qsizetype i = 0; i < asked.size(); ++i)
            QCOMPARE(asked[i], shuffledIndexForStep(rotation + i, 0, candidates.size()));
        // Candidates 3 and 7 both qualify. The winner must be the last one asked, which proves
        // that the walk stopped at the first hit.
        QCOMPARE(teaser->id, QString::number(asked.last()));

        // The same all day; another candidate the next day.
        auto firstOf = [&candidates](const QDateTime &at) {
            return pickDailyTeaser(candidates, at, [](int c, qint64) { return std::optional(teaserOf(QString::number(c))); })->id;
        };
        QCOMPARE(firstOf(teaserDay(4, 0, 1)), firstOf(teaserDay(4, 23, 59)));
        QSet<QString> week;
        for (int day = 1; day <= 7; ++day)
            week.insert(firstOf(teaserDay(day)));
        // Two days may share a candidate by chance, so the week merely has to show more than one.
        QVERIFY(week.size() > 1);
    }

    void thePickGivesNoneWithoutAUsableCandidate()
    {
        int calls = 0;
        const auto none = [&calls](const QString &, qint64) -> std::optional<QuizTeaser> {
            ++calls;
            return std::nullopt;
        };
        QVERIFY(!pickDailyTeaser(QList<QString>{}, teaserDay(4), none));
        QCOMPARE(calls, 0);
        QVERIFY(!pickDailyTeaser(QList<QString>{"a", "b", "c"}, teaserDay(4), none));
        // With no usable candidate, three calls for three entries mean that the walk goes round
        // once and then gives up.
        QCOMPARE(calls, 3);

        calls = 0;
        for (int day = 1; day <= 3; ++day) {
            const auto only = pickDailyTeaser(QList<QString>{"only"}, teaserDay(day), [&calls](const QString &c, qint64) {
                ++calls;
                return std::optional(teaserOf(c));
            });
            QCOMPARE(only->id, QStringLiteral("only"));
        }
        // A single candidate is picked again each day, with one call a day.
        QCOMPARE(calls, 3);
    }

    void requestsOfOneDayShareOneBuild()
    {
        DailyTeaserCache cache;
        TeaserGate gate;
        auto first = cache.get(teaserDay(4, 8), gatedBuilder(gate, teaserOf("wsc-1")));
        auto second = cache.get(teaserDay(4, 9), gatedBuilder(gate, teaserOf("other")));
        // The second request joined the build already under way. Its own builder never ran, which
        // is why both tasks return "wsc-1" and not "other".
        QCOMPARE(gate.builds, 1);
        gate.open();
        QCOMPARE(runWithin(std::move(first), 5s)->id, QStringLiteral("wsc-1"));
        QCOMPARE(runWithin(std::move(second), 5s)->id, QStringLiteral("wsc-1"));
        // Found, it stays for the rest of the day.
        QCOMPARE(runWithin(cache.get(teaserDay(4, 23, 59), readyBuilder(gate, teaserOf("later"))), 5s)->id, QStringLiteral("wsc-1"));
        QCOMPARE(gate.builds, 1);
    }

    void aBuildThatGaveNoneIsRunAgain()
    {
        DailyTeaserCache cache;
        TeaserGate gate;
        auto pending = cache.get(teaserDay(4), gatedBuilder(gate, std::nullopt));
        gate.open();
        QCOMPARE(runWithin(std::move(pending), 5s), std::nullopt);
        // An exception from the builder comes out as no teaser. Neither this nor the empty result
        // before it is kept, so the count reaches 3 with the build that finds one.
        QCOMPARE(runWithin(cache.get(teaserDay(4), readyBuilder(gate, std::nullopt, true)), 5s), std::nullopt);
        QCOMPARE(gate.builds, 2);
        QCOMPARE(runWithin(cache.get(teaserDay(4), readyBuilder(gate, teaserOf("found"))), 5s)->id, QStringLiteral("found"));
        QCOMPARE(gate.builds, 3);
    }

    void justAfterMidnightANewBuildStarts()
    {
        DailyTeaserCache cache;
        TeaserGate gate;
        QCOMPARE(runWithin(cache.get(teaserDay(4, 23, 59), readyBuilder(gate, teaserOf("tuesday"))), 5s)->id,
                 QStringLiteral("tuesday"));
        // The requests are two minutes apart but fall on different local dates, so the first
        // teaser must not be reused.
        QCOMPARE(runWithin(cache.get(teaserDay(5, 0, 1), readyBuilder(gate, teaserOf("wednesday"))), 5s)->id,
                 QStringLiteral("wednesday"));
        QCOMPARE(gate.builds, 2);
        // Month and day are written without leading zeros, so keys are fit for comparing for
        // equality but not for sorting as text.
        QCOMPARE(DailyTeaserCache::dayKey(teaserDay(5, 0, 1)), QStringLiteral("2026-3-5"));
    }
};

LECTORIO_TEST(DailyTeaserTest)
#include "daily_teaser_test.moc"
