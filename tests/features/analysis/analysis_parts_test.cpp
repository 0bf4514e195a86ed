/*
 * Tests the small widgets and functions that the analysis pages are put together from: text with
 * tinted phrases and links, weight bars, tabs, evidence panels, stage captions, the animated verse
 * card and streamed rows. Most checks call a function or build a widget without showing it, and
 * compare texts, sizes and states. The link tests at the end go further, with background lookups,
 * and sheets in a real window and router. Several tests switch the shared animation setting, which
 * cleanup turns back on after each one.
 */
#include "analysis_rig.h"
#include "analysis_samples.h"
#include "features/analysis/application/analysis_aggregation.h"
#include "features/analysis/presentation/widgets/analysis_linked_text.h"
#include "features/analysis/presentation/widgets/analysis_progress_parts.h"
#include "features/analysis/presentation/widgets/analysis_span_text.h"
#include "features/analysis/presentation/widgets/analysis_streaming.h"
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "shared/widgets/sheets/action_tile.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "platform/motion_preference.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Brackets mark the runs that have a background, so one list shows both how the text was split and
// what was tinted.
QStringList runTexts(const QList<AnalysisTextRun> &runs)
{
    QStringList texts;
    for (const AnalysisTextRun &run : runs)
        texts.append(run.background ? "[" + run.text + "]" : run.text);
    return texts;
}

// The path carries the start position, so links made here can be told apart by their target.
AnalysisLink linkAt(int start, int end, AnalysisLinkKind kind)
{
    return {start, end, kind, std::nullopt, QString("/r%1").arg(start)};
}

// Where a link's first character is drawn in the linked text.
QPoint pointOfLink(AnalysisLinkedText &text, int index)
{
    // Tries every third pixel from the top left and returns the first hit. The view must already
    // be laid out; with no hit the result is (-1, -1).
    AnalysisSpanText *view = text.spanText();
    for (int y = 1; y < view->height(); y += 3)
        for (int x = 1; x < view->width(); x += 3)
            if (view->linkAt({x, y}) == index)
                return {x, y};
    return {-1, -1};
}

// The sentence holds two links in a fixed order: the passage is link 0 and the confession link 1.
// The pointer behind out must outlive the building of the sheet, since the task runs detached.
QCoro::Task<> openLinkedTextSheet(QPointer<QWidget> host, QPointer<AnalysisLinkedText> *out, VerseActionsServices services)
{
    const std::function<QWidget *(ModalSheet &)> build = [out, services](ModalSheet &) -> QWidget * {
        auto *made = new AnalysisLinkedText("Read John 3:16 with the Westminster Confession.", {}, services);
        *out = made;
        return made;
    };
    co_await showModalBottomSheet(host, build);
}

} // namespace

class AnalysisPartsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void aggregationComplete()
    {
        // With the flag false, shares adding up to 90 are not complete and shares adding up to 100
        // are. With it true, 70 is enough, but an empty list still is not.
        QVERIFY(!analysisAggregationComplete({40, 30, 20}, false));
        QVERIFY(analysisAggregationComplete({40, 30, 20, 10}, false));
        QVERIFY(analysisAggregationComplete({40, 30}, true));
        QVERIFY(!analysisAggregationComplete({}, true));
    }

    void tickerStepsAndFreezesUnderReducedMotion()
    {
        AnalysisStageTicker ticker({"Reading both passages…", "Weighing the dimensions…", "Mapping…"});
        QCOMPARE(ticker.caption(), QString("Reading both passages…"));
        QVERIFY(ticker.isStepping());
        ticker.advance();
        QCOMPARE(ticker.caption(), QString("Weighing the dimensions…"));
        // The running ticker follows the setting at once: it stops where it is, at index 1, and
        // carries on from there when animations return.
        MotionPreference::instance().setAnimationsDisabled(true);
        QVERIFY(!ticker.isStepping());
        QCOMPARE(ticker.index(), 1);
        MotionPreference::instance().setAnimationsDisabled(false);
        QVERIFY(ticker.isStepping());
        // From index 1, two steps lead to 2 and then round to 0, so the first caption shows again.
        ticker.advance();
        ticker.advance();
        QCOMPARE(ticker.caption(), QString("Reading both passages…"));

        // A ticker created while animations are off never starts, and stays on its first caption.
        MotionPreference::instance().setAnimationsDisabled(true);
        AnalysisStageTicker frozen({"A", "B"});
        QVERIFY(!frozen.isStepping());
        QCOMPARE(frozen.caption(), QString("A"));

        // An empty caption list is allowed; what remains is 14 pixels wide, with no room kept for
        // text.
        AnalysisStageTicker spinnerOnly({});
        QCOMPARE(spinnerOnly.caption(), QString());
        QCOMPARE(spinnerOnly.sizeHint().width(), 14);
    }

    void spansTintThePhrases()
    {
        const QString text = "In the beginning God created";
        // Empty text gives no runs, even when there is a phrase to look for. Text without phrases
        // gives one plain run.
        QVERIFY(rwSpans("", {{"x", "verbal"}}, referenceDimensionColor).isEmpty());
        QCOMPARE(runTexts(rwSpans(text, {}, referenceDimensionColor)), QStringList{text});
        // The spaces beside a phrase belong to the plain run between, so the three runs joined
        // together give the text back.
        QCOMPARE(runTexts(rwSpans(text, {{"In the", "verbal"}, {"created", "theme"}}, referenceDimensionColor)),
                 (QStringList{"[In the]", " beginning God ", "[created]"}));
        const QList<AnalysisTextRun> runs = rwSpans(text, {{"God", "verbal"}}, referenceDimensionColor);
        // Index 1 is "God", since the plain run "In the beginning " comes before it.
        QCOMPARE(*runs[1].background, textHighlightColor(QColor::fromRgba(referenceDimensionColor("verbal")), 0.34));
    }

    void spanTextEndsItsLastLineInAnEllipsis()
    {
        const QString long_ = QString("the serpent of brass lifted up in the wilderness ").repeated(8);
        AnalysisSpanText text({{long_, std::nullopt, -1}}, {.font = kitFont(13.5), .maxLines = 2, .lineHeight = 1.4});
        // The shown text depends on the width, so the widget needs its size before it is asked.
        text.resize(200, text.heightForWidth(200));
        QVERIFY(text.shownText().endsWith(QChar(0x2026)));
        QVERIFY(text.shownText().size() < long_.size());
        // Two lines of 1.4 times 13.5 make 37.8, rounded up to 38 so the second line is not
        // clipped.
        QCOMPARE(text.heightForWidth(200), int(std::ceil(2 * 1.4 * 13.5)));
        AnalysisSpanText whole({{"short", std::nullopt, -1}}, {.font = kitFont(13.5), .maxLines = 2});
        whole.resize(200, whole.heightForWidth(200));
        QCOMPARE(whole.shownText(), QString("short"));
    }

    void stackedBarAndTabs()
    {
        // A bar counts as empty when its shares are all zero, and then takes no height.
        QVERIFY(RwStackedWeightBar::isEmptyBar({{"a", "A", 0, ""}}));
        RwStackedWeightBar empty({{"a", "A", 0, ""}, {"b", "B", 0, ""}});
        QCOMPARE(empty.sizeHint().height(), 0);
        // A zero share next to a real one is still drawn, as if it were 1: 99 and 1 parts of 100
        // pixels.
        const QList<double> widths = RwStackedWeightBar::segmentWidths({{"a", "A", 99, ""}, {"b", "B", 0, ""}}, 100);
        QCOMPARE(widths[0], 99.0);
        QCOMPARE(widths[1], 1.0);

        // Each share is the label's length plus 4: "Highlights" has ten letters and gets 14, "Map"
        // has three and gets 7. Longer labels therefore get wider tabs.
        QCOMPARE(rwSegmentShares({"Highlights", "Evidence", "Map", "Voices"}), (QList<int>{14, 12, 7, 10}));
        int chosen = -1;
        RwSegmentedTabBar tabs({"Highlights", "Evidence", "Map", "Voices"}, 0, [&chosen](int i) { chosen = i; });
        tabs.resize(430, tabs.height());
        // Of the 430 pixels, 424 are shared out over 14 + 12 + 7 + 10 = 43 parts, and "Map" takes
        // 7 of them.
        QCOMPARE(tabs.segmentRect(2).width(), 424.0 * 7 / 43);
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.segmentRect(3).center().toPoint());
        QCOMPARE(chosen, 3);

        int retries = 0;
        RwError error("The analysis could not be loaded.", [&retries] { ++retries; });
        error.resize(300, 200);
        error.show();
        QVERIFY(QTest::qWaitForWindowExposed(&error));
        // Taps each surface in the widget, so the count of one also shows that no second surface
        // triggers a retry.
        for (TapSurface *retry : error.findChildren<TapSurface *>())
            tap(retry);
        QCOMPARE(retries, 1);

        QCOMPARE(rwTranslationNoteText("nasb", "bsb"), QString("NASB isn't available for word-level analysis — shown in BSB."));
        // A note of nothing but whitespace counts as no note.
        QVERIFY(!RwDimensionRow({"a", "A", 10, "  \n "}).showsNote());
        QVERIFY(RwDimensionRow({"a", "A", 10, "why"}).showsNote());
    }

    void evidencePanelAndTab()
    {
        AnalysisEvidencePanel none({}, "Evidence");
        // An empty panel may give up its space through either its size hint or its maximum height.
        QCOMPARE(none.sizeHint().height() <= 0 || none.maximumHeight() == 0, true);
        // Dividers stand between groups, so one group has none and two groups have one.
        AnalysisEvidencePanel one({{"Lexical", "translate", {new KitText("x", {})}}}, "Evidence");
        QCOMPARE(one.dividerCount(), 0);
        AnalysisEvidencePanel two({{"Lexical", "translate", {}}, {"Other", "link", {}}}, "Evidence");
        QCOMPARE(two.dividerCount(), 1);

        AnalysisRig rig;
        RwEvidence emptyTab({}, "No further textual evidence was surfaced for this connection.", rig.services());
        QCOMPARE(emptyTab.findChild<RwTabEmpty *>()->message(),
                 QString("No further textual evidence was surfaced for this connection."));
        RwEvidence tab(serpentWeight().evidence, "none", rig.services());
        QCOMPARE(tab.findChildren<AnalysisLinkedText *>().size(), 2);
        QCOMPARE(rwEvidenceIcon("structural"), QString("account_tree_outlined"));
        // A kind without an icon of its own gets the general one instead of an empty name.
        QCOMPARE(rwEvidenceIcon("anything"), QString("fact_check_outlined"));
    }

    void animatedCardTokensAndWash()
    {
        QCOMPARE(rwTokenize(""), QStringList{});
        QCOMPARE(rwTokenize("   "), QStringList{"   "});
        // Words and whitespace alternate as tokens and nothing is dropped, so joining them
        // restores the text with its line breaks. wordCount counts the words alone.
        QCOMPARE(rwTokenize(" In  the\nbeginning "), (QStringList{" ", "In", "  ", "the", "\n", "beginning", " "}));
        RwAnimatedVerseCard blank("JOHN 3:14", "");
        QCOMPARE(blank.wordCount(), 0);
        QVERIFY(rwWashFrame({}, 0, 0.5, false).isEmpty());

        // Whitespace takes a place in the list too: index 1 is the first space and index 2 the
        // second word.
        const QStringList tokens = rwTokenize("a b c d");
        const QList<RwWashWord> start = rwWashFrame(tokens, 4, 0, false);
        QCOMPARE(start[0].brightness, 0.0); // phase 0: the darkest, one pixel down
        QCOMPARE(start[0].dy, 1.0);
        QCOMPARE(start[2].brightness, 1.0); // phase 0.5: the brightest, one pixel up
        QCOMPARE(start[2].dy, -1.0);
        QCOMPARE(start[1].dy, 0.0); // whitespace
        // With the last argument true, the position 0.3 no longer matters: each token is fully
        // bright and unmoved.
        for (const RwWashWord &word : rwWashFrame(tokens, 4, 0.3, true))
            QVERIFY(word.brightness == 1.0 && word.dy == 0.0);

        RwAnimatedVerseCard card("JOHN 3:14", "And as Moses lifted up the serpent");
        QCOMPARE(card.wordCount(), 7);
        QVERIFY(card.isWashing());
        MotionPreference::instance().setAnimationsDisabled(true);
        // A card that is already animating must react to the changed setting, not just cards
        // created afterwards.
        QVERIFY(!card.isWashing());
        card.setContent("TITLE", "And as Moses lifted up the serpent");
        QCOMPARE(card.wordCount(), 7);
    }

    void streamingRevealsOnlyNewRows()
    {
        // The cross-fade checks below need animations, so they are switched on here whatever ran
        // before.
        MotionPreference::instance().setAnimationsDisabled(false);
        AnalysisStreamingDimensions streaming({{"verbal", "Verbal", 40, ""}});
        AnalysisReveal *first = streaming.rowOf("verbal");
        QVERIFY(first);
        QVERIFY(!streaming.bar()->isCrossFading()); // the first bar shows at once
        // A new key adds a row and fades the bar over to its new segments. The verbal row must
        // remain the same object, or it would be revealed all over again.
        streaming.setDimensions({{"verbal", "Verbal", 40, ""}, {"theme", "Shared theme", 20, ""}});
        QCOMPARE(streaming.rowOf("verbal"), first);
        QVERIFY(streaming.bar()->isCrossFading());
        QCOMPARE(streaming.rowCount(), 2);
        QCOMPARE(streaming.rowOf("theme")->objectName(), QString("dim-theme"));
        QTRY_VERIFY(!streaming.bar()->isCrossFading());
        streaming.setDimensions({{"verbal", "Verbal", 45, ""}, {"theme", "Shared theme", 25, ""}});
        QVERIFY(!streaming.bar()->isCrossFading()); // the same keys: the bar stays in place
        QCOMPARE(streaming.rowOf("verbal")->revealed(), 1.0);

        AnalysisSkeletonRows skeleton(3);
        // 12 pixels and three rows of 42 make 138.
        QCOMPARE(skeleton.sizeHint().height(), 12 + 3 * 42);
    }

    void linkedTextMergesAndKeepsTheEarlierStart()
    {
        // In a text of 30 characters, the passage wins over the longer confession that also starts
        // at 0, and the lexeme at 5 overlaps it. The link from 20 to 40 runs past the end. The one
        // at 15 is listed last but fits, so two remain, in text order.
        const QList<AnalysisLink> drawn = AnalysisLinkedText::drawableLinks(
            {linkAt(0, 9, AnalysisLinkKind::passage), linkAt(0, 12, AnalysisLinkKind::confession),
             linkAt(5, 15, AnalysisLinkKind::lexeme), linkAt(20, 40, AnalysisLinkKind::theologian),
             linkAt(15, 18, AnalysisLinkKind::theologian)},
            30);
        QCOMPARE(drawn.size(), 2);
        QCOMPARE(drawn[0].kind, AnalysisLinkKind::passage);
        QCOMPARE(drawn[1].start, 15);

        AnalysisRig rig;
        // Links found earlier are forgotten, so the Greek word below has to be looked up again.
        resetAnalysisLinkCachesForTesting();
        // A finder index an earlier test left loaded would give the word's link at once.
        LexiconFinderIndex::resetForTesting();
        AnalysisLinkedText text("Plain words only.", {}, rig.services());
        QCOMPARE(text.spanText()->runs().size(), 1);
        QVERIFY(text.drawnLinks().isEmpty());

        AnalysisLinkedText changing("The Greek \u1F00\u03B3\u03AC\u03C0\u03B7 and John 3:16.", {}, rig.services());
        QCOMPARE(changing.drawnLinks().size(), 1); // the passage at once, the word after its lookup
        // The spy must exist before setText, or a signal sent during that call would be missed.
        QSignalSpy settled(&changing, &AnalysisLinkedText::lookupsSettled);
        changing.setText("Only the WCF 1.1 now.");
        // The signal may already have come, and waiting for another would then run into the
        // timeout, so the count is checked first.
        QVERIFY(settled.count() > 0 || settled.wait(60000));
        // The old text's word lookup ends too; its link never joins the new text.
        QCOMPARE(runWithin(analysisLexemeLinks("The Greek \u1F00\u03B3\u03AC\u03C0\u03B7"), 60s).size(), 1);
        // Lets anything queued by the finished lookup arrive, so that a late link for the old text
        // would show up in the count below.
        QCoreApplication::processEvents();
        QCOMPARE(changing.drawnLinks().size(), 1);
        QCOMPARE(changing.drawnLinks()[0].kind, AnalysisLinkKind::confession);
    }

    void linkTapsInASheet()
    {
        AnalysisRig rig({420, 700});
        rig.show();
        MotionPreference::instance().setAnimationsDisabled(true);
        QPointer<AnalysisLinkedText> text;
        startDetached(openLinkedTextSheet(&rig.window, &text, rig.services()));
        QTRY_VERIFY(text);
        // The width shows that the layout has been done; before that, pointOfLink would have no
        // text to scan.
        QTRY_VERIFY(text->isVisible() && text->spanText()->width() > 50);
        QCOMPARE(text->drawnLinks().size(), 2);

        // The passage keeps the sheet while its actions are chosen.
        const QPoint passage = pointOfLink(*text, 0);
        QVERIFY(passage.x() >= 0);
        QTest::mouseClick(text->spanText(), Qt::LeftButton, {}, passage);
        // The actions open as a second sheet over the first, which stays because the passage link
        // does not close it.
        QTRY_COMPARE(rig.sheets().size(), 2);
        ActionTile *open = nullptr;
        // The tile sits in the second sheet, so the search covers the whole window and not the
        // linked text's own sheet.
        for (ActionTile *tile : rig.window.findChildren<ActionTile *>())
            if (tile->label() == "Open in Bible")
                open = tile;
        QVERIFY(open);
        tap(open);
        QTRY_VERIFY(rig.router->location().startsWith("/bible?book=john&chapter=3&verse=16"));
        QTRY_VERIFY(rig.sheets().isEmpty() || !text);

        // A confession closes the sheet and opens its page.
        rig.router->go("/");
        startDetached(openLinkedTextSheet(&rig.window, &text, rig.services()));
        // The pointer is tested before it is used, because it can be null until the new sheet has
        // been built.
        QTRY_VERIFY(text && text->spanText()->width() > 50);
        QTest::mouseClick(text->spanText(), Qt::LeftButton, {}, pointOfLink(*text, 1));
        QTRY_COMPARE(rig.router->location(), QString("/confessions/westminster-confession"));
        QTRY_VERIFY(rig.sheets().isEmpty());
    }
};

LECTORIO_TEST(AnalysisPartsTest)

#include "analysis_parts_test.moc"
