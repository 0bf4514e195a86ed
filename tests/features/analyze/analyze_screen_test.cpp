// The Analyze hub over the local day sources: its first visit, the actions
// of its shelves, history and cards, the inline panel beside it on wide
// windows, its reloads on activity and its loads that fail.

#include "analyze_hub_rig.h"
#include "shared/widgets/pills/selectable_chip.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

// Drives the Analyze screen in a real window through a rig that also holds its query, its activity
// signal and a record of the analyses it opened. A test first gets the hub past its loading state,
// by releasing a held load or by calling ready(), then taps or resizes and checks the screen, the
// query and the opened record. Taps either fill the query or start an analysis, so the count of
// opened analyses matters as much as the query. Work that ends in the event loop is polled with
// the QTRY macros, and plain checks stand where the state must hold at once.
class AnalyzeScreenTest final : public QObject {
    Q_OBJECT
private slots:
    void aFirstVisitWaitsThenShowsAnEmptyPicker()
    {
        // With true as the second argument, loads collect in rig.held and end only when the test
        // releases them, so the loading state can be checked without a race.
        HubRig rig({1280, 800}, true);
        AnalyzeScreen *screen = rig.screen;
        QVERIFY(screen->showsLoading());
        QVERIFY(!screen->picker());
        // held is indexed only after this wait, since the load may arrive there later than the
        // screen is built.
        QTRY_COMPARE(rig.held.size(), 1);
        rig.held[0]->release(AnalyzeHomeData{.classicPairsTotal = 24});
        QTRY_VERIFY(screen->picker());
        QCOMPARE(screen->layoutShown(), AnalyzeScreen::Layout::desktopSplit);
        QStringList slotTexts;
        for (AnalyzeRefPill *pill : screen->picker()->slotPills()) {
            slotTexts.append(pill->spec().caption + QLatin1Char('/') + pill->mainLine());
            QVERIFY(pill->showsDashedOutline());
            QVERIFY(!pill->removeBadge());
        }
        // Comparing the whole list also fixes the number and order of the pills. With no pills at
        // all, the checks inside the loop would pass without testing anything.
        QCOMPARE(slotTexts, (QStringList{"PASSAGE A/Tap to select", "PASSAGE B/Tap to select"}));
        QCOMPARE(screen->picker()->pairLayout()->connector()->opacity(), 0.35);
        QStringList chips;
        for (SelectableChip *chip : screen->modeChips()->chips())
            chips.append(chip->label());
        QCOMPARE(chips, (QStringList{"Interpretive Analysis", "Topic Analysis"}));
        QVERIFY(screen->modeLine()->texts().isEmpty());
        QVERIFY(!screen->cta()->button());
    }

    // Each load releases a different total, so the number shown tells which load supplied it. The
    // third load ends first and shows 3. The second then ends with 2 and has to be dropped.
    void theLatestStartedLoadWins()
    {
        HubRig rig({1280, 800}, true);
        QTRY_COMPARE(rig.held.size(), 1);
        rig.held[0]->release(AnalyzeHomeData{.classicPairsTotal = 1});
        QTRY_VERIFY(rig.screen->sections());
        // The pointer is kept to prove later that a reload updates the same sections widget
        // instead of building a new one.
        AnalyzeContextualSections *sections = rig.screen->sections();
        // Two changes of the history: two loads, the second ending first.
        Q_EMIT rig.activity.changed();
        Q_EMIT rig.activity.changed();
        // One load from the first visit plus one for each signal makes three, so two changes in a
        // row are not merged into one load.
        QTRY_COMPARE(rig.held.size(), 3);
        QCOMPARE(rig.screen->loadsStarted(), 3);
        // Until a load ends the hub keeps what it shows.
        QCOMPARE(sections->homeData().classicPairsTotal, 1);
        rig.held[2]->release(AnalyzeHomeData{.classicPairsTotal = 3});
        QTRY_COMPARE(sections->homeData().classicPairsTotal, 3);
        rig.held[1]->release(AnalyzeHomeData{.classicPairsTotal = 2});
        // The late result gets its chance to arrive here. Without this turn of the event loop the
        // checks below could pass merely because nothing had been delivered yet.
        QCoreApplication::processEvents();
        QCOMPARE(rig.screen->sections(), sections);
        QCOMPARE(sections->homeData().classicPairsTotal, 3);
    }

    void aFailedLoadOffersARetry()
    {
        HubRig rig({1280, 800}, true);
        QTRY_COMPARE(rig.held.size(), 1);
        // An empty optional makes the load end as a failure, unlike a default AnalyzeHomeData,
        // which is a valid empty home and brings up the picker further down.
        rig.held[0]->release(std::nullopt);
        QTRY_VERIFY(rig.screen->showsFailure());
        auto *failure = rig.screen->findChild<AnalyzeLoadFailure *>();
        QVERIFY(failure);
        QStringList texts;
        for (KitText *text : failure->findChildren<KitText *>())
            texts.append(text->text());
        QCOMPARE(texts, QStringList{"Couldn't load Analyze."});
        // The cast is unchecked, so retryButton() has to remain an OutlinedRunButton for this line
        // to hold.
        QCOMPARE(static_cast<OutlinedRunButton *>(failure->retryButton())->label(), QStringLiteral("Retry"));
        tap(failure->retryButton());
        // The new load is counted at once after the tap, while the change back to the loading view
        // is waited for.
        QCOMPARE(rig.screen->loadsStarted(), 2);
        QTRY_VERIFY(rig.screen->showsLoading());
        QTRY_COMPARE(rig.held.size(), 2);
        rig.held[1]->release(AnalyzeHomeData{});
        QTRY_VERIFY(rig.screen->picker());
        QVERIFY(!rig.screen->showsFailure());
    }

    // The two rows differ in width alone: 1280 gives the split layout with its inline column, 1000
    // the single layout, where the same analysis opens in a sheet.
    void aStarterClusterStartsItsSynthesis_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("inColumn");
        QTest::newRow("1280: in the column") << QSize(1280, 800) << true;
        QTest::newRow("1000: as a sheet") << QSize(1000, 800) << false;
    }
    void aStarterClusterStartsItsSynthesis()
    {
        QFETCH(QSize, size);
        QFETCH(bool, inColumn);
        HubRig rig(size);
        QVERIFY(rig.ready());
        AnalyzeStarterClustersRail *rail = nullptr;
        // The assignment sits inside the polled condition, so the rail is looked up again on each
        // try until the hub has built it.
        QTRY_VERIFY((rail = hubRailOf<AnalyzeStarterClustersRail>(rig.screen)));
        // The built-in clusters stand in for the missing asset: Creation, then the Servant with four texts.
        QCOMPARE(rail->cards().size(), 2);
        // Scrolling away first gives the later check for position 0 its meaning: starting the
        // analysis must bring the hub back to the top.
        scrollHubDown(rig.screen);
        tapAnalyzeCard(rail->cards().at(1));
        QCOMPARE(queryLabels(rig.query()),
                 (QStringList{"Isa 53:4\u20136", "Acts 8:32", "1 Pet 2:24", "Matt 8:17"}));
        QTRY_COMPARE(rig.opened().synthesis.size(), 1);
        // The query holds all four texts of the cluster, while the started synthesis lists three
        // in refs.
        QCOMPARE(rig.opened().synthesis.first().refs.size(), 3);
        QCOMPARE(rig.opened().presenterGiven.first(), inColumn);
        QTRY_COMPARE(rig.screen->scrollArea()->verticalScrollBar()->value(), 0);
        if (inColumn) {
            AnalyzeDesktopSplit *split = rig.screen->desktopSplit();
            QVERIFY(split);
            QTRY_VERIFY(split->panel());
            QCOMPARE(split->panel()->objectName(), QStringLiteral("AnalysisPanel"));
            // The target and duration can be read whether or not the animation has ended; only the
            // final width of 468 has to be waited for.
            QCOMPARE(split->widthAnimation().target(), 1.0);
            QCOMPARE(split->widthAnimation().runDuration(), 220ms);
            QTRY_COMPARE(split->columnWidth(), 468);
        } else {
            QVERIFY(!rig.screen->desktopSplit());
            ModalSheet *sheet = nullptr;
            QTRY_VERIFY((sheet = rig.window.findChild<ModalSheet *>()) && sheet->isVisible());
            QVERIFY(sheet->findChild<QLabel *>(QStringLiteral("AnalysisPanel")));
            sheet->close();
        }
    }

    // Goes from 1280 to 1000 and back with an open panel. Widening must not bring the panel back,
    // yet the pair chosen before must still be in the picker.
    void narrowingClosesThePanelForGood()
    {
        HubRig rig({1280, 800});
        QVERIFY(rig.ready());
        rig.query().setPair(builtInHeavyVerses()[0].ref, builtInHeavyVerses()[1].ref, AnalyzeLinkType::thematic);
        QTRY_VERIFY(rig.screen->cta()->button());
        tap(rig.screen->cta()->button());
        QTRY_VERIFY(rig.screen->desktopSplit() && rig.screen->desktopSplit()->panel());
        rig.window.resize(1000, 800);
        QTRY_COMPARE(rig.screen->layoutShown(), AnalyzeScreen::Layout::single);
        // The panel goes after the frame the narrow layout is built in.
        QTRY_VERIFY(!rig.screen->inlineHost().inlinePanel());
        rig.window.resize(1280, 800);
        QTRY_COMPARE(rig.screen->layoutShown(), AnalyzeScreen::Layout::desktopSplit);
        QVERIFY(!rig.screen->desktopSplit()->panel());
        // The width is checked without waiting: the rebuilt split has to start closed, not shrink
        // from the former panel width.
        QCOMPARE(rig.screen->desktopSplit()->columnWidth(), 0);
        // The query came through the change of layout.
        QCOMPARE(rig.screen->picker()->slotPills().at(1)->mainLine(), QStringLiteral("Genesis 50:20"));
    }

    void historyPairsStartAndVersesFill()
    {
        HubRig rig({1280, 800});
        QVERIFY(rig.ready());
        rig.record(hubActivityEntry(QStringLiteral("reference"),
                                 {hubActivityRef("isaiah", "Isaiah", 53, 5), hubActivityRef("1-peter", "1 Peter", 2, 24)},
                                 QStringLiteral("fulfillment")));
        rig.record(hubActivityEntry(QStringLiteral("interpretive"), {hubActivityRef("john", "John", 3, 16)}));
        // A new recent analysis shows under "Recent" without leaving the hub.
        AnalyzeRecentRow *pair = nullptr;
        QTRY_VERIFY((pair = hubHistoryRow(rig.screen, QStringLiteral("Recent"), QStringLiteral("Isa 53:5 \u22EF 1 Pet 2:24"))));
        // Both entries were recorded as recent ones, so neither belongs under "Saved"; the single
        // verse is the one tested.
        QVERIFY(!hubHistoryRow(rig.screen, QStringLiteral("Saved"), QStringLiteral("John 3:16")));
        tapAnalyzeCard(pair);
        QTRY_COMPARE(rig.opened().reference.size(), 1);
        QCOMPARE(rig.opened().presenterGiven.first(), true);
        // The pair starts its analysis straight from the history row and leaves the query empty.
        QVERIFY(rig.query().state().passages.isEmpty());
        // A history verse only fills the query.
        tapAnalyzeCard(hubHistoryRow(rig.screen, QStringLiteral("Recent"), QStringLiteral("John 3:16")));
        QCOMPARE(queryLabels(rig.query()), QStringList{"John 3:16"});
        // The count is still 1 from the pair, which shows that the verse opened nothing.
        QCOMPARE(rig.opened().opened(), 1);
    }

    void heavyVersesFillAndTopicVersesStart()
    {
        HubRig rig({1280, 800});
        QVERIFY(rig.ready());
        rig.query().setWeightKind(WeightKind::topic);
        AnalyzeTopicWeightSection *topic = nullptr;
        QTRY_VERIFY((topic = rig.screen->sections()->findChild<AnalyzeTopicWeightSection *>()));
        QTRY_COMPARE(topic->heavyCards().size(), 2);
        tapAnalyzeCard(topic->heavyCards().at(0));
        QCOMPARE(queryLabels(rig.query()), QStringList{hubHeavyVerse().ref.label()});
        QCOMPARE(rig.query().state().weightKind, WeightKind::topic);
        QCOMPARE(rig.opened().opened(), 0);

        // A classic verse under the topic kind starts the topic-verse analysis.
        BibleStudySnapshot study = rig.launch.app->bibleStudyStore().currentSnapshot();
        study.topics.push_back(Topic{.id = QStringLiteral("grace"), .name = QStringLiteral("Grace"), .color = "#3F7FD9"});
        runWithin(rig.launch.app->bibleStudyStore().refreshFromSync(study), 10s);
        // Only the topic's id is given here. The name "Grace" expected below is carried by the
        // topic added to the study store, which therefore has to be refreshed first.
        rig.opened().attested = {QStringLiteral("grace")};
        AnalyzeClassicVersesRail *verses = nullptr;
        QTRY_VERIFY((verses = hubRailOf<AnalyzeClassicVersesRail>(rig.screen)) && !verses->cards().isEmpty());
        tapAnalyzeCard(verses->cards().at(0));
        QTRY_COMPARE(rig.opened().topic.size(), 1);
        QCOMPARE(rig.opened().topic.first().topics.first().name, QStringLiteral("Grace"));
        // One passage remains, as after the heavy verse tap, so the classic verse was not appended
        // to the query.
        QCOMPARE(rig.query().state().passages.size(), 1);
    }

    void slotPicksReplaceOrAppend()
    {
        HubRig rig({1280, 800});
        // The picks are used up in this order: Romans 8:28, a dismissed sheet as an empty
        // optional, then Genesis 50:20.
        QList<std::optional<PassageRef>> picks{hubHeavyVerse().ref, std::nullopt, builtInHeavyVerses()[1].ref};
        auto shared = std::make_shared<QList<std::optional<PassageRef>>>(picks);
        // The rig's own screen is replaced by one with a scripted passage picker. It is destroyed
        // once the event loop runs, so rig.screen must not be used after this.
        rig.screen->deleteLater();
        AnalyzeScreenServices hub{.app = rig.launch.app.get(), .launch = rig.launchServices(), .activity = &rig.activity};
        hub.homeLoader = [](QString) -> AnalyzeHomeLoader { return [] { return hubEmptyHome(); }; };
        hub.pickPassage = [shared](QPointer<QWidget>, QString translation) { return hubNextPick(shared, translation); };
        auto *screen = new AnalyzeScreen(*rig.router, std::move(hub));
        rig.window.layout()->addWidget(screen);
        QTRY_VERIFY(screen->picker());
        // The second slot is picked while the query is empty, so the passage is appended and
        // becomes the first and only one.
        screen->_pickSlot(1);
        QTRY_COMPARE(queryLabels(rig.query()), QStringList{"Romans 8:28"});
        // A dismissed sheet changes nothing; a pick for a filled slot replaces it.
        screen->_pickSlot(0);
        // One pick left out of three proves that the dismissed sheet was really asked for, so the
        // unchanged query is not just a pick still pending.
        QTRY_COMPARE(shared->size(), 1);
        QCOMPARE(queryLabels(rig.query()), QStringList{"Romans 8:28"});
        screen->_pickSlot(0);
        QTRY_COMPARE(queryLabels(rig.query()), QStringList{"Genesis 50:20"});
        QCOMPARE(rig.opened().opened(), 0);
    }
};

LECTORIO_TEST(AnalyzeScreenTest)

#include "analyze_screen_test.moc"
