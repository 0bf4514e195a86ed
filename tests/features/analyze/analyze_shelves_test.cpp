/*
 * Checks the shelves, the history list and the contextual sections of the analyze hub as widgets,
 * without a backend. The tests share shelfHome, a home with shelves but no activity, and add saved
 * or recent verses where a test needs them. Shelves and lists are built directly from parts of
 * that data, while the later tests pass it whole to AnalyzeContextualSections and then change its
 * data or query in place. Small helpers turn rows and visible headers into string lists, so that
 * one comparison covers both content and order.
 */
#include "analyze_day_rig.h"
#include "features/analyze/application/classic_pairs_pool.h"
#include "features/analyze/presentation/widgets/analyze_card_grid.h"
#include "features/analyze/presentation/widgets/analyze_classic_shelves.h"
#include "features/analyze/presentation/widgets/analyze_contextual_sections.h"
#include "features/analyze/presentation/widgets/analyze_history_list.h"
#include "features/analyze/presentation/widgets/analyze_mode_sections.h"
#include "features/analyze/presentation/widgets/analyze_pressable.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The application's text at a multiple of the platform's while it lives.
class ShelfTextScale final {
public:
    // Keeps the present font first, then scales from the system's general font and not from the
    // application's, so a scale that is already set does not multiply. The font is
    // application-wide: create this object before the widgets that are to be measured under it.
    explicit ShelfTextScale(double scale) : _previous(QApplication::font())
    {
        QFont font = _previous;
        font.setPointSizeF(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF() * scale);
        QApplication::setFont(font);
    }
    // Puts the former font back when the test leaves its scope, also by a failed check, so later
    // tests measure at their usual size.
    ~ShelfTextScale() { QApplication::setFont(_previous); }

private:
    QFont _previous;
};

// The pool must hold at least five pairs. Five is also what makes the grid test need a second row
// of four columns.
QList<AnalysisPair> fivePairs() { return kClassicPairsPool().first(5); }

// Has no classic verses, no saved ones and no recent analyses, and noActivityShowsNoHistoryHeader
// relies on that. The totals are set apart from the lists: five pairs are held but 24 are
// announced, so a link text shows which of the two numbers it used.
AnalyzeHomeData shelfHome()
{
    AnalyzeHomeData home;
    home.featuredPair = kClassicPairsPool().at(2);
    home.classicPairs = fivePairs();
    home.classicPairsTotal = 24;
    home.heavyVerses = builtInHeavyVerses();
    home.threadChips = builtInThreadChips();
    home.starterClusters = kFallbackStarterClusters();
    home.starterClustersTotal = 2;
    home.analysisOfDay.ref = analyzePassage("john", "John", 1, 1);
    home.analysisOfDay.kindLabel = QStringLiteral("Interpretive Analysis");
    return home;
}

// The passage is the same each time; only the two labels differ. The second share has no name but
// still counts for its hue, so a row made from this verse shows sky and amber.
RecentVerse recentVerseOf(const char *kindLabel, const char *when)
{
    return RecentVerse{analyzePassage("romans", "Romans", 8, 28), QString::fromLatin1(kindLabel), QString::fromLatin1(when),
                       {{QStringLiteral("Providence"), AnalyzeHue::sky, 50}, {QString(), AnalyzeHue::amber, 30}}};
}

// Joins title, kicker and time of each row in list order, so a swapped row or a swapped field both
// make the comparison fail.
QStringList rowTexts(const AnalyzeRecentList &list)
{
    QStringList texts;
    for (const AnalyzeRecentRow *row : list.rows())
        texts.append(row->entry().title + QStringLiteral(" | ") + row->entry().kicker + QStringLiteral(" | ") +
                     row->entry().when);
    return texts;
}

// Lists only headers that would be seen if the given widget were shown. isVisibleTo also looks at
// the parents in between, so the header of a hidden shelf is left out although the header itself
// was not hidden.
QStringList headerTitles(const QWidget &widget)
{
    QStringList titles;
    for (const AnalyzeSectionHeader *header : widget.findChildren<AnalyzeSectionHeader *>())
        if (!header->isHidden() && header->isVisibleTo(&widget))
            titles.append(header->title());
    return titles;
}

} // namespace

class AnalyzeShelvesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The heights follow the scale between 1 and 2. A pair row is 126 high at scale 1: 1.5 gives
    // 189, 3.0 counts as 2 and gives 252, and 0.8 counts as 1 and stays at 126. The other rows
    // start from 104, 130 and 92 in the same way.
    void rowsGrowWithTheTextScale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("verses");
        QTest::addColumn<int>("clusters");
        QTest::addColumn<int>("heavy");
        QTest::newRow("1.5") << 1.5 << 189 << 156 << 195 << 138;
        QTest::newRow("3.0 is capped at 2") << 3.0 << 252 << 208 << 260 << 184;
        QTest::newRow("0.8 stays") << 0.8 << 126 << 104 << 130 << 92;
    }
    void rowsGrowWithTheTextScale()
    {
        QFETCH(double, scale);
        // Stands before the widgets so that they are built under the scaled font, and as locals
        // are destroyed in reverse order, they are gone before the font is put back.
        ShelfTextScale scaled(scale);
        const AnalyzeHomeData home = shelfHome();
        FeaturedVerse verse;
        verse.ref = analyzePassage("psalms", "Psalms", 23, 1);
        AnalyzeClassicRail pairs(home.classicPairs, 24, {}, {});
        AnalyzeClassicVersesRail verses({verse}, {}, 1, {});
        AnalyzeStarterClustersRail clusters(home.starterClusters, {}, 2, {});
        AnalyzeTopicWeightSection heavy(home, {}, {}, {});
        QTEST(pairs.rowHeight(), "pairs");
        QTEST(verses.rowHeight(), "verses");
        QTEST(clusters.rowHeight(), "clusters");
        QTEST(heavy.heavyRowHeight(), "heavy");
        // Shown first so that the card has its laid-out size. Its height follows the row, while
        // its width is 210 at each scale of the table.
        pairs.show();
        QCOMPARE(pairs.cards().first()->height(), pairs.rowHeight());
        QCOMPARE(pairs.cards().first()->width(), 210);
    }

    void shelfHeadersAndEmptyShelves()
    {
        const AnalyzeHomeData home = shelfHome();
        int seeAll = 0;
        // Five cards are given but the link counts 24: its number comes from the total argument,
        // not from the length of the list.
        AnalyzeClassicRail pairs(home.classicPairs, 24, {}, [&seeAll] { ++seeAll; });
        QCOMPARE(pairs.header()->action()->text(), QString("See all 24"));
        pairs.show();
        tap(pairs.header()->action());
        QCOMPARE(seeAll, 1);
        AnalyzeStarterClustersRail clusters(home.starterClusters, {}, 2, {});
        QCOMPARE(clusters.header()->action()->text(), QString("See all 2"));
        // A total below 1 shows no link, the cards still show; no items shows nothing.
        FeaturedVerse verse;
        verse.ref = analyzePassage("song-of-solomon", "Song of Songs", 2, 4);
        verse.kindLabel = QStringLiteral("Interpretive Analysis");
        AnalyzeClassicVersesRail unlinked({verse}, {}, 0, {});
        QVERIFY(!unlinked.header()->action());
        QCOMPARE(unlinked.cards().size(), 1);
        // The second text of a card is its reference, in the short form "Song" and not the full
        // name given to the passage.
        QCOMPARE(unlinked.cards().first()->findChild<AnalyzeShelfCard *>()->texts()[1], QString("Song 2:4"));
        // No shares, no squares.
        QVERIFY(unlinked.cards().first()->findChild<AnalyzeShelfCard *>()->hues().isEmpty());
        // A total of 12 does not stand in for items: without verses no card is made.
        AnalyzeClassicVersesRail empty({}, {}, 12, {});
        QVERIFY(empty.isHidden());
        QVERIFY(empty.cards().isEmpty());
        AnalyzeStarterClustersRail noClusters({}, {}, 0, {});
        QVERIFY(noClusters.isHidden());
    }

    void cardsShowTheirItem()
    {
        const AnalyzeHomeData home = shelfHome();
        QList<QString> tapped;
        // mid(3, 1) takes the fourth pair of the pool as a list of one, so the only card must show
        // and report exactly that pair.
        AnalyzeClassicRail pairs(kClassicPairsPool().mid(3, 1), 24, [&tapped](const AnalysisPair &pair) { tapped.append(pair.title()); }, {});
        pairs.show();
        const AnalyzeShelfCard *pairCard = pairs.cards().first()->findChild<AnalyzeShelfCard *>();
        QCOMPARE(pairCard->texts(), (QStringList{"QUOTATION", "Ps 110:1 ⋯ Heb 1:13", "The most-quoted OT verse in the NT"}));
        QCOMPARE(pairCard->hues(), (QList<AnalyzeHue>{AnalyzeHue::amber, AnalyzeHue::periwinkle, AnalyzeHue::sky}));
        // The press goes to the surface inside the card. The cast is unchecked and holds only
        // while the rail makes its cards as AnalyzePressable.
        tap(static_cast<AnalyzePressable *>(pairs.cards().first())->surface());
        QCOMPARE(tapped, QList<QString>{"Ps 110:1 ⋯ Heb 1:13"});
        AnalyzeStarterClustersRail clusters(home.starterClusters, {}, 2, {});
        const QStringList texts = clusters.cards().first()->findChild<AnalyzeShelfCard *>()->texts();
        // The kicker counts the cluster's texts, which agrees with the three references joined by
        // plus signs in the next line.
        QCOMPARE(texts.first(), QString("CREATION · 3 TEXTS"));
        QCOMPARE(texts[1], QString("Gen 1:2 + Jer 4:23 + Ps 104:30"));
    }

    void gridShelvesHoldFourCellsAt700()
    {
        const AnalyzeHomeData home = shelfHome();
        AnalyzeClassicRail pairs(home.classicPairs, 24, {}, {}, true);
        QVERIFY(pairs.isGrid());
        pairs.resize(700, pairs.heightForWidth(700));
        pairs.show();
        auto *grid = pairs.findChild<AnalyzeCardGrid *>();
        QVERIFY(grid);
        QCoreApplication::processEvents();
        QCOMPARE(grid->columns(), 4);
        // Five pairs in four columns need two rows with one gap of 10 between them. With rows of
        // 126 that is 2 * 126 + 10 = 262.
        QCOMPARE(grid->heightForWidth(700), 2 * pairs.rowHeight() + 10);
    }

    // Verses come first, then pairs, then clusters. All three callbacks write to one list, so
    // tapping the rows from top to bottom proves both that each row opens its own item and that
    // the order is kept.
    void historyRowsInOrder()
    {
        const RecentAnalysis pair{kClassicPairsPool().at(0), QStringLiteral("Yesterday")};
        const RecentCluster cluster{{analyzePassage("genesis", "Genesis", 1, 1), analyzePassage("john", "John", 1, 1),
                                     analyzePassage("hebrews", "Hebrews", 11, 3)},
                                    QStringLiteral("3 days ago"),
                                    {AnalyzeHue::sky, AnalyzeHue::amber, AnalyzeHue::periwinkle}};
        QList<QString> opened;
        AnalyzeHistoryList history(QStringLiteral("Recent"), {recentVerseOf("Topic Analysis", "Today")}, {pair}, {cluster},
                                   [&opened](const RecentVerse &verse) { opened.append(verse.passage.label()); },
                                   [&opened](const RecentAnalysis &recent) { opened.append(recent.pair.title()); },
                                   [&opened](const RecentCluster &recent) { opened.append(recent.title()); }, {});
        history.show();
        QCOMPARE(rowTexts(*history.list()),
                 (QStringList{"Romans 8:28 | TOPIC ANALYSIS | Today", "Isa 6:1–5 ⋯ John 12:41 | SAME PERSON | Yesterday",
                              "Gen 1:1 + John 1:1 + Heb 11:3 | SYNTHESIS · 3 TEXTS | 3 days ago"}));
        QCOMPARE(history.list()->header()->action()->text(), QString("My Analyses"));
        QCOMPARE(history.list()->rows()[0]->entry().hues, (QList<AnalyzeHue>{AnalyzeHue::sky, AnalyzeHue::amber}));
        for (AnalyzeRecentRow *row : history.list()->rows())
            tap(row->findChild<AnalyzePressable *>()->surface());
        QCOMPARE(opened, (QList<QString>{"Romans 8:28", "Isa 6:1–5 ⋯ John 12:41", "Gen 1:1 + John 1:1 + Heb 11:3"}));

        // With the other groups empty the list has just the verse's row. The time text is shown as
        // given, while the kind label is put in capitals for the kicker.
        AnalyzeHistoryList saved(QStringLiteral("Saved"), {recentVerseOf("Interpretive Analysis", "Saved Mar 5")}, {}, {}, {},
                                 {}, {}, {});
        QCOMPARE(rowTexts(*saved.list()), QStringList{"Romans 8:28 | INTERPRETIVE ANALYSIS | Saved Mar 5"});
    }

    void noActivityShowsNoHistoryHeader()
    {
        AnalyzeContextualSections sections(shelfHome(), AnalyzeQueryState{}, {}, AnalyzeSectionsPart::all);
        sections.resize(900, 1600);
        sections.show();
        const QStringList titles = headerTitles(sections);
        QVERIFY(!titles.contains("Saved"));
        QVERIFY(!titles.contains("Recent"));
        QVERIFY(titles.contains("Classic pairs"));
        // Without classic verses that shelf hides itself.
        QVERIFY(!titles.contains("Classic verses"));

        // Only saved verses are added, so the two histories are shown to be independent: "Saved"
        // appears and "Recent" stays away.
        AnalyzeHomeData withHistory = shelfHome();
        withHistory.savedVerses = {recentVerseOf("Interpretive Analysis", "Saved Mar 5")};
        sections.setHomeData(withHistory);
        // Qt shows a child that joins the layout of a visible parent through the event queue, so
        // the headers are read after one pass of it.
        QCoreApplication::processEvents();
        QVERIFY(headerTitles(sections).contains("Saved"));
        QVERIFY(!headerTitles(sections).contains("Recent"));
    }

    void partsShowTheirBlocks()
    {
        AnalyzeHomeData home = shelfHome();
        // Gives the history part a row to show. The discovery part gets the same data and still
        // must build no history.
        home.recentVerses = {recentVerseOf("Interpretive Analysis", "Today")};
        AnalyzeContextualSections discovery(home, AnalyzeQueryState{}, {}, AnalyzeSectionsPart::discovery);
        QVERIFY(discovery.topCard());
        QVERIFY(discovery.shelves());
        QVERIFY(!discovery.history());
        AnalyzeContextualSections history(home, AnalyzeQueryState{}, {}, AnalyzeSectionsPart::history);
        QVERIFY(!history.topCard());
        QVERIFY(!history.shelves());
        QVERIFY(history.history());
    }

    // Walks one widget through its modes by changing the query. A single passage gives the verse
    // or the topic section by its weight kind, two give the reference section, and three give the
    // synthesis section. The order matters, as each step starts from the content the former one
    // left.
    void theTopCardFollowsTheMode()
    {
        AnalyzeHomeData home = shelfHome();
        AnalyzeQueryState query{{analyzePassage("isaiah", "Isaiah", 53, 4)}, WeightKind::interpretive,
                                AnalyzeLinkType::samePerson};
        AnalyzeContextualSections sections(home, query, {});
        sections.resize(900, 1400);
        sections.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sections));
        QVERIFY(qobject_cast<AnalyzeVerseWeightSection *>(sections.topCard()->content()));
        QCOMPARE(qobject_cast<AnalyzeVerseWeightSection *>(sections.topCard()->content())->card()->description(),
                 QString("Key phrases of Isaiah 53:4 tinted by their sense of Scripture:"));

        query.weightKind = WeightKind::topic;
        sections.setQuery(query);
        // Asked straight after the change, while the fade still runs. The next check shows that
        // content() already returns the new section and does not wait for the fade to end.
        QVERIFY(sections.topCard()->isFading());
        QVERIFY(qobject_cast<AnalyzeTopicWeightSection *>(sections.topCard()->content()));
        // The next change must start from rest; otherwise a true isFading() could still belong to
        // this fade.
        QTRY_VERIFY(!sections.topCard()->isFading());

        // The weight kind is still topic here, so the reference section also shows that the number
        // of passages decides before the weight kind does.
        query.passages.append(analyzePassage("matthew", "Matthew", 8, 17));
        query.referenceType = AnalyzeLinkType::prophecy;
        sections.setQuery(query);
        QVERIFY(sections.topCard()->isFading());
        auto *reference = qobject_cast<AnalyzeReferenceSection *>(sections.topCard()->content());
        QVERIFY(reference);
        QVERIFY(reference->card()->description().startsWith("How Isaiah 53:4 and Matthew 8:17 connect"));
        // Collects every text in the section, headings and descriptions included, so the chips are
        // looked for with contains and not compared as a whole list.
        QStringList chips;
        for (const KitText *text : reference->findChildren<KitText *>())
            chips.append(text->text());
        QVERIFY(chips.contains("Prediction") && chips.contains("Messianic"));

        // Another link type keeps the mode: swapped without a fade.
        QTRY_VERIFY(!sections.topCard()->isFading());
        query.referenceType = AnalyzeLinkType::thematic;
        sections.setQuery(query);
        QVERIFY(!sections.topCard()->isFading());

        // The link type stays thematic but no longer matters with three passages. The first
        // passage is the anchor, hence Isaiah 53:4 in the description.
        query.passages.append(analyzePassage("1-peter", "1 Peter", 2, 24));
        sections.setQuery(query);
        auto *synthesis = qobject_cast<AnalyzeSynthesisSection *>(sections.topCard()->content());
        QVERIFY(synthesis);
        QVERIFY(synthesis->card()->description().contains("anchored on Isaiah 53:4, shared-language highlights across all three texts"));
    }
};

LECTORIO_TEST(AnalyzeShelvesTest)
#include "analyze_shelves_test.moc"
