// What the assistant does with a finished reply, on its own: the cards'
// texts and buttons, the answers to proposals, follow-ups and feature
// proposals (once per message), the journal-ingest watch, the topic
// mentions and insight chips, the positions card and the sermon matching.

#include "assistant_rig.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/journal_ingest_chat_watch.h"
#include "features/ai_chat/application/sermon_suggestions.h"
#include "features/ai_chat/application/topic_mentions.h"
#include "features/ai_chat/presentation/widgets/ai_chat_card_button.h"
#include "features/ai_chat/presentation/widgets/ai_chat_citation_sections.h"
#include "features/ai_chat/presentation/widgets/ai_chat_insight_chips.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel_actions.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel_footer.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sermon_strip.h"
#include "features/ai_chat/presentation/widgets/ai_chat_reply_cards.h"
#include "features/journal/application/journal_store.h"
#include "shared/navigation/router.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A plain link without note or topics, so the card's extras start out empty. Both references can
// be read, which the analyze action needs; tests that want something else change single fields on
// the returned copy.
AiChatProposal johnToNumbers()
{
    AiChatProposal proposal;
    proposal.from = QStringLiteral("John 3:14");
    proposal.to = QStringLiteral("Numbers 21:9");
    proposal.referenceType = QStringLiteral("typology");
    return proposal;
}

// The page is an empty widget and ignores its route state, because the tests look at the router's
// locations and stack and not at what a page shows.
RouteEntry replyActionRoute(const QString &path, const QString &name)
{
    RouteEntry entry;
    entry.path = path;
    entry.name = name;
    entry.scope = RouteScope::root;
    entry.build = [](const RouteState &, Router &) { return new QWidget; };
    return entry;
}

// The router's stack, bottom first.
QStringList stackOf(const Router &router)
{
    // A location keeps its query, so a diagram shows up here as
    // "/diagram/p1?mode=reference&animate=1" and not as its bare path.
    QStringList locations;
    for (const RouteMatch &match : router.matches())
        locations << match.state.location;
    return locations;
}

// A conversation store with one conversation, a router and the actions over
// steps the test sets; every hook call is recorded.
struct ActionsRig {
    ActionsRig()
    {
        // The store must have finished loading before a conversation is started in it; post() and
        // last() then work on that conversation.
        runWithin(store.initialize(), 5s);
        store.startConversation();
        Router::Config config;
        // The list pages and the detail pages are both registered, since opening a detail is
        // expected to leave its list page beneath it on the stack.
        config.routes = {replyActionRoute("/", "home"),          replyActionRoute("/studies", "studies"),
                         replyActionRoute("/topics", "topics"),  replyActionRoute("/journal", "journal"),
                         replyActionRoute("/diagram/:id", "diagram"), replyActionRoute("/topics/:id", "topic"),
                         replyActionRoute("/journal/:id", "journal-entry")};
        router = std::make_unique<Router>(config);
    }

    // Built on first use, because the journal and the steps are handed over at construction. A
    // test therefore sets rig.journal and rig.steps before its first call of actions(); later
    // calls return the same object, which keeps the in-flight state between taps.
    AiChatPanelActions &actions()
    {
        if (!_actions)
            _actions = new AiChatPanelActions(
                &store, router.get(), journal, steps,
                {.send = [this](const QString &text) { sent << text; },
                 .setConnecting = [this](std::optional<AiChatConnecting> c) { connecting << c; },
                 .leave = [this] { events << QStringLiteral("leave at ") + router->location(); },
                 .jumpToBottom = [] {}},
                &panel);
        return *_actions;
    }

    // Returns the message as the store now holds it, not the argument, so the actions get the same
    // message that a card in the chat would pass them.
    AiChatMessage post(AiChatMessage message)
    {
        store.appendMessage(message);
        return store.currentMessages().last();
    }

    // Both accessors return a copy taken at the time of the call. To see a resolved flag change, a
    // test has to ask again instead of looking at the copy it already has.
    [[nodiscard]] AiChatMessage last() const { return store.currentMessages().last(); }
    [[nodiscard]] AiChatMessage at(qsizetype i) const { return store.currentMessages().at(i); }

    // The order of the members matters: the store is built from prefs, so prefs must come first,
    // and the panel comes after store and router so that it is destroyed before them.
    TempPreferences prefs;
    AiChatConversationsStore store{prefs.store()};
    std::unique_ptr<Router> router;
    QPointer<JournalStore> journal;
    AiChatActionSteps steps;
    QWidget panel;
    QStringList sent;
    // The entry records where the router stood when the leave hook ran. "leave at /" thus proves
    // that the panel was left before the navigation and not after it.
    QStringList events;
    // One entry per call of the hook, so the size tells how often the overlay was set as well as
    // to what.
    QList<std::optional<AiChatConnecting>> connecting;
    AiChatPanelActions *_actions = nullptr;
};

// Stands in for the linking step. The count goes up before the suspension, so a second start is
// noticed even while the first is still waiting. The pointer has to stay valid until the task
// ends; the tests keep the counter as a local that outlives the wait.
QCoro::Task<AiChatProposalResult> linkAfterATurn(int *calls, bool fail)
{
    ++*calls;
    co_await nextTurn();
    // Thrown after the suspension, so the failure reaches the caller through the awaited task, as
    // a late failure would, and not during the call itself.
    if (fail)
        throw ProposalExecutionException(QStringLiteral("Couldn't locate Numbers 21:9"));
    co_return AiChatProposalResult{.fromPassageId = QStringLiteral("p-john"),
                                   .summary = QStringLiteral("Done \u2014 linked John 3:14 \u2194 Numbers 21:9."),
                                   .toPassageId = QStringLiteral("p-numbers")};
}

// A null id plays the user who closes the scan without saving. The id is taken by value because
// the coroutine still needs it after it has been suspended.
QCoro::Task<std::optional<QString>> scanGives(std::optional<QString> id)
{
    co_await nextTurn();
    co_return id;
}

// Fails with a plain runtime_error, unlike linkAfterATurn, which throws the proposal exception.
// The topic scan must therefore cope with an ordinary exception too.
QCoro::Task<std::optional<QString>> scanFails()
{
    co_await nextTurn();
    throw std::runtime_error("scan failed");
}

// The video id becomes the tail of the link, so one sermon can be excluded either by its whole
// link or by the bare id. Source defaults to one channel; the test of dealing across sources
// passes a second one.
SuggestedSermon sermonOn(const QString &video, const QString &passage, const QString &title = QStringLiteral("A sermon"),
                         const QString &source = QStringLiteral("Channel A"))
{
    return SuggestedSermon{.url = QStringLiteral("https://youtu.be/") + video,
                           .title = title,
                           .speaker = QStringLiteral("Speaker"),
                           .source = source,
                           .passage = passage,
                           .kind = QStringLiteral("sermon")};
}

// Keeps the order of the names given, which lets a test list topics in another order than the text
// mentions them. The id is the lower-cased name, so names that differ just in case would share an
// id.
QList<Topic> topicsNamed(const QStringList &names)
{
    QList<Topic> topics;
    for (const QString &name : names)
        topics.append(Topic{.id = name.toLower(), .name = name, .color = QStringLiteral("#336699")});
    return topics;
}

// Keeps the order, so comparing the result checks the order of the topics as well as which ones
// were found.
QStringList namesOf(const QList<Topic> &topics)
{
    QStringList names;
    for (const Topic &topic : topics)
        names << topic.name;
    return names;
}

QStringList labelsOf(const QList<AiChatCardButton *> &buttons)
{
    QStringList labels;
    for (const AiChatCardButton *button : buttons)
        labels << button->label();
    return labels;
}

JournalEntry videoEntry(const QString &id, JournalIngestStatus status)
{
    JournalEntry entry;
    entry.id = id;
    entry.kind = JournalEntryKind::youtube;
    // The blanks around the title are deliberate: the chat messages are expected to quote it as
    // "Grace Alone", without them.
    entry.title = QStringLiteral("  Grace Alone ");
    entry.sourceUrl = QStringLiteral("https://youtu.be/AAAAAAAAAAA");
    entry.status = status;
    // The clock is read once and the value reused below, so a new entry has exactly the same
    // creation and update time.
    entry.createdAt = MicroDateTime::now();
    entry.updatedAt = entry.createdAt;
    return entry;
}

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without the ending. Each test builds its own rig or widgets, so no chat,
// route or journal state passes from one test to the next.
class AssistantReplyActionsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this once before the first test, so the index is there for the tests that read
    // verse references out of text.
    void initTestCase() { loadKjvIndex(); }

    void theProposalCardNamesItsExtras_data()
    {
        QTest::addColumn<QString>("noteTitle");
        QTest::addColumn<QString>("noteContent");
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<QString>("extras");
        QTest::newRow("link only") << QString() << QString() << QStringList{} << QString();
        // A title without content already counts as a note, and the next row shows the reverse:
        // content without a title does too.
        QTest::newRow("a note title alone") << QStringLiteral("Lifted up") << QString() << QStringList{}
                                            << QStringLiteral("+ a note");
        // The line starts with one "+ ", then joins its parts with "  +  ", while the topics among
        // themselves are joined with a comma. With two topics and a note that gives "+ a note  +
        // Grace, Faith".
        QTest::newRow("a note and two topics") << QString() << QStringLiteral("The serpent on the pole")
                                               << QStringList{"Grace", "Faith"}
                                               << QStringLiteral("+ a note  +  Grace, Faith");
        QTest::newRow("topics without a note") << QString() << QString() << QStringList{"Grace"}
                                               << QStringLiteral("+ Grace");
    }
    void theProposalCardNamesItsExtras()
    {
        QFETCH(QString, noteTitle);
        QFETCH(QString, noteContent);
        QFETCH(QStringList, topics);
        QFETCH(QString, extras);
        AiChatProposal proposal = johnToNumbers();
        proposal.noteTitle = noteTitle;
        proposal.noteContent = noteContent;
        proposal.topics = topics;
        // Checked here on the free function and again on the card below, so the card cannot start
        // to build its own wording unnoticed.
        QCOMPARE(aiChatProposalExtras(proposal), extras);
        QStringList actions;
        AiChatProposalCard card(proposal, [&](const QString &action) { actions << action; });
        QCOMPARE(card.passagesText(), QStringLiteral("John 3:14  \u2194  Numbers 21:9"));
        QCOMPARE(card.extrasText(), extras);
        QCOMPARE(labelsOf(card.buttons()), (QStringList{"Yes", "No", "Discuss further", "Change subject"}));
        // The filled look marks the main answer, Yes; Change subject at the other end must stay
        // unfilled.
        QVERIFY(card.buttons().first()->isFilled() && !card.buttons().last()->isFilled());
        // The clicks below go to the centre of each button, so the card needs a real size and has
        // to be shown first.
        card.resize(360, card.sizeHint().height());
        card.show();
        QTest::mouseClick(card.analyzeButton(), Qt::LeftButton);
        for (AiChatCardButton *button : card.buttons())
            QTest::mouseClick(button, Qt::LeftButton);
        // Analyze is a button of its own and not part of buttons(), hence five actions for four
        // labels. The strings are the contract with onProposalAction, which the later tests call
        // with the same words; renaming one means changing both sides.
        QCOMPARE(actions, (QStringList{"analyze", "yes", "no", "discuss", "change_subject"}));
    }

    void theFeatureCardsShowTheirSubjectAndWritingForm()
    {
        AiChatFeatureProposal sermon{.kind = AiChatFeatureProposalKind::journalIngest,
                                     .url = QStringLiteral("https://youtu.be/AAAAAAAAAAA"),
                                     .title = {}, .name = {}, .definition = {},
                                     .reason = QStringLiteral("It teaches on Ephesians 2.")};
        AiChatFeatureProposalCard untitled(sermon, {}, false);
        QCOMPARE(untitled.title(), QStringLiteral("Summarize this sermon into your Journal?"));
        // With an empty title the link itself becomes the subject, so the user still sees which
        // video is meant.
        QCOMPARE(untitled.subjectText(), sermon.url);
        QCOMPARE(untitled.bodyText(), sermon.reason);
        QCOMPARE(untitled.captionText(), QStringLiteral("cited notes land in your Journal"));
        QCOMPARE(labelsOf(untitled.buttons()), (QStringList{"Yes", "No"}));

        // The last argument, true, means that the proposal is still being written. Without link or
        // name the subject is an ellipsis, and there are no buttons, so a half-written proposal
        // cannot be answered.
        AiChatFeatureProposal early{.kind = AiChatFeatureProposalKind::topicScan};
        AiChatFeatureProposalCard writing(early, {}, true);
        QCOMPARE(writing.subjectText(), QStringLiteral("\u2026"));
        QCOMPARE(writing.captionText(), QStringLiteral("Writing the proposal\u2026"));
        QVERIFY(writing.buttons().isEmpty());

        AiChatFeatureProposal topic{.kind = AiChatFeatureProposalKind::topicScan, .name = QStringLiteral("Grace")};
        AiChatFeatureProposalCard scan(topic, {}, false);
        QCOMPARE(scan.title(), QStringLiteral("Create & explore this topic?"));
        QCOMPARE(scan.subjectText(), QStringLiteral("Grace"));
        // No reason was given, so the body stays empty; the sermon card above shows its reason
        // there.
        QVERIFY(scan.bodyText().isEmpty());
        QCOMPARE(scan.captionText(), QStringLiteral("Opens the scan setup"));

        // The callback may be empty here because the test reads the labels and clicks nothing.
        AiChatFollowupCard followup({});
        QCOMPARE(followup.title(), QStringLiteral("What next?"));
        QCOMPARE(labelsOf(followup.buttons()),
                 (QStringList{"Open on map", "Connect another passage", "Suggest topics", "Done"}));
    }

    void analyzingUnreadableReferencesSaysSoAndKeepsTheCard()
    {
        ActionsRig rig;
        int opened = 0;
        rig.steps.analyzeProposal = [&](QPointer<QWidget>, AiChatProposal) { ++opened; };
        AiChatProposal proposal = johnToNumbers();
        // There is no book of Hezekiah in the Bible, so this side cannot be read as a reference,
        // while "Numbers 21:9" on the other side still can. One unreadable side is enough to stop
        // the analysis.
        proposal.from = QStringLiteral("Hezekiah 4:2");
        const AiChatMessage reply = rig.post(AiChatMessage::assistant(QStringLiteral("Linked?"), proposal));
        rig.actions().onProposalAction(reply, QStringLiteral("analyze"));
        // Two messages are the card and the error posted after it. The card at index 0 must stay
        // unresolved, so that the user can still answer yes or no.
        QTRY_COMPARE(rig.store.currentMessages().size(), 2);
        QCOMPARE(rig.last().role, AiChatRole::error);
        QCOMPARE(rig.last().content, AiChatPanelActions::kUnreadableReferences);
        QVERIFY(!rig.at(0).proposalResolved);
        QCOMPARE(opened, 0);
        // Readable references open the analysis, and the card still stays.
        const AiChatMessage readable = rig.post(AiChatMessage::assistant(QStringLiteral("Linked?"), johnToNumbers()));
        rig.actions().onProposalAction(readable, QStringLiteral("analyze"));
        QTRY_COMPARE(opened, 1);
        // The last message is still the readable card: opening the analysis has posted nothing
        // after it, and it has not used up the answer.
        QVERIFY(!rig.last().proposalResolved);
    }

    void yesLinksOnceAndHandsOverToTheOverlay()
    {
        ActionsRig rig;
        int calls = 0;
        rig.steps.executeProposal = [&](AiChatProposal) { return linkAfterATurn(&calls, false); };
        const AiChatMessage reply = rig.post(AiChatMessage::assistant(QStringLiteral("Linked?"), johnToNumbers()));
        rig.actions().onProposalAction(reply, QStringLiteral("yes"));
        // The second tap comes while the first link is still suspended in linkAfterATurn, and it
        // passes the same unresolved copy. The resolved flag on that copy cannot stop it, so the
        // in-flight mark has to; without it calls would reach 2.
        rig.actions().onProposalAction(reply, QStringLiteral("yes"));
        QVERIFY(rig.actions().isInFlight(reply));
        QTRY_COMPARE(rig.store.currentMessages().size(), 2);
        QCOMPARE(calls, 1);
        QVERIFY(rig.at(0).proposalResolved);
        const AiChatMessage done = rig.last();
        QVERIFY(done.content.startsWith(QStringLiteral("Done \u2014 linked")));
        // The follow-up combines two sources: the passage id comes from the result of the link,
        // the two references from the proposal. The open_map action later builds its route from
        // that passage id.
        QCOMPARE(done.followup, (AiChatFollowup{.passageId = QStringLiteral("p-john"),
                                                .fromRef = QStringLiteral("John 3:14"),
                                                .toRef = QStringLiteral("Numbers 21:9")}));
        // The overlay gets its labels in one call, and the actions do not clear it again
        // themselves in this flow.
        QCOMPARE(rig.connecting.size(), 1);
        QCOMPARE(rig.connecting.first()->fromLabel, QStringLiteral("John 3:14"));
        QCOMPARE(rig.connecting.first()->toLabel, QStringLiteral("Numbers 21:9"));
        // The mark has to go once the link is done, otherwise the message would count as busy for
        // good.
        QVERIFY(!rig.actions().isInFlight(reply));
    }

    void aFailedLinkResolvesTheCardAndSaysSo()
    {
        ActionsRig rig;
        int calls = 0;
        rig.steps.executeProposal = [&](AiChatProposal) { return linkAfterATurn(&calls, true); };
        const AiChatMessage reply = rig.post(AiChatMessage::assistant(QStringLiteral("Linked?"), johnToNumbers()));
        rig.actions().onProposalAction(reply, QStringLiteral("yes"));
        QTRY_COMPARE(rig.store.currentMessages().size(), 2);
        // A failed link uses up the card, and the error message takes its place. A failed topic
        // scan behaves differently and keeps its card for another try.
        QVERIFY(rig.at(0).proposalResolved);
        QCOMPARE(rig.last().role, AiChatRole::error);
        // The chat shows the fixed text and not the message carried by the exception.
        QCOMPARE(rig.last().content, AiChatPanelActions::kLinkFailed);
        QVERIFY(rig.connecting.isEmpty());
    }

    void theOtherAnswersResolveAndSendWhatTheySay_data()
    {
        QTest::addColumn<bool>("followup");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("sent");
        // An empty third column means that the answer resolves the card and sends nothing. The
        // discuss row takes its text from the constant, so a new wording there needs no change
        // here.
        QTest::newRow("discuss") << false << "discuss" << AiChatPanelActions::kDiscussPrompt;
        QTest::newRow("no") << false << "no" << QString();
        QTest::newRow("change subject") << false << "change_subject" << QString();
        // The prompts are filled from the follow-up's references: connect_more names the first
        // one, John 3:16, while add_topics names both.
        QTest::newRow("connect more") << true << "connect_more"
                                      << "Suggest another passage that connects with John 3:16, and propose the link.";
        QTest::newRow("add topics") << true << "add_topics"
                                    << "What topics best capture John 3:16 and its link to Numbers 21:9? Suggest a few.";
        QTest::newRow("done") << true << "done" << QString();
    }
    void theOtherAnswersResolveAndSendWhatTheySay()
    {
        QFETCH(bool, followup);
        QFETCH(QString, action);
        QFETCH(QString, sent);
        ActionsRig rig;
        // The follow-up is the last argument of assistant(), after the proposal and the feature
        // proposal, which is why two nullopts stand before it.
        const AiChatMessage reply =
            followup ? rig.post(AiChatMessage::assistant(QStringLiteral("Done \u2014 linked."), std::nullopt, std::nullopt,
                                                         AiChatFollowup{.passageId = QStringLiteral("p1"),
                                                                        .fromRef = QStringLiteral("John 3:16"),
                                                                        .toRef = QStringLiteral("Numbers 21:9")}))
                     : rig.post(AiChatMessage::assistant(QStringLiteral("Linked?"), johnToNumbers()));
        if (followup)
            rig.actions().onFollowupAction(reply, action);
        else
            rig.actions().onProposalAction(reply, action);
        // last() is asked anew on every try of the wait, since reply is a copy from before the
        // answer and would stay unresolved.
        QTRY_VERIFY(followup ? rig.last().followupResolved : rig.last().proposalResolved);
        QCOMPARE(rig.sent, sent.isEmpty() ? QStringList{} : QStringList{sent});
        // The prompt leaves through the send hook, which merely records it here. A second message
        // would mean that the actions had also written to the store themselves.
        QCOMPARE(rig.store.currentMessages().size(), 1);
    }

    void openOnMapLeavesThenOpensInStudiesAndKeepsTheCard()
    {
        ActionsRig rig;
        const AiChatMessage reply = rig.post(AiChatMessage::assistant(
            QStringLiteral("Done."), std::nullopt, std::nullopt,
            AiChatFollowup{.passageId = QStringLiteral("p1"), .fromRef = QStringLiteral("John 3:16"), .toRef = {}}));
        rig.actions().onFollowupAction(reply, QStringLiteral("open_map"));
        // The passage id of the follow-up, p1, becomes the id in the path, and the query asks for
        // the reference mode with animation.
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/diagram/p1?mode=reference&animate=1"));
        QCOMPARE(rig.events, QStringList{QStringLiteral("leave at /")});
        // Opened in Studies, whose entry the rail then marks.
        QCOMPARE(stackOf(*rig.router), (QStringList{"/studies", "/diagram/p1?mode=reference&animate=1"}));
        QVERIFY(!rig.last().followupResolved);
        // It stays usable; already in Studies, the map opens over the page shown.
        rig.actions().onFollowupAction(rig.last(), QStringLiteral("open_map"));
        // The second tap starts from within Studies. The stack grows from two to three, with the
        // new map on top and the single "/studies" entry still at the bottom, rather than being
        // rebuilt as on the first tap.
        QTRY_COMPARE(rig.events.size(), 2);
        QTRY_COMPARE(stackOf(*rig.router).size(), 3);
        QCOMPARE(stackOf(*rig.router).first(), QStringLiteral("/studies"));
    }

    void aTopicScanOpensTheSavedTopicOrKeepsTheCard()
    {
        ActionsRig rig;
        std::optional<QString> saved;
        bool fails = false;
        // Both variables are captured by reference, so one step gives three outcomes in turn
        // (unsaved, failed, saved) without a new rig.
        rig.steps.scanTopic = [&](QPointer<QWidget>, QString, QString) { return fails ? scanFails() : scanGives(saved); };
        AiChatFeatureProposal proposal{.kind = AiChatFeatureProposalKind::topicScan, .name = QStringLiteral("Grace"),
                                       .definition = QStringLiteral("God's unmerited favour.")};
        const AiChatMessage reply =
            rig.post(AiChatMessage::assistant(QStringLiteral("Explore it?"), std::nullopt, proposal));
        // Unsaved, or failed: the card stays and answers the next tap.
        for (const bool failing : {false, true}) {
            // The first round returns a null id and the second throws. For the chat the two look
            // the same: no new message, an open card and no navigation.
            fails = failing;
            rig.actions().onFeatureProposalAction(rig.last(), QStringLiteral("yes"));
            // The next round taps the same card, and a tap made while the last one is in flight
            // would be dropped, so the test waits for the mark to go.
            QTRY_VERIFY(!rig.actions().isInFlight(reply));
            QCOMPARE(rig.store.currentMessages().size(), 1);
            QVERIFY(!rig.last().featureProposalResolved);
            QCOMPARE(rig.router->location(), QStringLiteral("/"));
        }
        // The loop ends with the failing case, so the flag has to be reset before the round that
        // succeeds.
        fails = false;

        saved = QStringLiteral("topic-grace");
        rig.actions().onFeatureProposalAction(rig.last(), QStringLiteral("yes"));
        QTRY_COMPARE(rig.store.currentMessages().size(), 2);
        QVERIFY(rig.at(0).featureProposalResolved);
        QCOMPARE(rig.last().content,
                 QStringLiteral("\u201CGrace\u201D is saved under Your Topics \u2014 opening it now. Refine the "
                                "definition and re-scan it any time."));
        // The id the scan returned, topic-grace, picks the page. The message names the topic by
        // the proposal's name instead.
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/topics/topic-grace"));
        QCOMPARE(rig.events, QStringList{QStringLiteral("leave at /")});
        // The topics list lies beneath the topic, and home is gone from the stack, as with the map
        // in Studies.
        QCOMPARE(stackOf(*rig.router), (QStringList{"/topics", "/topics/topic-grace"}));
    }

    void aSermonGoesToTheJournalAndTheChatHearsBack()
    {
        ActionsRig rig;
        JournalStore journal;
        rig.journal = &journal;
        QStringList started;
        // Link and title are recorded as one string, with "none" for a missing title. The step
        // also has to put the entry into the journal, because the chat goes on to watch that entry
        // by the id returned here.
        rig.steps.startJournalEntry = [&](QPointer<QWidget>, QString link, std::optional<QString> title) {
            started << link + QLatin1Char('|') + title.value_or(QStringLiteral("none"));
            return addProcessingEntry(&journal);
        };
        // Called directly and not through a proposal card, so there is no card in the chat and the
        // start message is the first one.
        rig.actions().startChatJournalIngest(QStringLiteral("https://youtu.be/AAAAAAAAAAA"), QStringLiteral("Grace Alone"));
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/journal/journal-9"));
        QCOMPARE(stackOf(*rig.router), (QStringList{"/journal", "/journal/journal-9"}));
        QCOMPARE(started, QStringList{QStringLiteral("https://youtu.be/AAAAAAAAAAA|Grace Alone")});
        QCOMPARE(rig.store.currentMessages().size(), 1);
        QCOMPARE(rig.last().content, AiChatPanelActions::kIngestStarted);
        JournalEntry entry = *journal.byId(QStringLiteral("journal-9"));
        // Moving the stored entry from processing to ready is what the watch waits for. The store
        // has to be told through updateEntry, since entry is a local copy.
        entry.status = JournalIngestStatus::ready;
        runWithin(journal.updateEntry(entry), 5s);
        // Checked without waiting: the message must be in the chat by the time the update has
        // finished.
        QCOMPARE(rig.store.currentMessages().size(), 2);
        QVERIFY(rig.last().content.startsWith(QStringLiteral("Your notes on \u201CGrace Alone\u201D are ready")));
    }

    void aDoubleYesOnASermonProposalStartsOneEntry()
    {
        ActionsRig rig;
        JournalStore journal;
        rig.journal = &journal;
        int started = 0;
        rig.steps.startJournalEntry = [&](QPointer<QWidget>, QString, std::optional<QString>) {
            ++started;
            return addProcessingEntry(&journal);
        };
        AiChatFeatureProposal proposal{.kind = AiChatFeatureProposalKind::journalIngest,
                                       .url = QStringLiteral("https://youtu.be/GGGGGGGGGGG"),
                                       .title = QStringLiteral("Grace Alone")};
        const AiChatMessage reply =
            rig.post(AiChatMessage::assistant(QStringLiteral("Summarize it?"), std::nullopt, proposal));
        rig.actions().onFeatureProposalAction(reply, QStringLiteral("yes"));
        // The same guard as for linking, on the path of the feature proposals: the second yes
        // arrives while the first is still in flight and must not add a second entry.
        rig.actions().onFeatureProposalAction(reply, QStringLiteral("yes"));
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/journal/journal-9"));
        // The page may already be open while the action is still finishing, so the test waits for
        // its end before it counts.
        QTRY_VERIFY(!rig.actions().isInFlight(reply));
        QCOMPARE(started, 1);
        QCOMPARE(journal.entries().size(), 1);
    }

    void theFooterOffersAPastedVideoOrTheSermonsThatFit()
    {
        // The link ends before the closing bracket and the full stop, which belong to the sentence
        // around it. A link to another host, as in the next check, gives no value.
        QCOMPARE(AiChatPanelFooter::_firstYoutubeUrl(QStringLiteral("Summarize (see https://youtu.be/AAAAAAAAAAA).")),
                 std::optional<QString>(QStringLiteral("https://youtu.be/AAAAAAAAAAA")));
        QVERIFY(!AiChatPanelFooter::_firstYoutubeUrl(QStringLiteral("see https://example.org/watch")));
        bool busy = false;
        int cleared = 0;
        QStringList ingests;
        // The busy hook reads the test's variable when it is called, so the test can switch the
        // state later without building a new footer.
        AiChatPanelFooter footer(std::nullopt, {},
                                 {.busy = [&] { return busy; },
                                  .clearInput = [&] { ++cleared; },
                                  .startJournalIngest = [&](const QString &link, std::optional<QString> title) {
                                      ingests << link + QLatin1Char('|') + title.value_or(QStringLiteral("none"));
                                  }});
        const QString pasted = QStringLiteral("Summarize (see https://youtu.be/AAAAAAAAAAA).");
        footer.onInputChanged(pasted);
        QVERIFY(footer.videoChip());
        footer._onYoutubeChipTap();
        // A pasted link comes without a title, hence "none". The tap also clears the input once
        // and takes the chip away.
        QTRY_COMPARE(ingests, QStringList{QStringLiteral("https://youtu.be/AAAAAAAAAAA|none")});
        QCOMPARE(cleared, 1);
        QVERIFY(!footer.videoChip());
        // Closed, the same link is not offered again.
        footer.onInputChanged(pasted);
        footer.closeYoutubeChip();
        // The extra blank makes this a changed text with the same link in it. The chip must stay
        // away because the link was closed, not because the input is unchanged.
        footer.onInputChanged(pasted + QLatin1Char(' '));
        QVERIFY(!footer.youtubeUrl() && !footer.videoChip());

        // One sermon on the chapter: a strip without dots; accepting while busy does nothing.
        footer.setSermonPool({sermonOn("RRRRRRRRRR8", "Romans 8:28-39", QStringLiteral("More than conquerors"))});
        // The sermon covers Romans 8:28-39 and the question asks about 8:28, so it fits on the
        // chapter.
        const QList<AiChatMessage> messages{AiChatMessage::user(QStringLiteral("Romans 8:28?"))};
        footer.refreshSermonSuggestion(messages, QStringLiteral("c1"));
        QVERIFY(footer.sermonStrip());
        QCOMPARE(footer.sermonStrip()->cards().size(), 1);
        QVERIFY(!footer.sermonStrip()->showsDots());
        const QString signature = footer.sermonSignature();
        // The signature begins with the conversation id, so the same messages in another
        // conversation give another signature.
        QVERIFY(signature.startsWith(QStringLiteral("c1/1/1/0/0/")));
        busy = true;
        footer._onSermonAccept(footer.sermonSuggestions().first());
        // Queued work gets its chance to run, so an ingest started in spite of the busy state
        // would show in the count. The one entry so far is the pasted video from above.
        QCoreApplication::processEvents();
        QCOMPARE(ingests.size(), 1);
        busy = false;
        footer._onSermonAccept(footer.sermonSuggestions().first());
        QTRY_COMPARE(ingests.size(), 2);
        // Unlike the pasted link, a suggested sermon brings its title along.
        QCOMPARE(ingests.last(), QStringLiteral("https://youtu.be/RRRRRRRRRR8|More than conquerors"));
        QVERIFY(footer.sermonSuggestions().isEmpty());
        // The accepted sermon stays away.
        footer.refreshSermonSuggestion(messages, QStringLiteral("c1"));
        QVERIFY(footer.sermonSuggestions().isEmpty());
        // Conversation and messages are the same as before, yet the signature differs, so what was
        // accepted counts in it as well.
        QVERIFY(footer.sermonSignature() != signature);
    }

    void theJournalWatchPostsEachOutcomeOnce_data()
    {
        // The status travels through the test table as an int and is cast back in the test, which
        // spares the enum a registration as a Qt meta type.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("posted");
        QTest::newRow("ready") << int(JournalIngestStatus::ready)
                               << "Your notes on \u201CGrace Alone\u201D are ready in the Journal \u2014 ask me about the "
                                  "sermon whenever you like.";
        // The text for a rejected video does not quote the title, while the other two do.
        QTest::newRow("rejected") << int(JournalIngestStatus::rejected)
                                  << "That video didn\u2019t make it into the Journal \u2014 it didn\u2019t look like a "
                                     "sermon or Bible teaching, so no notes were saved.";
        QTest::newRow("failed") << int(JournalIngestStatus::failed)
                                << "Summarizing \u201CGrace Alone\u201D failed \u2014 you can retry it from the Journal.";
    }
    void theJournalWatchPostsEachOutcomeOnce()
    {
        QFETCH(int, status);
        QFETCH(QString, posted);
        ActionsRig rig;
        JournalStore journal;
        // The id is kept from before the second conversation starts, because currentId() will then
        // name the new one.
        const QString asked = rig.store.currentId().value();
        JournalEntry entry = videoEntry(QStringLiteral("journal-1"), JournalIngestStatus::processing);
        runWithin(journal.addEntry(entry), 5s);
        QPointer<JournalIngestChatWatch> watch = watchJournalIngestForChat(rig.store, entry.id, journal, asked);
        QVERIFY(watch && watch->isWatching());
        // The limit is in milliseconds: 900 * 1000 are 900 seconds, or 15 minutes.
        QCOMPARE(watch->timer().interval(), 900 * 1000);
        // Another conversation is current when the outcome comes: it goes where it was asked.
        rig.store.startConversation();
        entry.status = JournalIngestStatus(status);
        runWithin(journal.updateEntry(entry), 5s);
        // The second update repeats the same final status. It must not post again, so the
        // conversation that asked ends up with exactly one message.
        runWithin(journal.updateEntry(entry), 5s);
        const QList<AiChatMessage> inAsked = rig.store.messagesOf(asked);
        QCOMPARE(inAsked.size(), 1);
        QCOMPARE(inAsked.first().content, posted);
        QVERIFY(rig.store.currentMessages().isEmpty());
        // The watch deletes itself after its outcome, and the QPointer turns null with it. That
        // can come a little later than the message, hence the wait.
        QTRY_VERIFY(!watch);
    }

    void theJournalWatchEndsSilentlyOrTellsAnEarlyEnd()
    {
        ActionsRig rig;
        JournalStore journal;
        // Deleted while processing: nothing.
        JournalEntry gone = videoEntry(QStringLiteral("journal-1"), JournalIngestStatus::processing);
        runWithin(journal.addEntry(gone), 5s);
        QPointer<JournalIngestChatWatch> first = watchJournalIngestForChat(rig.store, gone.id, journal);
        runWithin(journal.removeEntry(gone.id), 5s);
        // Either is fine right after the removal: the watch is already gone, or it still exists
        // but has stopped watching.
        QVERIFY(!first || !first->isWatching());
        // The time limit: nothing, even when it ends later.
        JournalEntry slow = videoEntry(QStringLiteral("journal-2"), JournalIngestStatus::processing);
        runWithin(journal.addEntry(slow), 5s);
        QPointer<JournalIngestChatWatch> second = watchJournalIngestForChat(rig.store, slow.id, journal);
        // Called by hand so that the test need not wait for the real timer. The second call shows
        // that expiring twice does no harm; the object must therefore survive the first one.
        second->expire();
        second->expire();
        slow.status = JournalIngestStatus::ready;
        runWithin(journal.updateEntry(slow), 5s);
        // Covers both cases so far: neither the deleted entry nor the one that became ready after
        // the limit has posted anything.
        QVERIFY(rig.store.currentMessages().isEmpty());
        // Refused before the watch started: told at once.
        JournalEntry refused = videoEntry(QStringLiteral("journal-3"), JournalIngestStatus::rejected);
        runWithin(journal.addEntry(refused), 5s);
        (void)watchJournalIngestForChat(rig.store, refused.id, journal);
        // No update follows the start of this watch, so the message can come just from the status
        // it finds at the start. Without a conversation id, it lands in the current conversation.
        QCOMPARE(rig.store.currentMessages().size(), 1);
        QVERIFY(rig.last().content.startsWith(QStringLiteral("That video didn\u2019t make it")));
    }

    void topicMentionsAreWholeWordsLongestFirst_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<QStringList>("found");
        // "Grace" occurs in the text solely as part of "Means of Grace", so the longer name takes
        // the place and the shorter one is dropped.
        QTest::newRow("inside a longer name") << "the means of grace" << QStringList{"Grace", "Means of Grace"}
                                              << QStringList{"Means of Grace"};
        // "Law" matches as a whole word in the same case and is still left out, because a name of
        // three letters is too short to count.
        QTest::newRow("three letters never") << "the Law of Moses" << QStringList{"Law"} << QStringList{};
        QTest::newRow("any case, whole word") << "LOVE one another" << QStringList{"Love"} << QStringList{"Love"};
        QTest::newRow("not inside a word") << "a lovely day" << QStringList{"Love"} << QStringList{};
        // The topics are listed in reverse, so the result must follow the text. Five are
        // mentioned; hope, faith and grace come first, mercy and peace are cut.
        QTest::newRow("first three by position")
            << "hope, then faith, grace, mercy and peace" << QStringList{"Peace", "Mercy", "Grace", "Faith", "Hope"}
            << QStringList{"Hope", "Faith", "Grace"};
        // The two names share the word "grace", but neither lies wholly inside the other, unlike
        // in the first row, so both stay.
        QTest::newRow("overlapping both kept") << "sovereign grace alone" << QStringList{"Sovereign Grace", "Grace Alone"}
                                               << QStringList{"Sovereign Grace", "Grace Alone"};
    }
    void topicMentionsAreWholeWordsLongestFirst()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, topics);
        QFETCH(QStringList, found);
        QCOMPARE(namesOf(topicsMentionedIn(text, topicsNamed(topics))), found);
    }

    void topicChipsAreTheUsersOwnTopics()
    {
        // "Bible" and "Answers" are names of built-in definitions the user never used: words of the reply, not topics.
        AssistantStudyRig rig;
        BibleStudySnapshot study;
        BiblePassage romans;
        romans.id = QStringLiteral("romans_10_9");
        romans.reference = {.book = QStringLiteral("Romans"), .chapter = 10, .verseStart = 9};
        study.passages = {romans};
        study.topics = {Topic{.id = "bible", .name = "Bible", .color = "#112233"},
                        Topic{.id = "answers", .name = "Answers", .color = "#112233"},
                        Topic{.id = "faith", .name = "Faith", .color = "#112233"},
                        Topic{.id = "mine", .name = "Lifted Up", .color = "#112233", .isCustom = true}};
        // Faith counts as used because a passage carries it. "Lifted Up" is on no passage and
        // counts because it is custom. Bible and Answers are neither.
        study.passageTopics = {{romans.id, {QStringLiteral("faith")}}};
        // The chips read the topics from the store, so the snapshot has to be in it before they
        // are built.
        runToEnd(rig.store.refreshFromSync(study));
        AiChatInsightChips chips(QStringLiteral("The Bible answers: faith looks to the one Lifted Up. Answers vary."), {},
                                 {.app = nullptr, .study = &rig.store, .router = {}, .confirm = {}, .launch = {}}, {});
        QStringList names;
        for (const Topic &topic : chips.topics())
            names << topic.name;
        // The order is that of the reply's text, where faith comes before Lifted Up.
        QCOMPARE(names, (QStringList{"Faith", "Lifted Up"}));
    }

    void insightChipsFollowTheReferences()
    {
        const QList<AiChatInsight> one = aiChatInsightsFor(detectVerseReferences(QStringLiteral("See John 3:16.")));
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().label, QStringLiteral("Interpretive Weight \u00B7 John 3:16"));
        // A single verse gets its own number as its end: John 3:16 becomes the range 16 to 16, so
        // the analysis always sees an end here.
        QCOMPARE(one.first().passages.first().verseEnd, std::optional<int>(16));
        const QString eight = QStringLiteral("Genesis 1:1, Exodus 3:14, Psalm 23:1, Isaiah 53:5, Micah 5:2, "
                                             "Matthew 5:3, John 1:1 and Romans 8:28.");
        const QList<AiChatInsight> many = aiChatInsightsFor(detectVerseReferences(eight));
        // Several references give three chips: one for the first reference, one that compares the
        // first two, and one for the group. The group stops at 6 of the 8 passages, so Matthew's
        // successors John 1:1 and Romans 8:28 are left out.
        QCOMPARE(many.size(), 3);
        QCOMPARE(many.at(1).label, QStringLiteral("Compare Genesis 1:1 \u2194 Exodus 3:14"));
        QCOMPARE(many.at(2).label, QStringLiteral("Analyze all 6 together"));
        QCOMPARE(many.at(2).passages.size(), 6);
        // Five commas separate six names, so the question put to the user lists every passage that
        // will be analyzed.
        QCOMPARE(many.at(2).confirmation.count(QLatin1Char(',')), 5);
        // The book is kept whole although its name has several words, one of them a short "of".
        QCOMPARE(aiChatPassageOf(detectVerseReferences(QStringLiteral("Song of Solomon 2:4")).first()).book,
                 QStringLiteral("Song of Solomon"));

        // "No" launches nothing; "Yes" launches the chip's analysis.
        bool answer = false;
        QList<AiChatInsightKind> launched;
        // Confirm reads answer at the moment of the click, so the same chip can be refused first
        // and accepted afterwards. No study store is given, and so there are no topic chips.
        AiChatInsightChips chips(QStringLiteral("See John 3:16."), {},
                                 {.app = nullptr, .study = {}, .router = {},
                                  .confirm = [&](QPointer<QWidget>, QString) { return scanGivesBool(answer); },
                                  .launch = [&](QPointer<QWidget>, AiChatInsight insight) { launched << insight.kind; }},
                                 {});
        chips.resize(360, 200);
        chips.show();
        QCOMPARE(chips.analysisChips().size(), 1);
        QVERIFY(chips.topicChips().isEmpty());
        QTest::mouseClick(chips.analysisChips().first(), Qt::LeftButton);
        // Lets the refused confirmation come back before the check, so a launch after "No" would
        // have a chance to show.
        QCoreApplication::processEvents();
        QTRY_VERIFY(launched.isEmpty());
        answer = true;
        QTest::mouseClick(chips.analysisChips().first(), Qt::LeftButton);
        QTRY_COMPARE(launched, QList<AiChatInsightKind>{AiChatInsightKind::interpretiveWeight});
    }

    void aPositionsCardWithoutPositionsShowsItsHeaderOnly()
    {
        AiChatPositionsCard empty(AssistantPositions{.question = QStringLiteral("Baptism?"), .positions = {}});
        // The question was given but does not appear: without positions the two header lines are
        // the whole card.
        QCOMPARE(empty.shownTexts(),
                 (QStringList{"REFORMED POSITIONS", "within Westminster & Scots bounds"}));
        AssistantPosition bare{.label = QStringLiteral("Paedobaptism"), .summary = {},
                               .prevalence = AssistantPositionPrevalence::dominant, .proponents = {}};
        AiChatPositionsCard one(AssistantPositions{.question = {}, .positions = {bare}});
        // The first two texts are the header. An empty summary and an empty list of proponents add
        // no blank lines, so the label stands alone.
        QCOMPARE(one.shownTexts().mid(2), QStringList{"Paedobaptism"});
        QCOMPARE(aiChatPrevalenceLook(AssistantPositionPrevalence::contested).text, QStringLiteral("Contested"));
        // A confession citation without a safe document id draws no chip.
        AiChatConfessionChips none({AiChatConfessionCite{.documentId = QStringLiteral("../x"), .sectionId = {},
                                                         .label = QStringLiteral("Bad")}},
                                   {});
        QVERIFY(none.chips().isEmpty() && none.isHidden());
    }

    void sermonsOnTheChapterComeBeforeSermonsOnTheBook()
    {
        // Romans 5 stands before Romans 8 in the pool, and the result must turn them round. The
        // order thus comes from how well a sermon fits and not from its place in the pool.
        const QList<SuggestedSermon> pool{sermonOn("RRRRRRRRRR5", "Romans 5:1-11"), sermonOn("RRRRRRRRRR8", "Romans 8:28-39"),
                                          sermonOn("AAAAAAAAAA2", "Acts 2:1-4", QStringLiteral("Pentecost power"))};
        const QList<AiChatMessage> messages{AiChatMessage::user(QStringLiteral("What does Romans 8:28 promise?"))};
        const QList<SermonSuggestion> found = suggestSermonsForConversation(std::nullopt, {}, {}, messages, pool, 7);
        // Acts is neither on the chapter nor in the book asked about, and no word of its title
        // occurs in this question.
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0).sermon.url, pool.at(1).url);
        QCOMPARE(found.at(1).sermon.url, pool.at(0).url);
        QCOMPARE(found.at(0).label, QStringLiteral("Romans 8"));
        // The label names the chapter the chat is about, not the sermon's own passage: the sermon
        // on Romans 5 is offered under "Romans 8".
        QCOMPARE(found.at(1).label, QStringLiteral("Romans 8"));
        // Acts 2 only through a title word of the question.
        const QList<AiChatMessage> asking{AiChatMessage::user(QStringLiteral("Romans 8:28 and the power of God?"))};
        const QList<SermonSuggestion> withWord = suggestSermonsForConversation(std::nullopt, {}, {}, asking, pool, 7);
        QCOMPARE(withWord.size(), 3);
        // A match by title word ranks behind both kinds of passage match, and its label is the
        // matching word with a capital, here "power" from "Pentecost power".
        QCOMPARE(withWord.at(2).label, QStringLiteral("Power"));
        // Dismissed, or already in the journal: never.
        const QList<SermonSuggestion> left =
            suggestSermonsForConversation(std::nullopt, {pool.at(1).url}, {QStringLiteral("RRRRRRRRRR5")}, messages, pool, 7);
        QVERIFY(left.isEmpty());
    }

    void sermonTiersAreCutAndDealtAcrossSources()
    {
        QList<SuggestedSermon> pool;
        for (int i = 0; i < 7; ++i)
            pool << sermonOn(QStringLiteral("JJJJJJJJJJ%1").arg(i), QStringLiteral("John 3:%1").arg(i + 1));
        const QList<AiChatMessage> messages{AiChatMessage::user(QStringLiteral("John 3:16?"))};
        // All seven sermons are on John 3, the chapter asked about, and five come back, so one
        // tier is cut at five.
        QCOMPARE(suggestSermonsForConversation(std::nullopt, {}, {}, messages, pool, 1).size(), 5);
        // Four sermons from one channel and one from another make five, which just fits the limit.
        // Nothing is cut, so the checks below are about order alone.
        QList<SuggestedSermon> mixed = pool.mid(0, 4);
        mixed << sermonOn("OOOOOOOOOOO", "John 3:3", QStringLiteral("Born again"), QStringLiteral("Channel B"));
        for (quint32 seed : {0u, 1u, 42u, 0x7FFFFFFFu}) {
            const QList<SermonSuggestion> dealt = suggestSermonsForConversation(std::nullopt, {}, {}, messages, mixed, seed);
            QCOMPARE(dealt.size(), 5);
            // With two sources, dealing in turns puts one of each into the first two places.
            // Whatever the seed, the lone sermon of Channel B must be first or second and not
            // buried behind the four others.
            QVERIFY2(dealt.at(0).sermon.source == QStringLiteral("Channel B")
                         || dealt.at(1).sermon.source == QStringLiteral("Channel B"),
                     qPrintable(QString::number(seed)));
        }
        // Seed 0 starts from 0x2545F491: the first step picks index x % 3 for three items.
        quint32 x = 0x2545F491u;
        // The left shifts are masked to 31 bits and the right shift is not. The test repeats the
        // steps by hand, so a change to the generator's arithmetic shows up here.
        x ^= (x << 13) & 0x7FFFFFFFu;
        x ^= x >> 17;
        x ^= (x << 5) & 0x7FFFFFFFu;
        const QList<int> shuffled = _seededShuffle(QList<int>{0, 1, 2}, 0);
        // The shuffle fills the last place first, and each value equals its starting index. Here x
        // ends as 0x612CF63A, which leaves 1 when divided by 3, so the last item must be 1.
        QCOMPARE(shuffled.at(2), int(x % 3));
        // The same seed must give the same order, so that the suggestions do not jump about when
        // they are worked out again.
        QCOMPARE(_seededShuffle(QList<int>{0, 1, 2, 3, 4}, 9), _seededShuffle(QList<int>{0, 1, 2, 3, 4}, 9));
        QCOMPARE(_chapterLabel(QStringLiteral("John 3:16")), QStringLiteral("John 3"));
        // Without a book and chapter before the colon there is nothing to shorten to, and the text
        // comes back unchanged.
        QCOMPARE(_chapterLabel(QStringLiteral(":16")), QStringLiteral(":16"));
        // A bare chapter in a sermon's title counts as its first verse; in the chat it counts not at all.
        QCOMPARE(sermonTitleRefs(QStringLiteral("Romans 8 and the Spirit")).first().label, QStringLiteral("Romans 8:1"));
        // The sermon is on Romans 8:1, exactly the verse a title would yield, so the empty result
        // shows that the chat's bare chapter was not turned into a verse.
        QVERIFY(suggestSermonsForConversation(std::nullopt, {}, {}, {AiChatMessage::user(QStringLiteral("Romans 8"))},
                                              {sermonOn("RRRRRRRRRR8", "Romans 8:1")}, 1)
                    .isEmpty());
    }

private:
    // The entry is stored before the id is returned, so whoever receives "journal-9" can look it
    // up at once. The id is fixed, and the journal must outlive the task because it is held by a
    // plain pointer.
    static QCoro::Task<QString> addProcessingEntry(JournalStore *journal)
    {
        co_await journal->addEntry(videoEntry(QStringLiteral("journal-9"), JournalIngestStatus::processing));
        co_return QStringLiteral("journal-9");
    }
    // Takes the answer by value, so a later change to the test's variable cannot alter a
    // confirmation that is already waiting.
    static QCoro::Task<bool> scanGivesBool(bool answer)
    {
        co_await nextTurn();
        co_return answer;
    }
};

// Registers the class with the test program. The moc include after it is needed because a class
// with Q_OBJECT is defined in this source file and not in a header.
LECTORIO_TEST(AssistantReplyActionsTest)
#include "assistant_reply_actions_test.moc"
