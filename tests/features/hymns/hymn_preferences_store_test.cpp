/*
 * Checks that the hymn preferences store limits, saves and reloads the score zoom and the
 * preferred sheet view. Each test opens temporary preferences before building the store, then
 * seeds or reads the raw keys through them, so the stored value and the store's own answer are
 * checked separately. Tasks run to completion under a 2 s limit before anything is compared.
 * Counting the change signal shows which calls count as a change.
 */
#include "services/hymns/playback/hymn_preferences_store.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

class HymnPreferencesStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Setting accepts 0.6 to 3.0: asking for 5.0 stores 3.0, asking for 0.1 stores 0.6, and 2.4
    // passes through untouched.
    void scoreZoomIsClampedAndStored_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("stored");
        QTest::newRow("above") << 5.0 << 3.0;
        QTest::newRow("below") << 0.1 << 0.6;
        QTest::newRow("inside") << 2.4 << 2.4;
    }
    void scoreZoomIsClampedAndStored()
    {
        QFETCH(double, asked);
        QFETCH(double, stored);
        TempPreferences prefs;
        HymnPreferencesStore store;
        QSignalSpy notified(&store, &HymnPreferencesStore::changed);
        runWithin(store.setScoreZoom(asked), 2s);
        QCOMPARE(store.scoreZoom(), stored);
        QCOMPARE(prefs.store().getDouble(QStringLiteral("hymn_score_zoom")), std::optional<double>(stored));
        QCOMPARE(notified.count(), 1);
    }

    // A new store already stands at 1.0, so asking for 1.0 must neither signal nor create the key.
    // The missing key is what tells "never chosen" from "chosen as 1.0".
    void anUnchangedZoomWritesNothing()
    {
        TempPreferences prefs;
        HymnPreferencesStore store;
        QSignalSpy notified(&store, &HymnPreferencesStore::changed);
        runWithin(store.setScoreZoom(1.0), 2s);
        QCOMPARE(notified.count(), 0);
        QVERIFY(!prefs.store().getDouble(QStringLiteral("hymn_score_zoom")));
    }

    // Loading has a lower ceiling than setting: 2.4 is a value setScoreZoom keeps, yet it comes
    // back as 1.0 after a restart. The floor of 0.6 is the same for both.
    void storedZoomLoadsClampedToTheInlineRange_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("loaded");
        QTest::newRow("full-screen zoom") << 2.4 << 1.0;
        QTest::newRow("too small") << 0.3 << 0.6;
        QTest::newRow("inside") << 0.8 << 0.8;
    }
    void storedZoomLoadsClampedToTheInlineRange()
    {
        QFETCH(double, stored);
        QFETCH(double, loaded);
        TempPreferences prefs;
        prefs.store().setDouble(QStringLiteral("hymn_score_zoom"), stored);
        HymnPreferencesStore store;
        QSignalSpy notified(&store, &HymnPreferencesStore::changed);
        runWithin(store.initialize(), 2s);
        QCOMPARE(store.scoreZoom(), loaded);
        // Loading signals once, even in the row where the stored value needs no clamping.
        QCOMPARE(notified.count(), 1);
    }

    void nothingStoredLoadsTheDefaults()
    {
        TempPreferences prefs;
        prefs.store().setString(QStringLiteral("hymn_sheet_view_v2"), QString());
        prefs.store().setString(QStringLiteral("hymn_preferred_instrument"), QStringLiteral("Organ"));
        HymnPreferencesStore store;
        runWithin(store.initialize(), 2s);
        QCOMPARE(store.scoreZoom(), 1.0);
        QCOMPARE(store.preferredSheetView(), std::nullopt);
    }

    void storedSheetViewLoadsByName()
    {
        TempPreferences prefs;
        prefs.store().setString(QStringLiteral("hymn_sheet_view_v2"), QStringLiteral("lyrics"));
        HymnPreferencesStore store;
        runWithin(store.initialize(), 2s);
        QCOMPARE(store.preferredSheetView(), std::optional<QString>(QStringLiteral("lyrics")));
    }

    void sheetViewIsWrittenOnlyWhenItChanges()
    {
        TempPreferences prefs;
        HymnPreferencesStore store;
        QSignalSpy notified(&store, &HymnPreferencesStore::changed);
        int writes = 0;
        // Listens to the preference database rather than the hymn store, so a redundant write
        // would be counted even if the hymn store stayed silent about it. Other keys add nothing.
        QObject::connect(&prefs.store(), &PreferenceStore::valueChanged, &store, [&writes](const QString &key) {
            writes += key == QLatin1String("hymn_sheet_view_v2") ? 1 : 0;
        });
        // Only the first call may write. The second repeats the value, and "notes" must survive
        // the third as well.
        runWithin(store.setPreferredSheetView(QStringLiteral("notes")), 2s);
        runWithin(store.setPreferredSheetView(QStringLiteral("notes")), 2s);
        runWithin(store.setPreferredSheetView(QString()), 2s);
        QCOMPARE(writes, 1);
        QCOMPARE(notified.count(), 1);
        QCOMPARE(prefs.store().getString(QStringLiteral("hymn_sheet_view_v2")), std::optional<QString>("notes"));
        QCOMPARE(store.preferredSheetView(), std::optional<QString>("notes"));
    }
};

LECTORIO_TEST(HymnPreferencesStoreTest)
#include "hymn_preferences_store_test.moc"
