/*
 * Exercises what a reader meets after tapping a word: the rules for pills, callout and highlights,
 * the renderings ring with its rows, copying, marking and sharing, the prompts for the assistant,
 * and the sheet that holds the study. The sheet takes a fast and an enriched lookup as tasks.
 * Helpers make tasks that are done, that fail or that wait at a gate, so a test decides when an
 * answer lands. What arrives through the event loop is awaited with the QTRY macros. Gates, clocks
 * and stores are declared before the widgets that depend on them, and so outlive them.
 */
#include "features/lexicon_text/application/rendering_wedges.h"
#include "features/word_study/application/word_assistant_requests.h"
#include "features/word_study/application/word_study_view_rules.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "services/bible/reader/translation_store.h"
#include "features/lexicon/presentation/widgets/word_renderings_map_card.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "features/bible/presentation/widgets/word_study/reader_word_study_surfaces.h"
#include "features/word_study/presentation/widgets/word_actions_body.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "features/word_study/presentation/widgets/word_study_result_view.h"
#include "features/word_study/presentation/widgets/word_study_verse_text.h"
#include "features/verse_sheet/presentation/widgets/lexicon/lexicon_divider_row.h"
#include "features/lexicon_text/presentation/widgets/lexicon_source_pills.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/status/loading_ring.h"
#include "features/share_card/presentation/share_card_composer.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_fixtures.h"
#include "support/gate.h"
#include "support/kit_pointer.h"
#include "support/lexicon_stores.h"
#include "support/manual_animation_clock.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <cmath>
#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The result is taken by value, so the coroutine owns it and the caller's copy may go.
QCoro::Task<WordStudyResult> studyReady(WordStudyResult result) { co_return result; }

// The gate is held by reference and must outlive the task, which stays pending until the gate
// opens.
QCoro::Task<WordStudyResult> studyAfter(Gate &gate, WordStudyResult result)
{
    co_await gate.passed();
    co_return result;
}

// The co_return is not reached, but it makes this a coroutine: the exception is kept in the task
// and surfaces where that is awaited, instead of leaving this call at once.
QCoro::Task<WordStudyResult> studyFailing()
{
    throw std::runtime_error("count failed");
    co_return WordStudyResult{};
}

// The label is the id in capitals, so strongs-greek is labelled STRONGS-GREEK, which the share
// card test relies on.
LexiconEntryRecord studyEntry(const QString &sourceId)
{
    return {.sourceId = sourceId, .sourceLabel = sourceId.toUpper()};
}

// Labels follow the input position and not the size: {4, 10} gives r0 with 4 and r1 with 10. A
// test can thus see how a list was reordered.
QList<WordRenderingStat> studyRenderings(const QList<int> &counts)
{
    QList<WordRenderingStat> list;
    for (int i = 0; i < counts.size(); ++i)
        list.append({QStringLiteral("r%1").arg(i), counts.at(i)});
    return list;
}

QStringList kitTextsIn(const QWidget &root)
{
    QStringList texts;
    // Visibility is judged relative to root, so texts count even when root itself is not on
    // screen, while those in hidden parts are left out.
    for (const KitText *text : root.findChildren<KitText *>())
        if (text->isVisibleTo(&root))
            texts << text->text();
    return texts;
}

// The study of "loved" in John 3:16, both lookups done.
WordStudyBodyInputs lovedInJohn(const WordStudyResult &fast)
{
    // One result serves as both lookups, so nothing changes between them. markContext names the
    // verse, which the share card prints as John 3:16.
    return {.fast = SharedTask<WordStudyResult>(studyReady(fast)),
            .enriched = SharedTask<WordStudyResult>(studyReady(fast)),
            .word = "loved",
            .translationId = "kjv",
            .onClose = [] {},
            .markContext = {.bookId = "john", .bookName = "John", .chapter = 3, .verse = 16, .translationId = "kjv"}};
}

// Lexicon providers whose root family index waits for the gate, when one is given.
struct FamilyProviders {
    // With a null gate nothing is held back. heldSources() runs before providers is constructed,
    // so it may store a callback that refers to providers but must not use it yet.
    explicit FamilyProviders(Gate *held) : gate(held), providers(heldSources()) {}
    LexiconProviders::Sources heldSources()
    {
        LexiconProviders::Sources sources = stores.sources();
        // The callback keeps `this`, so the object has to stay where it is: in a copy the callback
        // would still point at the first one.
        sources.hold = [this](const MemoCellSignals &cell) { return holdFamilies(&cell); };
        return sources;
    }
    QCoro::Task<> holdFamilies(const MemoCellSignals *cell)
    {
        // Cells are told apart by address. The root family index waits, and other cells pass
        // straight through.
        if (gate && cell == &providers.rootFamilyIndex())
            co_await gate->passed();
    }

    // The order matters: members are initialised from the top down, and stores must be ready when
    // heldSources() supplies the sources for providers.
    Gate *gate;
    LexiconStores stores;
    LexiconProviders providers;
};

QStringList tabLabelsShown(const WordRenderingsMapCard &card)
{
    QStringList labels;
    for (const SegmentedTabButton *button : card.tabs()->buttons())
        labels << button->option().label;
    return labels;
}

// What the event loop holds now: queued shows and deletions.
void settle()
{
    // processEvents() alone can leave objects marked with deleteLater() alive, so the deferred
    // deletions are then sent by hand. A widget that was replaced is really gone after this, and a
    // QPointer to it is null.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The controls a press can reach in the view.
QList<QWidget *> offeredControls(const QWidget &root, const QWidget &view)
{
    QList<QWidget *> controls;
    // A focus policy stands for "can be pressed". The search covers view, but visibility is judged
    // from root, so a hidden parent between the two rules a control out.
    for (QWidget *control : view.findChildren<QWidget *>())
        if (control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(&root))
            controls.append(control);
    return controls;
}

QStringList pillLabels(const QWidget &root)
{
    QStringList labels;
    // A view without a pill row gives an empty list, not a failure.
    if (const auto *pills = root.findChild<LexiconSourcePills *>())
        for (const SelectableChip *pill : pills->pills())
            labels << pill->label();
    return labels;
}

} // namespace

// The word surfaces' rules, the renderings graph, the word actions and the
// assistant hand-off.
class WordStudyViewsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void thePillsFollowTheSourcesAndTheExtraViews()
    {
        // One source alone leaves nothing to choose, so there are no pills. With the encyclopedia
        // added, the source is at 0 and Encyclopedia at 1, which `selected = 1` then picks.
        WordStudyPillState one{.sources = QList{studyEntry("greek-primary")}, .sourcesLoaded = true};
        QVERIFY(!one.showPills());
        one.encyclopedia = true;
        QVERIFY(one.showPills());
        QCOMPARE(one.extraPills(), QStringList{"Encyclopedia"});
        one.selected = 1;
        QCOMPARE(one.extraSelected(), std::optional<QString>("Encyclopedia"));
        // While an extra pill shows, the header keeps the last source.
        QCOMPARE(one.currentEntry(std::nullopt)->sourceId, QStringLiteral("greek-primary"));

        // Before the sources load, an extra pill changes nothing.
        WordStudyPillState early{.encyclopedia = true, .dictionary = true, .selected = 1};
        // Until the sources are in, position 1 cannot be read as an extra pill, and the fast
        // lookup's entry is shown. When loading ends with no sources, Encyclopedia is at 0 and
        // Dictionary at 1.
        QCOMPARE(early.extraSelected(), std::nullopt);
        QCOMPARE(early.currentEntry(studyEntry("fast"))->sourceId, QStringLiteral("fast"));
        early.sourcesLoaded = true;
        QCOMPARE(early.extraSelected(), std::optional<QString>("Dictionary"));

        const QList<LexiconEntryRecord> loaded{studyEntry("greek-a"), studyEntry("greek-b")};
        // The fast entry's source is found by its id, here at index 1; an id that is not in the
        // list, or no entry, gives the first source.
        QCOMPARE(initialSourceIndex(loaded, studyEntry("greek-b")), 1);
        QCOMPARE(initialSourceIndex(loaded, studyEntry("hebrew-bdb")), 0);
        QCOMPARE(initialSourceIndex(loaded, std::nullopt), 0);
    }

    void theCalloutShowsOnlyWithoutAMatch()
    {
        // These outcomes need no callout even though source and reading differ and nothing was
        // inherited.
        for (WordAlignmentOutcome outcome :
             {WordAlignmentOutcome::exact, WordAlignmentOutcome::stem, WordAlignmentOutcome::untagged})
            QVERIFY(!WordStudyAnchorCallout::isNeeded("bsb", QStringLiteral("none"), outcome, "web"));
        QVERIFY(WordStudyAnchorCallout::isNeeded("bsb", std::nullopt, WordAlignmentOutcome::absent, "web"));
        // The translations differ in letter case alone and no inherited value is given, so no
        // callout. In the next case they agree as well, but noSource with an inherited "none"
        // calls for one.
        QVERIFY(!WordStudyAnchorCallout::isNeeded("kjv", std::nullopt, WordAlignmentOutcome::absent, "KJV"));
        QVERIFY(WordStudyAnchorCallout::isNeeded("kjv", QStringLiteral("none"), WordAlignmentOutcome::noSource, "kjv"));
        QVERIFY(anchorCalloutText("web", "bsb", "saith").contains(QStringLiteral("“saith”")));
    }

    void theVerseHighlightTakesWholeWordsInAnyCase()
    {
        using Runs = QList<std::pair<QString, bool>>;
        // The runs join up to the original text, and the bold one keeps the verse's own capitals,
        // not those of the form asked for.
        QCOMPARE(highlightedVerseRuns({"lord"}, "The LORD is in my heart"),
                 (Runs{{"The ", false}, {"LORD", true}, {" is in my heart", false}}));
        // "art" inside "heart" is no match, and the verse comes back as one plain run.
        QCOMPARE(highlightedVerseRuns({"art"}, "in my heart"), (Runs{{"in my heart", false}}));
        // Empty forms have to be dropped, since an empty pattern would match at every position.
        QCOMPARE(highlightedVerseRuns({"", ""}, "plain"), (Runs{{"plain", false}}));
        // The dot is taken literally; as a pattern, a.b would mark axb as well.
        QCOMPARE(highlightedVerseRuns({"a.b"}, "a.b axb"), (Runs{{"a.b", true}, {" axb", false}}));
        QCOMPARE(verseListClosingLine(1), QStringLiteral("Showing all 1 match."));
        QCOMPARE(verseListClosingLine(2), QStringLiteral("Showing all 2 matches."));
    }

    // The verse card's text: its height is the lines it breaks into at that width, however often
    // and in whatever order the layouts ask, and the forms are the bold runs.
    void aVerseCardsHeightFollowsItsLinesAtEveryWidth()
    {
        const QString verse = QStringLiteral("For God so loved the world, that he gave his only begotten Son, that "
                                             "whosoever believeth in him should not perish, but have everlasting life.");
        WordStudyVerseText text(highlightedVerseRuns({"loved"}, verse), kitFont(13));
        QCOMPARE(text.plainText(), verse);
        QCOMPARE(text.emphasised(), QStringList{"loved"});
        // A line takes the font's height times the line-height factor, so a text on one line needs
        // that step rounded up to a whole pixel.
        const double step = QFontMetricsF(kitFont(13)).height() * WordStudyVerseText::kLineHeight;
        QCOMPARE(text.heightForWidth(5000), int(std::ceil(step)));
        // At 5000 pixels the verse fits on one line; at 160 it has to break into four or more.
        const int narrow = text.heightForWidth(160);
        QVERIFY(narrow >= int(4 * step));
        // Asked again after another width, each gives what it gave first.
        QCOMPARE(text.heightForWidth(5000), int(std::ceil(step)));
        QCOMPARE(text.heightForWidth(160), narrow);
        // Painting at a width lays out what that width's height promised.
        text.resize(160, narrow);
        QImage image(text.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        text.render(&image);
        // Rows are scanned from the top down, so the last assignment leaves the lowest row that
        // has a visible pixel; -1 means that nothing was painted.
        int lowestInk = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    lowestInk = y;
        // Ink has to reach into the last line's step. If painting broke the text into fewer lines
        // than the height allows for, the bottom would stay empty.
        QVERIFY2(lowestInk > narrow - int(step), qPrintable(QString::number(lowestInk)));
    }

    void sevenRenderingsGiveSixWedgesAndTheOthers()
    {
        // By size, r1 with 10 leads and r0 with 4 comes last. Six wedges are kept, so r0, the
        // seventh, becomes "+1 other" with the count 4.
        const QList<RenderingWedge> wedges = buildRenderingWedges(studyRenderings({4, 10, 9, 8, 7, 6, 5}));
        QCOMPARE(wedges.size(), 7);
        QCOMPARE(wedges.first().label, QStringLiteral("r1"));
        for (int i = 0; i < 6; ++i) {
            QVERIFY(!wedges.at(i).isOther);
            QCOMPARE(wedges.at(i).colour, renderingWedgeColour(i));
        }
        QCOMPARE(wedges.last().label, QStringLiteral("+1 other"));
        QCOMPARE(wedges.last().count, 4);
        QCOMPARE(wedges.last().colour, QRgb(0xFF9CA3AF));
        QVERIFY(wedges.last().isOther);
        QCOMPARE(buildTailWedges(studyRenderings({4, 10, 9, 8, 7, 6, 5})).size(), 1);
        // Six renderings fit exactly, so there is no wedge for others. Counts that add up to 0
        // give no wedges, as there is nothing to take a share of.
        QCOMPARE(buildRenderingWedges(studyRenderings({1, 2, 3, 4, 5, 6})).size(), 6);
        QVERIFY(buildRenderingWedges(studyRenderings({0, 0})).isEmpty());
        // A gap of 0.012 radians is set aside for each wedge: with two wedges 2π - 0.024 is shared
        // out, and a half share gets about 3.13.
        QVERIFY(qFuzzyCompare(renderingWedgeSweep(0.5, 2), 0.5 * (2 * M_PI - 2 * 0.012)));
        QCOMPARE(renderingsLexiconTarget(QStringLiteral(" G26 ")), std::optional<QString>("G26"));
        QCOMPARE(renderingsLexiconTarget(QString()), std::nullopt);
    }

    void aTapHighlightsAndASecondTapOpensTheLexicon()
    {
        auto router = makeKitRouter();
        router->go(QStringLiteral("/"));
        // The spaces round the number are there on purpose: the route opened below has to be
        // /lexicon/G26 without them.
        WordRenderingsGraph graph({.renderings = studyRenderings({10, 9, 8}),
                                   .headword = "ἀγαπάω",
                                   .strong = QStringLiteral(" G26 "),
                                   .router = router.get()});
        graph.resize(400, 600);
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        QCOMPARE(graph.donut()->occurrencesText(), QStringLiteral("occurrences"));
        // The counts already fall, so row 1, rendering r1 and wedge 1 of the donut belong
        // together.
        RenderingBarRow *second = graph.rows().at(1);
        QCOMPARE(second->wedge().label, QStringLiteral("r1"));
        tap(second);
        QCOMPARE(graph.highlighted(), std::optional<QString>("r1"));
        QCOMPARE(graph.armedRow(), std::optional<QString>("r1"));
        // The tapped wedge is drawn with the wider stroke, while wedge 0 has the narrower one and
        // is faded.
        QCOMPARE(graph.donut()->strokeOf(1), 30.0);
        QCOMPARE(graph.donut()->strokeOf(0), 22.0);
        QCOMPARE(graph.donut()->opacityOf(0), 0.32);
        // Rows can be built again after a tap, so `second` is not used any more; rows() is asked
        // anew until the armed row has its chip.
        QTRY_VERIFY(graph.rows().size() == 3 && graph.rows().at(1)->openChip());
        QVERIFY(graph.rows().at(0)->isDimmed());
        QCOMPARE(router->location(), QStringLiteral("/"));
        // The row is armed by now, so this tap navigates; the location check before it shows that
        // the first tap did not.
        tap(graph.rows().at(1));
        QCOMPARE(router->location(), QStringLiteral("/lexicon/G26"));

        // A count of 1 takes the singular label, and lexiconLink = false makes _opens() false.
        WordRenderingsGraph once({.renderings = {{"love", 1}}, .headword = "x", .lexiconLink = false});
        QCOMPARE(once.donut()->occurrencesText(), QStringLiteral("occurrence"));
        QVERIFY(!once._opens());
    }

    void theOthersRowUnfoldsTheTail()
    {
        WordRenderingsGraph graph({.renderings = studyRenderings({10, 9, 8, 7, 6, 5, 4, 3}), .headword = "w"});
        graph.resize(400, 800);
        graph.show();
        // Eight renderings show as six rows and one for the others. Unfolding adds the two of the
        // tail, r6 and r7, which makes nine.
        QCOMPARE(graph.rows().size(), 7);
        tap(graph.rows().last());
        QTRY_VERIFY(graph.tailOpen() && graph.rows().size() == 9);
        QCOMPARE(graph.rows().last()->wedge().colour, QRgb(0xFF9CA3AF));
    }

    void theTailUnfoldsAndFoldsOverItsTime()
    {
        // Animation time moves by advance() and not by the wall clock, so the heights below do not
        // depend on the machine's speed.
        ManualAnimationClock clock;
        WordRenderingsGraph graph({.renderings = studyRenderings({10, 9, 8, 7, 6, 5, 4, 3}), .headword = "w"});
        graph.resize(400, 800);
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        AnimatedHeightBox *tail = graph.tailBox();
        // A hidden box counts as 0, whatever height its content would ask for.
        const auto shown = [tail] { return tail->isVisible() ? tail->heightForWidth(tail->width()) : 0; };
        // Rows are built again on each tap: the shown one of a kind is looked up each time.
        const auto shownRow = [](const QList<RenderingBarRow *> &rows, bool other) -> RenderingBarRow * {
            for (RenderingBarRow *row : rows)
                if (row->isVisibleTo(row->window()) && row->wedge().isOther == other)
                    return row;
            return nullptr;
        };
        QCOMPARE(shown(), 0);
        tap(shownRow(graph.rows(), true));
        QVERIFY(graph.tailOpen());
        // The state flips at once, but the height starts from 0 because no animation time has
        // passed yet.
        QCOMPARE(shown(), 0);
        // 110 ms lies inside the unfolding; with the 120 ms that follow, 230 in all, it has ended.
        clock.advance(110ms);
        const int half = shown();
        clock.advance(120ms);
        const int open = shown();
        QVERIFY(!tail->isAnimating());
        // Two rows of the tail, and half way the ease-out has covered more than half of them.
        QVERIFY(open > 40);
        QVERIFY(half > open / 2 && half < open);

        // A tap on a tail row keeps the box open at its height.
        tap(shownRow(tail->findChildren<RenderingBarRow *>(), false));
        // The tap builds rows again, yet must not start the unfolding anew: the box neither
        // animates nor changes its height.
        QVERIFY(!tail->isAnimating());
        QCOMPARE(shown(), open);

        tap(shownRow(graph.rows(), true));
        QVERIFY(!graph.tailOpen());
        clock.advance(110ms);
        QVERIFY(shown() > 0 && shown() < open);
        clock.advance(120ms);
        QCOMPARE(shown(), 0);
        // The tail's rows are removed through the event loop once the box has folded, hence the
        // wait for seven.
        QTRY_COMPARE(graph.rows().size(), 7);
    }

    void copyAndMarkFromTheWordActions()
    {
        QWidget host;
        host.resize(420, 600);
        bool asked = false;
        auto *body = new WordActionsBody(
            {.word = "the",
             .onClose = [] {},
             .onSwitchToVerse = [] {},
             .onCopy = [&host] { copyWordToClipboard(&host, QStringLiteral("the")); },
             .onAsk = [&asked] { asked = true; }},
            &host);
        body->resize(420, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QList<SheetActionTile *> tiles = body->findChildren<SheetActionTile *>();
        // Mark comes first and Copy second. These pointers hold until the mark picker opens, which
        // takes the tiles away; after that they have to be looked up again.
        QCOMPARE(tiles.size(), 2);
        QCOMPARE(tiles.at(0)->label(), QStringLiteral("Mark"));
        tap(tiles.at(1));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the"));
        // The snack bar is searched for under host, the widget handed to copyWordToClipboard().
        QTRY_VERIFY(host.findChild<SnackBar *>());
        QCOMPARE(host.findChild<SnackBar *>()->message(), QStringLiteral("Copied \"the\""));
        tap(body->findChild<AskAssistantButton *>());
        QVERIFY(asked);

        tap(tiles.at(0));
        QVERIFY(body->markPickerOpen());
        QTRY_VERIFY(body->findChildren<SheetActionTile *>().isEmpty());
        body->closeMarkPicker();
        QTRY_COMPARE(body->findChildren<SheetActionTile *>().size(), 2);

        // A toggle without a way back dims "Word" and ignores it.
        WordVerseToggle toggle(WordVerseScope::verse, {}, {});
        QVERIFY(!toggle.segment(WordVerseScope::word)->isTappable());
    }

    void theAssistantPromptsAndContexts()
    {
        // With no word selected the prompt asks about the passage; a selected word gets a prompt
        // that says the lexicon has no entry for it.
        QVERIFY(selectionPrompt("John 3:16", QString())
                    .startsWith("Exegete John 3:16. Give me the passage in its context"));
        QVERIFY(selectionPrompt("John 3:16", "the").startsWith(
            QStringLiteral("Exegete “the” in John 3:16. My lexicon has no entry for it")));
        const VerseAssistantRequest selection =
            selectionAssistantRequest("John 3:16", "the", QStringLiteral("For God so loved"), "KJV", QString());
        QCOMPARE(selection.label, QStringLiteral("the · John 3:16"));
        QVERIFY(selection.summary.contains("KJV: \"For God so loved\""));

        // Nine renderings test the cut at six, the <br/> has to become "; " in the summary, and a
        // total of 0 still has to be written out.
        WordStudyResult study{.word = "loved",
                              .strong = QStringLiteral("G0025"),
                              .lexiconEntry = LexiconEntryRecord{.lemma = QStringLiteral("ἀγαπάω"),
                                                                 .definition = QStringLiteral("to love<br/>to prize"),
                                                                 .transliteration = QStringLiteral("agapáō")},
                              .language = "Greek",
                              .source = "kjv",
                              .totalOccurrences = 0,
                              .renderings = studyRenderings({9, 8, 7, 6, 5, 4, 3, 2, 1})};
        const VerseAssistantRequest request = wordStudyAssistantRequest(study, std::nullopt);
        // The line must stop after r5. The first form allows more lines below it, the second takes
        // it as the end of the summary; a seventh rendering would fit neither.
        QVERIFY(request.summary.contains("Top renderings in kjv: r0 (9), r1 (8), r2 (7), r3 (6), r4 (5), r5 (4)\n")
                || request.summary.endsWith("Top renderings in kjv: r0 (9), r1 (8), r2 (7), r3 (6), r4 (5), r5 (4)"));
        QVERIFY(request.summary.contains("Occurs in 0 verses."));
        QVERIFY(request.summary.contains("Definition: to love; to prize"));
        QCOMPARE(request.label, QStringLiteral("Word Study · ἀγαπάω"));
        QCOMPARE(request.prompt, QStringLiteral("Give me a concise study of the Greek word ἀγαπάω (agapáō) — G0025 — its "
                                                "range of meaning, how the intended sense is determined by context, "
                                                "and any notable translation choices."));
        // Without a number the description has to leave out the Strong's wording, not print it
        // with a gap.
        study.strong.reset();
        QVERIFY(!wordStudyAssistantRequest(study, std::nullopt).description.contains("Strong's"));
    }

    void aFailedCountOffersARetry()
    {
        int retried = 0;
        WordStudyResult fast{.word = "zzword", .strong = QStringLiteral("G9999"), .language = "Greek", .source = "kjv"};
        // The fast task answers and the enriched one throws, so the sheet has a word to show but
        // no count: the result view stays and offers the retry inside it.
        WordStudyBodyInputs inputs{.fast = SharedTask<WordStudyResult>(studyReady(fast)),
                                   .enriched = SharedTask<WordStudyResult>(studyFailing()),
                                   .word = "zzword",
                                   .translationId = "kjv",
                                   .onClose = [] {},
                                   .onRetry = [&retried] { ++retried; }};
        WordStudySheetBody body(inputs);
        body.resize(420, 600);
        body.show();
        QTRY_VERIFY(body.resultView());
        WordStudyResultView *view = body.resultView();
        QTRY_VERIFY(view->findChild<WordStudyRetryCard *>());
        QVERIFY(kitTextsIn(*view).contains(WordStudyRetryCard::message()));
        QTRY_VERIFY(kitTextsIn(*view).contains(QStringLiteral("Couldn't count verses — tap to retry")));
        tap(view->findChild<WordStudyRetryCard *>());
        QCOMPARE(retried, 1);
    }

    // While the verses are counted the panel is shorter than its room: the spare room lies
    // below, so the Full page button does not jump up under the pointer when the count lands.
    void theFullPageButtonStaysPutWhileTheVersesAreCounted()
    {
        Router router(Router::Config{});
        Gate counted;
        WordStudyResult fast{.word = "zzword", .strong = QStringLiteral("G9999"), .language = "Greek", .source = "kjv"};
        WordStudyResult enriched = fast;
        enriched.totalOccurrences = 3;
        enriched.renderings = studyRenderings({2, 1});
        WordStudyBodyInputs inputs{.fast = SharedTask<WordStudyResult>(studyReady(fast)),
                                   .enriched = SharedTask<WordStudyResult>(studyAfter(counted, enriched)),
                                   .word = "zzword",
                                   .translationId = "kjv",
                                   .onClose = [] {}};
        inputs.services.router = &router;
        WordStudySheetBody body(inputs);
        body.resize(420, 1400);
        body.show();
        QTRY_VERIFY(body.resultView() && body.resultView()->findChild<LexiconDividerRow *>());
        // Pending layout requests are delivered first, so the position read is that of the settled
        // layout.
        const auto pageButtonAt = [&body] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return body.resultView()->findChild<LexiconDividerRow *>()->pageButton()->mapTo(&body, QPoint());
        };
        const QPoint whileCounting = pageButtonAt();
        // The body is 1400 high and the content short, so a button pushed down by the spare room
        // would lie well below 200.
        QVERIFY2(whileCounting.y() < 200, qPrintable(QString::number(whileCounting.y())));
        counted.open();
        QTRY_VERIFY(body.resultView()->findChild<WordRenderingsGraph *>());
        // The graph is in place by now, so equal positions mean that the counted content arrived
        // without moving the button.
        QCOMPARE(pageButtonAt(), whileCounting);
    }

    // While any of its lookups is under way the sheet is a ring: a control it
    // showed then would be built again, under a press, when the lookup lands.
    void theSheetOffersItsControlsOnceItsLookupsAnswer_data()
    {
        QTest::addColumn<QString>("held");
        QTest::newRow("lexicon sources") << QStringLiteral("sources");
        QTest::newRow("encyclopedia") << QStringLiteral("encyclopedia");
        QTest::newRow("dictionary") << QStringLiteral("dictionary");
        // Shown late, the history would push the renderings and the credit down.
        QTest::newRow("word history") << QStringLiteral("history");
        // Found late, a root family would add the renderings card's third tab and build the card again.
        QTest::newRow("root family index") << QStringLiteral("families");
    }

    void theSheetOffersItsControlsOnceItsLookupsAnswer()
    {
        QFETCH(QString, held);
        TempPreferences prefs;
        Router router(Router::Config{});
        Gate gate;
        // Gives the gate to the one lookup that the data row names and null to the others, which
        // then answer without waiting.
        const auto heldIf = [&gate, held](const QString &lookup) -> Gate * { return lookup == held ? &gate : nullptr; };
        LexiconEntryRecord strongs = studyEntry(QStringLiteral("greek-backup"));
        strongs.sourceLabel = QStringLiteral("Strong's Greek");
        strongs.lemma = QStringLiteral("ἀγαπάω");
        strongs.definition = QStringLiteral("to love");
        // A copy of the first entry under another id and label, so the sheet has two sources to
        // offer.
        LexiconEntryRecord thayer = strongs;
        thayer.sourceId = QStringLiteral("greek-thayer");
        thayer.sourceLabel = QStringLiteral("Thayer's Greek");
        WordStudyResult fast{.word = "loved", .strong = QStringLiteral("G0025"), .lexiconEntry = strongs,
                             .language = "Greek", .source = "kjv"};
        WordStudyResult counted = fast;
        counted.totalOccurrences = 3;
        counted.renderings = studyRenderings({2, 1});
        FamilyProviders families(heldIf("families"));
        WordStudyBodyInputs inputs = lovedInJohn(fast);
        inputs.enriched = SharedTask<WordStudyResult>(studyReady(counted));
        inputs.onScopeChange = [] {};
        inputs.services.router = &router;
        inputs.services.lexicon = &families.providers;
        // A coroutine reads `gate` from its lambda's captures, which live in the lambda and not in
        // the coroutine's frame, so the callbacks must stay alive until their tasks have ended.
        inputs.lookups = {
            .sources = [gate = heldIf("sources"), strongs, thayer](WordStudyResult)
                -> QCoro::Task<std::optional<QList<LexiconEntryRecord>>> {
                if (gate)
                    co_await gate->passed();
                co_return QList<LexiconEntryRecord>{strongs, thayer};
            },
            .encyclopedia = [gate = heldIf("encyclopedia")](QString) -> QCoro::Task<bool> {
                if (gate)
                    co_await gate->passed();
                co_return true;
            },
            .dictionary = [gate = heldIf("dictionary")](QString, QString) -> QCoro::Task<bool> {
                if (gate)
                    co_await gate->passed();
                co_return true;
            },
            .history = [gate = heldIf("history")](QString) -> QCoro::Task<std::optional<WordHistoryDigest>> {
                if (gate)
                    co_await gate->passed();
                co_return WordHistoryDigest([] { return QStringLiteral("corpus: New Testament"); });
            }};
        WordStudySheetBody body(inputs);
        body.resize(420, 1200);
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        QTRY_VERIFY(body.resultView());
        WordStudyResultView &view = *body.resultView();
        // Settling first makes sure that the controls are really withheld and not merely queued.
        // The view exists at this point, but it holds a ring and nothing to press.
        settle();
        QVERIFY(!view.isBuilt());
        QVERIFY(view.findChild<LoadingRing *>());
        QVERIFY(offeredControls(body, view).isEmpty());

        gate.open();
        QTRY_VERIFY(view.isBuilt());
        // The sources come first, in the order the lookup gave them, and the two extra views
        // follow.
        QCOMPARE(pillLabels(view), (QStringList{"Strong's Greek", "Thayer's Greek", "Encyclopedia", "Dictionary"}));
        settle();
        QStringList actions;
        for (const SourceHeaderAction *action : view.findChildren<SourceHeaderAction *>())
            if (action->isVisibleTo(&view))
                actions << action->label();
        QCOMPARE(actions, (QStringList{"Share", "Mark", "Copy"}));
        QVERIFY(view.findChild<LexiconDividerRow *>()->pageButton()->isVisibleTo(&view));
        const auto *history = view.findChild<WordStudyHistorySection *>();
        QVERIFY(history && history->panel() && history->isVisibleTo(&view));
        // The renderings card is shown with its tabs final, and nothing in it is built again.
        const QPointer<WordRenderingsMapCard> card = view.findChild<WordRenderingsMapCard *>();
        QVERIFY(card && card->isVisibleTo(&view));
        QCOMPARE(tabLabelsShown(*card), (QStringList{"Renderings", "Connections", "Root family"}));
        const QPointer<SegmentedTabs> tabs = card->tabs();
        const QPointer<QWidget> graph = card->body();
        QVERIFY(qobject_cast<WordRenderingsGraph *>(graph));
        // The index has its value by now, so no late answer is left that could add the third tab.
        QVERIFY(families.providers.rootFamilyIndex().value());
        settle();
        QCOMPARE(view.findChild<WordRenderingsMapCard *>(), card.data());
        QCOMPARE(card->tabs(), tabs.data());
        QCOMPARE(card->body(), graph.data());
    }

    void theWordActionsShareAWordCard()
    {
        TempPreferences prefs;
        LexiconEntryRecord entry = studyEntry(QStringLiteral("strongs-greek"));
        entry.strongNumber = QStringLiteral("G0025");
        entry.lemma = QStringLiteral(" \u1f00\u03b3\u03b1\u03c0\u03ac\u03c9 ");
        entry.transliteration = QStringLiteral("agapa\u014d");
        WordStudyResult fast{.word = "loved", .strong = QStringLiteral("G0025"), .lexiconEntry = entry,
                             .language = "Greek", .source = "kjv"};
        WordStudyBodyInputs inputs = lovedInJohn(fast);
        // The sources lookup answers with the same single entry as the fast result, so the card's
        // lemma and source line have one possible origin.
        inputs.lookups.sources = [entry](WordStudyResult) -> QCoro::Task<std::optional<QList<LexiconEntryRecord>>> {
            co_return QList<LexiconEntryRecord>{entry};
        };
        // The composer is looked up over the window, so the body is made a child of it and not a
        // window of its own.
        QWidget window;
        window.resize(420, 860);
        auto *body = new WordStudySheetBody(inputs, &window);
        body->resize(420, 600);
        window.show();
        QTRY_VERIFY(body->resultView());
        QWidget *actions = body->resultView()->findChild<QWidget *>(QStringLiteral("WordDrawerActions"));
        QVERIFY(actions);
        // The action is found by its label, not its position; the null start makes a missing one
        // fail at the check below.
        SourceHeaderAction *share = nullptr;
        for (SourceHeaderAction *action : actions->findChildren<SourceHeaderAction *>())
            if (action->label() == QStringLiteral("Share"))
                share = action;
        QVERIFY(share);
        tap(share);
        QTRY_VERIFY(ShareCardComposer::shownOver(&window));
        // This refers to content held by the composer, so it is read before close() is called.
        const ShareCardContent &card = ShareCardComposer::shownOver(&window)->content();
        QCOMPARE(card.reference, QStringLiteral("John 3:16"));
        QCOMPARE(card.text, QStringLiteral("loved"));
        QVERIFY(card.lexeme);
        // The lemma arrives trimmed. The source line keeps the number's zeros, unlike the trail's
        // G25, and adds the label in capitals.
        QCOMPARE(card.lexeme->lemma, QStringLiteral("\u1f00\u03b3\u03b1\u03c0\u03ac\u03c9"));
        QCOMPARE(card.lexeme->sourceLine(), QStringLiteral("G0025 \u00b7 STRONGS-GREEK"));
        ShareCardComposer::shownOver(&window)->close();
    }

    void theSheetFollowsATranslationSwitch()
    {
        TempPreferences prefs;
        TranslationStore translations;
        // Logs the translation of each lookup that the sheet asks for, so a needless one shows up
        // as an extra entry.
        QStringList looked;
        WordStudyResult literal{.word = "loved", .language = "Literal", .source = "kjv"};
        LiveWordStudySheet sheet(
            WordStudySelection{.interactionId = "john:3:16|6", .translationId = "KJV", .book = "john", .chapter = 3,
                               .verse = 16, .word = "loved", .tokenIndex = 6},
            [&looked, literal](const WordStudySelection &selection) {
                looked << selection.translationId;
                return WordLookup{SharedTask<WordStudyResult>(studyReady(literal)),
                                  SharedTask<WordStudyResult>(studyReady(literal))};
            },
            [](WordStudyBodyHost &, const WordStudySelection &selection, const WordLookup &lookup) {
                return WordStudyBodyInputs{.fast = lookup.fast, .enriched = lookup.enriched, .word = selection.word,
                                           .translationId = selection.translationId, .onClose = [] {}};
            },
            translations);
        // The first lookup has been made by the time the constructor returns, with the id in the
        // capitals of the selection.
        QCOMPARE(looked, QStringList{"KJV"});
        // The store holds "kjv": only the letter case differs.
        Q_EMIT translations.changed();
        QCOMPARE(looked, QStringList{"KJV"});
        runToEnd(translations.setTranslationId(QStringLiteral("web")));
        QCOMPARE(looked, (QStringList{"KJV", "web"}));
        QCOMPARE(sheet.selection().interactionId, QStringLiteral("john:3:16|6"));
        // The key joins "word", the translation and the interaction id: web and john:3:16|6 give
        // word:web:john:3:16|6. It changes with the translation while the interaction id stays the
        // same.
        QCOMPARE(sheet.bodyKey(), QStringLiteral("word:web:john:3:16|6"));
        QTRY_VERIFY(sheet.body()->resultView());
    }

    void aFailedLookupShowsTheErrorAndNoStrongShowsNoRenderings()
    {
        // Both tasks fail, so there is no fast result to show, and the error view appears.
        WordStudySheetBody failed({.fast = SharedTask<WordStudyResult>(studyFailing()),
                                   .enriched = SharedTask<WordStudyResult>(studyFailing()),
                                   .word = "loved",
                                   .onClose = [] {}});
        QTRY_VERIFY(failed.errorView());
        QVERIFY(kitTextsIn(*failed.errorView()).contains(WordStudyErrorView::message()));

        // The result has no Strong's number, so there is no lexeme whose renderings could be
        // shown: the slot itself has to be missing, not just the graph in it.
        WordStudyResult literal{.word = "zzq", .language = "Literal", .source = "kjv"};
        WordStudySheetBody body({.fast = SharedTask<WordStudyResult>(studyReady(literal)),
                                 .enriched = SharedTask<WordStudyResult>(studyReady(literal)),
                                 .word = "zzq",
                                 .translationId = "kjv",
                                 .onClose = [] {}});
        QTRY_VERIFY(body.resultView());
        QVERIFY(!body.resultView()->hasRenderingsSlot());
        QVERIFY(!body.resultView()->findChild<WordRenderingsGraph *>());
    }
};

LECTORIO_TEST(WordStudyViewsTest)
#include "word_study_views_test.moc"
