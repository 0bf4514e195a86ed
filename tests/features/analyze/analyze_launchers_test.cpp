/*
 * Covers the way from a tap on an analysis to an open sheet: which request a launch builds, when
 * it fetches text or topics, and when it gives up without opening anything. Most tests set answers
 * in the LaunchRecord, run a launch to its end and read the recorded requests. The caller widget
 * is part of the contract, since a launch waits for its data and the widget may be hidden or
 * deleted by then. The last two tests leave the fakes behind and follow real panels through
 * AnalyzeInlinePanelHost, inline in a wide window and as a bottom sheet in a narrow one.
 */
#include "analyze_launch_rig.h"
#include "bootstrap/analyze_sheet_hooks.h"
#include "features/analyze/application/analyze_launch_requests.h"
#include "features/analyze/presentation/widgets/analyze_inline_panel_host.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/shown_sheet.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Without an end the passage is a single verse, and requests built from it have to use the first
// verse as the last.
PassageRef launchRef(const QString &id, const QString &book, int chapter, int verse,
                     std::optional<int> end = std::nullopt)
{
    return {.bookId = id, .book = book, .chapter = chapter, .verseStart = verse, .verseEnd = end};
}

// The four passages mix ranges and single verses, so both forms are met as source and as target.
const PassageRef kIsaiah6 = launchRef("isaiah", "Isaiah", 6, 1, 5);
const PassageRef kJohn12 = launchRef("john", "John", 12, 41);
const PassageRef kActs28 = launchRef("acts", "Acts", 28, 25, 27);
const PassageRef kRomans828 = launchRef("romans", "Romans", 8, 28);

// Topic 3 has no description, which lets a test see what its definition turns into.
Topic launchTopic(int n)
{
    return {.id = QStringLiteral("t%1").arg(n),
            .name = QStringLiteral("Topic %1").arg(n),
            .color = "#3F7FD9",
            .description =
                n == 3 ? std::optional<QString>() : std::optional<QString>(QStringLiteral("About %1").arg(n))};
}

// Nine topics; Romans 8:28–30, Romans 8:28 and Romans 8:29 are stored with some of them.
void fillLaunchStudy(BibleStudyStore &store)
{
    // Starts from the current snapshot, so whatever the store already holds is kept.
    BibleStudySnapshot snapshot = store.currentSnapshot();
    for (int n = 1; n <= 9; ++n)
        snapshot.topics.push_back(launchTopic(n));
    BiblePassage range{.id = "romans_8_28-30", .reference = {"Romans", 8, 28, 30}, .text = {}, .verses = {}};
    BiblePassage other{.id = "romans_8_29", .reference = {"Romans", 8, 29, std::nullopt}, .text = {}, .verses = {}};
    BiblePassage verse{.id = "romans_8_28", .reference = {"Romans", 8, 28, std::nullopt}, .text = {}, .verses = {}};
    // Passages that hold a verse are visited in this order, so topics of the range come before
    // those of the single verse.
    snapshot.passages = {range, other, verse};
    // The ids are written out of order on purpose for the checks: the launch has to give them in
    // the order of the topics in the store.
    snapshot.passageTopics.insert(range.id, {"t8", "t1", "t5", "t3"});
    snapshot.passageTopics.insert(other.id, {"t9"});
    // t1 is also linked to the range, so it appears twice among the candidates for Romans 8:28 and
    // has to be offered once.
    snapshot.passageTopics.insert(verse.id, {"t4", "t1", "t7", "t6"});
    runWithin(store.refreshFromSync(snapshot), std::chrono::seconds(10));
}

// Reduces the offered topics to their ids in the order of the request, since that order is what
// the tests compare.
QStringList topicIds(const TopicVerseRequest &request)
{
    QStringList ids;
    for (const TopicWeightInput &topic : request.topics)
        ids.push_back(topic.id);
    return ids;
}

// Empty when no snack bar is shown, so a comparison with QString() means that nothing was said.
QString shownSnack(QWidget *context)
{
    SnackBar *bar = SnackBar::shownOver(context);
    return bar ? bar->message() : QString();
}

// Made outside the coroutine below: GCC 12 mishandles lambdas that capture inside a coroutine.
AnalysisViewBuilder labelViewBuilder(const QString &text)
{
    // The close function is ignored, as these labels have no way to close themselves.
    return [text](std::function<void()>) { return static_cast<QWidget *>(new QLabel(text)); };
}

// Opens a plain label the way every analysis sheet does: a bottom sheet, or inline through the presenter.
QCoro::Task<> openLabelSheet(QPointer<QWidget> context, MultiReferenceRequest request, AnalysisViewServices,
                             AnalysisInlinePresenter present)
{
    // The label shows the source passage, so a test can tell from its text which launch a panel
    // belongs to.
    co_await showAnalysisViewSheet(context, QStringLiteral("label-sheet"), labelViewBuilder(request.sourceLabel),
                                   std::move(present), Qt::white);
}

} // namespace

class AnalyzeLaunchersTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An unbound sheet would open nothing when a launch reaches it; the boot hands in the interpretive one.
    void theProgramBindsEverySheet()
    {
        // The hook is global to the program and may have been bound earlier. Clearing it first
        // shows that attachAnalyzeSheetHooks() is what binds it.
        setProgramInterpretiveSheet({});
        QVERIFY(!programAnalyzeSheets().interpretive);
        attachAnalyzeSheetHooks();
        const AnalyzeSheets sheets = programAnalyzeSheets();
        QVERIFY(sheets.synthesis);
        QVERIFY(sheets.reference);
        QVERIFY(sheets.interpretive);
        QVERIFY(sheets.topic);
    }

    // Lists what the hub's link types become in a request: prophecy turns into fulfillment and
    // thematic into related, while the other three keep their names. The enums travel as ints and
    // are cast back in the test.
    void aSynthesisSendsTheFirstAsSourceAndTheRestAsInputs_data()
    {
        QTest::addColumn<int>("hubType");
        QTest::addColumn<int>("sharedType");
        QTest::newRow("prophecy") << int(AnalyzeLinkType::prophecy) << int(ReferenceType::fulfillment);
        QTest::newRow("thematic") << int(AnalyzeLinkType::thematic) << int(ReferenceType::related);
        QTest::newRow("samePerson") << int(AnalyzeLinkType::samePerson) << int(ReferenceType::samePerson);
        QTest::newRow("typology") << int(AnalyzeLinkType::typology) << int(ReferenceType::typology);
        QTest::newRow("quotation") << int(AnalyzeLinkType::quotation) << int(ReferenceType::quotation);
    }

    // Three passages give one source and two inputs. The link type chosen in the hub is applied to
    // both inputs.
    void aSynthesisSendsTheFirstAsSourceAndTheRestAsInputs()
    {
        QFETCH(int, hubType);
        QFETCH(int, sharedType);
        LaunchRig rig;
        rig.setReadingTranslation("web");
        runToEnd(launchSynthesisAnalysis(rig.caller.get(), rig.services(), {kIsaiah6, kJohn12, kActs28},
                                         AnalyzeLinkType(hubType)));
        QCOMPARE(rig.record->synthesis.size(), 1);
        // A synthesis launch reads no verse text, which is why the inputs further down are checked
        // for empty texts.
        QVERIFY(rig.record->textCalls.isEmpty());
        const MultiReferenceRequest &request = rig.record->synthesis.first();
        QCOMPARE(request.sourceLabel, QStringLiteral("Isaiah 6:1\u20135"));
        QCOMPARE(request.sourceBookId, QStringLiteral("isaiah"));
        QCOMPARE(request.sourceChapter, 6);
        QCOMPARE(request.sourceVerseStart, 1);
        QCOMPARE(request.sourceVerseEnd, 5);
        QCOMPARE(request.translationId, QStringLiteral("web"));
        QCOMPARE(request.mode, QStringLiteral("deep"));
        QCOMPARE(request.refs.size(), 2);
        QCOMPARE(request.refs[0].label, QStringLiteral("John 12:41"));
        // John 12:41 has no end of its own, so the input ends at the verse where it starts.
        QCOMPARE(request.refs[0].verseEnd, 41);
        QCOMPARE(request.refs[1].label, QStringLiteral("Acts 28:25\u201327"));
        QCOMPARE(request.refs[1].bookId, QStringLiteral("acts"));
        QCOMPARE(request.refs[1].chapter, 28);
        QCOMPARE(request.refs[1].verseStart, 25);
        QCOMPARE(request.refs[1].verseEnd, 27);
        for (const MultiRefInput &input : request.refs) {
            QCOMPARE(int(input.type), sharedType);
            QVERIFY(input.text.isEmpty());
        }
        // No presenter was passed to the launch, and the sheet has to be told the same.
        QCOMPARE(rig.record->presenterGiven, QList<bool>{false});
    }

    void aSingleVerseSourceEndsAtItsFirstVerse()
    {
        LaunchRig rig;
        runToEnd(
            launchSynthesisAnalysis(rig.caller.get(), rig.services(), {kJohn12, kIsaiah6}, AnalyzeLinkType::thematic));
        QCOMPARE(rig.record->synthesis.first().sourceVerseEnd, 41);
        // One passage leaves nothing to compare with. The count stays at the one sheet that the
        // launch before it opened.
        runToEnd(launchSynthesisAnalysis(rig.caller.get(), rig.services(), {kJohn12}, AnalyzeLinkType::thematic));
        QCOMPARE(rig.record->opened(), 1);
    }

    // Two passages go in and one read comes out: the source is sent as a reference, while the
    // target is sent with its text.
    void aReferenceLaunchFetchesOnlyTheTargetsText()
    {
        LaunchRig rig;
        rig.setReadingTranslation("nasb");
        bool presented = false;
        runToEnd(launchReferenceAnalysis(rig.caller.get(), rig.services(), kIsaiah6, kJohn12,
                                         AnalyzeLinkType::samePerson,
                                         [&presented](AnalysisViewBuilder) { presented = true; }));
        // A second call here would mean that the source was read as well.
        QCOMPARE(rig.record->textCalls.size(), 1);
        const VerseTextCall &call = rig.record->textCalls.first();
        QCOMPARE(call.bookId, QStringLiteral("john"));
        QCOMPARE(call.chapter, 12);
        QCOMPARE(call.first, 41);
        QCOMPARE(call.last, 41);
        QCOMPARE(call.translationId, QStringLiteral("nasb"));
        QCOMPARE(rig.record->reference.size(), 1);
        const ReferenceWeightRequest &request = rig.record->reference.first();
        QCOMPARE(request.referenceType, ReferenceType::samePerson);
        QCOMPARE(request.sourceLabel, QStringLiteral("Isaiah 6:1\u20135"));
        QCOMPARE(request.sourceVerseStart, 1);
        QCOMPARE(request.sourceVerseEnd, 5);
        QCOMPARE(request.targetBookId, QStringLiteral("john"));
        QCOMPARE(request.targetLabel, QStringLiteral("John 12:41"));
        // The text goes into the request just as it was read, including its leading verse number.
        QCOMPARE(request.targetText, rig.record->text);
        QCOMPARE(request.targetVerseStart, 41);
        QCOMPARE(request.targetVerseEnd, 41);
        QCOMPARE(request.translationId, QStringLiteral("nasb"));
        // The presenter given to the launch reaches the sheet.
        QCOMPARE(rig.record->presenterGiven, QList<bool>{true});

        runToEnd(
            launchReferenceAnalysis(rig.caller.get(), rig.services(), kJohn12, kActs28, AnalyzeLinkType::prophecy));
        // With a range as target the read covers it whole, verses 25 to 27. The source, now John,
        // is again not read.
        QCOMPARE(rig.record->textCalls.last().first, 25);
        QCOMPARE(rig.record->textCalls.last().last, 27);
        QCOMPARE(rig.record->reference.last().referenceType, ReferenceType::fulfillment);
    }

    // An interpretive request carries two translations: the one its text was read in and the one
    // the reader has open. They can differ, as they do here.
    void anInterpretiveLaunchReadsTheAnalysisTranslation()
    {
        LaunchRig rig;
        rig.setReadingTranslation("nasb");
        runToEnd(launchVerseWeightAnalysis(rig.caller.get(), rig.services(), WeightKind::interpretive, kActs28));
        QCOMPARE(rig.record->textCalls.size(), 1);
        // The NASB's text, and the BSB it would stand on, are not here: the KJV is read.
        QCOMPARE(rig.record->textCalls.first().translationId, QStringLiteral("kjv"));
        QCOMPARE(rig.record->textCalls.first().first, 25);
        QCOMPARE(rig.record->textCalls.first().last, 27);
        QCOMPARE(rig.record->interpretive.size(), 1);
        const InterpretiveWeightRequest &request = rig.record->interpretive.first();
        // Has to name the translation of the text actually fetched, or the analysis would be
        // labelled with words it did not see.
        QCOMPARE(request.analysisTranslation, QStringLiteral("kjv"));
        QCOMPARE(request.readerTranslation, QStringLiteral("nasb"));
        QCOMPARE(request.bookId, QStringLiteral("acts"));
        QCOMPARE(request.chapter, 28);
        QCOMPARE(request.verse, 25);
        QCOMPARE(request.verseEnd, 27);
        QCOMPARE(request.referenceLabel, QStringLiteral("Acts 28:25\u201327"));
        QCOMPARE(request.verseText, rig.record->text);
    }

    void aTopicLaunchOffersSixTopicsAttestedFirst()
    {
        LaunchRig rig;
        rig.setReadingTranslation("nasb");
        fillLaunchStudy(rig.app->bibleStudyStore());
        // "unknown" is not a topic of the store and has to be dropped without taking up a place.
        rig.record->attested = {"t6", "t2", "unknown"};
        runToEnd(launchVerseWeightAnalysis(rig.caller.get(), rig.services(), WeightKind::topic,
                                           launchRef("romans", "Romans", 8, 28, 29)));
        QVERIFY(rig.record->textCalls.isEmpty());
        QCOMPARE(rig.record->topic.size(), 1);
        // Six are offered: the attested t2 and t6, then t1, t3, t5 and t8 from the stored range.
        // That leaves t4 and t7 out.
        const TopicVerseRequest &request = rig.record->topic.first();
        // Of eight candidates, the attested in store order, then those of the passages holding Romans 8:28.
        QCOMPARE(topicIds(request), (QStringList{"t2", "t6", "t1", "t3", "t5", "t8"}));
        // Asks for topics with an empty attested set, so the order comes from the stored passages
        // alone.
        const auto fromStudyOnly = [&rig](int verse) {
            QStringList ids;
            for (const Topic &topic :
                 topicAnalysisTopics(rig.app->bibleStudyStore(), {}, launchRef("romans", "Romans", 8, verse)))
                ids.push_back(topic.id);
            return ids;
        };
        // The range gives t1, t3, t5 and t8. The single verse then adds t4, t6 and t7, its t1
        // being there already. The limit of six cuts off t7.
        QCOMPARE(fromStudyOnly(28), (QStringList{"t1", "t3", "t5", "t8", "t4", "t6"}));
        // For verse 29 the range counts again, followed by t9 from the passage of that verse. Five
        // topics are under the limit, so none is cut.
        QCOMPARE(fromStudyOnly(29), (QStringList{"t1", "t3", "t5", "t8", "t9"}));
        QCOMPARE(request.topics[0].name, QStringLiteral("Topic 2"));
        QCOMPARE(request.topics[0].definition, QStringLiteral("About 2"));
        // Index 3 is t3, the topic without a description; its definition is an empty string.
        QCOMPARE(request.topics[3].definition, QString());
        QCOMPARE(request.translationId, QStringLiteral("nasb"));
        QCOMPARE(request.bookId, QStringLiteral("romans"));
        QCOMPARE(request.chapter, 8);
        QCOMPARE(request.verse, 28);
        QCOMPARE(request.referenceLabel, QStringLiteral("Romans 8:28\u201329"));
    }

    // Neither the study store nor the attested set holds a topic here, so the launch has nothing
    // to offer and tells the user.
    void aVerseWithoutTopicsSaysSoAndOpensNothing()
    {
        LaunchRig rig;
        runToEnd(launchVerseWeightAnalysis(rig.caller.get(), rig.services(), WeightKind::topic, kJohn12));
        QCOMPARE(rig.record->opened(), 0);
        QCOMPARE(shownSnack(rig.caller.get()), kAnalyzeNoTopics);
        QCOMPARE(kAnalyzeNoTopics,
                 QStringLiteral("No topics linked to this verse yet \u2014 add one from the Topics tab."));
    }

    // A failed read and a read without content have to look alike to the user. A null text makes
    // the fake throw, while "" and two spaces come back as successful reads.
    void aPassageThatCannotBeReadSaysSoAndOpensNothing_data()
    {
        QTest::addColumn<bool>("interpretive");
        QTest::addColumn<QString>("text");
        QTest::newRow("reference, read fails") << false << QString();
        QTest::newRow("reference, nothing read") << false << QStringLiteral("  ");
        QTest::newRow("interpretive, read fails") << true << QString();
        QTest::newRow("interpretive, nothing read") << true << QStringLiteral("");
    }

    void aPassageThatCannotBeReadSaysSoAndOpensNothing()
    {
        QFETCH(bool, interpretive);
        QFETCH(QString, text);
        LaunchRig rig;
        rig.record->text = text;
        if (interpretive)
            runToEnd(launchVerseWeightAnalysis(rig.caller.get(), rig.services(), WeightKind::interpretive, kRomans828));
        else
            runToEnd(launchReferenceAnalysis(rig.caller.get(), rig.services(), kIsaiah6, kJohn12,
                                             AnalyzeLinkType::thematic));
        // One attempt and no silent retry: trying again is left to the user.
        QCOMPARE(rig.record->textCalls.size(), 1);
        QCOMPARE(rig.record->opened(), 0);
        QCOMPARE(shownSnack(rig.caller.get()), QStringLiteral("Couldn't load that passage \u2014 try again."));
    }

    // The third row joins both troubles. An unreadable text would bring up a message over a shown
    // caller, but a hidden one must not get it.
    void aCallerGoneDuringTheWaitGetsNothing_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("readable");
        QTest::newRow("deleted") << true << true;
        QTest::newRow("hidden") << false << true;
        QTest::newRow("hidden, text unreadable") << false << false;
    }

    // The hook runs in the middle of the text fetch, so the caller disappears while the launch is
    // suspended. The launch has to look at it again before it opens or says anything.
    void aCallerGoneDuringTheWaitGetsNothing()
    {
        QFETCH(bool, deleted);
        QFETCH(bool, readable);
        LaunchRig rig;
        fillLaunchStudy(rig.app->bibleStudyStore());
        if (!readable)
            rig.record->text = QString();
        // Kept as a plain pointer, since rig.caller is empty after the hook deletes the widget.
        QWidget *caller = rig.caller.get();
        rig.record->duringFetch = [&rig, deleted] {
            if (deleted)
                rig.caller.reset();
            else
                rig.caller->hide();
        };
        runToEnd(launchReferenceAnalysis(caller, rig.services(), kIsaiah6, kJohn12, AnalyzeLinkType::thematic));
        // In the deleted case the plain pointer now dangles, so null is passed in its place. In
        // the other rows this launch starts with a caller that is already hidden.
        runToEnd(launchVerseWeightAnalysis(deleted ? nullptr : caller, rig.services(), WeightKind::interpretive,
                                           kRomans828));
        QCOMPARE(rig.record->opened(), 0);
        // There is no widget left to ask about when it was deleted.
        if (!deleted)
            QCOMPARE(shownSnack(caller), QString());
    }

    // A sheet that breaks and a sheet that is not bound at all both have to end the launch without
    // an exception reaching its caller.
    void aThrowingSheetEndsTheLaunchQuietly()
    {
        LaunchRig rig;
        AnalyzeLaunchServices services = rig.services();
        // With no co_await or co_return in it this lambda is a plain function. It throws during
        // the call itself, before there is a task to await.
        services.sheets.reference = [](QPointer<QWidget>, ReferenceWeightRequest, AnalysisViewServices,
                                       AnalysisInlinePresenter) -> QCoro::Task<> {
            throw std::runtime_error("sheet broke");
        };
        services.sheets.synthesis = {};
        runToEnd(launchReferenceAnalysis(rig.caller.get(), services, kIsaiah6, kJohn12, AnalyzeLinkType::thematic));
        runToEnd(launchSynthesisAnalysis(rig.caller.get(), services, {kIsaiah6, kJohn12}, AnalyzeLinkType::thematic));
        QCOMPARE(rig.record->opened(), 0);
    }

    // Two panels are shown one after the other, and their close functions are then called in the
    // order that could go wrong. A close may affect only the panel it was made for.
    void theLaterPanelSurvivesTheEarliersClose()
    {
        QWidget window;
        window.resize(1280, 800);
        auto *screen = new QWidget(&window);
        window.show();
        AnalyzeInlinePanelHost host(screen);
        QVERIFY(host.hasInlineHost());
        QSignalSpy changed(&host, &AnalyzeInlinePanelHost::inlinePanelChanged);
        QList<std::function<void()>> closes;
        // QPointer turns null when its label is deleted, which is how the test sees that the host
        // disposed of a panel.
        QList<QPointer<QLabel>> panels;
        for (const char *name : {"P1", "P2"}) {
            // The builder keeps the close function it is given, so that the test can call it at a
            // chosen moment.
            host.presentInline([&closes, &panels, name](std::function<void()> close) {
                closes.push_back(std::move(close));
                panels.push_back(new QLabel(QString::fromLatin1(name)));
                return panels.last().data();
            });
        }
        // The token counts presentations: P1 made it 1 and P2 made it 2.
        QCOMPARE(host.inlinePanelToken(), 2);
        QCOMPARE(host.inlinePanel(), panels[1].data());
        QCOMPARE(panels[1]->parentWidget(), screen);
        // The replaced panel is deleted, though not necessarily before presentInline returns,
        // hence the wait.
        QTRY_VERIFY(panels[0].isNull());
        // The close of P1 comes too late: P2 stays and no change is announced. The two signals so
        // far are those of the two presentations.
        closes[0]();
        QCOMPARE(host.inlinePanel(), panels[1].data());
        QCOMPARE(changed.size(), 2);
        // The close of the panel now shown removes it and sends the third signal.
        closes[1]();
        QCOMPARE(host.inlinePanel(), nullptr);
        // Closing leaves the token alone, so the number is not used again for another panel.
        QCOMPARE(host.inlinePanelToken(), 2);
        QCOMPARE(changed.size(), 3);
        QTRY_VERIFY(panels[1].isNull());
        // Closing the same panel twice has no second effect, and the signal count stays at 3.
        closes[1]();
        QCOMPARE(changed.size(), 3);
    }

    // The width of the window decides where a panel goes. The screen widget itself is never
    // resized here, so the difference comes from the caller around it.
    void wideWindowsPresentInlineAndNarrowOnesOpenSheets()
    {
        LaunchRig rig;
        rig.caller->resize(1280, 800);
        auto *screen = new QWidget(rig.caller.get());
        screen->show();
        AnalyzeInlinePanelHost host(screen);
        AnalyzeLaunchServices services = rig.services();
        // The recording fake is replaced by a sheet that really shows something, either inline or
        // at the bottom.
        services.sheets.synthesis = &openLabelSheet;

        // This launch can be run to its end, since an inline panel does not keep it waiting.
        runToEnd(launchSynthesisAnalysis(screen, services, {kIsaiah6, kJohn12}, AnalyzeLinkType::thematic,
                                         host.inlinePresenter()));
        auto *inline1 = qobject_cast<QLabel *>(host.inlinePanel());
        QVERIFY(inline1);
        QCOMPARE(inline1->text(), QStringLiteral("Isaiah 6:1\u20135"));
        QVERIFY(!shownSheetContent<QLabel>());

        // At 1280 there was room for an inline panel and at 1179 there is none, so the limit lies
        // between the two. The host now gives out an empty presenter.
        rig.caller->resize(1179, 800);
        QVERIFY(!host.hasInlineHost());
        QVERIFY(!host.inlinePresenter());
        // Started without waiting for its end, because the bottom sheet has to stay open while the
        // test looks at it.
        startDetached(launchSynthesisAnalysis(screen, services, {kJohn12, kIsaiah6}, AnalyzeLinkType::thematic,
                                              host.inlinePresenter()));
        QTRY_VERIFY(shownSheetContent<QLabel>());
        QCOMPARE(shownSheetContent<QLabel>()->text(), QStringLiteral("John 12:41"));
        // Narrowing the window and opening a sheet leave the earlier inline panel in place.
        QCOMPARE(host.inlinePanel(), inline1);
    }
};

LECTORIO_TEST(AnalyzeLaunchersTest)
#include "analyze_launchers_test.moc"
