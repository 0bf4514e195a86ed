/*
 * Checks the order in which the reader's lexicon sources are asked, as LexiconPreferencesStore
 * keeps it. The defaults come from LexiconService, a stored list is cleaned against them, and
 * initialize() loads it once from the preferences and announces the change. The tests take the
 * default ids by position, so they hold whichever source stands at which place.
 */
#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "platform/preference_store.h"
#include "services/lexicon/lexicon_service.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class LexiconSourceOrderTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The store's defaults must follow the service's sources in the same order, and a store that
    // was never initialized already returns them.
    void defaultsAreEveryAvailableSource()
    {
        QStringList available;
        for (const LexiconSourceConfig &source : LexiconService::instance().availableSources())
            available << source.id;
        QCOMPARE(LexiconPreferencesStore::_defaultSourceIds(), available);
        // The rows below index the defaults up to d[6], so a change in the number of sources has
        // to be carried over to them.
        QCOMPARE(available.size(), 7);
        QCOMPARE(LexiconPreferencesStore().preferredSourceIds(), available);
    }

    // The result always holds each default id exactly once. An id missing from the stored list
    // stays at its default position, and the stored ids fill the remaining places in their stored
    // order.
    void sanitizesTheStoredOrder_data()
    {
        const QStringList d = LexiconPreferencesStore::_defaultSourceIds();
        QTest::addColumn<std::optional<QStringList>>("stored");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("nothing stored") << std::optional<QStringList>() << d;
        QTest::newRow("an empty list") << std::optional<QStringList>(QStringList{}) << d;
        // Without "x" and the second d[6], the list is d[6], d[2]. The five missing ids keep
        // places 0, 1, 3, 4 and 5, so d[6] lands in place 2 and d[2] in place 6.
        QTest::newRow("unknown ids and repeats dropped, the rest put back near their places")
            << std::optional<QStringList>({d[6], "x", d[2], d[6]}) << QStringList{d[0], d[1], d[6], d[3], d[4], d[5], d[2]};
        QTest::newRow("only unknown ids") << std::optional<QStringList>({"x", "y"}) << d;
        QTest::newRow("the whole list reversed") << std::optional<QStringList>({d[6], d[5], d[4], d[3], d[2], d[1], d[0]})
                                                 << QStringList{d[6], d[5], d[4], d[3], d[2], d[1], d[0]};
        // d[5] and d[4] only swap with each other. A short list does not move its ids to the front
        // of the whole order.
        QTest::newRow("Hebrew first") << std::optional<QStringList>({d[5], d[4]})
                                      << QStringList{d[0], d[1], d[2], d[3], d[5], d[4], d[6]};
    }
    void sanitizesTheStoredOrder()
    {
        QFETCH(std::optional<QStringList>, stored);
        QFETCH(QStringList, order);
        QCOMPARE(LexiconPreferencesStore::_sanitizeOrder(stored), order);
    }

    void readsTheDeviceOrderOnce()
    {
        TempPreferences preferences;
        const QStringList d = LexiconPreferencesStore::_defaultSourceIds();
        // Places 1 and 4 are free for the stored ids, so d[4] goes to place 1 and d[1] to place 4.
        preferences.store().setStringList(LexiconPreferencesStore::kSourceOrderKey, {d[4], d[1]});
        LexiconPreferencesStore store(&preferences.store());
        QSignalSpy notified(&store, &LexiconPreferencesStore::changed);
        runToEnd(store.initialize());
        QCOMPARE(notified.size(), 1);
        QVERIFY(store.isLoaded());
        const QStringList expected{d[0], d[4], d[2], d[3], d[1], d[5], d[6]};
        QCOMPARE(store.preferredSourceIds(), expected);

        // Read once: a later change of the stored list does not reach this run, and nothing is written.
        preferences.store().setStringList(LexiconPreferencesStore::kSourceOrderKey, {d[6]});
        // The second call must be harmless: the order loaded by the first one stays in force
        // although the stored list is now different.
        runToEnd(store.initialize());
        QCOMPARE(store.preferredSourceIds(), expected);
        QCOMPARE(preferences.store().getStringList(LexiconPreferencesStore::kSourceOrderKey), QStringList{d[6]});
    }

    void anUnreadableOrderKeepsTheDefaults()
    {
        TempPreferences preferences;
        // Writes a plain string under a key that should hold a list, so reading it fails with an
        // error and is not taken for a missing value.
        preferences.store().setString(LexiconPreferencesStore::kSourceOrderKey, "greek-lsj");
        LexiconPreferencesStore store(&preferences.store());
        QVERIFY_THROWS_EXCEPTION(PreferenceError, runToEnd(store.initialize()));
        QCOMPARE(store.preferredSourceIds(), LexiconPreferencesStore::_defaultSourceIds());
        // The failed load leaves the store marked as not loaded, yet it can still be asked for an
        // order and gives the defaults.
        QVERIFY(!store.isLoaded());
    }
};

LECTORIO_TEST(LexiconSourceOrderTest)
#include "lexicon_source_order_test.moc"
