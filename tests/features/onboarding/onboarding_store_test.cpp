#include "features/onboarding/application/onboarding_store.h"
#include "platform/preference_store.h"
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using lectorio::test::ConsoleCapture;
using lectorio::test::TempPreferences;

Q_DECLARE_METATYPE(lectorio::PreferenceValue)

class OnboardingStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void flagReadsAsStored_data()
    {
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
        if (present)
            prefs.store().setBool("intro_completed_v1", stored);
        OnboardingStore store;
        lectorio::test::runToEnd(store.initialize());
        QCOMPARE(store.completed(), stored);
        QVERIFY(!prefs.store().contains("intro_completed_v1_unreadable"));
    }

    void wrongKindReadsAsNotCompletedAndIsKept_data()
    {
        QTest::addColumn<PreferenceValue>("stored");
        QTest::newRow("text") << PreferenceValue(QStringLiteral("yes"));
        QTest::newRow("integer") << PreferenceValue(qint64(1));
        QTest::newRow("text list") << PreferenceValue(QStringList{"true"});
    }
    void wrongKindReadsAsNotCompletedAndIsKept()
    {
        QFETCH(PreferenceValue, stored);
        TempPreferences prefs;
        prefs.store().set("intro_completed_v1", stored);
        ConsoleCapture console;
        OnboardingStore store;
        lectorio::test::runToEnd(store.initialize());
        QVERIFY(!store.completed());
        QCOMPARE(console.linesStartingWith("[boot] onboarding flag intro_completed_v1 holds a ").size(), 1);
        QCOMPARE(prefs.store().get("intro_completed_v1_unreadable"), std::optional<PreferenceValue>(stored));
        // The next start reads the default without a word.
        ConsoleCapture again;
        OnboardingStore next;
        lectorio::test::runToEnd(next.initialize());
        QVERIFY(!next.completed());
        QVERIFY(again.linesStartingWith("[boot] ").isEmpty());
    }

    void anEarlierBackupIsNotOverwritten()
    {
        TempPreferences prefs;
        prefs.store().setString("intro_completed_v1_unreadable", "first");
        prefs.store().setString("intro_completed_v1", "second");
        OnboardingStore store;
        lectorio::test::runToEnd(store.initialize());
        QVERIFY(!store.completed());
        QCOMPARE(prefs.store().getString("intro_completed_v1_unreadable"), std::optional<QString>("first"));
        QCOMPARE(prefs.store().getString("intro_completed_v1"), std::optional<QString>("second"));
    }
};

LECTORIO_TEST(OnboardingStoreTest)
#include "onboarding_store_test.moc"
