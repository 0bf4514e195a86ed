/*
 * Checks how the devotional profile is read, changed, stored and merged with a copy from
 * elsewhere. The profile itself is a value: changing its mode returns a new one, and JSON it does
 * not recognise is carried along so that it is not lost on the next write. The store loads that
 * value, announces changes and keeps a time beside it, which decides between local and remote
 * copies. Each store test starts from its own fixture and must run initialize before it reads or
 * updates anything, since loading also fills in defaults that older data lacks.
 */
#include "devotional_store_fixture.h"
#include "services/devotional/progress/devotional_profile.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "support/database_lock.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QSignalSpy>
#include <QFloat16>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Lists the keys in the order the object yields them, so the comparison below also fixes the order
// in which a profile is written.
QStringList profileJsonKeys(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

} // namespace

class DevotionalProfileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Loading with nothing stored announces one change and writes one key, the marker for the
    // free-order default. The profile itself is not written, and its time stays 0.
    void nothingStoredGivesTheSkippedDefault()
    {
        DevotionalStoreFixture f;
        DevotionalProfileStore store(f.keys(), f.clock());
        QSignalSpy changes(&store, &DevotionalProfileStore::changed);
        runToEnd(store.initialize());
        QVERIFY(store.isLoaded());
        QCOMPARE(store.profile(), DevotionalProfile::defaults());
        QVERIFY(store.profile().skipped);
        QCOMPARE(store.profileUpdatedAt(), qint64(0));
        QCOMPARE(f.storedKeys(), QStringList{"devotional_free_order_default_v2_user_1"});
        QCOMPARE(changes.size(), 1);

        // Saving a profile equal to the current one is a no-op: no further key appears and no
        // second signal is sent.
        runToEnd(store.save(DevotionalProfile::defaults()));
        QCOMPARE(f.storedKeys().size(), 1);
        QCOMPARE(changes.size(), 1);
    }

    // A mode that is not known, here "lectio", acts as curated in memory while its raw text is
    // kept and written back. Reading and saving therefore does not erase a value this code cannot
    // interpret.
    void unknownKeysAndModesSurviveARoundTrip()
    {
        const Json stored = json::parse(QStringLiteral(R"({"depth":"passage","readingMode":"lectio","extra":1})"));
        const DevotionalProfile profile = DevotionalProfile::fromJson(stored);
        QCOMPARE(profile.depth, DevotionalDepth::passage);
        QCOMPARE(profile.readingMode, ScriptureReadingMode::curated);
        // Fields absent from a stored object have their own fallbacks. Free order becomes true,
        // and skipped becomes false, although the default profile used when nothing is stored has
        // skipped set to true.
        QVERIFY(profile.freeOrder);
        QVERIFY(!profile.skipped);
        const Json out = profile.toJson();
        // Known fields come first in a fixed order and unknown ones follow. "extra" is last even
        // though the input gave it after only two other keys.
        QCOMPARE(profileJsonKeys(out), (QStringList{"depth", "cadence", "faithStage", "familiarity", "readingMode",
                                                    "freeOrder", "skipped", "extra"}));
        QCOMPARE(out["readingMode"], Json("lectio"));
        QCOMPARE(out["extra"], Json(1));
        QCOMPARE(DevotionalProfile::fromJson(out), profile);

        const QDate today(2026, 6, 15);
        const DevotionalProfile shuffled = profile.withReadingMode(ScriptureReadingMode::shuffle, today);
        // An explicit choice of mode has to drop the preserved raw mode, or "lectio" could still
        // stand in for the new choice when the profile is written. Other unknown keys stay.
        QVERIFY(!shuffled.unknownJson.contains("readingMode"));
        QCOMPARE(shuffled.unknownJson["extra"], Json(1));
        QVERIFY(shuffled.shuffleSalt);
        // The salt is kept within the non-negative range of a signed 32-bit integer, although it
        // is held in a wider type.
        QVERIFY(*shuffled.shuffleSalt >= 0 && *shuffled.shuffleSalt <= 2147483647);
        QCOMPARE(shuffled.votdShuffleSalt(), shuffled.shuffleSalt);
        QCOMPARE(shuffled.toJson()["readingMode"], Json("shuffle"));

        const DevotionalProfile curated = shuffled.withReadingMode(ScriptureReadingMode::curated, today);
        // Leaving shuffle keeps the salt stored but no longer offers it for choosing verses. Going
        // back to shuffle then picks up the same salt instead of a new one.
        QCOMPARE(curated.shuffleSalt, shuffled.shuffleSalt);
        QVERIFY(!curated.votdShuffleSalt());
        QCOMPARE(curated.withReadingMode(ScriptureReadingMode::shuffle, today).shuffleSalt, shuffled.shuffleSalt);
    }

    // The genre and psalms modes share one weekly start, and M'Cheyne has its own. Canonical
    // records neither, yet draws on the whole canon like the other plans, while shuffle stays in
    // the curated pool.
    void planModesTakeTheirStartOnce_data()
    {
        QTest::addColumn<ScriptureReadingMode>("mode");
        QTest::addColumn<bool>("weekly");
        QTest::addColumn<bool>("mcheyne");
        QTest::addColumn<DailyVersePool>("pool");
        QTest::newRow("genre weekly") << ScriptureReadingMode::genreWeekly << true << false << DailyVersePool::wholeCanon;
        QTest::newRow("psalms and proverbs") << ScriptureReadingMode::psalmsProverbs << true << false
                                             << DailyVersePool::wholeCanon;
        QTest::newRow("mcheyne") << ScriptureReadingMode::mcheyne << false << true << DailyVersePool::wholeCanon;
        QTest::newRow("canonical") << ScriptureReadingMode::canonical << false << false << DailyVersePool::wholeCanon;
        QTest::newRow("shuffle") << ScriptureReadingMode::shuffle << false << false << DailyVersePool::curated;
    }
    void planModesTakeTheirStartOnce()
    {
        QFETCH(ScriptureReadingMode, mode);
        QFETCH(bool, weekly);
        QFETCH(bool, mcheyne);
        QFETCH(DailyVersePool, pool);
        const DevotionalProfile started = DevotionalProfile::defaults().withReadingMode(mode, QDate(2026, 6, 15));
        QCOMPARE(started.weeklyPlanStart.has_value(), weekly);
        QCOMPARE(started.mcheynePlanStart.has_value(), mcheyne);
        QCOMPARE(started.votdPool(), pool);
        // In these rows, being a chapter plan and using the whole canon go together, so a mode
        // that gets one without the other fails here.
        QCOMPARE(isChapterPlanMode(mode), pool == DailyVersePool::wholeCanon);
        if (weekly)
            QCOMPARE(started.weeklyPlanStartDate(), std::optional<QDate>(QDate(2026, 6, 15)));
        // Leaving and coming back a month later keeps the first start.
        const DevotionalProfile back = started.withReadingMode(ScriptureReadingMode::curated, QDate(2026, 7, 1))
                                           .withReadingMode(mode, QDate(2026, 7, 15));
        // For modes without a start this compares two empty values, which also shows that leaving
        // and returning does not create one.
        QCOMPARE(back.weeklyPlanStart, started.weeklyPlanStart);
        QCOMPARE(back.mcheynePlanStart, started.mcheynePlanStart);
    }

    void storedValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        // The fraction is cut off, not rounded, so 12.9 is read as 12. The cadence text "weekly"
        // is read as daily without making the rest of the profile unreadable.
        QTest::newRow("a fractional salt") << R"({"shuffleSalt":12.9,"faithStage":"seeker","cadence":"weekly"})" << true;
        // A field of the wrong type rejects the whole profile, not just that field. In the next
        // row the valid depth "verse" is therefore given up as well and the defaults apply.
        QTest::newRow("a salt of the wrong type") << R"({"shuffleSalt":"12"})" << false;
        QTest::newRow("skipped of the wrong type") << R"({"depth":"verse","skipped":"no"})" << false;
        QTest::newRow("not an object") << R"(["depth"])" << false;
        QTest::newRow("not JSON") << R"({"depth":)" << false;
    }
    void storedValues()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        DevotionalStoreFixture f;
        // The text has to be in the preferences before initialize runs, because that is when the
        // store reads it.
        f.prefs.store().setString(devotionalKeyIn("devotional_profile", f.ns), text);
        DevotionalProfileStore store(f.keys(), f.clock());
        runToEnd(store.initialize());
        if (!readable) {
            QCOMPARE(store.profile(), DevotionalProfile::defaults());
            // The unreadable text stays until a write replaces it.
            QCOMPARE(f.stored("devotional_profile"), std::optional<QString>(text));
            // The checks that follow describe the values of the one readable row, so the
            // unreadable rows have to stop here.
            return;
        }
        QCOMPARE(store.profile().shuffleSalt, std::optional<qint64>(12));
        QCOMPARE(store.profile().faithStage, FaithStage::seeker);
        QCOMPARE(store.profile().cadence, DevotionalCadence::daily);
        QVERIFY(!store.profile().skipped);
    }

    void anOldWeeklyProfileGetsTodayAsItsStart()
    {
        DevotionalStoreFixture f;
        f.prefs.store().setString(devotionalKeyIn("devotional_profile", f.ns),
                                  R"({"readingMode":"genreWeekly","freeOrder":false,"skipped":false})");
        // A known old time makes it visible whether filling in missing data counts as a choice. It
        // does not: the time is still 77 after loading, so the profile is not made to look newer
        // than it was when copies are merged by time.
        f.prefs.store().setInt(devotionalKeyIn("devotional_profile_at", f.ns), 77);
        DevotionalProfileStore store(f.keys(), f.clock());
        runToEnd(store.initialize());
        QCOMPARE(store.profile().weeklyPlanStart, std::optional<QString>(QStringLiteral("2026-06-15")));
        QVERIFY(store.profile().freeOrder);
        QCOMPARE(store.profileUpdatedAt(), qint64(77));
        // The filled-in start and free order are written back during loading, not merely held in
        // memory. Otherwise the weekly plan would start afresh on each later day the profile was
        // loaded.
        const Json stored = json::parse(*f.stored("devotional_profile"));
        QCOMPARE(stored["weeklyPlanStart"], Json("2026-06-15"));
        QCOMPARE(stored["freeOrder"], Json(true));

        // The free-order default is adopted once: a later false stays.
        runToEnd(store.update([](const DevotionalProfile &p) { return p.copyWith({.freeOrder = false}); }));
        // A second store over the same preferences stands in for a restart, since it can only know
        // what the first one wrote.
        DevotionalProfileStore again(f.keys(), f.clock());
        runToEnd(again.initialize());
        QVERIFY(!again.profile().freeOrder);
    }

    void updateStampsEvenAnEqualChoice()
    {
        DevotionalStoreFixture f;
        DevotionalProfileStore store(f.keys(), f.clock());
        runToEnd(store.initialize());
        // Handing back the same profile still counts as a choice: update clears skipped and stamps
        // the current time. This differs from save, which ignores an equal profile.
        runToEnd(store.update([](const DevotionalProfile &p) { return p; }));
        QVERIFY(!store.profile().skipped);
        QCOMPARE(store.profileUpdatedAt(), f.now.toMSecsSinceEpoch());
        QCOMPARE(f.prefs.store().getInt(devotionalKeyIn("devotional_profile_at", f.ns)),
                 std::optional<qint64>(f.now.toMSecsSinceEpoch()));
    }

    void remoteProfilesMergeByTime()
    {
        DevotionalStoreFixture f;
        DevotionalProfileStore store(f.keys(), f.clock());
        runToEnd(store.initialize());
        runToEnd(store.update([](const DevotionalProfile &p) {
            return p.copyWith({.depth = DevotionalDepth::verse,
                               .unknownJson = json::parse(QStringLiteral(R"({"localOnly":[1,2],"shared":"mine"})"))});
        }));
        const qint64 localTime = store.profileUpdatedAt();
        // The spy is attached after the local update, so its count covers the remote merges alone.
        QSignalSpy changes(&store, &DevotionalProfileStore::changed);

        // Equal time and no new unknown key (nested values compared by value).
        DevotionalProfile same = DevotionalProfile::fromJson(store.profile().toJson());
        // The result tells whether anything was taken over. Here the time is equal and there is
        // nothing new, so it is false and no signal is sent.
        QVERIFY(!runToEnd(store.applyRemoteProfile(same, localTime)));
        QCOMPARE(changes.size(), 0);

        // Older remote: only its unknown keys the local copy lacks come in.
        DevotionalProfile older = DevotionalProfile::defaults().copyWith(
            {.depth = DevotionalDepth::chapter,
             .unknownJson = json::parse(QStringLiteral(R"({"shared":"theirs","remoteOnly":true})"))});
        // Depth and "shared" keep their local values because the remote is 5 ms older, but
        // "remoteOnly" is added. That counts as a change, although the profile keeps its local
        // time.
        QVERIFY(runToEnd(store.applyRemoteProfile(older, localTime - 5)));
        QCOMPARE(store.profile().depth, DevotionalDepth::verse);
        QCOMPARE(store.profile().unknownJson["shared"], Json("mine"));
        QCOMPARE(store.profile().unknownJson["remoteOnly"], Json(true));
        QCOMPARE(store.profileUpdatedAt(), localTime);

        // A newer remote wins, even when equal, and keeps local-only keys.
        DevotionalProfile newer = DevotionalProfile::fromJson(store.profile().toJson());
        newer.depth = DevotionalDepth::passage;
        newer.unknownJson = json::parse(QStringLiteral(R"({"shared":"theirs"})"));
        // With a later time, the remote depth and its "shared" value replace the local ones.
        // "localOnly" is missing from the remote and survives, so a newer copy does not wipe keys
        // it never knew.
        QVERIFY(runToEnd(store.applyRemoteProfile(newer, localTime + 10)));
        QCOMPARE(store.profile().depth, DevotionalDepth::passage);
        QCOMPARE(store.profile().unknownJson["shared"], Json("theirs"));
        QCOMPARE(store.profile().unknownJson["localOnly"], json::parse(QStringLiteral("[1,2]")));
        QCOMPARE(store.profileUpdatedAt(), localTime + 10);
        // The content is identical, but the later time is still accepted and announced.
        QVERIFY(runToEnd(store.applyRemoteProfile(store.profile(), localTime + 20)));
        // The three signals come from the older merge that added a key, the newer merge and the
        // equal profile with a later time.
        QCOMPARE(changes.size(), 3);
    }

    // Changing the depth through copyWith leaves skipped set, and save does not clear it as update
    // does. The profile is stored, but its time stays 0, so it does not pass for a dated choice
    // when copies are merged.
    void aSkippedSaveIsNotStamped()
    {
        DevotionalStoreFixture f;
        DevotionalProfileStore store(f.keys(), f.clock());
        runToEnd(store.initialize());
        DevotionalProfile skippedChoice = DevotionalProfile::defaults().copyWith({.depth = DevotionalDepth::verse});
        runToEnd(store.save(skippedChoice));
        QCOMPARE(store.profile().depth, DevotionalDepth::verse);
        QCOMPARE(store.profileUpdatedAt(), qint64(0));
        QVERIFY(f.stored("devotional_profile"));
    }
};

LECTORIO_TEST(DevotionalProfileTest)
#include "devotional_profile_test.moc"
