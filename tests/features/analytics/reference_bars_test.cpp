// Reference insights, the topic reference bars and the topics-by-reference card.

#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "features/analytics/presentation/widgets/reference_insights.h"
#include "features/analytics/presentation/widgets/topic_reference_bars.h"
#include "features/analytics/presentation/widgets/topics_by_reference_radar.h"
#include "features/analytics/presentation/widgets/topics_by_reference_radar_helpers.h"
#include "shared/widgets/text/kit_text.h"
#include "support/analytics_study_fixture.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// isVisibleTo asks whether a text would show if the widget itself were shown, so this also works
// on cards that were never opened. Texts come in the order findChildren yields them, so comparing
// the whole list checks order as well as wording. Text held by other widget types is not
// collected.
QStringList textsIn(const QWidget *widget)
{
    QStringList texts;
    for (const KitText *text : widget->findChildren<KitText *>())
        if (text->isVisibleTo(widget))
            texts.push_back(text->text());
    return texts;
}

} // namespace

class ReferenceBarsTest final : public QObject {
    Q_OBJECT
private slots:
    void insightsWithoutLinksShowOnlyTheHint()
    {
        EmptyAnalyticsStudy study;
        ReferenceInsights insights(study.store);
        QCOMPARE(textsIn(&insights), (QStringList{"Add references to see type and tag insights."}));
    }

    void insightsCountEveryLinkAndKeepDeclaredOrderOnTies()
    {
        EmptyAnalyticsStudy study;
        // The card reads the store when it is built, so the link has to be put in first for the
        // opening checks.
        study.put([&](BibleStudySnapshot &s) { s.references = {numberedLink(1, ReferenceType::typology)}; });
        ReferenceInsights insights(study.store);
        insights.resize(600, 300);
        insights.show();
        QVERIFY(QTest::qWaitForWindowExposed(&insights));
        QVERIFY(textsIn(&insights).contains("1 total references"));
        const AnalyticsBarList *rows = insights.findChild<AnalyticsBarList *>();
        QVERIFY(rows);
        QCOMPARE(rows->items().size(), 1);
        // With a single type its count is also the largest, 1 of 1, so the bar covers the whole
        // track.
        QCOMPARE(rows->barRect(0).width(), rows->trackRect(0).width());

        // The card follows the store; equal counts keep the declared order.
        study.put([&](BibleStudySnapshot &s) { s.references = {numberedLink(1, ReferenceType::typology), numberedLink(2, ReferenceType::quotation),
                        numberedLink(3, ReferenceType::echo), numberedLink(4, ReferenceType::echo)}; });
        QVERIFY(textsIn(&insights).contains("4 total references"));
        // The list is looked up again because the old pointer need not survive the card's update.
        rows = insights.findChild<AnalyticsBarList *>();
        QVERIFY(rows);
        // Echo leads with 2. Quotation and Typology tie at 1, and Quotation comes first although
        // the typology link stands earlier in the store: ties ignore the order of the links.
        QCOMPARE(rows->labels(), (QStringList{"Echo", "Quotation", "Typology"}));
    }

    void barRowLengthIsMeasuredOnTheWholeRow()
    {
        AnalyticsBarList rows({{"Echo", 1, Qt::red}, {"Quotation", 4, Qt::blue}, {"Typology", 9, Qt::green}}, 4);
        rows.resize(470, rows.sizeHint().height());
        // Track: 470 − 140 − 8 − 22 = 300; bar: (470 − 70) × 1 ÷ 4 = 100.
        QCOMPARE(rows.trackRect(0).width(), 300.0);
        QCOMPARE(rows.barRect(0).width(), 100.0);
        // A count equal to the scale already meets the cap: 400 × 4 ÷ 4 = 400, cut to the track's
        // 300. The count of 9 below would come to 900 and is cut to the same length.
        QCOMPARE(rows.barRect(1).width(), 300.0);
        // A count past the scale stops at the track's end.
        QCOMPARE(rows.barRect(2).width(), 300.0);
        // Rows stack with 8 of space below each.
        QCOMPARE(rows.trackRect(1).top() - rows.trackRect(0).top(), rows.trackRect(2).top() - rows.trackRect(1).top());
        QVERIFY(rows.trackRect(1).top() - rows.trackRect(0).bottom() >= 8);
        // The hint is three full row steps, so the space below the last row is part of the height
        // too.
        QCOMPARE(rows.sizeHint().height(), int(rows.trackRect(1).top() - rows.trackRect(0).top()) * 3);
    }

    void barsScaleToTheLargestTotalAndLeaveOutEmptyRows()
    {
        // Declared before the widget because the callback captures it by reference; locals are
        // destroyed in reverse order, so the list outlives the bars.
        QList<std::optional<QString>> reported;
        // Quotation has two values for three topics, and the one it lacks counts as 0. The totals
        // are A = 4 + 2 = 6, B = 1 + 2 = 3 and C = 0, so C gets no row.
        TopicReferenceBars bars({"A", "B", "C"}, {{"Echo", Qt::red, {4, 1, 0}}, {"Quotation", Qt::blue, {2, 2}}},
                                [&](const std::optional<QString> &label) { reported.push_back(label); });
        QList<TopicReferenceBars::ShownRow> rows = bars.shownRows();
        QCOMPARE(rows.size(), 2);
        // The index is the topic's place in the input, not the row's place on screen; the two can
        // part once an empty row is left out.
        QCOMPARE(rows[0].index, 0);
        QCOMPARE(rows[0].total, 6);
        QCOMPARE(rows[0].filledShare, 1.0);
        QCOMPARE(rows[1].index, 1);
        // The share is measured against the largest total: 3 ÷ 6.
        QCOMPARE(rows[1].filledShare, 0.5);
        QVERIFY(!bars.showsNoReferences());

        bars.resize(500, 200);
        bars.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bars));
        test::tap(bars.legend()->chips()[1]);
        QCOMPARE(reported, (QList<std::optional<QString>>{QString("Quotation")}));
        QCOMPARE(bars.shownRows().size(), 2);
        // Totals count only the isolated series: A falls from 6 to Quotation's 2, and B also has
        // 2, so both rows remain.
        QCOMPARE(bars.shownRows()[0].total, 2);
        QCOMPARE(bars.legend()->chips()[0]->look(), LegendChipLook::dimmed);
        test::tap(bars.legend()->chips()[1]);
        // A second tap on the same chip lifts the isolation and reports it as an empty optional,
        // the same signal the host gets when new input drops the label.
        QCOMPARE(reported.last(), std::nullopt);

        // New input without the isolated label reports none; with it, the isolation stays.
        test::tap(bars.legend()->chips()[0]);
        bars.setInput({"A"}, {{"Echo", Qt::red, {1}}});
        QCOMPARE(bars.isolated(), std::optional<QString>("Echo"));
        // Taken after the first setInput, so the check below measures only the second one: losing
        // the isolated label must report exactly once.
        const qsizetype before = reported.size();
        bars.setInput({"A"}, {{"Typology", Qt::green, {1}}});
        QVERIFY(!bars.isolated());
        QCOMPARE(reported.size(), before + 1);
        QCOMPARE(reported.last(), std::nullopt);
    }

    void barsWithEveryTotalZeroSaySo()
    {
        TopicReferenceBars bars({"A", "B"}, {{"Echo", Qt::red, {0, 0}}}, {});
        QVERIFY(bars.shownRows().isEmpty());
        QVERIFY(bars.showsNoReferences());
        // The legend is built from the series, not from the rows, so it keeps its chip when no row
        // is left.
        QCOMPARE(bars.legend()->chips().size(), 1);
        QVERIFY(textsIn(&bars).contains("No references touch these topics yet."));
    }

    void topicsByReferenceWithoutTopicsShowsTheHint()
    {
        AnalyticsStudyFixture fixture;
        fixture.load();
        const QString p = fixture.passage(8);
        TopicsByReferenceRadar card(fixture.store, p, fixture.store.getReferencesForPassage(p), {});
        QCOMPARE(textsIn(&card), (QStringList{"Topics by Reference", "Tap a reference type to see its topic distribution.",
                                               "Tag this passage with topics to see their distribution."}));
        card.setInput(p, {}, {"faith"});
        // isHidden tells whether a widget was hidden explicitly. isVisible would be false for both
        // hint and bars here, since the card is never shown.
        QVERIFY(!card.hint()->isHidden());
        QVERIFY(card.bars()->isHidden());
        // Tagged but linked to nothing: the hint asks for links, not for the topics it has.
        QCOMPARE(card.hint()->text(), QStringLiteral("Link this passage to others to see its topics by reference."));
    }

    void pickingATypeShowsSentenceDrillDownAndOccurrences()
    {
        AnalyticsStudyFixture fixture;
        fixture.load();
        const QString p = fixture.passage(8);
        TopicsByReferenceRadar card(fixture.store, p, fixture.store.getReferencesForPassage(p), {"faith", "grace", "love"});
        card.resize(700, 900);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // The sentence exists only while a type is picked, whereas the occurrence list checked
        // next is there from the start.
        QVERIFY(card.findChildren<SummarySentence *>().isEmpty());
        QVERIFY(textsIn(card.details()).contains("Reference Type Occurrence"));

        LegendChip *quotation = nullptr;
        for (LegendChip *chip : card.bars()->legend()->chips())
            if (chip->label() == QStringLiteral("Quotation"))
                quotation = chip;
        // Stops here if no chip carries the label, before the null pointer reaches tap. Searching
        // by label keeps the test free of the legend's order.
        QVERIFY(quotation);
        test::tap(quotation);
        QCOMPARE(card.selectedLabel(), std::optional<QString>("Quotation"));
        const QList<SummarySentence *> sentences = card.details()->findChildren<SummarySentence *>();
        QCOMPARE(sentences.size(), 1);
        QCOMPARE(sentences[0]->text(),
                 QStringLiteral("Quotation: Romans 8:28-30 ↔ John 3:16, Genesis 15:6, Ephesians 2:8-9  —  shared: Faith, Grace, Love"));
        // The sentence wraps: a narrow box needs more lines, each 1.45 lines high.
        const int oneLine = sentences[0]->heightForWidth(2000);
        const int wrapped = sentences[0]->heightForWidth(160);
        // The height is a fixed 24 plus the lines. If one line gives 44, two need 2 × 20 + 24 =
        // 64; the 1 taken off allows for rounding.
        QVERIFY(wrapped >= 2 * (oneLine - 24) + 24 - 1);
        // Asking for the wide width again after the narrow one shows that the height depends on
        // the width passed in and not on the previous call.
        QCOMPARE(sentences[0]->heightForWidth(2000), oneLine);
        QVERIFY(textsIn(card.details()).contains("Connected by Quotation"));
        const ConnectedPassageList *connected = card.details()->findChild<ConnectedPassageList *>();
        QVERIFY(connected);
        QStringList connectedTexts;
        for (const ConnectedPassageList::Row &row : connected->rows())
            connectedTexts.push_back(row.text);
        QCOMPARE(connectedTexts, (QStringList{"John 3:16", "Genesis 15:6", "Ephesians 2:8-9"}));
        // Rows lie one under another, none overlapping, all inside the list.
        for (qsizetype i = 1; i < connected->rows().size(); ++i)
            QCOMPARE(connected->rowRect(i).top(), connected->rowRect(i - 1).bottom() + 6);
        // The loop compares neighbours only; this adds that the last of the three rows still ends
        // inside the widget.
        QVERIFY(connected->rowRect(2).bottom() <= connected->height());

        const AnalyticsBarList *occurrence = card.details()->findChild<AnalyticsBarList *>();
        QVERIFY(occurrence);
        // The occurrence list still names the other types while Quotation is picked: the pick does
        // not filter it.
        QCOMPARE(occurrence->labels(), (QStringList{"Quotation", "Parallel", "Promise/Fulfillment", "Explanation", "Support/Proof"}));

        // The pick ends when the host's new links lack the type.
        QList<ReferenceLink> withoutQuotations;
        for (const ReferenceLink &link : fixture.store.getReferencesForPassage(p))
            if (link.type != ReferenceType::quotation)
                withoutQuotations.push_back(link);
        // The store still holds the quotations. The pick ends because the links handed to the card
        // lack the type, so the passed list is what decides.
        card.setInput(p, withoutQuotations, {"faith", "grace", "love"});
        QVERIFY(!card.selectedLabel());
        QVERIFY(card.details()->findChildren<SummarySentence *>().isEmpty());
    }
};

LECTORIO_TEST(ReferenceBarsTest)

#include "reference_bars_test.moc"
