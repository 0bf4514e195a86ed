/*
 * Drives the reading settings screen over real stores, in both directions: a changed setting must
 * appear in titles, sliders and segments, and a tap or slider step must reach the store.
 * ReadingRig builds the stores and the screen for each test that needs them. Setters are run to
 * their end, so the screen can be compared right after them, while changes made through the screen
 * are awaited with the QTRY macros.
 */
#include "constants/bible_translations.h"
#include "constants/reading_fonts.h"
#include "services/bible/reader/translation_store.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "services/settings/reading_preferences_store.h"
#include "features/settings/application/settings_labels.h"
#include "features/settings/presentation/screens/settings_reading_screen.h"
#include "features/settings/presentation/widgets/reading_selectors.h"
#include "features/settings/presentation/widgets/settings_preview_pane.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "shared/widgets/controls/kit_switch.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSlider>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The order of the members matters: they are destroyed from last to first, so the screen goes
// before the stores it was built on, and the preferences go last.
struct ReadingRig {
    TempPreferences prefs;
    ReadingPreferencesStore reading;
    HymnPreferencesStore hymns;
    TranslationStore translation;
    std::unique_ptr<SettingsReadingScreen> screen;

    ReadingRig()
    {
        // Loaded before the screen is built, so the screen starts from the real values.
        runToEnd(reading.initialize());
        screen = std::make_unique<SettingsReadingScreen>(reading, hymns, translation, nullptr);
        screen->resize(1280, 800);
        screen->show();
    }
};

} // namespace

class ReadingSettingsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valueLabelsRoundHalvesAway_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("sizeLabel");
        QTest::addColumn<QString>("zoomLabel");
        // 16.5 must give 17. Rounding halves to the even number would give 16, so this row tells
        // the two ways apart. The zoom is shown in percent, 1.25 as 125.
        QTest::newRow("halves") << 16.5 << 1.25 << "Font Size: 17pt" << "Music Sheet Zoom: 125%";
        QTest::newRow("below half") << 16.49 << 0.6 << "Font Size: 16pt" << "Music Sheet Zoom: 60%";
        QTest::newRow("ends") << 36.0 << 3.0 << "Font Size: 36pt" << "Music Sheet Zoom: 300%";
    }
    void valueLabelsRoundHalvesAway()
    {
        QFETCH(double, size);
        QFETCH(double, zoom);
        QFETCH(QString, sizeLabel);
        QFETCH(QString, zoomLabel);
        QCOMPARE(fontSizeLabel(size), sizeLabel);
        QCOMPARE(scoreZoomLabel(zoom), zoomLabel);
    }

    void thePageShowsTheStoredValues()
    {
        ReadingRig rig;
        runToEnd(rig.reading.setFontSize(16.5));
        runToEnd(rig.hymns.setScoreZoom(1.25));
        QCOMPARE(rig.screen->sizeRow()->title(), QStringLiteral("Font Size: 17pt"));
        QCOMPARE(rig.screen->zoomRow()->title(), QStringLiteral("Music Sheet Zoom: 125%"));
        // The slider holds whole points, so a size of 16.5 stands at 17, in step with the title.
        QCOMPARE(rig.screen->sizeSlider()->value(), 17);
        QCOMPARE(rig.screen->sizeSlider()->minimum(), 12);
        QCOMPARE(rig.screen->sizeSlider()->maximum(), 36);
        // This slider counts steps and does not hold the zoom itself: its last step, 8, stands for
        // a zoom of 3.0, as the end of this test shows.
        QCOMPARE(rig.screen->zoomSlider()->maximum(), 8);
        QCOMPARE(rig.screen->sizeSlider()->width(), 180);
        // The slider is the control here, so the row itself must not react to a tap.
        QVERIFY(!rig.screen->sizeRow()->isTappable());
        QCOMPARE(SettingsReadingScreen::valueOf(rig.screen->fontRow()), readingFontLabel(QStringLiteral("Cardo")));
        // Every slider step stores the size at once.
        rig.screen->sizeSlider()->setValue(20);
        QTRY_COMPARE(rig.reading.fontSize(), 20.0);
        QCOMPARE(rig.screen->sizeRow()->title(), QStringLiteral("Font Size: 20pt"));
        rig.screen->zoomSlider()->setValue(8);
        QTRY_COMPARE(rig.hymns.scoreZoom(), 3.0);
    }

    void theVersionRowNamesTheTranslation()
    {
        ReadingRig rig;
        QCOMPARE(SettingsReadingScreen::valueOf(rig.screen->versionRow()), translationById("kjv")->abbreviation);
        // An id that is not in the catalogue is shown as it is, in capitals, so the row does not
        // stay empty.
        runToEnd(rig.translation.setTranslationId(QStringLiteral("zz-missing")));
        QCOMPARE(SettingsReadingScreen::valueOf(rig.screen->versionRow()), QStringLiteral("ZZ-MISSING"));
        QCOMPARE(bibleVersionLabel(QStringLiteral("web")), translationById("web")->abbreviation);
    }

    void weightSegmentsFollowTheFont()
    {
        ReadingRig rig;
        // Taken from the catalogue, so the check holds whatever weights the default font offers.
        QStringList expected;
        for (int weight : readingFontFor(rig.reading.fontFamily()).weights)
            expected.append(fontWeightLabel(weight));
        ReadingSegmentRow *row = rig.screen->weightSelector()->row();
        QCOMPARE(row->labels(), expected);
        // The same row object must show the segments of the new font, since the pointer fetched
        // above is used on.
        runToEnd(rig.reading.setFontFamily(QStringLiteral("Merriweather")));
        QCOMPARE(readingFontFor(QStringLiteral("Merriweather")).weights, (QList<int>{400, 700}));
        QCOMPARE(row->labels(), (QStringList{"Regular", "Bold"}));
        // A weight without a name of its own is shown as its number.
        QCOMPARE(fontWeightLabel(300), QStringLiteral("300"));
        QCOMPARE(fontWeightLabel(600), QStringLiteral("Semibold"));
        QCOMPARE(fontWeightLabel(500), QStringLiteral("Medium"));
        QCOMPARE(row->selected().toInt(), 400);
        // The tap needs a segment that is really on show, and after the change of font that can
        // take a moment, so up to 15 seconds are allowed. Segment 1 is Bold, the second of the two
        // weights, 700.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(row->segmentWidget(1)), 15000);
        tap(row->segmentWidget(1));
        QTRY_COMPARE(rig.reading.fontWeight(), 700);
        QTRY_COMPARE(row->selected().toInt(), 700);
    }

    void presetFollowsTheSwitches()
    {
        ReadingRig rig;
        ReadingPresetSelector *presets = rig.screen->presetSelector();
        QCOMPARE(presets->row()->labels(), (QStringList{"Default", "Reader", "Study", "Custom"}));
        tap(presets->row()->segmentWidget(2));
        QTRY_COMPARE(rig.reading.preset(), ReadingModePreset::study);
        // The selected value is the number of the enumerator, not the position of the segment.
        QCOMPARE(presets->row()->selected().toInt(), int(ReadingModePreset::study));
        ReadingTextFeaturesSection *features = rig.screen->features();
        QVERIFY(features->row("Verse by Verse")->toggle()->value());

        // Poetry lines are not part of a preset, so study stays selected. Verse numbers below are,
        // and turning them off moves the selection to custom.
        tap(features->row("Poetry Lines")->toggle());
        QTRY_VERIFY(!rig.reading.poetryLines());
        QCOMPARE(presets->row()->selected().toInt(), int(ReadingModePreset::study));

        tap(features->row("Verse Numbers")->toggle());
        QTRY_VERIFY(!rig.reading.verseNumbers());
        QCOMPARE(rig.reading.preset(), ReadingModePreset::custom);
        QCOMPARE(presets->row()->selected().toInt(), int(ReadingModePreset::custom));
        QVERIFY(!features->row("Verse Numbers")->toggle()->value());
    }

    void thePreviewIsPinnedWithinAThirdOfTheWindow()
    {
        ReadingRig rig;
        SettingsPreviewPane *preview = rig.screen->preview();
        // The pane gets 34 percent of the height, here int(272.0) = 272, and the margin below the
        // box is part of that share.
        QCOMPARE(preview->box()->height(), int(800 * 0.34) - SettingsPreviewPane::kMarginBelow);
        rig.screen->resize(1280, 1200);
        // At a height of 1200 the share is large enough for the box to stand at its full
        // kBoxHeight. The layout follows the resize later, so the height is awaited.
        QTRY_COMPARE(preview->box()->height(), SettingsPreviewPane::kBoxHeight);
    }
};

LECTORIO_TEST(ReadingSettingsPageTest)
#include "reading_settings_page_test.moc"
