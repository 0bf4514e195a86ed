/*
 * Builds a small insights pack from fixture files, boots over it and checks the Romans 8 dashboard
 * against values that follow from those fixtures. The helpers write the pack's files and then its
 * manifest into the data folder during the boot callback, before the window is used. The test then
 * reads the verses card in a narrow window and the coverage matrix in a wide one, and ends on a
 * commentator's page reached from a band.
 */
#include "journey_boot.h"
#include "journey_insights.h"

#include "features/insights/presentation/screens/insights_screen.h"
#include "features/insights/presentation/widgets/commentary_affinity_matrix.h"
#include "features/insights/presentation/widgets/commentary_coverage_card.h"
#include "features/insights/presentation/widgets/verse_landscape_card.h"
#include "features/insights/presentation/widgets/verse_landscape_row.h"
#include "features/theologian/presentation/screens/theologian_screen.h"
#include "services/asset_packs/asset_pack_service.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QAccessible>
#include <QDir>
#include <QFile>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A pack no catalogue offers, claiming the insight files, so that its copies win.
const AssetPack kInsightsFixturePack{.id = QStringLiteral("insights-fixture"),
                                     .title = QStringLiteral("Hand-made insights"),
                                     .assetPrefix = QStringLiteral("assets/insights/"),
                                     .optional = true};

// A file that cannot be opened gives empty bytes, not an error. The writer below refuses empty
// text, so a missing fixture shows up there as a failed check.
QByteArray fixtureText(const QString &name)
{
    QFile file(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/insights/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFixturePackFile(const QString &dataPath, const QString &relative, const QByteArray &text)
{
    const QString target = dataPath + QStringLiteral("/asset_packs/") + kInsightsFixturePack.id + QLatin1Char('/') + relative;
    QFile out(target);
    return !text.isEmpty() && QDir().mkpath(QFileInfo(target).absolutePath()) && out.open(QIODevice::WriteOnly)
           && out.write(text) == text.size();
}

// The hand-made Romans and the built-in directory with the fixture readers
// added, installed in the folder the program boots on.
void installInsightsFixtures(const QString &dataPath)
{
    addAssetPackForTesting(kInsightsFixturePack);
    QVERIFY(writeFixturePackFile(dataPath, QStringLiteral("assets/insights/romans.json"), fixtureText("romans.json")));
    // The pack's copy takes the place of the built-in directory, so it starts from all the
    // built-in authors; with the fixture readers alone, the others would be missing.
    Json directory = json::parseObject(AssetPacks::loadBuiltIn(QStringLiteral("assets/insights/commentators.json")).toUtf8());
    const Json readers = json::parseObject(fixtureText("commentators.json"));
    // An id already in the directory is overwritten by the fixture's entry, and a new id is added.
    for (const auto &[id, reader] : readers.at("authors").items())
        directory["authors"][id] = reader;
    QVERIFY(writeFixturePackFile(dataPath, QStringLiteral("assets/insights/commentators.json"),
                          QByteArray::fromStdString(directory.dump())));
    // The manifest comes last, so it lists files that are already written. A failed check above
    // leaves this function before reaching it.
    runToEnd(AssetPacks::writeManifest(
        kInsightsFixturePack,
        {QStringLiteral("assets/insights/romans.json"), QStringLiteral("assets/insights/commentators.json")}, 1));
}

QString readOutLabel(QWidget *widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }

} // namespace

// With a hand-made insight file for Romans installed as a pack, Romans 8's
// dashboard promotes its hidden gem into the first six verses, and its
// coverage card draws who reads with whom as strips: eight, then all nine on
// a tap, the sentences below, and a band opening its commentator's page.
class InsightsMatrixJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFixtureBookShowsItsGemAndItsReaders()
    {
        // The installer is passed as a callback because it needs the data folder's path and has to
        // finish before the program starts on that folder.
        std::unique_ptr<Journey> journey = bootOverInstalled(installInsightsFixtures);
        QVERIFY(journey);
        MainWindow &window = journey->window();
        QString failure;
        InsightsScreen *screen = openChapterInsightsOnWindow(window, QStringLiteral("romans"), 8, failure);
        QVERIFY2(screen, qPrintable(failure));
        window.resize(700, 1000);
        QTRY_VERIFY(screen->width() == 700 && pagesSettledIn(window));

        // Ranked eleventh, the gem is shown sixth; the three best of five keep "Most commented".
        VerseLandscapeCard *verses = screen->versesCard();
        QTRY_VERIFY_WITH_TIMEOUT(verses->rows().size() == 6, 15000);
        QStringList tags;
        for (VerseLandscapeRow *row : verses->rows())
            tags << verseTagLabel(row->highlight().tag);
        // Order counts as well as content: the fourth and fifth rows carry no tag, shown by empty
        // strings. The extra parentheses keep the commas in the braces from being read as separate
        // macro arguments.
        QCOMPARE(tags, (QStringList{QStringLiteral("Most commented"), QStringLiteral("Most commented"),
                                    QStringLiteral("Most commented"), QString(), QString(), QStringLiteral("Hidden gem")}));
        // Index 5 is the sixth row, the one tagged as the gem in the list above.
        QCOMPARE(verses->rows().at(5)->highlight().reference(), QStringLiteral("8:11"));
        QVERIFY(verses->rows().at(5)->chip());
        // Asking for value(0) gives an empty string when there are no buttons, so the comparison
        // fails with a message. With 6 of 25 verses shown 19 remain, and the button offers 15 of
        // them.
        QCOMPARE(verses->footerButtons().value(0), QStringLiteral("Show 15 more"));
        // The index's ten and the built-in Concise Commentary, installed here and missing from it.
        QCOMPARE(verses->legendText(),
                 QStringLiteral("Most commented = 9 or more of 11 commentators · Hidden gem = 2 or fewer, yet 3+ topics"));
        QCOMPARE(verses->statusText(), QStringLiteral("6 of 25 verses"));
        QVERIFY(scrollIntoViewOnWindow(window, verses->rows().at(5)));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-verses-gem-700x1000.png")));

        // Nine readers over 25 verses: eight bands, then nine on the window's tap.
        window.resize(1280, 800);
        QTRY_VERIFY(screen->width() == 1280 && pagesSettledIn(window));
        CommentaryCoverageCard *coverage = screen->coverageCard();
        QTRY_VERIFY_WITH_TIMEOUT(coverage->matrix(), 15000);
        CommentaryAffinityMatrix *matrix = coverage->matrix();
        // Eight of the nine readers are drawn at first, which leaves the 1 that the toggle's text
        // offers.
        QCOMPARE(matrix->bands().size(), 8);
        QCOMPARE(matrix->toggleText(), QStringLiteral("Show 1 more"));
        // The axis texts are the first verse, the number of verses and the last verse.
        QCOMPARE(matrix->axisTexts(), (QStringList{QStringLiteral("v. 1"), QStringLiteral("25 verses"), QStringLiteral("25")}));
        QVERIFY(scrollIntoViewOnWindow(window, matrix->toggle()));
        // The finder goes through the card each time and returns null while there is no matrix, so
        // it does not rely on the pointer taken above.
        JOURNEY_CLICK_FOUND(window, [coverage]() -> QWidget * {
            return coverage->matrix() ? coverage->matrix()->toggle() : nullptr;
        });
        QTRY_VERIFY_WITH_TIMEOUT(coverage->matrix() && coverage->matrix()->bands().size() == 9, 10000);
        // Fetched again after the toggle, so the checks below hold whether the card kept its
        // matrix or built a new one.
        matrix = coverage->matrix();
        QCOMPARE(matrix->toggleText(), QStringLiteral("Show fewer"));
        // The reader past the 64th place of the author list has no band.
        QVERIFY(!matrix->bandOf(QStringLiteral("fixture-latecomer")));
        // Title and text are joined into one string per sentence, so a single comparison covers
        // wording, pairing and order. In the last one, 5 verses in common and 20 apart add up to
        // the chapter's 25.
        QStringList sentences;
        for (const AffinitySentence &sentence : matrix->sentences())
            sentences << sentence.title + QStringLiteral(": ") + sentence.text;
        QCOMPARE(sentences,
                 (QStringList{QStringLiteral("Two kinds of reader: 2 work straight through this chapter; 2 pick their places."),
                              QStringLiteral("Selective, yet together: Silas Wren and Nora Fairweather stop at the same 5 "
                                             "verses, 1 apart."),
                              QStringLiteral("Furthest apart: Clement Ashdown and Silas Wren \u2014 5 verses in common, 20 "
                                             "apart.")}));
        QVERIFY(scrollIntoViewOnWindow(window, matrix));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-coverage-matrix-1280x800.png")));

        PressableRow *wren = matrix->bandOf(QStringLiteral("fixture-wren"));
        QVERIFY(wren);
        // The spoken name includes the reader's share of the chapter, 5 of 25 verses, which a
        // sighted user sees as a strip.
        QCOMPARE(readOutLabel(wren), QStringLiteral("Silas Wren, 5 of 25. Open their page."));
        QVERIFY(scrollIntoViewOnWindow(window, wren));
        JOURNEY_CLICK_FOUND(window, [coverage]() -> QWidget * {
            return coverage->matrix() ? coverage->matrix()->bandOf(QStringLiteral("fixture-wren")) : nullptr;
        });
        // The link passes on the book but not the chapter, though the dashboard was opened on
        // Romans 8.
        QTRY_COMPARE_WITH_TIMEOUT(journey->location(), QStringLiteral("/theologian/fixture-wren?book=romans"), 15000);
        TheologianScreen *page = nullptr;
        // The location can change before the page has filled, so the name from the fixture
        // directory is awaited on the page itself.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<TheologianScreen>(window)) && pagesSettledIn(window)
                                     && page->shownTexts().contains(QStringLiteral("Silas Wren")),
                                 15000);
        QVERIFY(journey->saveScreen(QStringLiteral("insights-matrix")));
    }
};

LECTORIO_JOURNEY_STAGE("insights-matrix", InsightsMatrixJourney)
namespace {
// Runs at static initialisation and ties the journey's name to the stage of the same name declared
// above.
const bool kInsightsMatrixJourney = registerJourney("insights-matrix", {QStringLiteral("insights-matrix")});
}
#include "insights_matrix_journey_test.moc"
