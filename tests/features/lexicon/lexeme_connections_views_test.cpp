/*
 * Builds the widgets that show a word's neighbours as lists, rows, pills and orbit maps, taps
 * them, and reads back rows, labels, heights and router locations. The list cases turn
 * viewLoveInputs into a graph themselves and hand it to the widget. The panel and tab cases get
 * the same graph through ViewsRig, whose providers load with fakeLoad, while the family cases
 * start from familyOf. A tap is judged by where it leaves a Router from makeRouter. Loads and
 * rebuilds may finish only when the event loop runs, so such results are awaited with the QTRY_
 * macros.
 */
#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "services/bible/reader/translation_store.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "features/lexicon/application/lexeme_orbit_graph.h"
#include "features/lexeme_analysis/application/lexicon_concordance_window.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/root_family_index.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_connections_list.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_connections_rows.h"
#include "features/lexicon/presentation/widgets/lexeme_connections_tab.h"
#include "features/lexicon/presentation/widgets/lexeme_orbit_panel.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_text_button.h"
#include "features/lexicon/presentation/widgets/lexicon_view_toggles.h"
#include "features/lexicon/presentation/widgets/root_family_row.h"
#include "features/lexicon/presentation/widgets/root_family_views.h"
#include "features/lexicon/presentation/widgets/word_renderings_map_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "shared/navigation/router.h"
#include "services/recents/recent_lexemes_store.h"
#include "shared/state/asset_pack_generation.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/widgets/text/equal_width_figures.h"
#include "shared/widgets/text/figures_text.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/lexicon_stores.h"
#include "theme/app_colors.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QImage>
#include <QTest>

#include <cmath>

using namespace lectorio;
using namespace lectorio::test;

namespace connections_views_fixtures {

RouteEntry route(const QString &path, const QString &name)
{
    RouteEntry entry;
    entry.path = path;
    entry.name = name;
    return entry;
}

std::unique_ptr<Router> makeRouter()
{
    Router::Config config;
    config.routes = {route(QStringLiteral("/"), QStringLiteral("home")),
                     route(QStringLiteral("/bible"), QStringLiteral("bible")),
                     route(QStringLiteral("/lexicon/:strong"), QStringLiteral("lexeme"))};
    return std::make_unique<Router>(config);
}

// The translation decides only the first rendering: "kjv" gives "love", anything else gives
// "charity". A test can therefore tell from the label of r:0 which translation a graph was built
// for. The single verse ends up under that first rendering and "dear" gets none, so both kinds of
// row can be checked. The two renderings add up to 87 of a total of 100, so the listed ones need
// not cover the whole.
LexemeOrbitInputs viewLoveInputs(const QString &translation = QStringLiteral("kjv"))
{
    LexemeOrbitInputs in;
    in.bookNames = {{QStringLiteral("john"), QStringLiteral("John")}};
    in.headword = QStringLiteral("ἀγάπη");
    in.transliteration = QStringLiteral("agapē");
    in.strong = QStringLiteral("G0026");
    in.occurrences = 116;
    in.renderingTotal = 100;
    in.renderings = {{translation == QLatin1String("kjv") ? QStringLiteral("love") : QStringLiteral("charity"), 86},
                     {QStringLiteral("dear"), 1}};
    in.verses = {LexemeOccurrence{.bookId = QStringLiteral("john"), .chapter = 15, .verse = 13, .tokens = {},
                                  .matchIndexes = {0}, .english = QStringLiteral("Greater love hath no man")}};
    in.peerChips = {LexemeChip{.strong = QStringLiteral("G0025"), .lemma = QStringLiteral("ἀγαπάω"),
                               .translit = QStringLiteral("agapaō"), .pronunciation = {}, .gloss = QStringLiteral("to love"),
                               .count = 143, .label = {}, .usage = {}}};
    return in;
}

// Ignores the first two arguments, so each load gives the graph of G0026 whatever word the widget
// asked for. Parameters are taken by value because a coroutine keeps its own copies in its frame;
// references could dangle once the caller has moved on.
QCoro::Task<std::optional<OrbitGraphPtr>> fakeLoad(QStringList, QString, QString translation)
{
    co_return buildLexemeOrbitGraph(viewLoveInputs(translation));
}

// Lexicon providers whose orbit graphs come from a hand-made loader.
struct ViewsRig {
    // Reads stores while building providers, which works only because stores is declared above
    // providers.
    ViewsRig() : providers(fakeLoaded(stores.sources())) {}
    // Static, since it runs in the initialiser list before the rig is complete. It swaps the
    // loader in its own copy of the sources and leaves the rest as the stores gave them.
    static LexiconProviders::Sources fakeLoaded(LexiconProviders::Sources sources)
    {
        sources.orbitLoader = fakeLoad;
        return sources;
    }
    // Hands out plain pointers to the rig's own members. The rig has to outlive each widget built
    // from them, which is why the tests declare it first.
    LexemeMapServices services() { return {.providers = &providers, .router = router.get(), .readingPreferences = nullptr}; }

    // Members are built in this order and destroyed in reverse, so the providers never outlive the
    // stores they were set up from.
    LexiconStores stores;
    LexiconProviders providers;
    std::unique_ptr<Router> router = makeRouter();
};

// Lemma, transliteration and gloss are the number with "l", "t" or "g" in front, so an expected
// text such as "tG1001 · gG1001" shows which field each part came from.
RootFamilyMember viewFamilyMember(const QString &strong, int count, std::optional<QString> parent = std::nullopt, int flags = 0)
{
    return RootFamilyMember{.strong = strong, .lemma = QStringLiteral("l") + strong, .translit = QStringLiteral("t") + strong,
                            .gloss = QStringLiteral("g") + strong, .count = count, .flags = flags,
                            .parent = std::move(parent)};
}

// Member i has the number 1000 + i and the count 10 * i, and hangs straight from the root.
// familyOf(3) gives G1000 with 0, G1001 with 10 and G1002 with 20. The root is the one member
// without a parent, and its count is zero.
RootFamily familyOf(int size, const QString &prefix = QStringLiteral("G"))
{
    RootFamily family;
    family.rootStrong = prefix + QStringLiteral("1000");
    for (int i = 0; i < size; ++i)
        family.members.append(viewFamilyMember(prefix + QString::number(1000 + i), 10 * i,
                                     i ? std::optional<QString>(prefix + QStringLiteral("1000")) : std::nullopt));
    return family;
}

WordStudyResult loveStudy()
{
    WordStudyResult result;
    result.word = QStringLiteral("love");
    result.renderings = {{QStringLiteral("love"), 86}, {QStringLiteral("charity"), 13}};
    result.totalOccurrences = 116;
    return result;
}

QStringList segmentLabels(const SegmentedTabs &tabs)
{
    QStringList labels;
    for (const SegmentedTabButton *button : tabs.buttons())
        labels << button->option().label;
    return labels;
}

} // namespace connections_views_fixtures

using namespace connections_views_fixtures;

class LexemeConnectionsViewsTest final : public QObject {
    Q_OBJECT
private slots:
    void theListShowsRenderingsAndWords()
    {
        const std::unique_ptr<Router> router = makeRouter();
        const OrbitGraphPtr graph = buildLexemeOrbitGraph(viewLoveInputs());
        LexemeConnectionsList list(*graph, {}, router.get());
        const QList<ConnectionRenderingRow *> rows = list.findChildren<ConnectionRenderingRow *>();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->chips().size(), 1);
        // A rendering without passages shows its head line only.
        QCOMPARE(rows[1]->chips().size(), 0);
        const QList<ConnectionWordRow *> words = list.findChildren<ConnectionWordRow *>();
        QCOMPARE(words.size(), 1);
        QVERIFY(words[0]->opens());
        // The number loses its leading zero on the way to the screen: G0025 reads "G25". Count and
        // gloss follow, parted by middle dots.
        QCOMPARE(ConnectionWordRow::detailOf(list.connections().related[0]),
                 QStringLiteral("G25 \u00B7 143\u00D7 \u00B7 to love"));
    }

    void versesReplaceThePageAndWordsPushTheirPage()
    {
        const std::unique_ptr<Router> router = makeRouter();
        router->push(QStringLiteral("/lexicon/G0026"));
        const OrbitGraphPtr graph = buildLexemeOrbitGraph(viewLoveInputs());
        LexemeConnectionsList list(*graph, {}, router.get());
        list.resize(600, 600);
        list.show();
        // The press is handled by the PressableRow inside the word row, so that child is the one
        // to tap.
        tap(list.findChildren<ConnectionWordRow *>().first()->findChild<PressableRow *>());
        QTRY_COMPARE(router->location(), QStringLiteral("/lexicon/G0025"));
        // The start page, G0026 and G0025: the word was pushed on top, so going back returns to
        // the word before it.
        QCOMPARE(router->matches().size(), 3);
        router->pop();
        ConnectionVerseChip *chip = list.findChildren<ConnectionRenderingRow *>().first()->chips().first();
        tap(chip);
        // Only the start is compared, because the flash value at the end differs from tap to tap.
        QTRY_VERIFY(router->location().startsWith(QStringLiteral("/bible?book=john&chapter=15&verse=13&flash=")));
        // After the pop two pages were left, and there are still two: the passage took the place
        // of G0026. A push would have made three.
        QCOMPARE(router->matches().size(), 2);
        // Tapping the same chip again must change the location even though book, chapter and verse
        // stay the same; the flash value alone makes the difference.
        const QString first = router->location();
        tap(chip);
        QTRY_VERIFY(router->location() != first); // a fresh flash each time
    }

    void plainNodesDoNothing()
    {
        const std::unique_ptr<Router> router = makeRouter();
        // Without a payload the node holds no passage to go to, so the chip has no location and
        // must not take taps.
        OrbitNode bare{.id = QStringLiteral("v:x"), .kind = OrbitNodeKind::passage, .label = QStringLiteral("Jn 1:1"),
                       .sublabel = {}, .payload = nullptr, .color = std::nullopt, .position = {}};
        ConnectionVerseChip chip(bare, router.get());
        QVERIFY(!ConnectionVerseChip::locationOf(bare));
        QVERIFY(!chip.isTappable());
        OrbitNode word = bare;
        word.kind = OrbitNodeKind::greek;
        word.sublabel = QStringLiteral("G1");
        // This node does have a payload, but one whose route is empty. The row then creates no
        // PressableRow at all, instead of one that does nothing.
        word.payload = makeOrbitPayload(OrbitInfoPayload{.title = QStringLiteral("λόγος"), .lines = {QStringLiteral("x")},
                                                         .route = std::nullopt, .actionLabel = std::nullopt, .rtl = false});
        ConnectionWordRow row(word, QFont(), router.get());
        QVERIFY(!row.opens());
        QVERIFY(!row.findChild<PressableRow *>());
        // With no payload to read details from, the text falls back to the sublabel.
        word.payload = nullptr;
        QCOMPARE(ConnectionWordRow::detailOf(word), QStringLiteral("G1"));
    }

    void familyRowsSayHowTheyStandToTheRoot()
    {
        RootFamily family = familyOf(3);
        // Puts G1002 under G1001, which makes the chain G1000, G1001, G1002. Without this step
        // both words would hang from the root and no row could say "from".
        family.members[2].parent = QStringLiteral("G1001");
        struct Case {
            int index;
            bool onChain;
            QString detail;
        };
        const QList<Case> cases{
            {0, false, QStringLiteral("tG1000 \u00B7 root \u00B7 gG1000")},
            {1, true, QStringLiteral("tG1001 \u00B7 gG1001")},                           // straight from the root
            {2, true, QStringLiteral("tG1002 \u00B7 from lG1001 \u00B7 gG1002")},         // on the chain
            {2, false, QStringLiteral("tG1002 \u00B7 gG1002")},                          // off the chain
        };
        // A parent is named only when the row is on the chain and that parent is not the root. So
        // G1001 never says "from", and G1002 says "from lG1001" on the chain but drops it off the
        // chain.
        for (const Case &c : cases)
            QCOMPARE(RootFamilyRow::detailOf(family.members[c.index], family, c.onChain), c.detail);
        // A count of zero is shown as a dash with an empty bar, not as "0×".
        RootFamilyRow none({.member = viewFamilyMember(QStringLiteral("G1"), 0), .family = &family, .current = false,
                            .lemmaFont = QFont(), .familyMax = 20, .lemmaWidth = 136, .onChain = false,
                            .router = nullptr});
        QCOMPARE(none.countText(), QStringLiteral("\u2014"));
        QCOMPARE(none.bar()->fraction(), 0.0);
        // The bar's share is the count over the family's largest count: 20 of 20 fills it. A
        // largest count of zero must give 0.0, because the plain division would give infinity for
        // 20 / 0 and not-a-number for 0 / 0.
        QCOMPARE(RootFamilyRow::fractionOf(20, 20), 1.0);
        QCOMPARE(RootFamilyRow::fractionOf(20, 0), 0.0);
        QCOMPARE(RootFamilyRow::fractionOf(0, 0), 0.0);
        // The row of the word whose page is open has nothing to press but still shows its count.
        RootFamilyRow current({.member = family.members[1], .family = &family, .current = true, .lemmaFont = QFont(),
                               .familyMax = 20, .lemmaWidth = 136, .onChain = false, .router = nullptr});
        QVERIFY(!current.pressable());
        QCOMPARE(current.countText(), QStringLiteral("10\u00D7"));
    }

    void familyCountsLineUpInFiguresOfOneWidth()
    {
        // Counts 10× and 11×: the same number of digits takes the same width, whatever the digits.
        RootFamily family = familyOf(12);
        // Member 2 would have 20 by default. With 11 it is set against the 10 of member 1, a pair
        // whose widths differ in a font with a narrow figure one.
        family.members[2].count = 11;
        // Has to match the font of the count label, otherwise the advance measured below says
        // nothing about the label's size hint.
        const QFont font = kitFont(12);
        QList<int> widths;
        for (int index : {1, 2}) {
            RootFamilyRow row({.member = family.members[index], .family = &family, .current = false, .lemmaFont = QFont(),
                               .familyMax = 110, .lemmaWidth = 136, .onChain = false, .router = nullptr});
            const auto *count = row.findChild<FiguresText *>(QStringLiteral("RootFamilyCount"));
            QVERIFY(count);
            QCOMPARE(count->text(), row.countText());
            // The advance is fractional and a size hint is whole pixels, so it is rounded up;
            // rounding down could cut off the last sign.
            QCOMPARE(count->sizeHint().width(), int(std::ceil(equalWidthFiguresAdvance(row.countText(), font))));
            widths.append(count->sizeHint().width());
        }
        QCOMPARE(widths[0], widths[1]);
    }

    void longFamiliesFoldToEightRows()
    {
        ViewsRig rig;
        // Ten words are still listed in full, without a button. Folding starts at eleven, although
        // a folded list keeps eight, so a button never appears just to reveal one or two rows.
        RootFamilyList ten(familyOf(10), QStringLiteral("G1003"), rig.services());
        QCOMPARE(ten.rows().size(), 10);
        QVERIFY(!ten.moreButton());
        RootFamily eleven = familyOf(11);
        // The open word is not among the eleven members. It comes in through the unlisted words,
        // with G1005 as its parent.
        eleven.unlisted = {viewFamilyMember(QStringLiteral("G2000"), 1, QStringLiteral("G1005"), RootFamilyMember::kName)};
        RootFamilyList list(eleven, QStringLiteral("G2000"), rig.services());
        QCOMPARE(list.rows().size(), 9); // eight and the chain
        // The open word stands right after the first row, so it stays in sight however the rest is
        // folded.
        QCOMPARE(list.rows()[1]->member().strong, QStringLiteral("G2000"));
        QVERIFY(list.rows()[1]->isCurrent());
        // The label counts the eleven members. G2000 is not in that figure, which is why the
        // opened list below has twelve rows.
        QCOMPARE(list.moreButton()->label(), QStringLiteral("Show all 11 words"));
        list.resize(500, 800);
        list.show();
        tap(list.moreButton());
        QTRY_COMPARE(list.rows().size(), 12);
        QCOMPARE(list.moreButton()->label(), QStringLiteral("Show fewer"));
    }

    void footnotesNameTheTaggedTexts()
    {
        QCOMPARE(RootFamilyTab::footnoteFor(familyOf(2), QStringLiteral("G1000")),
                 QStringLiteral("Counts are occurrences in the tagged Greek text. Tap a word to open its page."));
        RootFamily hebrew = familyOf(2, QStringLiteral("H"));
        // One Greek word in a Hebrew family is enough to change the footnote, because the counts
        // then come from both texts.
        hebrew.members.append(viewFamilyMember(QStringLiteral("G0100"), 3, QStringLiteral("H1000"), RootFamilyMember::kBorrowed));
        QCOMPARE(RootFamilyTab::footnoteFor(hebrew, QStringLiteral("H1000")),
                 QStringLiteral("Counts are occurrences in the tagged Hebrew and Greek texts. Tap a word to open its page."));
    }

    void aFamilyListingItsRootLastStillMapsAroundIt()
    {
        ViewsRig rig;
        RootFamily family = familyOf(30);
        // Moves the root from the first of 30 places to the last. rootStrong still names G1000, so
        // a map that cut off the end of the list before looking for its root would be left without
        // one.
        family.members.move(0, 29);
        RootFamilyTab tab(family, QStringLiteral("G1001"), 300, rig.services());
        QVERIFY(tab.list());
        // Map and list replace each other: while the map is up list() is null, and switching back
        // makes the list available again.
        tab.showMap(true);
        QVERIFY(tab.orbitPanel());
        QVERIFY(tab.orbitPanel()->graph()->root());
        QVERIFY(!tab.list());
        tab.showMap(false);
        QVERIFY(tab.list());
    }

    void theCardOffersItsTabsByWhatTheWordHas()
    {
        ViewsRig rig;
        // An empty number means there is no lexeme to look up, so the card has no tabs and its
        // body is the renderings graph itself.
        WordRenderingsMapCard plain(loveStudy(), QString(), rig.services());
        QVERIFY(!plain.hasTabs());
        QVERIFY(qobject_cast<WordRenderingsGraph *>(plain.body()));

        WordRenderingsMapCard card(loveStudy(), QStringLiteral("G9999"), rig.services());
        // The family index has to be loaded first. Before that, a missing family tab could just
        // mean that the index had not arrived, and the checks below would prove nothing.
        QTRY_VERIFY(rig.providers.rootFamilyIndex().value().has_value());
        card.chooseTab(RenderingsTab::family);
        // No family for this word: the stored choice stays, the renderings show, two tabs.
        QCOMPARE(card.storedTab(), RenderingsTab::family);
        QCOMPARE(card.shownTab(), RenderingsTab::renderings);
        QCOMPARE(segmentLabels(*card.tabs()), QStringList({QStringLiteral("Renderings"), QStringLiteral("Connections")}));
        // Connections can be chosen even for a number without a family; only the family tab
        // depends on the index.
        card.chooseTab(RenderingsTab::connections);
        QVERIFY(qobject_cast<LexemeConnectionsTab *>(card.body()));
    }

    void theNextCardOfAPlaceOpensOnTheTabLastChosen()
    {
        ViewsRig rig;
        // Stands for one place on screen. Cards given the same pointer read and write the same
        // choice, and it lives on when a card is destroyed.
        const auto choice = std::make_shared<RenderingsTab>(RenderingsTab::renderings);
        {
            WordRenderingsMapCard first(loveStudy(), QStringLiteral("G0026"), rig.services(), choice);
            QCOMPARE(first.shownTab(), RenderingsTab::renderings);
            // This card is gone at the end of the block, so the next one can learn of the choice
            // only through the shared pointer. The next card also shows another word, which proves
            // the choice belongs to the place and not to the lexeme.
            first.chooseTab(RenderingsTab::connections);
        }
        WordRenderingsMapCard next(loveStudy(), QStringLiteral("G0025"), rig.services(), choice);
        QCOMPARE(next.shownTab(), RenderingsTab::connections);
        QVERIFY(qobject_cast<LexemeConnectionsTab *>(next.body()));
        // A card of another place starts on the renderings.
        WordRenderingsMapCard elsewhere(loveStudy(), QStringLiteral("G0025"), rig.services());
        QCOMPARE(elsewhere.shownTab(), RenderingsTab::renderings);
    }

    // The chosen pill is filled in the primary colour, the other is not.
    void theChosenPillIsFilled_data()
    {
        QTest::addColumn<bool>("mapShown");
        QTest::newRow("list") << false;
        QTest::newRow("map") << true;
    }
    void theChosenPillIsFilled()
    {
        QFETCH(bool, mapShown);
        ListMapToggle toggle(mapShown, [](bool) {}, QStringLiteral("Connections"));
        // Gives the toggle its natural size before it is drawn; grab() renders a widget that was
        // never shown.
        toggle.adjustSize();
        const QImage shot = toggle.grab().toImage();
        // Samples a point 4 pixels in from the left edge at half height, to read the fill and not
        // the label. The image is in device pixels, so the point is scaled: at a ratio of 2, x = 4
        // is read at x = 8. geometry() is relative to the pill's parent, so this fits only while
        // the pills are direct children of the toggle.
        const auto fillOf = [&](ListMapPill *pill) {
            const QPoint inside = pill->geometry().topLeft() + QPoint(4, pill->height() / 2);
            return shot.pixelColor(inside * shot.devicePixelRatio());
        };
        ListMapPill *chosen = mapShown ? toggle.mapPill() : toggle.listPill();
        ListMapPill *other = mapShown ? toggle.listPill() : toggle.mapPill();
        QVERIFY(chosen->isSelected() && !other->isSelected());
        QCOMPARE(fillOf(chosen), AppColors::primary());
        QVERIFY(fillOf(other) != AppColors::primary());
    }

    void theReaderMapIsCompactAndThePageMapIsTall()
    {
        ViewsRig rig;
        // A panel given a number shows that word in compact form with a button to its page. The
        // one below gets no number and takes the selected word from the providers.
        LexemeOrbitPanel reader(rig.services(), QStringLiteral("G0026"));
        QTRY_COMPARE(reader.state(), LexemeOrbitState::ready);
        QVERIFY(reader.isCompact());
        QVERIFY(reader.openButton());
        // Must come before the page panel, which has no other source for its word.
        rig.providers.setSelectedStrong(QStringLiteral("G0026"));
        LexemeOrbitPanel page(rig.services(), std::nullopt);
        QTRY_COMPARE(page.state(), LexemeOrbitState::ready);
        QVERIFY(!page.openButton());
        // The height is read from the widget around the map view, not from the view itself.
        const auto mapHeight = [](const LexemeOrbitPanel &panel) {
            return panel.mapPanel()->mapView()->parentWidget()->height();
        };
        QCOMPARE(mapHeight(reader), 320);
        QCOMPARE(mapHeight(page), 420);
        // The root's card carries the footnote of its place.
        const auto cardTexts = [](const LexemeOrbitPanel &panel) {
            return qobject_cast<OrbitNodeCard *>(panel.mapPanel()->card())->texts();
        };
        QVERIFY(cardTexts(reader).contains(QStringLiteral("The Lexicon page has every verse and form.")));
        QVERIFY(cardTexts(page).contains(
            QStringLiteral("The map shows its top renderings and neighbours; the Data tab has them all.")));
        reader.resize(600, 800);
        reader.show();
        tap(reader.openButton());
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/lexicon/G0026"));
    }

    void theTrailWalksBackAndATranslationStartsItAgain()
    {
        ViewsRig rig;
        LexemeOrbitPanel panel(rig.services(), QStringLiteral("G0026"));
        panel.resize(700, 900);
        panel.show();
        QTRY_COMPARE(panel.state(), LexemeOrbitState::ready);
        OrbitMapPanel *map = panel.mapPanel();
        // Each focus is awaited before the next, so the nodes join the trail one at a time and in
        // this order.
        for (const QString &id : {QStringLiteral("r:0"), QStringLiteral("v:john:15:13"), QStringLiteral("r:1")}) {
            map->controller().focus(id);
            QTRY_COMPARE(map->trail().ids().last(), id);
        }
        // The root "w" plus the three nodes visited.
        QCOMPARE(map->trail().ids().size(), 4);
        // Index 0 is the root, so index 1 is the first node visited.
        OrbitTrailCrumb *first = map->trailBar()->crumbs()[1];
        QCOMPARE(first->id(), QStringLiteral("r:0"));
        tap(first);
        // Going back to a crumb drops everything after it: "v:john:15:13" and "r:1" are gone, and
        // "r:0" is now the end.
        QTRY_COMPARE(map->trail().ids(), QStringList({QStringLiteral("w"), QStringLiteral("r:0")}));
        // A reload is recognised by a different graph pointer, since both graphs have the same
        // node ids.
        const OrbitGraphPtr before = panel.graph();
        runToEnd(rig.stores.translations.setTranslationId(QStringLiteral("web")));
        // Tests for null first, because the panel may have no graph while the new one loads, and
        // null would also count as different.
        QTRY_VERIFY(panel.graph() && panel.graph() != before);
        // Asks the panel for its map again, as the pointer taken earlier may belong to the map of
        // the old graph.
        QCOMPARE(panel.mapPanel()->trail().ids(), QStringList({QStringLiteral("w")}));
        // fakeLoad received "web", which is not "kjv", so the first rendering is now "charity".
        // This shows that the new translation reached the loader.
        QCOMPARE(panel.graph()->byId(QStringLiteral("r:0"))->label, QStringLiteral("\u201Ccharity\u201D"));
    }

    void theTabSwitchesBetweenMapAndList()
    {
        ViewsRig rig;
        LexemeConnectionsTab tab(rig.services(), QStringLiteral("G0026"));
        QVERIFY(tab.mapShown());
        QVERIFY(tab.orbitPanel());
        QVERIFY(tab.toggle()->mapPill()->isSelected());
        tab.resize(600, 800);
        tab.show();
        tap(tab.toggle()->listPill());
        // The list exists only after the tap; the tab opens on the map.
        QTRY_VERIFY(tab.list());
        QVERIFY(!tab.mapShown());
        QCOMPARE(tab.toggle()->listPill()->accessibleName(), QStringLiteral("Connections list view"));
    }
};

LECTORIO_TEST(LexemeConnectionsViewsTest)

#include "lexeme_connections_views_test.moc"
