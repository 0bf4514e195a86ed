/*
 * Checks that the reading preferences load with the right defaults, keep what was stored, and
 * write and notify no more than needed. Tests seed and inspect raw keys through TempPreferences
 * and read the same settings through the getters of ReadingPreferencesStore. The store is given no
 * backend, yet its values appear in the temporary preferences, so each test creates those first.
 * Dropping a store and loading another plays a restart of the program.
 */
#include "services/settings/reading_preferences_store.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Loading is run to its end, so the caller gets a store with its values in place. The pointer lets
// a test drop one store and load the next.
std::unique_ptr<ReadingPreferencesStore> loadedReadingStore()
{
    auto store = std::make_unique<ReadingPreferencesStore>();
    runToEnd(store->initialize());
    return store;
}

// Counts the writes of one key.
int writesOf(const QSignalSpy &spy, const QString &key)
{
    int n = 0;
    // The first signal argument is the key. The comparison is true or false and adds 1 or 0.
    for (const auto &args : spy)
        n += args.at(0).toString() == key;
    return n;
}

} // namespace

class ReadingPreferencesStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freshInstallationLoadsDefaultsAndStoresMarkers()
    {
        TempPreferences prefs;
        auto store = std::make_unique<ReadingPreferencesStore>();
        // The spy has to be there before initialize(), or the one signal sent by loading would be
        // missed.
        QSignalSpy changed(store.get(), &ReadingPreferencesStore::changed);
        runToEnd(store->initialize());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(store->themeId(), QStringLiteral("peach"));
        QCOMPARE(store->fontFamily(), QStringLiteral("Cardo"));
        QCOMPARE(store->fontSize(), 17.0);
        QCOMPARE(store->fontWeight(), 400);
        QCOMPARE(store->preset(), ReadingModePreset::defaults);
        QCOMPARE(store->hideMenuBar(), HideMenuBarMode::never);
        // The defaults are gathered by value, so one look for the opposite value covers a whole
        // list.
        const QList<bool> on{store->verseNumbers(), store->footnotes(),  store->continuousScroll(),
                             store->chapterDropCap(), store->plateMarks(), store->poetryLines()};
        const QList<bool> off{store->justifyText(), store->passageHeadings(), store->chronologyRail(),
                              store->verseByVerse(), store->pilcrows(),        store->redLetters(),
                              store->keepScreenOn(), store->showLetterLinks()};
        QVERIFY(!on.contains(false));
        QVERIFY(!off.contains(true));
        // The markers record that a one-time retirement has run. They are set on a fresh
        // installation too, so a value the user chooses later is not turned off by the next load.
        // The two differ in what they leave: pilcrows has a stored false, the chronology rail has
        // no key.
        QCOMPARE(prefs.store().getBool("reading_chronology_rail_retired_v1"), std::optional<bool>(true));
        QCOMPARE(prefs.store().getBool("reading_pilcrows_retired_v1"), std::optional<bool>(true));
        QCOMPARE(prefs.store().getBool("reading_pilcrows"), std::optional<bool>(false));
        QVERIFY(!prefs.store().contains("reading_chronology_rail"));
    }

    void chronologyRailIsRetiredOnceThenKept()
    {
        TempPreferences prefs;
        // Stored without the marker, as if from before the retirement, so the first load has to
        // turn it off.
        prefs.store().setBool("reading_chronology_rail", true);
        QVERIFY(!loadedReadingStore()->chronologyRail());

        // The temporary store lives until the end of the whole statement, so the write is finished
        // before the store goes. The marker was set by the load above, and the value now survives.
        runToEnd(loadedReadingStore()->setChronologyRail(true));
        prefs.reopen();
        QVERIFY(loadedReadingStore()->chronologyRail());
    }

    void storedValuesLoadAsStored()
    {
        TempPreferences prefs;
        // The study preset turns verse by verse on, but the stored switch says off. Loading must
        // take the switch as it is and not apply the preset again.
        prefs.store().setString("reading_preset", "study");
        prefs.store().setBool("reading_verse_by_verse", false);
        // No mode has this name, so loading falls back to never.
        prefs.store().setString("reading_hide_menu_bar", "sometimes");
        // The half point must come back unrounded.
        prefs.store().setDouble("reading_font_size", 21.5);
        prefs.store().setInt("reading_font_weight", 600);
        prefs.store().setString("reading_theme_id", "cathedral");
        prefs.store().setBool("reading_pilcrows", true); // before the marker: turned off once
        auto store = loadedReadingStore();
        QCOMPARE(store->preset(), ReadingModePreset::study);
        QVERIFY(!store->verseByVerse());
        QCOMPARE(store->hideMenuBar(), HideMenuBarMode::never);
        QCOMPARE(store->fontSize(), 21.5);
        QCOMPARE(store->fontWeight(), 600);
        QCOMPARE(store->themeId(), QStringLiteral("cathedral"));
        QVERIFY(!store->pilcrows());
    }

    // Every switch the reader reads, stored against its default.
    void readerSettingsLoadAsStoredWithOneNotice()
    {
        TempPreferences prefs;
        prefs.store().setBool("reading_verse_by_verse", true);
        prefs.store().setBool("reading_verse_numbers", false);
        prefs.store().setBool("reading_continuous_scroll", false);
        prefs.store().setBool("reading_chapter_drop_cap", false);
        prefs.store().setBool("reading_poetry_lines", false);
        prefs.store().setBool("reading_justify_text", true);
        prefs.store().setString("reading_font_family", "Lora");
        prefs.store().setInt("reading_font_weight", 500);
        prefs.store().setDouble("reading_font_size", 20.0);
        auto store = std::make_unique<ReadingPreferencesStore>();
        QSignalSpy changed(store.get(), &ReadingPreferencesStore::changed);
        runToEnd(store->initialize());
        // Nine stored values, but one signal: listeners are told once, when loading is done.
        QCOMPARE(changed.count(), 1);
        QVERIFY(store->verseByVerse() && store->justifyText());
        QVERIFY(!store->verseNumbers() && !store->continuousScroll() && !store->chapterDropCap()
                && !store->poetryLines() && !store->pilcrows());
        QCOMPARE(store->fontFamily(), QStringLiteral("Lora"));
        QCOMPARE(store->fontWeight(), 500);
        QCOMPARE(store->fontSize(), 20.0);
    }

    void presetsMoveTheirSwitchesAndCustomFollowsAToggle()
    {
        TempPreferences prefs;
        auto store = loadedReadingStore();
        runToEnd(store->setPreset(ReadingModePreset::reader));
        QCOMPARE(store->preset(), ReadingModePreset::reader);
        QVERIFY(!store->verseByVerse() && !store->footnotes() && !store->redLetters() && !store->verseNumbers());
        // Verse by verse and red letters were off already, yet their keys must hold false as well,
        // so the stored switches agree with the preset.
        for (const char *key : {"reading_verse_by_verse", "reading_footnotes", "reading_red_letters",
                                "reading_verse_numbers"})
            QCOMPARE(prefs.store().getBool(key), std::optional<bool>(false));
        QCOMPARE(prefs.store().getString("reading_preset"), std::optional<QString>("reader"));

        // Verse numbers belong to the presets, so changing them by hand turns the preset to
        // custom, in memory and in the preferences.
        runToEnd(store->setVerseNumbers(true));
        QCOMPARE(store->preset(), ReadingModePreset::custom);
        QCOMPARE(prefs.store().getString("reading_preset"), std::optional<QString>("custom"));
        QCOMPARE(prefs.store().getBool("reading_verse_numbers"), std::optional<bool>(true));

        runToEnd(store->setPreset(ReadingModePreset::study));
        // The drop cap and the poetry lines belong to no preset, so changing them leaves study in
        // place.
        runToEnd(store->setChapterDropCap(false));
        runToEnd(store->setPoetryLines(false));
        QCOMPARE(store->preset(), ReadingModePreset::study);
        QCOMPARE(prefs.store().getString("reading_preset"), std::optional<QString>("study"));

        // Custom chosen directly keeps the switches.
        runToEnd(store->setPreset(ReadingModePreset::custom));
        QVERIFY(store->verseByVerse() && store->footnotes() && store->redLetters() && store->verseNumbers());
    }

    void sameValueTwiceWritesAndNotifiesOnce()
    {
        TempPreferences prefs;
        auto store = loadedReadingStore();
        // Both spies start after loading, so neither its signal nor its marker writes are counted.
        QSignalSpy changed(store.get(), &ReadingPreferencesStore::changed);
        QSignalSpy writes(&prefs.store(), &PreferenceStore::valueChanged);
        runToEnd(store->setJustifyText(true));
        runToEnd(store->setJustifyText(true));
        // 18.25 has an exact binary form, so comparing it for equality is reliable here.
        runToEnd(store->setFontSize(18.25));
        runToEnd(store->setFontSize(18.25));
        runToEnd(store->setRedLetters(true));
        runToEnd(store->setRedLetters(true));
        runToEnd(store->setHideMenuBar(HideMenuBarMode::onScroll));
        runToEnd(store->setHideMenuBar(HideMenuBarMode::onScroll));
        // Eight calls with four different settings: the second call of each pair finds its value
        // already set and must stay silent.
        QCOMPARE(changed.count(), 4);
        QCOMPARE(writesOf(writes, "reading_justify_text"), 1);
        QCOMPARE(writesOf(writes, "reading_font_size"), 1);
        QCOMPARE(writesOf(writes, "reading_red_letters"), 1);
        QCOMPARE(writesOf(writes, "reading_hide_menu_bar"), 1);
        QCOMPARE(prefs.store().getDouble("reading_font_size"), std::optional<double>(18.25));
        // The mode is stored by its name, not by its number, so renaming it would change what
        // stored preferences mean.
        QCOMPARE(prefs.store().getString("reading_hide_menu_bar"), std::optional<QString>("onScroll"));
    }

    void everySettingSurvivesARestart()
    {
        TempPreferences prefs;
        {
            // The inner scope ends the first store before the preferences are reopened, so the
            // second one can only know what was written.
            auto store = loadedReadingStore();
            runToEnd(store->setThemeId("cathedral"));
            runToEnd(store->setFontFamily("Lora"));
            runToEnd(store->setFontWeight(500));
            runToEnd(store->setKeepScreenOn(true));
            runToEnd(store->setShowLetterLinks(true));
            runToEnd(store->setPassageHeadings(true));
            runToEnd(store->setPlateMarks(false));
            runToEnd(store->setVerseByVerse(true));
            runToEnd(store->setHideMenuBar(HideMenuBarMode::always));
        }
        prefs.reopen();
        auto store = loadedReadingStore();
        QCOMPARE(store->themeId(), QStringLiteral("cathedral"));
        QCOMPARE(store->fontFamily(), QStringLiteral("Lora"));
        QCOMPARE(store->fontWeight(), 500);
        QVERIFY(store->keepScreenOn() && store->showLetterLinks() && store->passageHeadings());
        QVERIFY(!store->plateMarks());
        QVERIFY(store->verseByVerse());
        // No preset was chosen above. Custom follows from changing verse by verse, and it has to
        // be stored like the rest.
        QCOMPARE(store->preset(), ReadingModePreset::custom);
        QCOMPARE(store->hideMenuBar(), HideMenuBarMode::always);
    }
};

LECTORIO_TEST(ReadingPreferencesStoreTest)

#include "reading_preferences_store_test.moc"
