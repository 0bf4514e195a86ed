/*
 * Checks the meanwhile sheet, its row labels and its book colours against small hand-built
 * chronologies. The label, colour and subtitle tests call the functions directly. The sheet tests
 * write passages as JSON, load them into an index, pick the subject with forBook and build a real
 * sheet, then read it back through its QLabel and MeanwhileRow children. Years count down towards
 * zero, so a larger number is an earlier year.
 */
#include "chronology_fixtures.h"

#include "services/chronology/chronology_index.h"
#include "features/chronology/application/harmony_index.h"
#include "features/chronology/presentation/widgets/meanwhile_row.h"
#include "features/chronology/presentation/widgets/meanwhile_sheet.h"
#include "services/settings/reading_preferences_store.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"

#include <QLabel>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// One era from 2000 to 1000 covers every year the sheet tests use: 1446, 1101 and 1100.
const QByteArray kSheetEras = erasAsset({{.id = 1, .from = 2000, .to = 1000, .textShare = 1, .reach = 15}});

QStringList meanwhileSheetTexts(const QWidget &sheet)
{
    QStringList texts;
    for (const QLabel *label : sheet.findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

} // namespace

class MeanwhileSheetTest : public QObject {
    Q_OBJECT

private slots:
    // The sign gives only the direction and the label shows the size, so -20 reads "20 years
    // earlier". The row for -1 guards the singular "year".
    void gapLabels_data()
    {
        QTest::addColumn<int>("apart");
        QTest::addColumn<QString>("label");
        QTest::newRow("a year earlier") << -1 << QStringLiteral("1 year earlier");
        QTest::newRow("years later") << 12 << QStringLiteral("12 years later");
        QTest::newRow("years earlier") << -20 << QStringLiteral("20 years earlier");
    }
    void gapLabels()
    {
        QFETCH(int, apart);
        QFETCH(QString, label);
        QCOMPARE(MeanwhileRow::gapLabel(apart), label);
    }

    // bookShade answers for the palette applied last, so a palette has to be set before each group
    // of comparisons. The expected values are alpha, red, green and blue, with full opacity.
    void bookShadesFollowTheTheme()
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        QCOMPARE(bookShade(-1).rgba(), 0xFF1F6FB2u);
        QCOMPARE(bookShade(7).rgba(), 0xFFC25A16u);
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
        QCOMPARE(bookShade(0).rgba(), 0xFF3E86C4u);
    }

    void subtitleCountsRowsOnly()
    {
        const Pericope dated = pericopeOf({.book = "mark", .low = -26, .title = "Preaching"});
        QVERIFY(MeanwhileSheet::subtitleFor(dated, 1).startsWith(QStringLiteral("While ")));
        QVERIFY(MeanwhileSheet::subtitleFor(dated, 1).endsWith(QStringLiteral(" · 1 passage")));
        QVERIFY(MeanwhileSheet::subtitleFor(dated, 24).endsWith(QStringLiteral(" · 24 passages")));
        // With no rows the count is left out instead of reading "0 passages", and the text ends
        // with the date.
        QCOMPARE(MeanwhileSheet::subtitleFor(dated, 0), QStringLiteral("While ") + dated.chapterLabel() +
                                                            QStringLiteral(" · ") + dated.dateLabel());
        // A passage without a year has no "While " in front of its chapter.
        const Pericope before = pericopeOf({.title = "Creation"});
        QCOMPARE(MeanwhileSheet::subtitleFor(before, 0), before.chapterLabel() + QStringLiteral(" · ") + before.dateLabel());
    }

    void aLoneDatedSubjectHasNothingBesideIt()
    {
        // Declared before the store, so it is destroyed after it. The other sheet tests keep the
        // same order.
        TempPreferences prefs;
        ReadingPreferencesStore store;
        auto index = loadedChronology(kSheetEras, pericopesAsset({pericopeJson({.book = "ruth", .low = 1100, .title = "Alone"})}));
        HarmonyIndex harmony;
        MeanwhileSheet sheet(index->forBook(QStringLiteral("ruth")).first(), *index, harmony, store, {}, {});
        QVERIFY(meanwhileSheetTexts(sheet).contains(QStringLiteral("Nothing else in Scripture is dated to these years.")));
        QVERIFY(meanwhileSheetTexts(sheet).contains(QStringLiteral("Chronological Timeline")));
    }

    void aRowTapClosesTheSheetThenOpensThePassage()
    {
        TempPreferences prefs;
        ReadingPreferencesStore store;
        auto index = loadedChronology(kSheetEras,
                                      pericopesAsset({pericopeJson({.book = "ruth", .low = 1100, .title = "Subject"}),
                                                      pericopeJson({.book = "judges", .startChapter = 3, .low = 1101, .title = "Near"})}));
        HarmonyIndex harmony;
        QStringList calls;
        MeanwhileSheet sheet(index->forBook(QStringLiteral("ruth")).first(), *index, harmony, store,
                             [&calls] { calls.append(QStringLiteral("close")); },
                             [&calls](const Pericope &p) { calls.append(QStringLiteral("open ") + p.title); });
        // The ending is twelve characters long, its three spaces included.
        QCOMPARE(sheet.subtitle().right(12), QStringLiteral(" · 1 passage"));
        const QList<MeanwhileRow *> rows = sheet.findChildren<MeanwhileRow *>();
        // Two passages are loaded, at 1100 and 1101, and one row appears: the subject is not
        // listed beside itself.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->secondLine(), QStringLiteral("Near"));
        // The sheet is not shown here, so the row gets its size by hand. A click without a
        // position goes to the middle of the widget.
        rows.first()->resize(300, rows.first()->heightForWidth(300));
        QTest::mouseClick(rows.first(), Qt::LeftButton);
        // Both callbacks write to one list, which proves their order as well as that each ran
        // once.
        QCOMPARE(calls, (QStringList{QStringLiteral("close"), QStringLiteral("open Near")}));
    }

    // "Creation" is given no year, so nothing can be matched to it in time. The sheet says so and
    // still offers one row to go on from.
    void beforeRecordSubjectShowsTheRecordsStart()
    {
        TempPreferences prefs;
        ReadingPreferencesStore store;
        auto index = loadedChronology(kSheetEras, pericopesAsset({pericopeJson({.title = "Creation"}),
                                                                      pericopeJson({.book = "exodus", .low = 1446, .title = "Exodus"})}));
        HarmonyIndex harmony;
        MeanwhileSheet sheet(index->forBook(QStringLiteral("genesis")).first(), *index, harmony, store, {}, {});
        const QStringList texts = meanwhileSheetTexts(sheet);
        QVERIFY(texts.contains(
            QStringLiteral("This passage sits before any date the record can check, so nothing is dated beside it.")));
        QVERIFY(texts.contains(QStringLiteral("The record begins")));
        QCOMPARE(sheet.findChildren<MeanwhileRow *>().size(), 1);
        QVERIFY(!sheet.subtitle().startsWith(QStringLiteral("While")));
    }
};

LECTORIO_TEST(MeanwhileSheetTest)
#include "meanwhile_sheet_test.moc"
