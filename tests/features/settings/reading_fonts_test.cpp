/*
 * Checks the font catalogue, the functions that pick fonts, weights, sizes and labels, and what
 * choosing a font does to the stored weight. The functions share one table: the data method
 * already calls them, and the test method only compares the two texts of a row. The last test
 * works on a loaded store and counts the preference writes with a signal spy.
 */
#include "constants/bible_translations.h"
#include "constants/reading_fonts.h"
#include "features/settings/application/reading_font_selection.h"
#include "services/settings/reading_preferences_store.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Just the id and the language are filled in; the font rows below differ by language alone.
BibleTranslation translationIn(const char *language)
{
    BibleTranslation t;
    t.id = QStringLiteral("x");
    t.language = QString::fromLatin1(language);
    return t;
}

} // namespace

class ReadingFontsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogue()
    {
        const auto &fonts = readingFonts();
        QCOMPARE(fonts.size(), 18);
        QCOMPARE(fonts.front().family, QStringLiteral("system"));
        QCOMPARE(fonts.back().family, QStringLiteral("Poppins"));
        for (const ReadingFont &font : fonts) {
            // The weights of a family must be listed in ascending order.
            QVERIFY2(std::is_sorted(font.weights.begin(), font.weights.end()), qPrintable(font.family));
            QCOMPARE(font.sample.has_value(), font.family == QLatin1String("Cardo"));
            QCOMPARE(font.originalLanguage, font.family == QLatin1String("Cardo"));
        }
        // An unknown family falls back to the system entry.
        QCOMPARE(readingFontFor("NoSuchFamily").family, QStringLiteral("system"));
        QCOMPARE(readingFontFor("NoSuchFamily").weights, QList<int>({400, 500, 600, 700}));
    }

    void fontFunctions_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // Numbers and strings share one pair of text columns. Both sides go through the same
        // QVariant conversion, so a result of 17.0 and an expected 17.0 give the same text.
        const auto row = [](const char *name, const QVariant &actual, const QVariant &expected) {
            QTest::newRow(name) << actual.toString() << expected.toString();
        };
        row("nearest Merriweather 500", nearestSupportedWeight("Merriweather", 500), 400);
        // 500 is equally far from 400 and 600, and the lighter weight wins.
        row("nearest Crimson Text 500 (tie)", nearestSupportedWeight("Crimson Text", 500), 400);
        row("nearest KJV1611 700", nearestSupportedWeight("KJV1611", 700), 400);
        row("nearest KJV1611 100", nearestSupportedWeight("KJV1611", 100), 400);
        row("nearest Lora 600 listed", nearestSupportedWeight("Lora", 600), 600);
        row("nearest Crimson Text 800", nearestSupportedWeight("Crimson Text", 800), 700);
        // These four rows fit adding 300 and keeping the result within 700 to 900: 400 gives 700
        // and 500 gives 800, while 700 would give 1000 and is held at 900, and 100 would give 400
        // and is raised to 700.
        row("quotation 400", quotationFontWeight(400), 700);
        row("quotation 500", quotationFontWeight(500), 800);
        row("quotation 700", quotationFontWeight(700), 900);
        row("quotation 100", quotationFontWeight(100), 700);
        const BibleTranslation aramaic = translationIn("arc");
        const BibleTranslation hebrew = translationIn("hbo");
        const BibleTranslation greek = translationIn("grc");
        // Aramaic and Hebrew verses keep Cardo but replace Lora and the system font with Noto
        // Serif Hebrew. Greek keeps Lora, and without a translation the chosen font stands.
        row("verse Aramaic Cardo", verseFontId(&aramaic, "Cardo"), "Cardo");
        row("verse Aramaic Lora", verseFontId(&aramaic, "Lora"), "Noto Serif Hebrew");
        row("verse Hebrew system", verseFontId(&hebrew, "system"), "Noto Serif Hebrew");
        row("verse Greek Lora", verseFontId(&greek, "Lora"), "Lora");
        row("verse none", verseFontId(nullptr, "Spectral"), "Spectral");
        // The result depends on the current size too: 17.5 asked from 17 stays at 17, though
        // rounding alone would give 18. Requests beyond the ends stay at 12 and 36.
        row("stepped 17 to 17.5", steppedFontSize(17, 17.5), 17.0);
        row("stepped 17 to 17.7", steppedFontSize(17, 17.7), 18.0);
        row("stepped 17.5 to 17.6", steppedFontSize(17.5, 17.6), 18.0);
        row("stepped 36 to 40", steppedFontSize(36, 40), 36.0);
        row("stepped 12 to 9", steppedFontSize(12, 9), 12.0);
        row("stepped 20 to 16.5 (half away from zero)", steppedFontSize(20, 16.5), 17.0);
        row("label system", readingFontLabel("system"), "System");
        row("label KJV1611", readingFontLabel("KJV1611"), "KJV 1611");
        row("label UnifrakturCook", readingFontLabel("UnifrakturCook"), "Elizabethan Bold");
        // The label of an unknown family is its own name, while readingFontFor() answers with the
        // system entry.
        row("label unknown", readingFontLabel("Garamond Premier"), "Garamond Premier");
        row("font for unknown", readingFontFor("Garamond Premier").family, "system");
    }

    void fontFunctions()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void selectingAFontKeepsAWeightItOffers()
    {
        TempPreferences prefs;
        ReadingPreferencesStore store;
        runToEnd(store.initialize());
        runToEnd(store.setFontWeight(700));
        // Created after the weight was set, so it counts only the writes of the selection.
        QSignalSpy writes(&prefs.store(), &PreferenceStore::valueChanged);
        selectReadingFont(store, "UnifrakturCook");
        // selectReadingFont() is not run to its end here, so the writes are awaited. The family is
        // written first, then the weight, which falls from 700 to 400.
        QTRY_COMPARE(writes.count(), 2);
        QCOMPARE(writes.at(0).at(0).toString(), QStringLiteral("reading_font_family"));
        QCOMPARE(writes.at(1).at(0).toString(), QStringLiteral("reading_font_weight"));
        QCOMPARE(store.fontFamily(), QStringLiteral("UnifrakturCook"));
        QCOMPARE(store.fontWeight(), 400);

        // A weight the family offers stays as it is.
        runToEnd(store.setFontWeight(600));
        // Cleared so that the single write expected next is the family alone; 600 needs no second
        // one.
        writes.clear();
        selectReadingFont(store, "Lora");
        QTRY_COMPARE(writes.count(), 1);
        QCOMPARE(store.fontWeight(), 600);
    }
};

LECTORIO_TEST(ReadingFontsTest)

#include "reading_fonts_test.moc"
