/*
 * Checks which verse-of-the-day settings an analysis gets from two sources: a curated profile with
 * a fixed answer, and one that reads the devotional stores. Each settings task is run to its end
 * for a given date. The second test saves one reading mode after another and asks the same object
 * again, so an answer kept from the first call would fail.
 */
#include "features/analyze/application/analyze_votd_profile.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "features/devotional/devotional_store_fixture.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class AnalyzeVotdProfileTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theCuratedProfileAsksForNothing()
    {
        const AnalyzeVotdSettings settings = runToEnd(curatedVotdProfile()->settings(QDate(2026, 12, 14)));
        QCOMPARE(settings.pool, DailyVersePool::curated);
        QVERIFY(!settings.shuffleSalt);
        QVERIFY(!settings.chapterOfDay);
    }

    void theDevotionalProfileIsReadOnceLoaded()
    {
        DevotionalStoreFixture f;
        DevotionalProfileStore profiles(f.keys(), f.clock());
        DevotionalReadingPlanStore plan(f.keys(), f.clock());
        const auto votd = devotionalVotdProfile(profiles, plan);
        // Nothing has loaded the store yet, so the loaded flag seen after the first settings call
        // comes from that call.
        QVERIFY(!profiles.isLoaded());
        const AnalyzeVotdSettings first = runToEnd(votd->settings(f.now.date()));
        QVERIFY(profiles.isLoaded());
        QCOMPARE(first.pool, profiles.profile().votdPool());
        QCOMPARE(first.shuffleSalt, profiles.profile().votdShuffleSalt());

        runToEnd(profiles.save(profiles.profile().withReadingMode(ScriptureReadingMode::shuffle, f.now.date())));
        const AnalyzeVotdSettings shuffled = runToEnd(votd->settings(f.now.date()));
        QCOMPARE(shuffled.pool, DailyVersePool::curated);
        // Checked before the comparison below, since two empty salts would also compare equal.
        QVERIFY(shuffled.shuffleSalt);
        QCOMPARE(shuffled.shuffleSalt, profiles.profile().shuffleSalt);
        QVERIFY(!shuffled.chapterOfDay);

        runToEnd(profiles.save(profiles.profile().withReadingMode(ScriptureReadingMode::mcheyne, f.now.date())));
        const AnalyzeVotdSettings planned = runToEnd(votd->settings(f.now.date()));
        // Shuffle kept the curated pool and added a salt; this mode drops the salt and widens the
        // pool.
        QCOMPARE(planned.pool, DailyVersePool::wholeCanon);
        QVERIFY(!planned.shuffleSalt);
        QVERIFY(bool(planned.chapterOfDay));
    }
};

LECTORIO_TEST(AnalyzeVotdProfileTest)
#include "analyze_votd_profile_test.moc"
