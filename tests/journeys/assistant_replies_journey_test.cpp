/*
 * Boots the program against a local backend with scripted assistant replies, then clicks and types
 * in its window as a user would and checks what reached the stores. Server content is put in place
 * before the boot; sign-up and the opening of the assistant follow, since the counts compared
 * later belong to the signed-up account. A question typed through ask() brings a reply whose
 * marked JSON becomes cards, and pressing a card's button changes the studies or the journal. The
 * helpers look widgets up by visibility, because cards come and go as replies are answered.
 * Conversation texts are read from the store, so they can be checked even while no panel is open.
 * At the end the journeys are registered by name.
 */
#include "journey_boot.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/presentation/widgets/ai_chat_card_button.h"
#include "features/ai_chat/presentation/widgets/ai_chat_citation_sections.h"
#include "features/ai_chat/presentation/widgets/ai_chat_connection_animation.h"
#include "features/ai_chat/presentation/widgets/ai_chat_input.h"
#include "features/ai_chat/presentation/widgets/ai_chat_insight_chips.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_bubble.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel_actions.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel_footer.h"
#include "features/ai_chat/presentation/widgets/ai_chat_reply_cards.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sermon_strip.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sheet.h"
#include "features/ai_chat/presentation/widgets/ai_chat_streaming_bubble.h"
#include "features/ai_chat/presentation/widgets/assistant_launcher_orb.h"
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/domain/journal_entry.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "sample_assistant_replies.h"
#include "screen_chat_kind.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "services/session/user_session.h"
#include "shared/state/auth_store.h"
#include "support/booted_window.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/manual_animation_clock.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The prose comes before the marker and the JSON between the markers feeds the proposal card. The
// checks below depend on these values: from and to give the passages line, the note fields give "a
// note", and the two topics follow in the order written here, as "+ a note  +  Grace, Faith".
const QString kProposalReply = QStringLiteral(
    "Jesus ties His cross to the bronze serpent: John 3:14 looks back to Numbers 21:9."
    "[[PROPOSAL]]{\"from\": \"John 3:14\", \"to\": \"Numbers 21:9\", \"reference_type\": \"typology\", "
    "\"reason\": \"The serpent lifted up\", \"note_title\": \"Lifted up\", \"note_content\": \"Look and live.\", "
    "\"topics\": [\"Grace\", \"Faith\"]}[[/PROPOSAL]]");

// John 3:16 has to stay the first verse cited, because the letter chips are expected to come from
// the letters served for it. The single confession entry accounts for the one confession chip, and
// the POSITIONS block for the positions card the test waits on.
const QString kSectionsReply = QStringLiteral(
    "God so loved the world (John 3:16) that our chief end is to glorify Him (1 Corinthians 10:31) and to enjoy Him "
    "for ever (Psalm 73:25-26). Grace and "
    "faith belong together: we are saved by grace through faith (Ephesians 2:8)."
    "[[CONFESSIONS]][{\"doc\": \"westminster-shorter-catechism\", \"section\": \"wsc-1\", \"label\": \"WSC Q. 1\"}]"
    "[[/CONFESSIONS]]"
    "[[POSITIONS]]{\"question\": \"Is faith a gift?\", \"positions\": ["
    "{\"label\": \"Faith is God's gift\", \"summary\": \"Grace gives the faith that receives Christ.\", "
    "\"prevalence\": \"dominant\", \"proponents\": [\"Calvin\", \"Owen\"]}, "
    "{\"label\": \"Faith answers a general grace\", \"summary\": \"Grace enables; the will consents.\", "
    "\"prevalence\": \"minority\", \"proponents\": [\"Baxter\"]}]}[[/POSITIONS]]");

// The "kind" of journal_ingest is what sets this proposal apart from the link proposal above: it
// brings an AiChatFeatureProposalCard instead of an AiChatProposalCard. The test answers it with
// "No", so the video needs no transcript on the server.
const QString kFeatureReply = QStringLiteral(
    "That sermon walks through Ephesians 2:8-9."
    "[[PROPOSAL]]{\"kind\": \"journal_ingest\", \"url\": \"https://youtu.be/GGGGGGGGGGG\", "
    "\"title\": \"Grace Alone\", \"reason\": \"It preaches the passage you are reading.\"}[[/PROPOSAL]]");

// The sermon the strip offers first, as its video's transcript.
const QString kConquerorsTranscript = QStringLiteral(
    "[0:00] We know that all things work together for good to them that love God.\n"
    "[0:07] Paul writes Romans 8:28 to a church that suffered for the name of Christ.\n"
    "[0:15] Nothing can separate us from the love of God in Christ Jesus our Lord.");

// Candidates for the strip above the input. Asked about Romans 8:28, it is expected to show two
// cards out of these three rows, with the Romans 8:28-39 sermon first. That sermon has the highest
// sort_order, 3, so ascending sort order alone, which would start with the Acts sermon, does not
// satisfy the check.
Json sermonPoolRows()
{
    return Json::array({
        {{"url", "https://youtu.be/RRRRRRRRRR8"}, {"title", "More than conquerors"}, {"speaker", "A. Preacher"},
         {"source", "Reformed Channel 1"}, {"passage", "Romans 8:28-39"}, {"kind", "sermon"}, {"sort_order", 3}},
        {{"url", "https://youtu.be/RRRRRRRRRR5"}, {"title", "Peace with God"}, {"speaker", "B. Preacher"},
         {"source", "Reformed Channel 2"}, {"passage", "Romans 5:1-11"}, {"kind", "sermon"}, {"sort_order", 2}},
        {{"url", "https://youtu.be/AAAAAAAAAA2"}, {"title", "Pentecost"}, {"speaker", "C. Preacher"},
         {"source", "Reformed Channel 3"}, {"passage", "Acts 2:1-4"}, {"kind", "sermon"}, {"sort_order", 1}},
    });
}

// One letter collection of the fixtures as the whole letters catalogue.
void serveLetters(local::LocalBackend &server, const QString &file)
{
    // The same name finds the fixture on disk and names the object in the letters bucket. The
    // fixture's path starts from LECTORIO_SOURCE_DIR, so that variable has to be set for the
    // journey to find it.
    const QString name = file + QStringLiteral(".json");
    server.putObject(QStringLiteral("letters"), name,
                     readFileBytes(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/letters/") + name),
                     QStringLiteral("application/json"));
    Json row = Json::object();
    row["id"] = file.toStdString();
    row["author"] = "Test Fathers";
    // The catalogue row carries an address and not the letters themselves. It is built from the
    // running server's own url and must end in the bucket and name used for putObject above, or
    // the letters would be looked for where nothing was stored.
    row["data_url"] = server.url().toString().toStdString() + "/storage/v1/object/public/letters/" + name.toStdString();
    row["sort_order"] = 1;
    server.seedRows(QStringLiteral("letter_collection_catalog"), Json::array({row}));
}

// Gives the first visible T below root at any depth, never root itself, and null for a null root,
// so it can be used directly as a wait condition. Widgets are hidden or destroyed as cards are
// resolved, so callers ask again after an action instead of keeping an earlier result.
template <typename T> T *shownIn(QWidget *root)
{
    if (!root)
        return nullptr;
    for (T *widget : root->findChildren<T *>())
        if (widget->isVisible())
            return widget;
    return nullptr;
}

// A label such as "Yes" or "No" does not say which card it belongs to, so a match also needs an
// ancestor with the card's object name. Unlike shownIn, this expects a root that is not null.
AiChatCardButton *shownCardButton(QWidget *root, const char *cardName, const QString &label)
{
    for (AiChatCardButton *button : root->findChildren<AiChatCardButton *>())
        if (button->isVisible() && button->label() == label) {
            // Climbs from the button itself to the top of its parents. A button with the right
            // label inside some other card runs out of parents without a match, and the outer loop
            // goes on to the next button.
            for (QWidget *at = button; at; at = at->parentWidget())
                if (at->objectName() == QLatin1String(cardName))
                    return button;
        }
    return nullptr;
}

// Reads the store's current conversation, the user's questions and the assistant's messages alike,
// in the store's order. No panel has to be shown, which lets the journey follow the chat after
// "Summarize" has taken the window to the journal.
QStringList conversationTexts(MainWindow &window)
{
    QStringList texts;
    for (const AiChatMessage &message : window.services()->featureStore<AiChatConversationsStore>().currentMessages())
        texts << message.content;
    return texts;
}

// Sends a question but does not wait for its answer: callers wait for the card or text they
// expect. It returns void because the Qt Test macros leave a function with a bare return when they
// fail.
void ask(MainWindow &window, AiChatPanel *panel, const QString &question)
{
    // The click comes first because typeOnWindow is given the window and not the field, so the
    // keys need the field to have the focus.
    JOURNEY_CLICK(window, panel->input()->field());
    typeOnWindow(window, question);
    QTRY_VERIFY(panel->input()->canSend());
    JOURNEY_CLICK(window, panel->input()->sendButton());
}

// Booted over the server's sample answers and signed up as `email`, the
// studies loaded; why not, or empty.
QString signedUpOverSamples(Journey &journey, const QString &email)
{
    // The sample answers are registered before the boot, so the program never runs against a
    // server without them.
    local::registerSampleAssistantReplies(*local::registerScreenChatKind(journey.backend().server()));
    if (!journey.boot())
        return QStringLiteral("the program did not boot");
    // qWaitFor is used here in place of the QTRY macros, whose bare return would not compile in a
    // function that returns a QString. The reason for a failure goes back to the caller as text,
    // and an empty string means success.
    if (!QTest::qWaitFor([&] { return journey.scaffold() && journey.scaffold()->rail(); }, 30000))
        return QStringLiteral("the window shows no rail");
    if (const QString why = journey.signUp(email); !why.isEmpty())
        return why;
    BibleStudyStore &study = journey.window().services()->bibleStudyStore();
    // Callers count links and topics soon after this returns. Waiting for the sign-in work as well
    // as the load keeps those starting counts from being taken while the account's data is still
    // being settled.
    if (!QTest::qWaitFor([&] { return study.isLoaded() && journey.signInWorkDone(); }, 30000))
        return QStringLiteral("the studies did not load after the sign-up");
    return {};
}

} // namespace

// A reply that proposes a link: its card from the real boot, "Yes" links the
// passages in the studies behind the connection overlay, the follow-up card
// opens the reference map; a reply with its letters, confessions, positions
// and chips opens the cited catechism answer; sermons on the chapter asked
// about stand above the input of the narrow sheet.
class AssistantRepliesJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The steps run in one window and build on each other: the follow-up needs the accepted link,
    // and the reopened sheet is checked for the summary message left earlier. The stalled "Moses"
    // reply has to be asked for last, since its turn stays busy and no later question could be
    // answered.
    void repliesActOnWhatTheUserAccepts()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        auto replies = local::registerScreenChatKind(journey.backend().server());
        // A reply is chosen by the words its question holds, so the questions below hold one of
        // these keys each. "What did Moses do?" holds "Moses" but not "serpent", although the
        // Moses reply itself speaks of the serpent.
        replies->registerScreenChatReply(QStringLiteral("serpent"), kProposalReply);
        replies->registerScreenChatReply(QStringLiteral("chief end"), kSectionsReply);
        replies->registerScreenChatReply(QStringLiteral("Romans 8:28"),
                                         QStringLiteral("All things work together for good (Romans 8:28)."));
        replies->registerScreenChatReply(QStringLiteral("Grace Alone"), kFeatureReply);
        // A reply that keeps streaming: its turn runs until the journey ends.
        replies->registerScreenChatReply(QStringLiteral("Moses"),
                                         QStringLiteral("Moses lifted up the serpent in the wilderness, and"),
                                         local::ScreenChatReplyOptions{.stall = true});
        journey.backend().server().seedRows(QStringLiteral("journal_suggested_sermons"), sermonPoolRows());
        serveLetters(journey.backend().server(), QStringLiteral("five_on_john_3_16"));
        // The id has to be the one in the first pool row's url, because that is the sermon whose
        // "Summarize" is pressed and whose entry is expected to become ready.
        journey.backend().server().registerJournalTranscript(QStringLiteral("RRRRRRRRRR8"), kConquerorsTranscript);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        // A signed-in reader: the journal summarises sermons for accounts only.
        JOURNEY_CHECK(journey.signUp(QStringLiteral("journey-replies@example.org")));
        JournalStore &journal = window.services()->featureStore<JournalStore>();
        // Two things have to happen after the sign-up: the session leaves the user_1 namespace,
        // and the journal's key takes on the new one. Waiting for the first alone could let the
        // test go on while the journal still works under the previous key.
        QTRY_VERIFY_WITH_TIMEOUT(UserSession::currentNamespace() != QLatin1String("user_1")
                                     && journal.entriesKey().endsWith(UserSession::currentNamespace()),
                                 20000);
        const QString toAssistant = journey.clickRailEntry(QStringLiteral("Assistant"));
        QVERIFY2(toAssistant.isEmpty(), qPrintable(toAssistant));
        DesktopAssistantPanel *docked = nullptr;
        // The panel counts as open once its right edge meets the window's. In a window 1280 wide,
        // a panel 400 wide is in place with its left edge at 880; at 900 its right edge still maps
        // to 1300 and the wait goes on. Clicks made during the slide could miss their target.
        QTRY_VERIFY((docked = shownWidgetOf<DesktopAssistantPanel>(window))
                    && docked->mapTo(&window, QPoint(docked->width(), 0)).x() == window.width());
        AiChatPanel *panel = docked->panel();

        ask(window, panel, QStringLiteral("Where does the serpent point?"));
        QTRY_VERIFY_WITH_TIMEOUT(shownIn<AiChatProposalCard>(panel), 20000);
        AiChatProposalCard *card = shownIn<AiChatProposalCard>(panel);
        QCOMPARE(card->passagesText(), QStringLiteral("John 3:14  \u2194  Numbers 21:9"));
        QCOMPARE(card->extrasText(), QStringLiteral("+ a note  +  Grace, Faith"));
        // The card has its full height once its last row is drawn whole in the window.
        AiChatCardButton *changeSubject = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((changeSubject = shownCardButton(panel, "AiChatProposalCard", QStringLiteral("Change subject")))
                                     && drawnAtRest(changeSubject),
                                 30000);
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-proposal-card-1280x800.png")));

        BibleStudyStore &study = window.services()->bibleStudyStore();
        // Taken before "Yes" so that the later check measures the difference. The account's own
        // starting number of links then does not matter.
        const qsizetype linksBefore = study.references().size();
        AiChatCardButton *yes = shownCardButton(panel, "AiChatProposalCard", QStringLiteral("Yes"));
        QVERIFY(yes);
        {
            // The clock is created before the click so that the overlay starts under it and moves
            // only by the advances below. The block ends before the wait for the overlay to go,
            // which needs animations to run by themselves again.
            ManualAnimationClock clock;
            JOURNEY_CLICK(window, yes);
            QTRY_VERIFY_WITH_TIMEOUT(panel->connectionOverlay(), 20000);
            AiChatConnectionAnimation *overlay = panel->connectionOverlay();
            // Six steps of 60 ms put the overlay 360 ms into its run, where the connector must be
            // past 0.2 but not yet complete. A change to the overlay's timing may need a different
            // number of steps here.
            for (int step = 0; step < 6; ++step)
                clock.advance(60ms);
            QVERIFY(overlay->connectorProgress() > 0.2 && overlay->connectorProgress() < 1.0);
            // Held mid-run by the test clock: the overlay is the one motion left.
            QCoreApplication::processEvents();
            QVERIFY(window.grab().save(screenShotPath(QStringLiteral("assistant-connection-overlay-1280x800.png"))));
            // Another 20 steps add 1200 ms, 1560 ms in total, by which time the badge has to be
            // fully revealed.
            for (int step = 0; step < 20; ++step)
                clock.advance(60ms);
            QCOMPARE(overlay->badgeReveal(), 1.0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!panel->connectionOverlay(), 5000);
        // The link is in the studies, once, with the note.
        QCOMPARE(study.references().size(), linksBefore + 1);
        QTRY_VERIFY(shownIn<AiChatFollowupCard>(panel));
        // The accepted proposal has to be gone as well as the follow-up shown; a card left
        // standing could be accepted a second time.
        QVERIFY(!shownIn<AiChatProposalCard>(panel));
        const AiChatMessage done = window.services()->featureStore<AiChatConversationsStore>().currentMessages().last();
        QVERIFY2(done.content.startsWith(QStringLiteral("Done \u2014 linked")), qPrintable(done.content));
        // The follow-up is optional, so it is tested before its passageId is read. The id must
        // also resolve in the studies, which shows that "Yes" stored the passage and not just a
        // message about it.
        QVERIFY(done.followup && study.getPassageById(done.followup->passageId));
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-followup-1280x800.png")));

        ask(window, panel, QStringLiteral("What is the chief end of man?"));
        QTRY_VERIFY_WITH_TIMEOUT(shownIn<AiChatPositionsCard>(panel), 20000);
        AiChatMessageBubble *reply = panel->messageList()->bubbles().last();
        QVERIFY(reply->sections()->confessionChips()->chips().size() == 1);
        // The reply's first verse, John 3:16, has five letters: three chips.
        QTRY_VERIFY_WITH_TIMEOUT(!reply->sections()->letterChips()->isLoading(), 20000);
        QCOMPARE(reply->sections()->letterChips()->chips().size(), 3);
        QTRY_VERIFY(!reply->insightChips()->topics().isEmpty());
        // Down to the TOPICS row, the letters still above it.
        QVERIFY(scrollIntoViewOnWindow(window, reply->insightChips()));
        QVERIFY(drawnAtRest(reply->sections()->letterChips()));
        QCOMPARE(reply->insightChips()->analysisChips().size(), 3);
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-reply-sections-1280x800.png")));
        // Written to the log only. The wait above asks that the reply has at least one topic, not
        // which ones, so a change of topic names does not fail this journey.
        const QString topics = QStringList([&] {
            QStringList names;
            for (const Topic &topic : reply->insightChips()->topics())
                names << topic.name;
            return names;
        }()).join(QStringLiteral(", "));
        qInfo("[journey] topics under the reply: %s", qPrintable(topics));

        // The catechism answer opens, the docked panel closing first.
        JOURNEY_CLICK(window, reply->sections()->confessionChips()->chips().first());
        QTRY_VERIFY2_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/confessions/")),
                                  qPrintable(journey.location()), 20000);
        QVERIFY(journey.saveScreen(QStringLiteral("assistant-replies")));

        // Narrow: the orb opens the sheet; sermons on the chapter asked about stand above the input.
        window.resize(420, 860);
        // The orb is passed as a lookup and not as a widget, because right after the resize the
        // narrow layout may not show it yet.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return shownWidgetOf<AssistantLauncherOrb>(window); });
        AiChatSheet *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = shownWidgetOf<AiChatSheet>(window)), 10000);
        AiChatPanel *narrow = sheet->panel();
        ask(window, narrow, QStringLiteral("What does Romans 8:28 promise?"));
        QTRY_VERIFY_WITH_TIMEOUT(narrow->footer()->sermonStrip() && narrow->footer()->sermonStrip()->isVisible(), 20000);
        // Asks the footer for its strip at each use, so the checks do not hold a pointer across a
        // change of the footer.
        const auto strip = [&] { return narrow->footer()->sermonStrip(); };
        QCOMPARE(strip()->cards().size(), 2);
        QCOMPARE(strip()->cards().at(0)->suggestion().sermon.title, QStringLiteral("More than conquerors"));
        QCOMPARE(strip()->cards().at(1)->suggestion().label, QStringLiteral("Romans 8"));
        QVERIFY(strip()->showsDots());
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-sermon-strip-420x860.png")));

        // "Summarize" on the first sermon: its entry opens, the chat says the
        // summary started, then what came of it, once.
        JOURNEY_CLICK(window, strip()->cards().at(0)->summarizeButton());
        QTRY_VERIFY2_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/journal/")),
                                  qPrintable(journey.location()), 20000);
        // Takes the entry's id out of the path. For "/journal/abc?x=1" the leading slash makes
        // part 0 empty and part 1 "journal", so section 2 is "abc?x=1", and cutting it at the
        // question mark leaves "abc".
        const QString entryId = journey.location().section(QLatin1Char('/'), 2).section(QLatin1Char('?'), 0, 0);
        QVERIFY(journal.byId(entryId));
        QCOMPARE(journal.byId(entryId)->sourceUrl, std::optional<QString>(QStringLiteral("https://youtu.be/RRRRRRRRRR8")));
        QTRY_VERIFY(conversationTexts(window).contains(AiChatPanelActions::kIngestStarted));
        // Waits for the end of processing, whatever its outcome, and compares the status
        // afterwards. A summary that fails is then reported by its status at once instead of by a
        // timeout of a minute.
        QTRY_VERIFY_WITH_TIMEOUT(journal.byId(entryId)->status != JournalIngestStatus::processing, 60000);
        QCOMPARE(journal.byId(entryId)->status, JournalIngestStatus::ready);
        // The title is read once the entry is ready, as the summary may have set it by then, and
        // it is trimmed to match the message. The entry is looked up again by id instead of being
        // held across the wait.
        const QString ready = QStringLiteral("Your notes on \u201C") + journal.byId(entryId)->title.trimmed()
                              + QStringLiteral("\u201D are ready in the Journal \u2014 ask me about the sermon whenever you like.");
        QTRY_COMPARE(conversationTexts(window).last(), ready);
        // The comparison with the last text would still pass if the message had been added twice,
        // so the copies are counted too.
        QCOMPARE(conversationTexts(window).count(ready), 1);
        QCOMPARE(conversationTexts(window).count(AiChatPanelActions::kIngestStarted), 1);

        // Back in the sheet: a reply proposing a sermon's summary; "No" starts nothing.
        // The sheet the summary closed may still be leaving: the orb is tapped once it is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<ModalSheet>(window), 10000);
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return shownWidgetOf<AssistantLauncherOrb>(window); });
        QTRY_VERIFY_WITH_TIMEOUT((sheet = shownWidgetOf<AiChatSheet>(window)), 10000);
        narrow = sheet->panel();
        // The reopened sheet must go on with the same conversation: its last text is still the
        // summary's message and not that of a new, empty chat.
        QTRY_VERIFY(conversationTexts(window).last() == ready);
        const qsizetype entriesBefore = journal.entries().size();
        ask(window, narrow, QStringLiteral("Is there a sermon on Grace Alone?"));
        QTRY_VERIFY_WITH_TIMEOUT(shownIn<AiChatFeatureProposalCard>(narrow), 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-feature-proposal-420x860.png")));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            return shownCardButton(narrow, "AiChatFeatureProposalCard", QStringLiteral("No"));
        });
        QTRY_VERIFY(!shownIn<AiChatFeatureProposalCard>(narrow));
        QCOMPARE(journal.entries().size(), entriesBefore);

        // A video link typed into the input offers its summary above it; the close button takes the offer away.
        JOURNEY_CLICK(window, narrow->input()->field());
        typeOnWindow(window, QStringLiteral("Notes on https://youtu.be/VVVVVVVVVVV please"));
        QTRY_VERIFY(narrow->footer()->videoChip() && narrow->footer()->videoChip()->isVisible());
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-video-link-chip-420x860.png")));
        JOURNEY_CLICK(window, narrow->footer()->videoChip()->closeButton());
        QTRY_VERIFY(!narrow->footer()->videoChip());
        QCOMPARE(journal.entries().size(), entriesBefore);
        JOURNEY_CLICK(window, narrow->input()->field());
        // Closing the offer leaves the typed text in the input. It is selected and deleted here
        // because ask() does not clear the field, and the next question would otherwise be added
        // to the old text.
        pressKeyOnWindow(window, Qt::Key_A, Qt::ControlModifier);
        pressKeyOnWindow(window, Qt::Key_Backspace);
        QTRY_COMPARE(narrow->input()->text(), QString());

        // "Discuss further" while another reply still streams: the card is
        // resolved and its prompt waits in the input, unsent.
        ask(window, narrow, QStringLiteral("Where does the serpent point?"));
        QTRY_VERIFY_WITH_TIMEOUT(shownIn<AiChatProposalCard>(narrow), 20000);
        ask(window, narrow, QStringLiteral("What did Moses do?"));
        // The list follows the reply as its text is typed out; the reply stops where the server
        // stops sending, and the user presses once it stands still.
        QTRY_VERIFY_WITH_TIMEOUT(shownIn<AiChatStreamingBubble>(narrow)
                                     && shownIn<AiChatStreamingBubble>(narrow)->reveal().caughtUp(),
                                 20000);
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            return shownCardButton(narrow, "AiChatProposalCard", QStringLiteral("Discuss further"));
        });
        QTRY_VERIFY_WITH_TIMEOUT(!shownIn<AiChatProposalCard>(narrow), 20000);
        QCOMPARE(narrow->input()->text(), AiChatPanelActions::kDiscussPrompt);
        // The streaming bubble still being there shows that pressing the card did not end the
        // other reply's turn.
        QVERIFY(shownIn<AiChatStreamingBubble>(narrow));
        const QList<AiChatMessage> sent = window.services()->featureStore<AiChatConversationsStore>().currentMessages();
        // Finding the prompt in the input does not prove it was held back, so the conversation is
        // searched for it as well.
        QVERIFY(std::none_of(sent.begin(), sent.end(), [](const AiChatMessage &message) {
            return message.content == AiChatPanelActions::kDiscussPrompt;
        }));
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-discuss-while-streaming-420x860.png")));
    }
};

// The hand-run server's own sample answers: a plain prompt brings a
// proposal, every answer says it is a sample, and nothing changes without
// the user's yes.
class AssistantSamplesJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sampleProposalsWaitForTheUsersYes()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        JOURNEY_CHECK(signedUpOverSamples(journey, QStringLiteral("journey-samples@example.org")));
        MainWindow &window = journey.window();
        BibleStudyStore &study = window.services()->bibleStudyStore();
        JournalStore &journal = window.services()->featureStore<JournalStore>();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Assistant")));
        DesktopAssistantPanel *docked = nullptr;
        QTRY_VERIFY((docked = shownWidgetOf<DesktopAssistantPanel>(window)));
        AiChatPanel *panel = docked->panel();
        // Gives the last message from either side, or an empty string for an empty conversation.
        // While a turn runs this can be the user's own question, so the checks that use it first
        // wait for something the reply alone brings.
        const auto lastReply = [&window] {
            const QList<AiChatMessage> messages =
                window.services()->featureStore<AiChatConversationsStore>().currentMessages();
            return messages.isEmpty() ? QString() : messages.last().content;
        };

        // A proposal with topics: "Yes" links the verses with both topics.
        const qsizetype linksBefore = study.references().size();
        ask(window, panel, QStringLiteral("Which topics tie Romans 10:9 to grace?"));
        QTRY_VERIFY_WITH_TIMEOUT(shownIn<AiChatProposalCard>(panel), 20000);
        QVERIFY2(lastReply().startsWith(local::kSampleReplyMark.trimmed()), qPrintable(lastReply()));
        AiChatProposalCard *card = shownIn<AiChatProposalCard>(panel);
        QCOMPARE(card->passagesText(), QStringLiteral("Romans 10:9  \u2194  Ephesians 2:8"));
        // Unlike the first journey's proposal, this one shows no "a note" part: the line holds the
        // topics alone.
        QCOMPARE(card->extrasText(), QStringLiteral("+ Faith, Grace"));
        // The card is on screen but unanswered, so the number of links must not have moved yet.
        QCOMPARE(study.references().size(), linksBefore);
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return shownCardButton(panel, "AiChatProposalCard", QStringLiteral("Yes")); });
        QTRY_VERIFY_WITH_TIMEOUT(shownIn<AiChatFollowupCard>(panel) && !panel->connectionOverlay(), 20000);
        QCOMPARE(study.references().size(), linksBefore + 1);
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-proposal-applied-1280x800.png")));

        // A sermon's summary proposed: "No" starts nothing.
        const qsizetype entriesBefore = journal.entries().size();
        ask(window, panel, QStringLiteral("Is there a sermon on this?"));
        QTRY_VERIFY_WITH_TIMEOUT(shownIn<AiChatFeatureProposalCard>(panel), 20000);
        QVERIFY2(lastReply().startsWith(local::kSampleReplyMark.trimmed()), qPrintable(lastReply()));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            return shownCardButton(panel, "AiChatFeatureProposalCard", QStringLiteral("No"));
        });
        QTRY_VERIFY(!shownIn<AiChatFeatureProposalCard>(panel));
        QCOMPARE(journal.entries().size(), entriesBefore);
        // Checks that declining the sermon also left the studies alone: the count still includes
        // just the link accepted before.
        QCOMPARE(study.references().size(), linksBefore + 1);
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-proposal-declined-1280x800.png")));

        // A prompt it has no sample for says so, marked like the rest.
        ask(window, panel, QStringLiteral("What is grace?"));
        // The question "What is grace?" does not contain "You asked:", so this wait cannot be
        // satisfied by the user's own message and ends on the reply.
        QTRY_VERIFY_WITH_TIMEOUT(lastReply().contains(QStringLiteral("You asked:")), 20000);
        QVERIFY2(lastReply().startsWith(local::kSampleReplyMark.trimmed()), qPrintable(lastReply()));
        QVERIFY(journey.saveScreen(QStringLiteral("assistant-samples")));
    }
};

// The user renamed the built-in Faith "Faith & Trust"; the server's sample
// proposal names "Faith": the card and the chips say the renamed topic, and
// "Yes" tags it, making no second, empty "Faith".
class AssistantRenamedTopicJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aProposalFindsTheRenamedTopic()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        JOURNEY_CHECK(signedUpOverSamples(journey, QStringLiteral("journey-renamed-topic@example.org")));
        MainWindow &window = journey.window();
        BibleStudyStore &study = window.services()->bibleStudyStore();
        const QString renamed = QStringLiteral("Faith & Trust");
        // The topic is addressed by its id, "faith", and only its name changes. The rename has to
        // finish before the assistant is asked, as the card is expected to show the new name.
        runWithin(study.updateTopic(QStringLiteral("faith"), renamed), std::chrono::seconds(10));
        // Counted after the rename, so that a second "Faith" created by "Yes" would show as one
        // topic more.
        const qsizetype topicsBefore = study.topics().size();

        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Assistant")));
        DesktopAssistantPanel *docked = nullptr;
        QTRY_VERIFY((docked = shownWidgetOf<DesktopAssistantPanel>(window)));
        AiChatPanel *panel = docked->panel();
        ask(window, panel, QStringLiteral("Add topics to Romans 10:9"));
        QTRY_VERIFY_WITH_TIMEOUT(shownIn<AiChatProposalCard>(panel), 20000);
        QCOMPARE(shownIn<AiChatProposalCard>(panel)->extrasText(), QStringLiteral("+ Faith & Trust, Grace"));
        AiChatMessageBubble *reply = panel->messageList()->bubbles().last();
        QStringList chips;
        for (const Topic &topic : reply->insightChips()->topics())
            chips << topic.name;
        // The extra parentheses keep the comma inside the braces from being read by the
        // preprocessor as a further macro argument.
        QCOMPARE(chips, (QStringList{renamed, QStringLiteral("Grace")}));
        AiChatCardButton *yes = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (yes = shownCardButton(panel, "AiChatProposalCard", QStringLiteral("Yes"))) && drawnAtRest(yes), 30000);
        QVERIFY(scrollIntoViewOnWindow(window, reply->insightChips()));
        QVERIFY(saveSettledShot(window, QStringLiteral("proposal-renamed-topic-1280x800.png")));

        // The button is looked up anew although `yes` was found above, since the scrolling for the
        // screenshot has moved the list in the meantime.
        JOURNEY_CLICK_FOUND(
            window, [&]() -> QWidget * { return shownCardButton(panel, "AiChatProposalCard", QStringLiteral("Yes")); });
        QTRY_VERIFY_WITH_TIMEOUT(shownIn<AiChatFollowupCard>(panel) && !panel->connectionOverlay(), 20000);
        QCOMPARE(study.topics().size(), topicsBefore);
        QVERIFY(std::none_of(study.topics().cbegin(), study.topics().cend(),
                             [](const Topic &topic) { return topic.name == QStringLiteral("Faith"); }));
        // Passages and topics are stored by id, so the expected value is "faith" even though the
        // user sees "Faith & Trust". This is what ties the proposal's "Faith" to the renamed
        // topic.
        QCOMPARE(study.passageTopics().value(QStringLiteral("romans_10_9")),
                 (QStringList{QStringLiteral("faith"), QStringLiteral("grace")}));
        QVERIFY(journey.saveScreen(QStringLiteral("assistant-renamed-topic")));
    }
};

LECTORIO_JOURNEY_STAGE("assistant-replies", AssistantRepliesJourney)
LECTORIO_JOURNEY_STAGE("assistant-samples", AssistantSamplesJourney)
LECTORIO_JOURNEY_STAGE("assistant-renamed-topic", AssistantRenamedTopicJourney)
namespace {
// The constants exist for their initialisers, which register the journeys during static
// initialisation. The names in the lists are the stage names given to LECTORIO_JOURNEY_STAGE
// above, so a stage renamed there has to be renamed here too.
const bool kAssistantRepliesJourney = registerJourney("assistant-replies", {QStringLiteral("assistant-replies")});
const bool kAssistantSamplesJourney = registerJourney("assistant-samples", {QStringLiteral("assistant-samples")});
const bool kAssistantRenamedTopicJourney =
    registerJourney("assistant-renamed-topic", {QStringLiteral("assistant-renamed-topic")});
}
#include "assistant_replies_journey_test.moc"
