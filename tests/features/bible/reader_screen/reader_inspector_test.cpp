/*
 * Drives a reader screen in a window of fixed size and checks the surfaces that take room from the
 * verse column: the inspector card, the concordance trail, the chronology rail and the meanwhile
 * sheet. Most inspector tests open a chapter through the rig, show a body under a scope and key,
 * let the layout settle, then clear the scope and compare the scroll offset with the one before.
 * Verse tops move whenever the column changes width, so positions are measured only after
 * settling. Replacement sources and hooks are installed before the rig, because a reader picks
 * them up when it is built.
 */
#include "support/booted_window.h"
#include "reader_screen_rig.h"

#include "features/lexicon_text/application/concordance_trail_store.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/reader_inspector/inspector_switcher.h"
#include "services/settings/reading_preferences_store.h"
#include "models/chronology/bible_era.h"
#include "models/chronology/pericope.h"
#include "shared/widgets/effects/box_decoration.h"
#include "support/settled_window.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A body standing in for the verse sources and word study.
QWidget *testBody(const QString &text)
{
    auto *body = new QLabel(text);
    body->setObjectName(QStringLiteral("InspectorTestBody"));
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setMargin(20);
    body->setWordWrap(true);
    return body;
}

QWidget *testBodyIn(QWidget *parent)
{
    QWidget *body = testBody(QStringLiteral("Trail"));
    body->setParent(parent);
    return body;
}

// Waits in the order a close plays out: the panel's resize, then the release of the held spot,
// then any scroll animation, and last the queued work. Since it waits until the spot is empty, a
// test that wants to look at the hold has to do so before calling this.
void settleInspector(BibleScreen *screen)
{
    QTRY_VERIFY_WITH_TIMEOUT(!screen->inspectorPanel()->isResizing(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->inspectorSpotHold().spot, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->scrollView()->isAnimating(), 5000);
    drainQueuedWork();
}

// The verse's top below the viewport's top.
double distanceBelowTop(ReaderScrollView *scroll, int chapter, int verse)
{
    // Positive while the verse starts below the viewport's top edge: a verse top of 900 with an
    // offset of 800 gives 100. The verse top is dereferenced unchecked, so the verse must belong
    // to a chapter that is laid out.
    return *scroll->verseTop(chapter, verse) - scroll->offset();
}

// John dated, with a passage starting at 3:16 and one at 4:5.
class DatedJohn final : public ReaderChronologyLookup {
public:
    // Public so that a test can flip it while the screen holds the same object through a shared
    // pointer. It changes only the answer of isLoaded(); the passage lookups below answer the same
    // either way.
    bool loaded = true;

    // Builds a passage that stays within one chapter and ends five verses after its start, so
    // passage(3, 16) runs from 3:16 to 3:21. The end is not checked against the chapter's real
    // length.
    [[nodiscard]] static Pericope passage(int chapter, int verse)
    {
        Pericope pericope;
        pericope.book = QStringLiteral("john");
        pericope.startChapter = chapter;
        pericope.startVerse = verse;
        pericope.endChapter = chapter;
        pericope.endVerse = verse + 5;
        pericope.title = QStringLiteral("Passage at %1:%2").arg(chapter).arg(verse);
        return pericope;
    }

    [[nodiscard]] bool isLoaded() const override { return loaded; }
    [[nodiscard]] bool isLoading() const override { return false; }
    // Both loads finish without suspending and leave the flag alone, so awaiting them never turns
    // an unloaded lookup into a loaded one.
    QCoro::Task<> ensureLoaded() override { co_return; }
    QCoro::Task<> ensureHarmonyLoaded() override { co_return; }
    [[nodiscard]] QMap<int, Pericope> pericopeStartsIn(const QString &, int) const override { return {}; }
    [[nodiscard]] bool opensEra(const Pericope &) const override { return false; }
    [[nodiscard]] std::optional<BibleEra> eraById(int) const override { return std::nullopt; }
    [[nodiscard]] bool hasDatedPassages(const QString &bookId) const override
    {
        return bookId == QLatin1String("john");
    }
    // Answers for John 3 only, split at verse 16: verse 15 falls in the passage from 3:1, verse 16
    // in the one from 3:16.
    [[nodiscard]] std::optional<Pericope> datedPassageFor(const QString &bookId, int chapter, int verse) const override
    {
        if (bookId != QLatin1String("john") || chapter != 3)
            return std::nullopt;
        return verse >= 16 ? passage(3, 16) : passage(3, 1);
    }
    // The rail's first half leads into chapter 3 and the rest into chapter 4: 0.2 gives 3:16,
    // while 0.5 already gives 4:5.
    [[nodiscard]] std::optional<Pericope> pericopeAtRailFraction(const QString &, double fraction) const override
    {
        return fraction < 0.5 ? passage(3, 16) : passage(4, 5);
    }
};

// Sources for every reader built while it lives.
class DefaultReaderSources final {
public:
    // The old defaults are copied in the initializer, before the body overwrites them, and the
    // destructor puts them back. Declare it ahead of the rig, so that it is in place when the
    // reader is built and is destroyed after it. Copying is deleted because a second object would
    // restore the defaults once more, at the wrong time.
    explicit DefaultReaderSources(BibleScreenSources sources) : _kept(defaultBibleScreenSources())
    {
        defaultBibleScreenSources() = std::move(sources);
    }
    ~DefaultReaderSources() { defaultBibleScreenSources() = _kept; }
    DefaultReaderSources(const DefaultReaderSources &) = delete;
    DefaultReaderSources &operator=(const DefaultReaderSources &) = delete;

private:
    BibleScreenSources _kept;
};

} // namespace

// Covers the card at the right: when it is used, how it is sized, how its bodies are switched, and
// how the reading position survives a close. Each test builds its own rig, so no open card or
// scroll offset carries over.
class ReaderInspectorTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. Esther is there for the test that needs one very long verse.
    void initTestCase() { warmBooks(QStringLiteral("kjv"), {"john", "esther"}); }

    // The two widths sit on either side of the limit, so a shift of a single pixel in either
    // direction fails one row.
    void thePanelIsUsedFromTheDesktopWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("panel");
        QTest::newRow("1180") << 1180 << true;
        QTest::newRow("1179") << 1179 << false;
    }
    void thePanelIsUsedFromTheDesktopWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, panel);
        ReaderRig rig({width, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        QCOMPARE(rig.screen()->useInspectorPanel(), panel);
    }

    void sourcesOpenTheCardAtTheRightAndNarrowTheColumn()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        BibleScreen *screen = rig.screen();
        DesktopInspectorPanel *panel = screen->inspectorPanel();
        const int fullWidth = rig.scroll()->width();
        QCOMPARE(panel->boxWidth(), 0.0);
        screen->showDesktopSourcesInspector(testBody(QStringLiteral("Sources")), QStringLiteral("john:3:16"));
        // Checked before any waiting: the width has to travel from 0 to its end value, not jump
        // there.
        QVERIFY(panel->isResizing());
        settleInspector(screen);
        // The box holds the card and its right margin: 436 px of card plus 16 px of margin make
        // 452, and the verse column loses exactly that much.
        QCOMPARE(panel->boxWidth(), 452.0);
        QCOMPARE(rig.scroll()->width(), fullWidth - 452);
        // The card is mapped into the screen's coordinates, so its right edge can be compared with
        // the screen's width and its top with the verses section.
        const QRect card(panel->card()->mapTo(screen, QPoint(0, 0)), panel->card()->size());
        QCOMPARE(screen->width() - (card.x() + card.width()), 16);
        QCOMPARE(card.width(), 452 - 16);
        QCOMPARE(card.y() - screen->versesSection()->y(), 12);
        QCOMPARE(screen->inspectorScope(), std::optional(DesktopInspectorScope::sources));
    }

    void aNewKeyCrossFadesAndTheSameKeyDoesNot()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        BibleScreen *screen = rig.screen();
        InspectorSwitcher *switcher = screen->inspectorPanel()->switcher();
        screen->showDesktopSourcesInspector(testBody(QStringLiteral("Sources")), QStringLiteral("john:3:16"));
        settleInspector(screen);
        // The first body may still be fading in after the panel has settled. Without this wait,
        // the check below that nothing is switching could fail because of the first opening.
        QTRY_VERIFY_WITH_TIMEOUT(!switcher->switching(), 5000);
        QCOMPARE(switcher->key(), QStringLiteral("sources|john:3:16"));
        QWidget *shown = switcher->content();
        // Same scope and same key, so the new body is not shown: the content pointer stays the one
        // from the first call, even though the text differs.
        screen->showDesktopSourcesInspector(testBody(QStringLiteral("Again")), QStringLiteral("john:3:16"));
        QVERIFY(!switcher->switching());
        QCOMPARE(switcher->content(), shown);
        // The switcher's key joins scope and subject, so a move from "sources|john:3:16" to
        // "word|G2316" counts as new and starts a fade.
        screen->showDesktopWordStudyInspector(testBody(QStringLiteral("Word")), QStringLiteral("G2316"));
        QVERIFY(switcher->switching());
        QCOMPARE(switcher->key(), QStringLiteral("word|G2316"));
        QCOMPARE(screen->inspectorScope(), std::optional(DesktopInspectorScope::wordStudy));
        QVERIFY(screen->isWordStudySurfaceOpen());
    }

    void closingAtTheChapterTopHoldsNothing()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        BibleScreen *screen = rig.screen();
        // The chapter's first verse, which opening keeps at the top.
        screen->showDesktopSourcesInspector(testBody(QStringLiteral("Sources")), QStringLiteral("john:3:1"));
        settleInspector(screen);
        QCOMPARE(rig.scroll()->offset(), 0.0);
        // At offset 0 there is no reading position to bring back, so the hold must be empty right
        // after the close. Looking only after settling would prove nothing, as settling itself
        // waits for an empty hold.
        screen->clearDesktopInspector(DesktopInspectorScope::sources);
        QVERIFY(!screen->inspectorSpotHold().spot);
        settleInspector(screen);
        QCOMPARE(rig.scroll()->offset(), 0.0);
        QCOMPARE(screen->inspectorPanel()->boxWidth(), 0.0);
    }

    void closingClearsOnlyTheScopeShown()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        BibleScreen *screen = rig.screen();
        screen->showDesktopSourcesInspector(testBody(QStringLiteral("Sources")), QStringLiteral("john:3:16"));
        // Clearing names the scope it means to close. Word study is not what is showing, so the
        // call has to leave the sources card open.
        screen->clearDesktopInspector(DesktopInspectorScope::wordStudy);
        QCOMPARE(screen->inspectorScope(), std::optional(DesktopInspectorScope::sources));
        QVERIFY(screen->inspectorPanel()->isOpen());
    }

    void aVerseStartingBelowTheTopComesBackAsFarBelow()
    {
        // Type large enough that some verse is taller than the 100 px kept.
        ReaderRig rig({1280, 800},
                      [](AppServices &services) { runToEnd(services.readingPreferencesStore().setFontSize(24)); });
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        screen->showDesktopSourcesInspector(testBody(QStringLiteral("Sources")), QStringLiteral("john:3:16"));
        settleInspector(screen);
        // A verse whose predecessor is taller than 104 px, so it is the first one starting below.
        int verse = 0;
        // Stops at the first verse whose predecessor is more than 110 px tall. The search runs
        // with the card open, since the narrower column decides how the verses wrap.
        for (int candidate = 6; candidate <= 30 && !verse; ++candidate)
            if (*scroll->verseTop(3, candidate) - *scroll->verseTop(3, candidate - 1) > 110)
                verse = candidate;
        QVERIFY(verse);
        // With tops at 900 for the predecessor and 1020 for the verse, the jump goes to 920. The
        // viewport's edge then cuts through the predecessor, and the chosen verse is the first to
        // start below it, by 100 px.
        scroll->jumpTo(*scroll->verseTop(3, verse) - 100);
        QCOMPARE(distanceBelowTop(scroll, 3, verse), 100.0);
        screen->clearDesktopInspector(DesktopInspectorScope::sources);
        // Read before settling, while the hold still exists. It must name the verse that starts
        // below the edge, not the one the edge cuts through.
        QCOMPARE(screen->inspectorSpotHold().spot->verse, verse);
        settleInspector(screen);
        // The column has its full width again, so the verses have wrapped anew and the old offset
        // no longer fits. The distance of 100 px is what must survive, to within one pixel.
        QCOMPARE(scroll->width(), screen->width());
        QVERIFY(std::abs(distanceBelowTop(scroll, 3, verse) - 100.0) <= 1.0);
    }

    void aSpotInsideALongVerseKeepsItsShare()
    {
        // A short window and large type: the verse covers more than the viewport's upper half.
        ReaderRig rig({1280, 600},
                      [](AppServices &services) { runToEnd(services.readingPreferencesStore().setFontSize(36)); });
        QVERIFY(rig.open(QStringLiteral("/bible?book=esther&chapter=8")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        screen->showDesktopSourcesInspector(testBody(QStringLiteral("Sources")), QStringLiteral("esther:8:9"));
        settleInspector(screen);
        const double top = *scroll->verseTop(8, 9);
        const double height = *scroll->verseTop(8, 10) - top;
        // The jump below leaves 70% of the verse under the viewport's top edge. At a height of at
        // least 0.75 viewports that is 0.7 * 0.75 = 0.525, so the verse still fills the upper half
        // and no other verse starts there.
        QVERIFY2(height > scroll->viewportHeight() * 0.75, "Esther 8:9 covers the viewport's upper half");
        scroll->jumpTo(top + 0.3 * height);
        // Taken from the offset the scroll view really has, not from the 0.3 asked for, so the
        // comparison holds whatever the view made of the request.
        const double into = scroll->offset() - top;
        screen->clearDesktopInspector(DesktopInspectorScope::sources);
        // A set extent marks a spot inside a verse, to be restored as a share of its height
        // instead of a distance in pixels.
        QVERIFY(screen->inspectorSpotHold().spot->extent);
        settleInspector(screen);
        const double newTop = *scroll->verseTop(8, 9);
        const double newHeight = *scroll->verseTop(8, 10) - newTop;
        QVERIFY(newHeight < height);
        // The share read stays the same while the height shrinks: 300 px into a verse of 1000 px
        // becomes 210 px once the wider column makes it 700 px tall.
        QVERIFY(std::abs((scroll->offset() - newTop) - into / height * newHeight) <= 1.0);
    }

    void openingWordStudyStopsARestore()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        screen->showDesktopSourcesInspector(testBody(QStringLiteral("Sources")), QStringLiteral("john:3:16"));
        settleInspector(screen);
        // A spot 20 px inside verse 10, away from the chapter's top, so that closing has something
        // to hold.
        scroll->jumpTo(*scroll->verseTop(3, 10) + 20);
        screen->clearDesktopInspector(DesktopInspectorScope::sources);
        // Noted after the close and compared at the end: opening word study must drop the spot
        // without starting another hold, which the same generation shows.
        const quint64 generation = screen->inspectorSpotHold().generation;
        QVERIFY(screen->inspectorSpotHold().spot);
        screen->showDesktopWordStudyInspector(testBody(QStringLiteral("Word")), QStringLiteral("G25"));
        QVERIFY(!screen->inspectorSpotHold().spot);
        const double offset = scroll->offset();
        // The panel has finished its resize, when a restore would have scrolled.
        settleInspector(screen);
        QCOMPARE(scroll->offset(), offset);
        QCOMPARE(screen->inspectorSpotHold().generation, generation);
    }

    void narrowingClosesTheWordStudyPaneAfterTheFrame()
    {
        int closed = 0;
        BibleScreenHooks hooks;
        // The hook counts its calls through a reference to a local that is declared before the rig
        // and so outlives it.
        hooks.closeAllWordStudyChrome = [&closed] { ++closed; };
        DefaultReaderHooks installed(hooks);
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        // A QPointer turns null if the screen is destroyed while the window is resized, so the
        // wait below tests it before use.
        QPointer<BibleScreen> screen = rig.screen();
        screen->showDesktopWordStudyInspector(testBody(QStringLiteral("Word")), QStringLiteral("G25"));
        settleInspector(screen);
        // 1000 px is under the 1180 px the panel needs. The scope is cleared some time after the
        // resize, hence the wait, and the hook must have run exactly once by then.
        rig.view->resize(1000, 800);
        QTRY_VERIFY_WITH_TIMEOUT(screen && !screen->inspectorScope(), 5000);
        QCOMPARE(closed, 1);
        QTRY_COMPARE_WITH_TIMEOUT(screen->inspectorPanel()->boxWidth(), 0.0, 5000);
    }

    void sourcesInspectorScreen()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        BibleScreen *screen = rig.screen();
        const double fullColumn = rig.scroll()->columnWidth();
        // Shows a longer body for the picture. Both the inspector and the whole window are left to
        // settle before the shot, which could otherwise catch the card halfway through its resize.
        screen->showDesktopSourcesInspector(
            testBody(QStringLiteral("John 3:16 \u2014 sources\n\nCommentaries, cross references and notes on this "
                                    "verse appear here.")),
            QStringLiteral("john:3:16"));
        settleInspector(screen);
        QVERIFY(rig.scroll()->columnWidth() < fullColumn);
        QVERIFY(waitUntilSettled(*rig.view));
        QVERIFY(saveSettledShot(*rig.view, QStringLiteral("reader-inspector-john-3-1280x800.png")));
    }
};

// Covers what shares the screen with the text apart from the inspector: the trail at the left, the
// chronology rail, and the sheet's height limit.
class ReaderSideSurfacesScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { warmBooks(QStringLiteral("kjv"), {"john"}); }

    void anOpenTrailDocksLeftOfTheText_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("docked");
        QTest::newRow("desktop") << 1280 << true;
        QTest::newRow("narrow") << 1000 << false;
    }
    void anOpenTrailDocksLeftOfTheText()
    {
        QFETCH(int, width);
        QFETCH(bool, docked);
        ReaderRig rig({width, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        BibleScreen *screen = rig.screen();
        // Starts a trail with a single stop at John 3:16. The panel is read straight afterwards,
        // with no wait, so the screen has to react to the store within this call.
        rig.services->featureStore<ConcordanceTrailStore>().start(
            0, {}, {.headword = QStringLiteral("loved")},
            {{QStringLiteral("john"), QStringLiteral("John"), 3, 16, QStringLiteral("For God so loved the world")}});
        QWidget *trail = screen->trailPanel();
        QCOMPARE(trail != nullptr, docked);
        // Narrower, the bar shows over the verses instead.
        QCOMPARE(screen->trailBar() && screen->trailBar()->isVisible(), !docked);
        // Expressed in the verses section's coordinates, so that a docked trail shows up as a
        // shift of 340 px to the right and the same loss of width.
        const QRect text(rig.scroll()->mapTo(screen->versesSection(), QPoint(0, 0)), rig.scroll()->size());
        if (docked) {
            QCOMPARE(trail->geometry(), QRect(0, 0, 340, screen->versesSection()->height()));
            QCOMPARE(text.x(), 340);
            QCOMPARE(text.width(), screen->versesSection()->width() - 340);
        } else {
            QCOMPARE(text.x(), 0);
        }
    }

    void theRailReservesItsHeightOnlyWhenItShows()
    {
        auto chronology = std::make_shared<DatedJohn>();
        BibleScreenSources sources;
        sources.chronology = chronology;
        DefaultReaderSources installed(sources);
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        ReaderScrollView *scroll = rig.scroll();
        BibleScreen *screen = rig.screen();
        // Measured with sources installed but the rail switched off, as the baseline. Having dated
        // passages must not reserve any height by itself.
        const double without = scroll->contentHeight();
        QVERIFY(!screen->currentChronologyPassage());
        runToEnd(rig.services->readingPreferencesStore().setChronologyRail(true));
        QTRY_COMPARE_WITH_TIMEOUT(scroll->contentHeight(), without + 51.0, 5000);
        // The reader is at the chapter's top, before verse 16, so the lookup answers with the
        // passage that starts at 3:1.
        QCOMPARE(screen->currentChronologyPassage()->startVerse, 1);
        // Nothing announces this change, so the screen has to ask the lookup at the time of the
        // call to report no passage.
        chronology->loaded = false;
        QVERIFY(!screen->currentChronologyPassage());
        runToEnd(rig.services->readingPreferencesStore().setChronologyRail(false));
        // Loaded again before the height is checked, so the 51 px go away because of the
        // preference and not because the lookup has nothing to offer.
        chronology->loaded = true;
        QTRY_COMPARE_WITH_TIMEOUT(scroll->contentHeight(), without, 5000);
    }

    void aPassageInTheLoadedChapterScrollsAnotherNavigates()
    {
        auto chronology = std::make_shared<DatedJohn>();
        BibleScreenSources sources;
        sources.chronology = chronology;
        DefaultReaderSources installed(sources);
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        ReaderScrollView *scroll = rig.scroll();
        BibleScreen *screen = rig.screen();
        const QString location = rig.router->location();
        // 0.2 lies in the rail's first half and resolves to 3:16. That chapter is already loaded,
        // so the route stays as it was and only the offset moves, ending on a whole pixel.
        screen->seekChronology(QStringLiteral("kjv"), 0.2);
        QCOMPARE(rig.router->location(), location);
        QTRY_COMPARE_WITH_TIMEOUT(scroll->offset(), std::round(scroll->revealOffsetOfVerse(3, 16)), 5000);
        // Chapter 4 is not the loaded one, so the same kind of target becomes a route that carries
        // the verse and the translation.
        screen->openChronologyTarget(DatedJohn::passage(4, 5), QStringLiteral("kjv"));
        QCOMPARE(rig.router->location(), QStringLiteral("/bible?book=john&chapter=4&verse=5&translation=kjv"));
    }

    void theMeanwhileSheetStaysBelowTheCeiling()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        BibleScreen *screen = rig.screen();
        const double ceiling = screen->versesSection()->mapTo(screen->window(), QPoint(0, 0)).y();
        // The sheet may reach up to 8 px below the verses section's top, held between 400 and 704.
        // In a window of 800 px, a section starting at 120 gives 672, while one starting at 60
        // gives 732 and is cut to 704.
        QCOMPARE(screen->meanwhileSheetHeightFor(800.0), std::clamp(800.0 - ceiling - 8.0, 400.0, 704.0));
    }
};

LECTORIO_TEST(ReaderInspectorTest)
LECTORIO_TEST(ReaderSideSurfacesScreenTest)

#include "reader_inspector_test.moc"
