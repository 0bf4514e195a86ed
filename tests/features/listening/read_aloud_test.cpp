/*
 * Tests the read-aloud view in layers: splitting a chapter into pages, choosing the pair of pages
 * for the sounding verse, fitting them around a fold, and opening and closing the whole page over
 * a playing track. The first layers call plain functions or fill a spread directly, without a
 * player. The later ones set up a ListeningRig with a fold and a track, open the page on a window,
 * and wait for its text, because that is loaded asynchronously. Page breaks depend on the font, so
 * the spread tests take them from the spread itself and do not write them down.
 */
#include "features/listening/presentation/widgets/bible_read_aloud_page.h"
#include "features/listening/presentation/widgets/read_aloud_pagination.h"
#include "features/listening/presentation/widgets/read_aloud_spread.h"
#include "listening_rig.h"
#include "platform/motion_preference.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "support/booted_window.h"
#include "support/console_capture.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Loads the translation on each call, since the tests without a ListeningRig have nothing else
// that does it.
QMap<int, QString> kjvChapter(const QString &bookId, int chapter)
{
    auto &text = BibleJsonService::instance();
    runWithin(text.loadBibleData(QStringLiteral("kjv")), 60s);
    return runWithin(text.getChapterScripture(bookId, chapter, QStringLiteral("kjv")), 30s);
}

// QMap iterates in ascending key order, so the list is in verse order. In a chapter numbered from
// 1 without gaps, verse n is at index n - 1, which the pagination test relies on.
QList<ReadAloudVerse> verseEntries(const QMap<int, QString> &verses)
{
    QList<ReadAloudVerse> list;
    for (auto it = verses.cbegin(); it != verses.cend(); ++it)
        list.append({it.key(), it.value()});
    return list;
}

// A spread of John 3 in two halves of 1200 × 700.
struct SpreadOf {
    // Takes any chapter and size; John 3 at 1200 × 700 is just the common case. With `sounding`
    // empty, no verse is being read.
    ReadAloudSpread spread;
    SpreadOf(const QString &bookId, int chapter, std::optional<int> sounding, QSize size = {1200, 700})
    {
        // The widget is sized but never shown. The tests read pages, headers and colours straight
        // from it.
        spread.resize(size);
        spread.setContent({.chapterKey = bibleChapterKey(QStringLiteral("kjv"), bookId, chapter),
                           .verses = kjvChapter(bookId, chapter),
                           .sounding = sounding,
                           .title = QStringLiteral("Title")});
    }
};

} // namespace

class ReadAloudTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function and data row, also when one
    // fails. The switch belongs to a shared instance, so it has to be turned back for the tests
    // that follow.
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void pagesKeepEveryVerseOnceAndFitThePage()
    {
        // Psalm 119 is long enough to fill many pages, which makes a lost or repeated verse at a
        // page break show up.
        const QList<ReadAloudVerse> verses = verseEntries(kjvChapter(QStringLiteral("psalms"), 119));
        QCOMPARE(verses.size(), 176);
        const QFont base = readAloudBaseFont({});
        const ReadAloudPages pages = paginateReadAloud(base, 1.0, verses, 800, 600);
        QList<int> flat;
        for (const QList<int> &page : pages) {
            QVERIFY(!page.isEmpty());
            double sum = 0;
            // Repeats the reckoning a page has to satisfy: the text is laid out 12 px narrower
            // than the box, and each verse takes another 20 px below it.
            for (const int number : page)
                sum += readAloudVerseHeight(base, 1.0, verses.at(number - 1), 600 - 12) + 20;
            // A verse is never split, so a page may exceed the height only when it holds a single
            // verse.
            QVERIFY2(page.size() == 1 || sum <= 800, qPrintable(QString::number(sum)));
            flat += page;
        }
        QCOMPARE(flat.size(), 176);
        // With the count of 176 checked above, this proves that each verse appears exactly once
        // and in order.
        for (int i = 0; i < flat.size(); ++i)
            QCOMPARE(flat.at(i), i + 1);
        // A longer verse takes more lines, so at 26 px a narrower box needs more pages.
        QVERIFY(paginateReadAloud(base, 1.0, verses, 800, 300).size() > pages.size());
        // Each verse taller than the page is alone on its page.
        QCOMPARE(paginateReadAloud(base, 1.0, verses.mid(0, 5), 10, 600).size(), 5);
        // A chapter without verses gives no pages at all, not one empty page.
        QVERIFY(paginateReadAloud(base, 1.0, {}, 800, 600).isEmpty());
        // A text box without room still lays out one character per line.
        QCOMPARE(paginateReadAloud(base, 1.0, verses.mid(0, 2), 100000, 4).size(), 1);
    }

    void theCacheAnswersUntilTheBoxChanges()
    {
        const QList<ReadAloudVerse> verses = verseEntries(kjvChapter(QStringLiteral("john"), 3));
        const QFont base = readAloudBaseFont({});
        ReadAloudPaginationCache cache;
        // 608 × 520 is the text box of a 1200 × 700 spread without a fold: 700 - 92 high, and
        // (1200 - 40) / 2 - 60 wide.
        const ReadAloudPages first = cache.pages(QStringLiteral("kjv:john:3"), base, 1.0, verses, 608, 520);
        QCOMPARE(first, paginateReadAloud(base, 1.0, verses, 608, 520));
        // The key stays the same and only the width changes, so a cache that looked at the key
        // alone would hand back the first pages here.
        const ReadAloudPages narrow = cache.pages(QStringLiteral("kjv:john:3"), base, 1.0, verses, 608, 260);
        QCOMPARE(narrow, paginateReadAloud(base, 1.0, verses, 608, 260));
        // Makes sure that the two layouts really differ; otherwise a stale answer would pass the
        // comparison above.
        QVERIFY(narrow.size() > first.size());
    }

    // Pages count from 0 and a spread is named by its left page, so the index is even. Verse 7 is
    // on page 3, the right half of spread 2. Verse 8 is on page 4, which opens spread 4 with
    // nothing to its right. Without a verse, or with one found on no page, the first spread is
    // shown.
    void spreadIndexFollowsTheSoundingVerse_data()
    {
        QTest::addColumn<QList<QList<int>>>("pages");
        QTest::addColumn<std::optional<int>>("sounding");
        QTest::addColumn<int>("spread");
        const QList<QList<int>> pages{{1, 2}, {3}, {4, 5}, {6, 7}, {8}};
        QTest::newRow("none") << pages << std::optional<int>() << 0;
        QTest::newRow("verse 1") << pages << std::optional<int>(1) << 0;
        QTest::newRow("page 1") << pages << std::optional<int>(3) << 0;
        QTest::newRow("page 3") << pages << std::optional<int>(7) << 2;
        QTest::newRow("page 4") << pages << std::optional<int>(8) << 4;
        QTest::newRow("on no page") << pages << std::optional<int>(40) << 0;
    }
    void spreadIndexFollowsTheSoundingVerse()
    {
        QFETCH(QList<QList<int>>, pages);
        QFETCH(std::optional<int>, sounding);
        QFETCH(int, spread);
        QCOMPARE(readAloudSpreadIndex(pages, sounding), spread);
    }

    void pageWidthsAroundTheFold_data()
    {
        QTest::addColumn<std::optional<ReadAloudFold>>("fold");
        QTest::addColumn<double>("gutter");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        // Without a fold the gutter is 40, and (1600 - 40) / 2 leaves 780 for each page.
        QTest::newRow("no fold") << std::optional<ReadAloudFold>() << 40.0 << 780.0 << 780.0;
        // 810 less the 20 of the gutter is the right page's 790. The same sum would leave only 130
        // on the right for 150, and only 100 on the left for 1500. Both rows expect 200 there
        // instead, with the remaining 1380 going to the other page.
        QTest::newRow("centred fold") << std::optional(ReadAloudFold{20, 810}) << 20.0 << 790.0 << 790.0;
        QTest::newRow("fold near the right") << std::optional(ReadAloudFold{20, 150}) << 20.0 << 1380.0 << 200.0;
        QTest::newRow("fold near the left") << std::optional(ReadAloudFold{20, 1500}) << 20.0 << 200.0 << 1380.0;
    }
    void pageWidthsAroundTheFold()
    {
        QFETCH(std::optional<ReadAloudFold>, fold);
        QFETCH(double, gutter);
        QFETCH(double, left);
        QFETCH(double, right);
        const ReadAloudSpreadGeometry geometry = readAloudSpreadGeometry(1600, 900, fold);
        QCOMPARE(geometry.gutter, gutter);
        QCOMPARE(geometry.left, left);
        QCOMPARE(geometry.right, right);
        // The narrower page sets the text width for both, so one pagination fits either side. With
        // pages of 1380 and 200 the text is 140 wide.
        QCOMPARE(geometry.textWidth, std::min(left, right) - 60);
        QCOMPARE(geometry.textHeight, 900.0 - 92);
    }

    void theSpreadShowsThePairOfTheSoundingVerse()
    {
        // A first spread with no sounding verse, used only to learn where the page breaks fall.
        SpreadOf probe(QStringLiteral("john"), 3, std::nullopt);
        const ReadAloudPages pages = probe.spread.pages();
        // Five pages make sure that page 3 exists and that more text follows it, so the last verse
        // is not on that spread.
        QVERIFY2(pages.size() >= 5, qPrintable(QString::number(pages.size())));
        const int onPage3 = pages.at(3).constFirst();

        // Page 3 is the right half of its spread, so the index has to step back to 2.
        SpreadOf third(QStringLiteral("john"), 3, onPage3);
        QCOMPARE(third.spread.spreadIndex(), 2);
        QCOMPARE(third.spread.leftPage()->body()->verseNumbers(), pages.at(2));
        QCOMPARE(third.spread.rightPage()->body()->verseNumbers(), pages.at(3));
        // The chapter key followed by the spread index, so the key changes when the pages turn as
        // well as when the chapter does.
        QCOMPARE(third.spread.rowKey(), QStringLiteral("kjv:john:3#2"));
        QCOMPARE(third.spread.leftPage()->header(), QStringLiteral("Title"));
        // Read and being read in the text colour, what is to come in the secondary one.
        ReadAloudPage *right = third.spread.rightPage()->body();
        QCOMPARE(right->textColourOf(onPage3), AppColors::text());
        QCOMPARE(right->textColourOf(onPage3 + 1), AppColors::textSecondary());

        // Verse 1 and no verse lead to the same two pages. They differ in the counter, which is
        // empty without a sounding verse, and in the colours: with nothing sounding, no verse
        // counts as still to come, so even verse 36 has the text colour.
        for (const std::optional<int> sounding : {std::optional<int>(1), std::optional<int>()}) {
            SpreadOf first(QStringLiteral("john"), 3, sounding);
            QCOMPARE(first.spread.spreadIndex(), 0);
            QCOMPARE(first.spread.leftPage()->body()->verseNumbers(), pages.at(0));
            QCOMPARE(first.spread.rightPage()->body()->verseNumbers(), pages.at(1));
            QCOMPARE(first.spread.rightPage()->header(), sounding ? QStringLiteral("Verse 1 of 36") : QString());
            QCOMPARE(first.spread.rightPage()->body()->textColourOf(36),
                     sounding ? AppColors::textSecondary() : AppColors::text());
        }
    }

    void aOnePageChapterAndTheVerseCounter()
    {
        // Three short verses fill one page. The right page then holds no verses but still carries
        // the counter.
        SpreadOf psalm(QStringLiteral("psalms"), 134, 2);
        QCOMPARE(psalm.spread.pageCount(), 1);
        QCOMPARE(psalm.spread.leftPage()->body()->verseNumbers(), QList<int>({1, 2, 3}));
        QVERIFY(psalm.spread.rightPage()->body()->verseNumbers().isEmpty());
        QCOMPARE(psalm.spread.rightPage()->header(), QStringLiteral("Verse 2 of 3"));

        SpreadOf genesis(QStringLiteral("genesis"), 1, 4);
        // Compared in capitals, so this checks the wording and the numbers but not the case.
        QCOMPARE(genesis.spread.rightPage()->header().toUpper(), QStringLiteral("VERSE 4 OF 31"));
    }

    void foldsDecideBetweenPageAndSheet_data()
    {
        QTest::addColumn<double>("foldAt");
        QTest::addColumn<bool>("opens");
        // A negative value stands for no fold: the test then skips foldAt and the rig reports its
        // default state.
        QTest::newRow("no fold") << -1.0 << false;
        // The fold leaves 250 px on its left and 1330 on its right, too uneven for two pages, so
        // nothing opens. At 790 both sides have 790.
        QTest::newRow("250 left of the fold") << 250.0 << false;
        QTest::newRow("centred") << 790.0 << true;
    }
    void foldsDecideBetweenPageAndSheet()
    {
        QFETCH(double, foldAt);
        QFETCH(bool, opens);
        ListeningRig rig;
        if (foldAt >= 0)
            rig.foldAt(foldAt, 20, 900);
        // The files must be installed before playBook, which asks the storage for their paths.
        rig.install(QStringLiteral("psalms"), {134});
        rig.main.playBook(QStringLiteral("psalms"), QStringLiteral("Psalms"), 134);
        // Declared after the rig, so the window and the page it owns are destroyed while the
        // stores they point to still exist.
        QWidget window;
        window.resize(1600, 900);
        window.show();
        QCOMPARE(openBibleReadAloudIfBookPose(&window, rig.services()), opens);
        // The return value must match what happened: a page is a child of the window exactly when
        // the call says it opened one.
        QCOMPARE(window.findChild<BibleReadAloudPage *>() != nullptr, opens);
    }

    void thePageClosesWhenNarrowOrStopped()
    {
        ListeningRig rig;
        rig.foldAt(790, 20, 900);
        rig.install(QStringLiteral("psalms"), {134});
        rig.main.playBook(QStringLiteral("psalms"), QStringLiteral("Psalms"), 134);
        QWidget window;
        window.resize(1600, 900);
        window.show();
        QVERIFY(openBibleReadAloudIfBookPose(&window, rig.services()));
        // The page is deleted when it closes. QPointer turns null at that moment, which is what
        // the waits below look for.
        QPointer<BibleReadAloudPage> page = window.findChild<BibleReadAloudPage *>();
        // The chapter text arrives after the page has opened, and progress is shown until then.
        QTRY_VERIFY(!page->showsProgress());
        QCOMPARE(page->spread()->leftPage()->header(), QStringLiteral("Psalms 134"));

        ReadAloudControls *controls = page->controls();
        QCOMPARE(controls->speedButton()->look().label, std::optional<QString>(QStringLiteral("1×")));
        QCOMPARE(controls->speedButton()->spokenLabel(), QStringLiteral("Playback speed, 1×"));
        // The speed is set on the store, not through the button, so the new label proves that the
        // controls follow the player.
        runWithin(rig.main.rig.store->setSpeed(1.5), 5s);
        QCOMPARE(controls->speedButton()->look().label, std::optional<QString>(QStringLiteral("1.5×")));
        QCOMPARE(controls->playButton()->toolTip(), QStringLiteral("Pause"));

        window.resize(599, 900);
        QTRY_VERIFY(page.isNull());

        // Widening the window does not bring the closed page back; it has to be opened again,
        // which gives a new object.
        window.resize(1600, 900);
        QVERIFY(openBibleReadAloudIfBookPose(&window, rig.services()));
        page = window.findChild<BibleReadAloudPage *>();
        QVERIFY(page);
        // The window keeps its width this time, so stopping the player is the only reason left for
        // the page to close.
        rig.main.rig.stop();
        QTRY_VERIFY(page.isNull());
    }

    void aTrackWithoutItsPartsOrAFailedLoadShowsTheIndicator()
    {
        ListeningRig rig;
        rig.foldAt(790, 20, 900);
        QWidget window;
        window.resize(1600, 900);
        window.show();

        // An id without translation and book: nothing is asked for.
        int loads = 0;
        HymnTrack bare = HymnTrack::bibleChapter(QString(), QStringLiteral("bible"), {QStringLiteral("/none.mp3")}, 3,
                                                 std::nullopt, QStringLiteral("Psalms"));
        rig.main.rig.play(bare);
        {
            // The loader passed in replaces the real text lookup and counts its calls. The inner
            // block destroys this page before the next track starts, so it cannot add to the
            // count.
            BibleReadAloudPage page(rig.services(), &window, [&loads](QString, int, QString) -> QCoro::Task<QMap<int, QString>> {
                ++loads;
                co_return QMap<int, QString>{};
            });
            page.show();
            // A load would have been asked for as the page opened.
            drainQueuedWork();
            QVERIFY(page.showsProgress());
            QVERIFY(!page.isClosing());
            QCOMPARE(loads, 0);
        }

        // Another file than the bare track's, or the player would only resume that one.
        rig.main.rig.play(HymnTrack::bibleChapter(QStringLiteral("john"), bibleTrackId(QStringLiteral("kjv"), QStringLiteral("john")),
                                                  {QStringLiteral("/none-john.mp3")}, 3, std::nullopt, QStringLiteral("John")));
        // Set up before the page, so that the line logged by the failing load is captured.
        ConsoleCapture console;
        BibleReadAloudPage page(rig.services(), &window, [&loads](QString, int, QString) -> QCoro::Task<QMap<int, QString>> {
            ++loads;
            // The co_return after the throw is never reached, but it makes the lambda a coroutine.
            // The exception then travels inside the task and comes out where that is awaited.
            // Without it the throw would leave the call itself.
            throw std::runtime_error("disk unreadable");
            co_return QMap<int, QString>{};
        });
        page.show();
        QTRY_COMPARE(console.linesStartingWith(QStringLiteral("[ReadAloud]")).size(), 1);
        QVERIFY(console.linesStartingWith(QStringLiteral("[ReadAloud]")).constFirst().contains(QStringLiteral("disk unreadable")));
        // Still 1 although both pages share the counter: the first page asked for nothing, and the
        // second did not try again after the failure.
        QCOMPARE(loads, 1);
        // A failed load leaves the page open with its indicator; it does not close it.
        QVERIFY(page.showsProgress());
        QVERIFY(!page.isClosing());
    }

    void screenshotJohn3OnAFold()
    {
        // The palette applies to the whole app, so it is set before any widget is built, and the
        // test ends by switching to dark.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
        ListeningRig rig;
        rig.foldAt(790, 20, 900);
        rig.install(QStringLiteral("john"), {3});
        rig.main.playBook(QStringLiteral("john"), QStringLiteral("John"), 3);
        rig.main.rig.platform->emitDuration(36 * 400);
        // Verse 16 runs from 15 × 400 = 6000 to 6400, so 6200 is in its middle, well away from
        // both boundaries.
        rig.main.rig.platform->emitPosition(15 * 400 + 200);
        // Waits for the cursor to reach the verse, so that the page opens on the right spread.
        QTRY_COMPARE(rig.main.cursor.activeVerse(), std::optional<int>(16));
        QWidget window;
        window.resize(1600, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(openBibleReadAloudIfBookPose(&window, rig.services()));
        auto *page = window.findChild<BibleReadAloudPage *>();
        QTRY_VERIFY(!page->showsProgress());
        // The picture is taken only once the window has stopped changing, or it might catch a
        // half-drawn state.
        QVERIFY(waitUntilSettled(window));
        const ReadAloudSpread *spread = page->spread();
        // Which half holds verse 16 depends on the font's line breaks, so either page will do.
        const bool onLeft = spread->leftPage()->body()->verseNumbers().contains(16);
        QVERIFY(onLeft || spread->rightPage()->body()->verseNumbers().contains(16));
        QCOMPARE(spread->rightPage()->header(), QStringLiteral("Verse 16 of 36"));
        const QImage shot = window.grab().toImage();
        // The image is measured in device pixels, so this size holds at a device pixel ratio of 1.
        QCOMPARE(shot.size(), QSize(1600, 900));
        QVERIFY(shot.save(screenShotPath(QStringLiteral("read-aloud-cathedral-1600x900.png"))));
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }
};

LECTORIO_TEST(ReadAloudTest)
#include "read_aloud_test.moc"
