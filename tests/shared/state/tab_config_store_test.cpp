/*
 * Checks how TabConfigStore maps the slots 1, 2, 4 and 5 to tabs: the defaults, the repair of a
 * stored layout on load, and setSlot() with its swap. Each test writes any stored state into
 * temporary preferences first, constructs the store on them and then runs initialize(), which
 * reads that state. Two things are compared throughout: the four tabs in memory and the keys left
 * in the preferences, because a repair in memory need not be written back.
 */
#include "shared/state/tab_config_store.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;

namespace {

using Slots = QList<int>; // tabs of slots 1, 2, 4, 5

// Reads the tabs in the order of kSlots, so {8, 12, 9, 6} puts tab 8 in slot 1 and tab 6 in slot
// 5.
Slots slotsOf(const TabConfigStore &store)
{
    Slots result;
    for (const int slot : TabConfigStore::kSlots)
        result.append(store.tabForSlot(slot));
    return result;
}

// The prefix leaves out nav_default_layout_v2, so an empty list means that no slot was stored even
// when the migration marker is set.
QStringList slotKeysIn(const PreferenceStore &prefs) { return prefs.keysWithPrefix(QStringLiteral("nav_slot")); }

} // namespace

class TabConfigStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogueHoldsTenDistinctTabs()
    {
        const auto &options = navSlotOptions();
        QCOMPARE(options.size(), 10);
        QSet<int> tabs;
        for (const NavSlotOption &option : options)
            tabs.insert(option.tabIndex);
        // Together with the size of 10 this proves the tabs distinct, as a duplicate would shrink
        // the set.
        QCOMPARE(tabs, (QSet<int>{7, 8, 3, 5, 1, 6, 0, 9, 10, 12}));
        QCOMPARE(options.first().label, QStringLiteral("Today"));
        QCOMPARE(options.at(8).label, QStringLiteral("Lexicon"));
        QCOMPARE(options.at(8).svgScale, 0.88);
        QCOMPARE(options.at(5).svgAsset, std::optional<QString>(QStringLiteral("assets/icons/creed_shield_cross.svg")));
    }

    void freshStoreHasTheDefaultLayout()
    {
        test::TempPreferences prefs;
        TabConfigStore store(prefs.store());
        QCOMPARE(slotsOf(store), (Slots{8, 12, 9, 6}));
        QSignalSpy changed(&store, &TabConfigStore::changed);
        test::runToEnd(store.initialize());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(slotsOf(store), (Slots{8, 12, 9, 6}));
        QCOMPARE(prefs.store().getBool(QStringLiteral("nav_default_layout_v2")), std::optional<bool>(true));
        // Defaults are not written out, just the marker. An untouched slot therefore has no key.
        QVERIFY(slotKeysIn(prefs.store()).isEmpty());
        QCOMPARE(store.optionForSlot(1).label, QStringLiteral("Analyze"));
        QCOMPARE(store.optionForSlot(5).label, QStringLiteral("Creeds"));
    }

    void loadRepairsTheStoredLayout_data()
    {
        QTest::addColumn<QList<int>>("storedSlots"); // slot, tab pairs
        QTest::addColumn<bool>("migrated");
        QTest::addColumn<Slots>("expected");
        QTest::addColumn<QStringList>("keysAfter");
        // With no marker, a lone 9 in slot 1 is dropped and its key removed, which is why no keys
        // are expected afterwards.
        QTest::newRow("old spotlight write starts over") << QList<int>{1, 9} << false << Slots{8, 12, 9, 6} << QStringList();
        QTest::newRow("spotlight after the migration stays")
            << QList<int>{1, 9} << true << Slots{9, 12, 6, 5} << QStringList{QStringLiteral("nav_slot1_tab_index")};
        // Here slot 2 is stored as well, so the same 9 in slot 1 is kept although the marker is
        // missing.
        QTest::newRow("another layout survives the migration")
            << QList<int>{1, 9, 2, 5} << false << Slots{9, 5, 6, 7}
            << QStringList{QStringLiteral("nav_slot1_tab_index"), QStringLiteral("nav_slot2_tab_index")};
        // Slot 2 falls back to its default 12, while the key with the rejected 4 stays in the
        // preferences.
        QTest::newRow("library is not offered") << QList<int>{2, 4} << true << Slots{8, 12, 9, 6}
                                                << QStringList{QStringLiteral("nav_slot2_tab_index")};
        QTest::newRow("bible is not offered") << QList<int>{2, 2} << true << Slots{8, 12, 9, 6}
                                              << QStringList{QStringLiteral("nav_slot2_tab_index")};
        // Slot 1 keeps 5, and slot 4, which repeats it, returns to its default 9.
        QTest::newRow("duplicate: the earlier slot keeps it")
            << QList<int>{1, 5, 4, 5} << true << Slots{5, 12, 9, 6}
            << QStringList{QStringLiteral("nav_slot1_tab_index"), QStringLiteral("nav_slot4_tab_index")};
        // Slot 4 repeats the 5 of slot 2, and its default 9 is already in slot 1, so it ends up
        // with 7. Slot 5 has nothing stored and shows 6.
        QTest::newRow("duplicate whose default is taken gets the first free option")
            << QList<int>{1, 9, 2, 5, 4, 5} << true << Slots{9, 5, 7, 6}
            << QStringList{QStringLiteral("nav_slot1_tab_index"), QStringLiteral("nav_slot2_tab_index"),
                           QStringLiteral("nav_slot4_tab_index")};
    }
    void loadRepairsTheStoredLayout()
    {
        QFETCH(QList<int>, storedSlots);
        QFETCH(bool, migrated);
        QFETCH(Slots, expected);
        QFETCH(QStringList, keysAfter);
        test::TempPreferences prefs;
        // The list is read two at a time as slot and tab, so {1, 9, 2, 5} stores tab 9 for slot 1
        // and tab 5 for slot 2.
        for (qsizetype i = 0; i + 1 < storedSlots.size(); i += 2)
            prefs.store().setInt(TabConfigStore::slotKey(storedSlots[i]), storedSlots[i + 1]);
        if (migrated)
            prefs.store().setBool(QStringLiteral("nav_default_layout_v2"), true);
        TabConfigStore store(prefs.store());
        test::runToEnd(store.initialize());
        QCOMPARE(slotsOf(store), expected);
        // Whatever was stored, four different tabs must come out, one for each slot.
        QCOMPARE(store.usedTabs().size(), 4);
        QCOMPARE(prefs.store().getBool(QStringLiteral("nav_default_layout_v2")), std::optional<bool>(true));
        QStringList keys = slotKeysIn(prefs.store());
        keys.sort();
        // Sorted first, so the comparison doesn't depend on the order in which the preferences
        // list their keys.
        QCOMPARE(keys, keysAfter);
    }

    void valueOfAnotherKindCountsAsAbsent()
    {
        test::TempPreferences prefs;
        prefs.store().setString(TabConfigStore::slotKey(1), QStringLiteral("9"));
        TabConfigStore store(prefs.store());
        test::runToEnd(store.initialize());
        QCOMPARE(slotsOf(store), (Slots{8, 12, 9, 6}));
    }

    void setSlotSwapsNotifiesThenWrites()
    {
        test::TempPreferences prefs;
        TabConfigStore store(prefs.store());
        test::runToEnd(store.initialize());
        QStringList written;
        // Connected after initialize(), because the marker written there would otherwise appear in
        // the list.
        connect(&prefs.store(), &PreferenceStore::valueChanged, this, [&](const QString &key) { written.append(key); });
        bool notifiedBeforeWrite = false;
        // Looks at the list at the moment of the signal: still empty means that listeners were
        // told before the first write.
        connect(&store, &TabConfigStore::changed, this, [&] { notifiedBeforeWrite = written.isEmpty(); });
        QSignalSpy changed(&store, &TabConfigStore::changed);

        // Tab 8 sits in slot 1 and slot 2 holds 12, so the two trade places instead of showing 8
        // twice.
        test::runToEnd(store.setSlot(2, 8));
        QCOMPARE(changed.count(), 1);
        QVERIFY(notifiedBeforeWrite);
        QCOMPARE(slotsOf(store), (Slots{12, 8, 9, 6}));
        // The slot that was asked for is written first, then the one that received the displaced
        // tab.
        QCOMPARE(written, (QStringList{QStringLiteral("nav_slot2_tab_index"), QStringLiteral("nav_slot1_tab_index")}));
        QCOMPARE(prefs.store().getInt(QStringLiteral("nav_slot2_tab_index")), std::optional<qint64>(8));
        QCOMPARE(prefs.store().getInt(QStringLiteral("nav_slot1_tab_index")), std::optional<qint64>(12));

        // A restart shows the swapped layout.
        prefs.reopen();
        TabConfigStore reloaded(prefs.store());
        test::runToEnd(reloaded.initialize());
        // Slots 4 and 5 were never written, so their 9 and 6 come from the defaults again.
        QCOMPARE(slotsOf(reloaded), (Slots{12, 8, 9, 6}));
    }

    void setSlotToAFreeTabWritesOneKey()
    {
        test::TempPreferences prefs;
        TabConfigStore store(prefs.store());
        test::runToEnd(store.initialize());
        // Tab 10 is in no slot, so there is nothing to swap: the 6 leaves the bar and one key is
        // enough.
        test::runToEnd(store.setSlot(5, 10));
        QCOMPARE(slotsOf(store), (Slots{8, 12, 9, 10}));
        QCOMPARE(slotKeysIn(prefs.store()), QStringList{QStringLiteral("nav_slot5_tab_index")});
    }

    void setSlotIgnoresNoOps_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("tab");
        // Slot 4 already shows 9 by default, so choosing it again must not turn the default into a
        // stored choice.
        QTest::newRow("same tab") << 4 << 9;
        // Slot 3 lies between the configurable slots but is not one of them, so it is refused just
        // like slot 6 below.
        QTest::newRow("the seal position") << 3 << 5;
        QTest::newRow("no such slot") << 6 << 5;
    }
    void setSlotIgnoresNoOps()
    {
        QFETCH(int, slot);
        QFETCH(int, tab);
        test::TempPreferences prefs;
        TabConfigStore store(prefs.store());
        test::runToEnd(store.initialize());
        QSignalSpy changed(&store, &TabConfigStore::changed);
        test::runToEnd(store.setSlot(slot, tab));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(slotsOf(store), (Slots{8, 12, 9, 6}));
        // Not even a key for the requested slot may remain, since the next load would read it.
        QVERIFY(slotKeysIn(prefs.store()).isEmpty());
    }
};

LECTORIO_TEST(TabConfigStoreTest)
#include "tab_config_store_test.moc"
