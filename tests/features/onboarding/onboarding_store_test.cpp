/*
 * Runs the onboarding completion store against temporary preferences, from how the stored flag is
 * read at start to how marking complete and resetting write it back. Most tests seed the
 * preference, run the store's tasks to their end, then compare the store's answer with what the
 * preferences hold. Writes and restarts go through callbacks passed to the constructor, so a test
 * can log their order or make a write fail. Two short tests at the end cover the slide key lists
 * and the carousel's remembered position.
 */
#include "services/onboarding/onboarding_slide_keys.h"
#include "services/onboarding/onboarding_store.h"
#include "features/onboarding/application/welcome_carousel_memory.h"
#include "platform/preference_store.h"
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using lectorio::test::ConsoleCapture;
using lectorio::test::TempPreferences;

// Lets a PreferenceValue travel through QTest data rows, which hold their cells as QVariant;
// addColumn and QFETCH need this for the wrong-kind test.
Q_DECLARE_METATYPE(lectorio::PreferenceValue)

class OnboardingStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void flagReadsAsStored_data()
    {
        // "present" keeps a missing key apart from a stored false. Both read as not completed, but
        // they are different states of the preferences.
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("stored");
        QTest::newRow("absent") << false << false;
        QTest::newRow("false") << true << false;
        QTest::newRow("true") << true << true;
    }
    void flagReadsAsStored()
    {
        QFETCH(bool, present);
        QFETCH(bool, stored);
        TempPreferences prefs;
        // The "absent" row writes nothing, so its false is the default expected from the store
        // rather than a value read back.
        if (present)
            prefs.store().setBool("intro_completed_v1", stored);
        OnboardingStore store;
        lectorio::test::runToEnd(store.initialize());
        QCOMPARE(store.completed(), stored);
        // A flag of the right kind, or none, must not create a backup entry.
        QVERIFY(!prefs.store().contains("intro_completed_v1_unreadable"));
    }

    void wrongKindReadsAsNotCompletedAndIsKept_data()
    {
        QTest::addColumn<PreferenceValue>("stored");
        // Each row holds something that could pass for true if it were converted: "yes", 1 and a
        // list with "true". The store must accept a real bool and nothing else.
        QTest::newRow("text") << PreferenceValue(QStringLiteral("yes"));
        QTest::newRow("integer") << PreferenceValue(qint64(1));
        QTest::newRow("text list") << PreferenceValue(QStringList{"true"});
    }
    void wrongKindReadsAsNotCompletedAndIsKept()
    {
        QFETCH(PreferenceValue, stored);
        TempPreferences prefs;
        prefs.store().set("intro_completed_v1", stored);
        // Capturing starts before initialize(), because that is where the warning is printed.
        ConsoleCapture console;
        OnboardingStore store;
        lectorio::test::runToEnd(store.initialize());
        QVERIFY(!store.completed());
        QCOMPARE(console.linesStartingWith("[boot] onboarding flag intro_completed_v1 holds a ").size(), 1);
        // Compares the whole PreferenceValue, so the kind must survive as well as the content: the
        // integer row has to come back as qint64 1, not as text.
        QCOMPARE(prefs.store().get("intro_completed_v1_unreadable"), std::optional<PreferenceValue>(stored));
        // The next start reads the default without a word.
        ConsoleCapture again;
        // A second store over the same preferences plays the part of the next start of the app.
        OnboardingStore next;
        lectorio::test::runToEnd(next.initialize());
        QVERIFY(!next.completed());
        QVERIFY(again.linesStartingWith("[boot] ").isEmpty());
    }

    void anEarlierBackupIsNotOverwritten()
    {
        TempPreferences prefs;
        // Both entries are text, so the flag is unreadable while the backup key is already taken.
        // The store then leaves both alone: "first" stays in the backup and "second" stays under
        // the flag's own key, so neither value is lost.
        prefs.store().setString("intro_completed_v1_unreadable", "first");
        prefs.store().setString("intro_completed_v1", "second");
        OnboardingStore store;
        lectorio::test::runToEnd(store.initialize());
        QVERIFY(!store.completed());
        QCOMPARE(prefs.store().getString("intro_completed_v1_unreadable"), std::optional<QString>("first"));
        QCOMPARE(prefs.store().getString("intro_completed_v1"), std::optional<QString>("second"));
    }

    void markCompleteWritesAndNotifiesOnce()
    {
        TempPreferences prefs;
        int restarts = 0;
        // The first callback is the store's way to save the flag and the second its way to restart
        // onboarding. Counting restarts shows that completing does not trigger one.
        OnboardingStore store([&prefs](bool done) { prefs.store().setBool("intro_completed_v1", done); },
                              [&restarts] { ++restarts; });
        QSignalSpy changes(&store, &OnboardingStore::changed);
        int writes = 0;
        connect(&prefs.store(), &PreferenceStore::valueChanged, this, [&writes](const QString &) { ++writes; });
        lectorio::test::runToEnd(store.markComplete());
        // The second call finds the flag already set and must do nothing, so the signal count and
        // the write count both stay at 1.
        lectorio::test::runToEnd(store.markComplete());
        QVERIFY(store.completed());
        QCOMPARE(changes.size(), 1);
        QCOMPARE(writes, 1);
        QCOMPARE(prefs.store().getBool("intro_completed_v1"), std::optional<bool>(true));
        QCOMPARE(restarts, 0);
    }

    // Unlike a repeated markComplete(), a reset is not skipped when the flag is already false. The
    // restart, the write and the signal still happen.
    void resetOnAClearedFlagStillRestartsWritesAndNotifies()
    {
        TempPreferences prefs;
        QStringList calls;
        OnboardingStore store(
            [&](bool done) {
                // A false bool is formatted as 0, which gives the "write 0" expected below.
                calls << QStringLiteral("write %1").arg(done);
                prefs.store().setBool("intro_completed_v1", done);
            },
            [&calls] { calls << QStringLiteral("restart"); });
        connect(&store, &OnboardingStore::changed, this, [&calls] { calls << QStringLiteral("notify"); });
        lectorio::test::runToEnd(store.reset());
        // One shared list records all three effects, so this checks their order too: the restart
        // comes first, and listeners hear of the change after the value is stored.
        QCOMPARE(calls, (QStringList{"restart", "write 0", "notify"}));
        QVERIFY(!store.completed());
        QCOMPARE(prefs.store().getBool("intro_completed_v1"), std::optional<bool>(false));
    }

    // The store writes before it changes the flag: a refused write leaves
    // everything as it was, so the next attempt really writes.
    void aRefusedWriteLeavesTheFlagForARetry()
    {
        TempPreferences prefs;
        // Captured by reference, so the same store can meet a failing write first and a working
        // one later.
        bool refuse = true;
        OnboardingStore store(
            [&](bool done) {
                if (refuse)
                    throw PreferenceError("disk full");
                prefs.store().setBool("intro_completed_v1", done);
            },
            [] {});
        QSignalSpy changes(&store, &OnboardingStore::changed);
        // The exception leaves through the task, and failureTextOf() hands back its text. An empty
        // text would mean that the refused write was swallowed.
        QVERIFY(!lectorio::test::failureTextOf(store.markComplete()).isEmpty());
        QVERIFY(!store.completed());
        QCOMPARE(changes.size(), 0);
        QVERIFY(!prefs.store().contains("intro_completed_v1"));

        refuse = false;
        // This retry would write nothing if the failed attempt had already set the flag, since
        // markComplete() skips a flag that is set.
        lectorio::test::runToEnd(store.markComplete());
        QVERIFY(store.completed());
        QCOMPARE(changes.size(), 1);
        QCOMPARE(prefs.store().getBool("intro_completed_v1"), std::optional<bool>(true));

        // The same rule in the other direction: a refused reset leaves the store completed, and
        // the signal count stays at the 1 from the successful retry.
        refuse = true;
        QVERIFY(!lectorio::test::failureTextOf(store.reset()).isEmpty());
        QVERIFY(store.completed());
        QCOMPARE(changes.size(), 1);
    }

    void slideKeys()
    {
        QCOMPARE(welcomeSlideKeys(), (QStringList{"welcome", "appearance", "library_setup"}));
        // The first argument adds "nav_swap" and the second adds "notifications". Both go between
        // "appearance" and "library_setup", with "nav_swap" first when both are present, as in the
        // live funnel list.
        QCOMPARE(_slideKeys(false, true), (QStringList{"welcome", "appearance", "notifications", "library_setup"}));
        QCOMPARE(_slideKeys(true, false), (QStringList{"welcome", "appearance", "nav_swap", "library_setup"}));
        QCOMPARE(liveFunnelSlideKeys(),
                 (QStringList{"welcome", "appearance", "nav_swap", "notifications", "library_setup"}));
    }

    void carouselMemoryResets()
    {
        WelcomeCarouselMemory memory;
        // Every field is moved off its default first, so a field that reset() forgot would show up
        // below.
        memory.page = 2;
        memory.themeScrollOffset = 140.5;
        memory.themeTeased = true;
        memory.reset();
        QCOMPARE(memory.page, 0);
        QCOMPARE(memory.themeScrollOffset, 0.0);
        QVERIFY(!memory.themeTeased);
    }
};

// The moc output is included right below because a Q_OBJECT class declared in a .cpp file needs
// its meta-object code in the same translation unit.
LECTORIO_TEST(OnboardingStoreTest)
#include "onboarding_store_test.moc"
