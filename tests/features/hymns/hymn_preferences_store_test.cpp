#include "features/hymns/application/hymn_preferences_store.h"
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

    void anUnchangedZoomWritesNothing()
    {
        TempPreferences prefs;
        HymnPreferencesStore store;
        QSignalSpy notified(&store, &HymnPreferencesStore::changed);
        runWithin(store.setScoreZoom(1.0), 2s);
        QCOMPARE(notified.count(), 0);
        QVERIFY(!prefs.store().getDouble(QStringLiteral("hymn_score_zoom")));
    }
};

LECTORIO_TEST(HymnPreferencesStoreTest)
#include "hymn_preferences_store_test.moc"
