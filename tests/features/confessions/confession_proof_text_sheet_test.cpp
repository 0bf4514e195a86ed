/*
 * Checks how a confession's proof text is turned into a preview and into a place in the Bible,
 * first through the plain functions and then through the sheet that shows them. The functions read
 * the bundled Bible data, map a citation to the numbering of a translation and build the /bible
 * location with its query. The sheet tests open the real sheet over a window, act on it from a
 * timer while the opening coroutine is awaited, and read the router's location afterwards. That
 * location is the evidence: it must change only after the button was pressed.
 */
#include "features/confessions/application/confession_proof_text_preview.h"
#include "features/confessions/presentation/widgets/confession_proof_text_sheet.h"
#include "features/confessions/presentation/widgets/confession_section_card.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "services/confessions/confession_library_service.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A range inside one chapter, with chapterEnd left unset. Tests copy it and change single fields
// to get the other shapes of citation.
ConfessionProofText psalm73()
{
    return ConfessionProofText{.book = "Psalms", .bookId = "psalms", .chapterStart = 73, .verseStart = 25, .verseEnd = 28,
                               .citation = "Ps. 73:25-28"};
}

// Knows only the two paths the tests compare and gives them no page to build, since only the
// location is read. It starts at "/".
std::unique_ptr<Router> makeBibleRouter()
{
    Router::Config config;
    RouteEntry home;
    home.path = QStringLiteral("/");
    home.name = QStringLiteral("home");
    RouteEntry bible;
    bible.path = QStringLiteral("/bible");
    bible.name = QStringLiteral("bible");
    config.routes = {home, bible};
    return std::make_unique<Router>(config);
}

// Gives null when no sheet is open below the window, so it serves both to reach the sheet and to
// show that it has gone.
ConfessionProofTextPreviewSheet *openPreview(QWidget &window)
{
    return window.findChild<ConfessionProofTextPreviewSheet *>();
}

// Builds the expected text verse by verse through getVerse, joined with single spaces, so the
// preview's own handling of a range is checked against another path to the same data.
QString kjvVerses(int first, int last)
{
    QStringList verses;
    for (int verse = first; verse <= last; ++verse)
        verses.append(runWithin(BibleJsonService::instance().getVerse("psalms", 73, verse, "kjv"), 10s));
    return verses.join(QLatin1Char(' '));
}

} // namespace

class ConfessionProofTextPreviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Goes through the shapes a citation can have: a range, one verse, a whole chapter, a passage
    // across chapters and a book the translation lacks. Only the first two give verses; the others
    // give fixed messages.
    void previewsReadTheRealKjv()
    {
        runWithin(BibleJsonService::instance().loadBibleData("kjv"), 20s);
        const QString range = runWithin(loadProofTextPreview(BibleJsonService::instance(), psalm73(), "kjv"), 20s);
        QCOMPARE(range, kjvVerses(25, 28));
        QVERIFY(range.contains(QLatin1String("Whom have I in heaven but thee?")));
        // Joining the verses must not leave a double space at any seam.
        QVERIFY(!range.contains(QLatin1String("  ")));
        ConfessionProofText single = psalm73();
        // Without an end verse the citation means verse 25 alone. The end chapter equals the start
        // chapter, which must not count as spanning chapters.
        single.verseEnd.reset();
        single.chapterEnd = 73;
        QCOMPARE(runWithin(loadProofTextPreview(BibleJsonService::instance(), single, "kjv"), 20s), kjvVerses(25, 25));
        // No verse at all means the whole chapter, and this gets the same message as a passage
        // that runs over a chapter's end.
        ConfessionProofText chapter{.book = "Romans", .bookId = "romans", .chapterStart = 8, .citation = "Rom. 8"};
        QCOMPARE(runWithin(loadProofTextPreview(BibleJsonService::instance(), chapter, "kjv"), 20s),
                 kProofTextSpansChapters);
        ConfessionProofText across{.book = "Romans", .bookId = "romans", .chapterStart = 8, .chapterEnd = 9,
                                   .verseStart = 38, .verseEnd = 2, .citation = "Rom. 8:38-9:2"};
        QCOMPARE(runWithin(loadProofTextPreview(BibleJsonService::instance(), across, "kjv"), 20s),
                 kProofTextSpansChapters);
        // Tobit is not among the books of this translation. The answer is a message and not an
        // empty preview.
        ConfessionProofText missing{.book = "Tobit", .bookId = "tobit", .chapterStart = 1, .verseStart = 1, .citation = "Tob. 1:1"};
        QCOMPARE(runWithin(loadProofTextPreview(BibleJsonService::instance(), missing, "kjv"), 20s),
                 kProofTextMissingBook);
    }

    // A whole chapter has a location that is equal each time it is built, whereas one with a verse
    // ends in a number that changes.
    void locationsCarryAVerseAndAFreshFlashOnlyWithAVerse()
    {
        ConfessionProofText chapter{.book = "Romans", .bookId = "romans", .chapterStart = 8, .citation = "Rom. 8"};
        QCOMPARE(proofTextBibleLocation(chapter, "kjv"), QStringLiteral("/bible?book=romans&chapter=8&translation=kjv"));
        // Anchored at both ends, so the order of the query's parts is fixed and nothing may follow
        // the digits, which are captured for the comparison below.
        static const QRegularExpression flashed(
            QStringLiteral("^/bible\\?book=psalms&chapter=73&translation=kjv&verse=25&flash=(\\d+)$"));
        const auto first = flashed.match(proofTextBibleLocation(psalm73(), "kjv"));
        const auto second = flashed.match(proofTextBibleLocation(psalm73(), "kjv"));
        QVERIFY(first.hasMatch() && second.hasMatch());
        // The number grows from call to call, so two locations for the same verse are never the
        // same string.
        QVERIFY(second.captured(1).toInt() > first.captured(1).toInt());
    }

    // Every translation that numbers otherwise opens the cited verse where it holds it.
    void everyNumberingRenumbersTheLocation_data()
    {
        // Each row gives a citation in the usual English numbering, the part of the query it must
        // become, and the line shown to the reader.
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("line");
        // The Hebrew text counts the psalm's title as verses 1 and 2, so the English verse 1 is
        // verse 3 there.
        QTest::newRow("wlc Psalm 51:1") << "wlc" << "psalms" << 51 << 1 << "chapter=51&translation=wlc&verse=3"
                                        << "Westminster Leningrad Codex numbers this Ps. 51:3";
        // Hebrew Malachi has no fourth chapter. English chapter 3 ends at verse 18, so 4:1 is 3:19
        // and 4:2 is 3:20. The line says "Ps." because the test writes every citation with that
        // abbreviation, whatever the book.
        QTest::newRow("aleppo Malachi 4:2") << "aleppo" << "malachi" << 4 << 2 << "chapter=3&translation=aleppo&verse=20"
                                            << "Aleppo Codex (unpointed) numbers this Ps. 3:20";
        // English Exodus 7 ends at verse 25, and the next verse, 8:1, is counted as 7:26 here. The
        // chapter goes back by one while the verse number rises.
        QTest::newRow("onkelos Exodus 8:1") << "onkelos" << "exodus" << 8 << 1 << "chapter=7&translation=onkelos&verse=26"
                                            << "Targum Onkelos (Aramaic) numbers this Ps. 7:26";
        QTest::newRow("sblgnt Revelation 13:1") << "sblgnt" << "revelation" << 13 << 1
                                                << "chapter=12&translation=sblgnt&verse=18"
                                                << "SBL Greek New Testament numbers this Ps. 12:18";
        QTest::newRow("rv1909 Jonah 1:17") << "rv1909" << "jonah" << 1 << 17 << "chapter=2&translation=rv1909&verse=1"
                                           << "Reina-Valera 1909 numbers this Ps. 2:1";
        // The Latin psalms join 9 and 10 into one, so the psalms after them run one number behind:
        // 23 becomes 22, with the verse unchanged.
        QTest::newRow("vulgate Psalm 23:1") << "vulgate" << "psalms" << 23 << 1
                                            << "chapter=22&translation=vulgate&verse=1"
                                            << "Latin Vulgate (Clementine) numbers this Ps. 22:1";
    }

    void everyNumberingRenumbersTheLocation()
    {
        QFETCH(QString, translation);
        QFETCH(QString, bookId);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, opened);
        QFETCH(QString, line);
        // The citation's own wording is kept before the renumbered place.
        const ConfessionProofText proof{.book = bookId, .bookId = bookId, .chapterStart = chapter, .verseStart = verse,
                                        .citation = QStringLiteral("Ps. %1:%2").arg(chapter).arg(verse)};
        // A span comes back only when the translation numbers the place differently. The line and
        // the location are both checked against this one mapping.
        const auto span = proofTextMappedSpan(proof, translation);
        QVERIFY(span);
        QCOMPARE(proofTextRenumberingLine(proof, translation, *span), line);
        // Compares only the start, because the number after flash differs with each call. The
        // failing location is printed to show which part was wrong.
        const QString location = proofTextBibleLocation(proof, translation);
        QVERIFY2(location.startsWith(QStringLiteral("/bible?book=") + bookId + QLatin1Char('&') + opened + "&flash="),
                 qPrintable(location));
        // The same citation must have no span in the kjv, whose numbering the citations follow.
        QVERIFY(!proofTextMappedSpan(proof, QStringLiteral("kjv")));
    }

    // The expected values come from the span itself, so this checks that the line and the location
    // agree with the mapping, while the rows above fix the actual numbers.
    void greekPsalmNumberingRenumbersTheLineAndTheLocation()
    {
        QVERIFY(!proofTextMappedSpan(psalm73(), "kjv"));
        const auto span = proofTextMappedSpan(psalm73(), "brenton");
        QVERIFY(span);
        const QString line = proofTextRenumberingLine(psalm73(), "brenton", *span);
        QVERIFY2(line.startsWith(QStringLiteral("Brenton Septuagint (English, 1851) numbers this Ps. ")), qPrintable(line));
        QCOMPARE(line, QStringLiteral("Brenton Septuagint (English, 1851) numbers this Ps. ") + span->toString());
        QVERIFY(proofTextBibleLocation(psalm73(), "brenton")
                    .startsWith(QStringLiteral("/bible?book=psalms&chapter=%1&translation=brenton&verse=%2&flash=")
                                    .arg(span->psalm)
                                    .arg(span->firstVerse)));
    }
};

// Opens the sheet for real. The pattern is the same throughout: queue a timer, await the sheet,
// then look at the router.
class ConfessionProofTextSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls these two around every test function. The setting belongs to a singleton, so
    // it is put back afterwards even when a test has failed.
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    // Pressing the button has to close the sheet first and move the router after, so the location
    // is read both before the press and after the task has ended.
    void sheetShowsTheVersesAndOpensTheBibleAfterClosing()
    {
        auto router = makeBibleRouter();
        QWidget window;
        window.setAutoFillBackground(true);
        window.resize(420, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Read before the sheet opens, so the timer's code only has to compare.
        const QString expected = kjvVerses(25, 28);
        // Set at the end of the timer's checks. A failed QVERIFY inside the lambda leaves only the
        // lambda, so this flag tells the outer function whether all of them were reached.
        bool checked = false;
        // Queued before the sheet exists and run once runWithin turns the event loop, by which
        // time the sheet is open. Capturing by reference works because the call below blocks until
        // the sheet has closed, with the locals still alive.
        QTimer::singleShot(0, &window, [&] {
            ConfessionProofTextPreviewSheet *sheet = openPreview(window);
            QVERIFY(sheet);
            QTRY_VERIFY_WITH_TIMEOUT(!sheet->isLoading(), 20000);
            QCOMPARE(sheet->previewText(), expected);
            // The kjv needs no renumbering, so the sheet must not show an empty or pointless line.
            QVERIFY(sheet->renumberingText().isEmpty());
            QCoreApplication::processEvents();
            QVERIFY(saveSettledShot(window, QStringLiteral("confession-proof-text-420x860.png")));
            // While the sheet is open the router has not moved yet.
            QCOMPARE(router->location(), QStringLiteral("/"));
            checked = true;
            sheet->pressOpenInBible();
        });
        // Returns when the sheet has closed, or fails after 30 seconds. The press inside the timer
        // is what lets it end.
        runWithin(
            showConfessionProofTextPreviewSheet(&window, psalm73(), "kjv", &BibleJsonService::instance(), router.get()),
            30s);
        QVERIFY(checked);
        QVERIFY(!openPreview(window));
        QVERIFY2(router->location().startsWith(
                     QStringLiteral("/bible?book=psalms&chapter=73&translation=kjv&verse=25&flash=")),
                 qPrintable(router->location()));
    }

    // The message stands in for the verses, yet the button still works and opens the chapter. With
    // no verse there is no flash number, so the location can be compared whole.
    void aWholeChapterShowsTheSpanningTextAndOpensWithoutAVerse()
    {
        auto router = makeBibleRouter();
        QWidget window;
        window.resize(420, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ConfessionProofText chapter{.book = "Romans", .bookId = "romans", .chapterStart = 8, .citation = "Rom. 8"};
        QTimer::singleShot(0, &window, [&] {
            ConfessionProofTextPreviewSheet *sheet = openPreview(window);
            QVERIFY(sheet);
            QTRY_VERIFY_WITH_TIMEOUT(!sheet->isLoading(), 20000);
            QCOMPARE(sheet->previewText(), kProofTextSpansChapters);
            sheet->pressOpenInBible();
        });
        runWithin(
            showConfessionProofTextPreviewSheet(&window, chapter, "kjv", &BibleJsonService::instance(), router.get()),
            30s);
        QCOMPARE(router->location(), QStringLiteral("/bible?book=romans&chapter=8&translation=kjv"));
    }

    // Dismissing the sheet also ends the awaited task, but must leave the router at "/". The sheet
    // is closed through its ModalSheet ancestor, in the way any other sheet would be.
    void aSheetClosedWithoutTheButtonGoesNowhere()
    {
        auto router = makeBibleRouter();
        QWidget window;
        window.resize(420, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTimer::singleShot(0, &window, [&] {
            auto *sheet = window.findChild<ModalSheet *>();
            QVERIFY(sheet);
            sheet->close();
        });
        runWithin(
            showConfessionProofTextPreviewSheet(&window, psalm73(), "kjv", &BibleJsonService::instance(), router.get()),
            30s);
        QCOMPARE(router->location(), QStringLiteral("/"));
    }
};

LECTORIO_TEST(ConfessionProofTextPreviewTest)
LECTORIO_TEST(ConfessionProofTextSheetTest)
#include "confession_proof_text_sheet_test.moc"
