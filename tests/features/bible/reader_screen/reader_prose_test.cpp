/*
 * Checks the reader's prose layout, where a chapter runs as flowing text in one scroll row instead
 * of a tile for each verse. Tests turn verse-by-verse off in the setup, open a route and inspect
 * the prose view: its text runs, the breaks between them for artwork, eras and headings, and the
 * verse anchors used for scrolling. Fixture sources for artwork and chronology have to be
 * installed before the reader is built. A change of state can rebuild the prose view, so it is
 * fetched again afterwards.
 */
#include "support/booted_window.h"
#include "reader_screen_rig.h"

#include "services/bible/reader/translation_store.h"
#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "features/bible/presentation/widgets/bible_verse_superscription.h"
#include "features/bible/presentation/widgets/parallel_verse_row.h"
#include "features/bible/presentation/widgets/prose_chapter_view.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "features/bible/reader_screen/prose_fixtures.h"
#include "platform/motion_preference.h"
#include "shared/widgets/text/kit_text.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Installs sources for every reader built while it lives.
class ProseSourcesScope final {
public:
    // Replaces the complete set of sources, unlike a change to one member: whatever a test does
    // not name is left at its default value for readers built in this scope.
    explicit ProseSourcesScope(BibleScreenSources sources) : _saved(defaultBibleScreenSources())
    {
        defaultBibleScreenSources() = std::move(sources);
    }
    ~ProseSourcesScope() { defaultBibleScreenSources() = _saved; }
    // A second copy would put the saved sources back twice.
    ProseSourcesScope(const ProseSourcesScope &) = delete;
    ProseSourcesScope &operator=(const ProseSourcesScope &) = delete;

private:
    BibleScreenSources _saved;
};

void proseLayout(AppServices &services) { runToEnd(services.readingPreferencesStore().setVerseByVerse(false)); }

ProseChapterView *proseView(ReaderRig &rig)
{
    // Null when there is no scroll view, no row, or a first row of another kind, so the result
    // also tells whether the reader is in prose at all.
    return rig.scroll() && rig.scroll()->rowCount() > 0 ? qobject_cast<ProseChapterView *>(rig.scroll()->rowWidget(0))
                                                         : nullptr;
}

// Every item of a kind in the prose runs.
QList<VerseFlowItem> proseItems(ProseChapterView *view, VerseFlowItemKind kind)
{
    QList<VerseFlowItem> found;
    // A null view gives an empty list, which lets callers pass the lookup's result straight in.
    for (int i = 0; view && i < view->runCount(); ++i)
        for (const VerseFlowItem &item : view->run(i)->items())
            if (item.kind == kind)
                found.append(item);
    return found;
}

} // namespace

class ReaderProseTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        warmBooks(QStringLiteral("kjv"), {"romans", "psalms", "genesis", "john"});
        warmBooks(QStringLiteral("web"), {"john"});
    }
    // Runs after each test, failed ones too. The setting belongs to the process, so without this a
    // test that turns animations off would stop the later ones from seeing any.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void romansEightFlowsUnderTheHeader()
    {
        ReaderRig rig({1280, 800}, proseLayout);
        QVERIFY(rig.open(QStringLiteral("/bible?book=romans&chapter=8")));
        ReaderScrollView *scroll = rig.scroll();
        // One prose row, then the bottom spacer.
        QCOMPARE(scroll->rowCount(), 2);
        ProseChapterView *view = proseView(rig);
        QVERIFY(view);
        // With nothing to break the text, the chapter is a single run.
        QCOMPARE(view->runCount(), 1);
        VerseFlowView *run = view->run(0);
        // Verse 1 is opened by the numeral, so the inline numbers counted below leave it out: 39
        // verses give 38.
        QVERIFY(run->flowGeometry().numeral.has_value());
        // Verses 2 to 39 carry inline numbers, drawn in the primary colour at 0.7 of the size, weight 700.
        int numbers = 0;
        for (const VerseFlowItem &item : run->items())
            numbers += item.kind == VerseFlowItemKind::numberLead && !item.number.isEmpty();
        QCOMPARE(numbers, 38);
        const VerseFonts fonts(run->textStyle());
        QCOMPARE(fontPixelSize(fonts.number().font), 0.7 * run->textStyle().size);
        QCOMPARE(fonts.number().font.weight(), QFont::Bold);
        // Every verse's anchor is in the registry, at rising offsets within the one row.
        double last = -1;
        for (int verse = 1; verse <= 39; ++verse) {
            // The verses share row 0, so the row alone cannot tell them apart; the offset within
            // it does.
            QCOMPARE(scroll->rowOfVerse(8, verse), std::optional<int>(0));
            const double top = *scroll->verseTop(8, verse);
            // Equal tops are allowed because a short verse can end on the line where the next
            // begins.
            QVERIFY2(top >= last, qPrintable(QStringLiteral("verse %1").arg(verse)));
            last = top;
        }
        // Rising or equal offsets would also hold if all anchors were the same, so the chapter
        // must span more than 400 pixels.
        QVERIFY(*scroll->verseTop(8, 39) > *scroll->verseTop(8, 1) + 400);
        QVERIFY(waitUntilSettled(*rig.view));
        QVERIFY(saveSettledShot(*rig.view, QStringLiteral("reader-prose-romans-8-1280x800.png")));
    }

    void psalmThreeSuperscriptionAndHangingLines()
    {
        ReaderRig rig({1280, 800}, proseLayout);
        QVERIFY(rig.open(QStringLiteral("/bible?book=psalms&chapter=3")));
        ProseChapterView *view = proseView(rig);
        QVERIFY(view);
        auto *title = qobject_cast<BibleVerseSuperscription *>(view->titleWidget());
        QVERIFY(title);
        QVERIFY(title->shownText().startsWith(QStringLiteral("A PSALM OF DAVID")));
        QCOMPARE(fontPixelSize(title->shownFont()), 0.82 * view->content().style().size);
        // Above the chapter, not a break between runs.
        QVERIFY(view->content().model().breaks.isEmpty());
        // The title sits above the first run as a widget of its own; counted as a break, it would
        // have split the text into further runs.
        QVERIFY(title->geometry().bottom() <= view->run(0)->geometry().top());
        // The psalm's lines hang in a gutter.
        QVERIFY(view->run(0)->lines().gutter > 0);
        QVERIFY(view->run(0)->lines().lineStarts.size() > 1);
        QVERIFY(waitUntilSettled(*rig.view));
        QVERIFY(saveSettledShot(*rig.view, QStringLiteral("reader-prose-psalm-3-1280x800.png")));
    }

    void aTargetVerseInProseLandsAtItsAnchor()
    {
        // Without animation the scroll jumps, so the offset is final once the target is reported
        // as landed.
        MotionPreference::instance().setAnimationsDisabled(true);
        ReaderRig rig({1280, 800}, proseLayout);
        QVERIFY(rig.open(QStringLiteral("/bible?book=romans&chapter=8&verse=28&flash=1")));
        ReaderScrollView *scroll = rig.scroll();
        QTRY_COMPARE(rig.screen()->landedTarget(), std::optional<QString>("romans|8|28"));
        // The view settles on whole pixels, so the computed anchor is rounded before comparing.
        QCOMPARE(scroll->offset(), std::round(scroll->revealOffsetOfVerse(8, 28)));
        QVERIFY(scroll->offset() > 0);
        QCOMPARE(scroll->topVisibleVerse(8).has_value(), true);
    }

    void platesOpenOneAtATimeAndRevealTheirBlock()
    {
        auto plates = std::make_shared<FixturePlates>();
        auto chronology = std::make_shared<FixtureChronology>();
        chronology->loaded = false;
        std::function<void()> lastClosed;
        ProseBreakViews views = fixtureBreakViews();
        // The fixture's builder is copied before the field is replaced, so the wrapper calls the
        // original and not itself.
        const auto plateBlock = views.plateBlock;
        // Keeps the callback that a block would call when its closing ends, so the test can end it
        // by hand. The variable is captured by reference and declared before the reader, so it
        // outlives the blocks.
        views.plateBlock = [plateBlock, &lastClosed](const InlinePlatesRequest &request) {
            lastClosed = request.closed;
            return plateBlock(request);
        };
        ProseSourcesScope scope({.plates = plates, .chronology = chronology, .breakViews = views});
        ReaderRig rig({420, 860}, proseLayout);
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();

        QList<VerseFlowItem> markers = proseItems(proseView(rig), VerseFlowItemKind::plateMarker);
        QCOMPARE(markers.size(), 2);
        QCOMPARE(markers.first().tooltip, QStringLiteral("Show artwork for this passage"));

        // A click on the marker opens verse 2's artwork.
        ProseChapterView *view = proseView(rig);
        VerseFlowView *run = view->run(0);
        // The geometry lists its boxes in the order of the run's items, so the marker's index
        // finds the box to click.
        const int markerIndex = int(std::find_if(run->items().cbegin(), run->items().cend(),
                                                 [](const VerseFlowItem &item) {
                                                     return item.kind == VerseFlowItemKind::plateMarker;
                                                 })
                                    - run->items().cbegin());
        QTest::mouseClick(run, Qt::LeftButton, {}, run->flowGeometry().items.at(markerIndex).center().toPoint());
        QCOMPARE(screen->plateSets().expanded, QSet<QString>{QStringLiteral("genesis|1|2")});

        // Opening verse 5 replaces verse 2 at once: one key stays expanded and the old block does
        // not pass through the closing state.
        screen->togglePlateVerse(QStringLiteral("genesis|1|5"));
        QCOMPARE(screen->plateSets().expanded, QSet<QString>{QStringLiteral("genesis|1|5")});
        QVERIFY(screen->plateSets().closing.isEmpty());
        view = proseView(rig);
        QVERIFY(view);
        QCOMPARE(view->content().model().breaks.size(), 1);
        QWidget *block = view->breakWidget(0);
        QVERIFY(block && block->objectName() == QStringLiteral("plates-open"));
        QCOMPARE(proseItems(view, VerseFlowItemKind::plateMarker).last().tooltip, QStringLiteral("Hide the artwork"));
        // The block's top comes to a tenth of the viewport, animated.
        const double blockTop = scroll->rowTop(0) + view->content().geometry(std::floor(scroll->columnWidth())).blockTops.at(1);
        // Ten percent of the viewport is left above the block, within the scroll range. For a
        // block at 900 in a viewport 860 high, the target is 900 - 86 = 814, or the largest offset
        // if that is smaller.
        const double target = std::clamp(blockTop - 0.1 * scroll->viewportHeight(), 0.0, scroll->maxOffset());
        // A target of 0 would make the checks below meaningless, since the view would have no
        // distance to scroll.
        QVERIFY(target > 0);
        // The start of the animation is awaited before its end; otherwise a view that had not
        // begun to move would pass as finished.
        QTRY_VERIFY(scroll->isAnimating());
        QTRY_VERIFY_WITH_TIMEOUT(!scroll->isAnimating(), 3000);
        QCOMPARE(scroll->offset(), std::round(target));

        // "Hide artwork" keeps the block laid out, shut, until its closing ends.
        screen->collapseAllPlates();
        // The key moves from expanded to closing, and the block stays in the layout under its
        // closing form.
        QCOMPARE(screen->plateSets().closing, QSet<QString>{QStringLiteral("genesis|1|5")});
        view = proseView(rig);
        QVERIFY(view->breakWidget(0) && view->breakWidget(0)->objectName() == QStringLiteral("plates-closing"));
        QVERIFY(lastClosed);
        // Does what the block does at the end of its closing. The break goes at once, with no
        // timer involved.
        lastClosed();
        QVERIFY(screen->plateSets().closing.isEmpty());
        QVERIFY(proseView(rig)->content().model().breaks.isEmpty());

        // Without the closed callback, the block goes after 420 ms.
        screen->togglePlateVerse(QStringLiteral("genesis|1|5"));
        screen->collapseAllPlates();
        // Right after the collapse the block is still there, so the wait below really sees the
        // timer remove it.
        QVERIFY(!proseView(rig)->content().model().breaks.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(proseView(rig)->content().model().breaks.isEmpty(), 3000);

        // Plate marks off: no marker and no block, though a key is expanded.
        screen->togglePlateVerse(QStringLiteral("genesis|1|2"));
        runToEnd(rig.services->readingPreferencesStore().setPlateMarks(false));
        QTRY_VERIFY(proseView(rig) && proseItems(proseView(rig), VerseFlowItemKind::plateMarker).isEmpty());
        QVERIFY(proseView(rig)->content().model().breaks.isEmpty());
        // The preference hides the artwork but leaves the expanded set as it was.
        QCOMPARE(screen->plateSets().expanded, QSet<QString>{QStringLiteral("genesis|1|2")});
    }

    void withAnimationsOffTheRevealJumps()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        auto plates = std::make_shared<FixturePlates>();
        // Gives verse 20 artwork as well, far enough down the chapter for the reveal to have
        // somewhere to go.
        plates->moreVerses = {20};
        auto chronology = std::make_shared<FixtureChronology>();
        ProseSourcesScope scope({.plates = plates, .chronology = chronology, .breakViews = fixtureBreakViews()});
        ReaderRig rig({1280, 800}, proseLayout);
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        rig.screen()->togglePlateVerse(QStringLiteral("genesis|1|20"));
        // Lets queued work finish first, so the offset read below is the one after the reveal.
        drainQueuedWork();
        ReaderScrollView *scroll = rig.scroll();
        QVERIFY(!scroll->isAnimating());
        ProseChapterView *view = proseView(rig);
        const auto open = view->content().openPlateBreak();
        QVERIFY(open);
        // Tops alternate between runs and breaks, starting with a run: break 0 is at index 1,
        // break 1 at index 3, so break n is at 2n + 1.
        const double blockTop =
            scroll->rowTop(0) + view->content().geometry(std::floor(scroll->columnWidth())).blockTops.at(2 * *open + 1);
        QCOMPARE(scroll->offset(), std::round(std::clamp(blockTop - 0.1 * scroll->viewportHeight(), 0.0,
                                                         scroll->maxOffset())));
    }

    void passageHeadingsAndErasBreakTheProse()
    {
        auto chronology = std::make_shared<FixtureChronology>();
        ProseSourcesScope scope({.plates = std::make_shared<FixturePlates>(),
                                 .chronology = chronology,
                                 .breakViews = fixtureBreakViews()});
        ReaderRig rig({1280, 800}, [](AppServices &services) {
            proseLayout(services);
            runToEnd(services.readingPreferencesStore().setPassageHeadings(true));
        });
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        ProseChapterView *view = proseView(rig);
        QVERIFY(view);
        // The pericope at verse 1 gives nothing; the one at 9 opens an era: card, then heading.
        QCOMPARE(view->runCount(), 3);
        // Two breaks divide the chapter into three runs. The era card comes before the heading
        // although both belong to verse 9.
        QCOMPARE(view->breakWidget(0)->objectName(), QStringLiteral("era:Era 2"));
        QCOMPARE(view->breakWidget(1)->objectName(), QStringLiteral("heading:Pericope at 9"));
        // The heading starts on the pixel after the card, so the run between them takes no height.
        QCOMPARE(view->breakWidget(1)->geometry().top(), view->breakWidget(0)->geometry().bottom() + 1);
        // Era cards depend on this preference too: turning it off removes both breaks and leaves a
        // single run.
        runToEnd(rig.services->readingPreferencesStore().setPassageHeadings(false));
        QTRY_COMPARE(proseView(rig)->runCount(), 1);
    }

    void parallelForcesTilesAndProseReturnsWithoutIt()
    {
        ReaderRig rig({1280, 800}, [](AppServices &services) {
            proseLayout(services);
            runToEnd(services.translationStore().setPair(QStringLiteral("kjv"), QStringLiteral("web")));
            runToEnd(services.translationStore().setParallel(true));
        });
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        BibleScreen *screen = rig.screen();
        QCOMPARE(screen->parallelTranslationId(QStringLiteral("kjv")), std::optional<QString>("web"));
        // A text is not paired with itself: when the WEB is the one being read, there is no second
        // text.
        QCOMPARE(screen->parallelTranslationId(QStringLiteral("web")), std::nullopt);
        // Parallel wins over the stored prose setting, so the first row is not a prose view.
        QVERIFY(!proseView(rig));
        VerseTile *tile = rig.tile(1, 2);
        QVERIFY(tile && tile->parallelRow());
        for (const VerseFlowItem &item : tile->data().items)
            QVERIFY(item.kind != VerseFlowItemKind::plateMarker);
        QCOMPARE(screen->header()->pill()->primaryText(), QStringLiteral("KJV"));
        QCOMPARE(screen->header()->pill()->secondText(), std::optional<QString>("WEB"));

        // The layout preference was not touched, so turning parallel off is enough to bring the
        // prose back.
        runToEnd(rig.services->translationStore().setParallel(false));
        QTRY_VERIFY(proseView(rig));
        QCOMPARE(screen->header()->pill()->secondText(), std::nullopt);
    }
};

LECTORIO_TEST(ReaderProseTest)
#include "reader_prose_test.moc"
