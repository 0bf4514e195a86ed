/*
 * Drives a LexiconUnderlineStore over temporary preferences and checks the two things it keeps: a
 * pinned mode and a one-time hint tied to turning it on. Each test builds its own preferences and
 * store, so nothing carries over between tests. Where the hint matters, initialize() is run to its
 * end first, since the store cannot show the hint before that. The changed signal is counted where
 * a call must notify once or stay silent.
 */
#include "features/lexicon_text/application/lexicon_underline_store.h"
#include "platform/preference_store.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Must equal the key the store itself uses: one test reads the stored flag back through it,
// another plants a value under it.
const QString kHintKey = QStringLiteral("bible_lexicon_underline_hint_seen_v1_user_1");

} // namespace

class LexiconUnderlineStoreTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFirstTurnOnShowsTheHintOnce()
    {
        TempPreferences prefs;
        LexiconUnderlineStore store(&prefs.store());
        // Until the stored flag is read the hint counts as seen.
        store.setPinned(true);
        QVERIFY(!store.hintVisible());
        store.setPinned(false);

        // The early setPinned(true) must not have stored the flag, or hintSeen() would be true
        // once loading ends.
        runToEnd(store.initialize());
        QVERIFY(!store.hintSeen());
        // Spying starts after loading, so signals from the calls above are not counted. The toggle
        // changes both the pin and the hint but must notify once.
        QSignalSpy changes(&store, &LexiconUnderlineStore::changed);
        store.toggle();
        QVERIFY(store.pinned());
        QVERIFY(store.hintVisible());
        // The flag is stored as soon as the hint shows, without waiting for a dismissal.
        QCOMPARE(prefs.store().getBool(kHintKey), std::optional<bool>(true));
        QCOMPARE(changes.size(), 1);

        // Off hides it; on again does not bring it back.
        store.toggle();
        QVERIFY(!store.hintVisible());
        store.toggle();
        QVERIFY(store.pinned());
        QVERIFY(!store.hintVisible());

        // The next launch reads the stored flag.
        LexiconUnderlineStore next(&prefs.store());
        runToEnd(next.initialize());
        QVERIFY(next.hintSeen());
        next.setPinned(true);
        QVERIFY(!next.hintVisible());
    }

    void dismissingHidesTheHint()
    {
        TempPreferences prefs;
        LexiconUnderlineStore store(&prefs.store());
        runToEnd(store.initialize());
        store.setPinned(true);
        QVERIFY(store.hintVisible());
        QSignalSpy changes(&store, &LexiconUnderlineStore::changed);
        runToEnd(store.dismissHint());
        QVERIFY(!store.hintVisible());
        QVERIFY(store.pinned());
        QCOMPARE(changes.size(), 1);
        // A second dismiss has nothing to hide.
        runToEnd(store.dismissHint());
        QCOMPARE(changes.size(), 1);
    }

    // A string under the key of a bool counts as seen, so an unreadable flag keeps the hint away
    // instead of showing it again.
    void aFlagOfAnotherKindKeepsTheHintHidden()
    {
        TempPreferences prefs;
        prefs.store().setString(kHintKey, QStringLiteral("yes"));
        LexiconUnderlineStore store(&prefs.store());
        runToEnd(store.initialize());
        QVERIFY(store.hintSeen());
        store.setPinned(true);
        QVERIFY(!store.hintVisible());
    }

    void bibleAudioSuspendsAndRestores_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<bool>("pinnedAfter");
        QTest::newRow("untouched") << QString() << true;
        QTest::newRow("user turned it on") << QStringLiteral("on") << true;
        QTest::newRow("user turned it off") << QStringLiteral("off") << false;
    }
    void bibleAudioSuspendsAndRestores()
    {
        QFETCH(QString, between);
        QFETCH(bool, pinnedAfter);
        TempPreferences prefs;
        LexiconUnderlineStore store(&prefs.store());
        runToEnd(store.initialize());
        store.setPinned(true);
        QVERIFY(store.hintVisible());

        // Audio unpins the mode and remembers that it did. A choice made while audio plays
        // replaces the restore, so "off" stays off afterwards.
        store.setAudioActive(true);
        QVERIFY(!store.pinned());
        QVERIFY(store.suspendedForAudio());
        QVERIFY(!store.hintVisible());
        if (between == QLatin1String("on")) {
            store.setPinned(true);
        } else if (between == QLatin1String("off")) {
            store.setPinned(false);
        }
        store.setAudioActive(false);
        QCOMPARE(store.pinned(), pinnedAfter);
        QVERIFY(!store.suspendedForAudio());
        // The hint shown before audio does not return with the mode.
        QVERIFY(!store.hintVisible());
    }

    // With nothing pinned there is nothing to suspend or restore, so neither call may notify.
    void audioLeavesAnUnpinnedModeAlone()
    {
        TempPreferences prefs;
        LexiconUnderlineStore store(&prefs.store());
        QSignalSpy changes(&store, &LexiconUnderlineStore::changed);
        store.setAudioActive(true);
        store.setAudioActive(false);
        QVERIFY(!store.pinned());
        QCOMPARE(changes.size(), 0);
    }
};

LECTORIO_TEST(LexiconUnderlineStoreTest)
#include "lexicon_underline_store_test.moc"
