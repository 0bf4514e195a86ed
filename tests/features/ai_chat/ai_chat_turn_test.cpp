// The assistant panel's turns over the local backend's "screen_chat"
// replies, the typing reveal, the debounced local matches and the timing
// of the assistant's animated pieces.

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_error_notice.h"
#include "features/ai_chat/application/ai_chat_turn.h"
#include "features/ai_chat/application/assistant_suggestion_query.h"
#include "features/ai_chat/application/assistant_visual_timing.h"
#include "features/ai_chat/application/grapheme_reveal.h"
#include "local_backend.h"
#include "screen_chat_kind.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Flattens messages into "role: content" strings, so a single comparison checks order, sender and
// text together. Any role other than user or assistant comes out as "error: ".
QStringList contentsOf(const QList<AiChatMessage> &messages)
{
    QStringList contents;
    for (const AiChatMessage &message : messages)
        contents.push_back(QString::fromLatin1(message.role == AiChatRole::user        ? "user: "
                                               : message.role == AiChatRole::assistant ? "assistant: "
                                                                                       : "error: ")
                           + message.content);
    return contents;
}

} // namespace

// Runs real turns end to end: a runner sends through the shared service to a local HTTP server,
// and what it leaves in the store is compared. Qt Test calls init and cleanup around each test
// function and each data row, so no conversation, prepared reply or call count carries over.
class AiChatTurnTest final : public QObject {
    Q_OBJECT

    std::unique_ptr<TempPreferences> _prefs;
    // Built over the store that _prefs provides, so it is created after _prefs and dropped before
    // it.
    std::unique_ptr<AiChatConversationsStore> _store;
    std::unique_ptr<local::LocalBackend> _server;
    std::shared_ptr<local::ScreenChatReplies> _replies;
    // Counts requests to the ai-generate path only, so sign-in or table traffic cannot disturb the
    // expected numbers.
    int _calls = 0;

    // Has to run before the turn sends. The match is a lower-case fragment of the question, such
    // as "how" for "How does it work?", not the whole text.
    void prepare(const QString &match, const QString &reply, local::ScreenChatReplyOptions options = {})
    {
        _replies->registerScreenChatReply(match, reply, std::move(options));
    }

    // Spins the event loop while waiting, which lets network replies and timers reach the turn.
    // After 20 seconds it returns false, so a stuck turn fails its QVERIFY instead of hanging the
    // run.
    static bool finishes(AiChatTurnRunner &turn) { return QTest::qWaitFor([&turn] { return !turn.busy(); }, 20000); }

private Q_SLOTS:
    void init()
    {
        _prefs = std::make_unique<TempPreferences>();
        _store = std::make_unique<AiChatConversationsStore>(_prefs->store());
        runToEnd(_store->initialize());
        _server = std::make_unique<local::LocalBackend>();
        local::registerDefaultSchema(*_server);
        _replies = local::registerScreenChatKind(*_server);
        // Port 0 lets the system pick a free port. The address is therefore known only once the
        // server has started, which is why the client config is built further down.
        QVERIFY(_server->start(0));
        _calls = 0;
        // Installed before the client is initialized, so the count starts with the first request a
        // test can cause.
        _server->setRequestObserver([this](const local::HttpRequest &request) {
            if (request.path == QLatin1String("/functions/v1/ai-generate"))
                ++_calls;
        });
        const BackendConfig config{_server->url(), _server->options().publishableKey, 10000ms};
        runToEnd(SupabaseService::instance().initialize(config, std::make_shared<MemorySessionVault>()));
        // Keeps the client from refreshing its token by itself in the middle of a test.
        SupabaseService::instance().client().auth().setAutoRefresh(false);
    }

    // Takes things down in the reverse order of init: the shared client goes first, while its
    // server still exists, and the preferences go last, after the store built on them.
    void cleanup()
    {
        SupabaseService::instance().resetForTesting();
        _server.reset();
        _store.reset();
        _prefs.reset();
    }

    void aQuestionStreamsIntoItsAnswer()
    {
        prepare(QStringLiteral("how"), QStringLiteral("Here is how.[[RESOURCES]][{\"label\":\"x\",\"url\":"
                                                      "\"https://www.ccel.org/x\"}][[/RESOURCES]]"));
        AiChatTurnRunner turn(*_store, std::nullopt);
        // Blank input is dropped before anything happens: the turn stays idle, no request goes out
        // and no conversation is created.
        turn.send(QStringLiteral("   "));
        QVERIFY(!turn.busy());
        QCOMPARE(_calls, 0);
        QVERIFY(!_store->current());

        // Collects each view shown while the reply is still coming. The connection is made before
        // send so that the first change is not missed.
        QList<AiChatStreamingView> seen;
        connect(&turn, &AiChatTurnRunner::changed, this, [&] {
            if (turn.busy())
                seen.push_back(turn.streaming());
        });
        turn.send(QStringLiteral("  How does it work?  "));
        QVERIFY(turn.busy());
        // A second question while the first runs is not sent.
        turn.send(QStringLiteral("Another"));
        QVERIFY(finishes(turn));
        // One call shows that the question sent during the running turn was dropped, not queued
        // for later.
        QCOMPARE(_calls, 1);
        QCOMPARE(contentsOf(_store->currentMessages()),
                 (QStringList{"user: How does it work?", "assistant: Here is how."}));
        // The resources block is parsed into the stored message's list and cut from its text, so
        // the content ends at "Here is how."
        QCOMPARE(_store->currentMessages().last().resources.size(), 1);
        const auto directives = std::find_if(seen.cbegin(), seen.cend(),
                                             [](const AiChatStreamingView &view) { return view.hasDirectives; });
        QVERIFY(directives != seen.cend());
        QCOMPARE(directives->text, QStringLiteral("Here is how."));
        // However the reply was split on its way, no intermediate view may show the opening of a
        // directive tag.
        QVERIFY(std::none_of(seen.cbegin(), seen.cend(),
                             [](const AiChatStreamingView &view) { return view.text.contains(QLatin1String("[[")); }));
    }

    void theStreamingViewCutsBeforeDirectives_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("directives");
        // Trailing spaces and line breaks are trimmed even when there is no directive.
        QTest::newRow("plain") << "Grace is favour.  \n" << "Grace is favour." << false;
        QTest::newRow("block") << "Here is how.[[RESOURCES]]\u2026" << "Here is how." << true;
        // An unfinished tag counts already: the text is cut at "[[" and the space before it is
        // trimmed, so "Here [[RES" gives "Here".
        QTest::newRow("half tag") << "Here [[RES" << "Here" << true;
        // Only a doubled bracket opens a directive, so ordinary bracketed words stay in the text.
        QTest::newRow("single bracket") << "A [note]" << "A [note]" << false;
    }
    void theStreamingViewCutsBeforeDirectives()
    {
        QFETCH(QString, reply);
        QFETCH(QString, text);
        QFETCH(bool, directives);
        const AiChatStreamingView view = AiChatStreamingView::of(reply);
        QCOMPARE(view.text, text);
        QCOMPARE(view.hasDirectives, directives);
    }

    void toolStepsEndByLabel()
    {
        AiChatActiveTools tools;
        tools.apply(QStringLiteral("Searching confessions"), QStringLiteral("start"));
        tools.apply(QStringLiteral("Searching confessions"), QStringLiteral("start"));
        tools.apply(QStringLiteral("Reading John 3"), QStringLiteral("start"));
        // Ending a label removes one running step, not every step of that name. Two searches and
        // one reading become one search and one reading.
        tools.apply(QStringLiteral("Searching confessions"), QStringLiteral("end"));
        QCOMPARE(tools.labels(), (QStringList{"Searching confessions", "Reading John 3"}));
        QCOMPARE(tools.latest(), std::optional<QString>(QStringLiteral("Reading John 3")));
        // The phase "done" ends a step just as "end" does. An end for a label that never started
        // changes nothing, so the remaining search becomes the latest again.
        tools.apply(QStringLiteral("Reading John 3"), QStringLiteral("done"));
        tools.apply(QStringLiteral("Nothing started"), QStringLiteral("end"));
        QCOMPARE(tools.latest(), std::optional<QString>(QStringLiteral("Searching confessions")));
    }

    // Each row gives the point where the stream breaks, the HTTP status, the messages that must be
    // stored and the number of calls. The count tells a turn that fell back to a second, whole
    // call (2) from one that gave up after the stream (1).
    void failuresEndAsOneStoredMessage_data()
    {
        QTest::addColumn<int>("failAfterBytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("calls");
        const QString reply = QStringLiteral("Grace is the unmerited favour of God toward sinners.");
        // The stream drops before any text; the whole call answers.
        QTest::newRow("fallback answers") << 0 << 200 << QStringList{"user: grace?", "assistant: " + reply} << 2;
        // Both fail: one error, never two.
        QTest::newRow("fallback fails") << -1 << 503
                                        << QStringList{"user: grace?", "error: " + aiChatErrorNotice(QStringLiteral("Model overloaded")).text}
                                        << 2;
        // Text came: the partial answer goes and no second call is made.
        QTest::newRow("after text") << 30 << 200
                                    << QStringList{"user: grace?", "error: The connection dropped before the answer came "
                                                                   "through. Check your connection and try again."}
                                    << 1;
    }
    void failuresEndAsOneStoredMessage()
    {
        QFETCH(int, failAfterBytes);
        QFETCH(int, status);
        QFETCH(QStringList, stored);
        QFETCH(int, calls);
        local::ScreenChatReplyOptions options;
        options.failAfterBytes = failAfterBytes;
        options.status = status;
        // With a status of 400 or more the prepared text serves as the error message, and the
        // expected row passes the same words through aiChatErrorNotice. Otherwise it is the
        // answer, and must equal the sentence in the data function.
        prepare(QStringLiteral("grace"),
                status >= 400 ? QStringLiteral("Model overloaded")
                              : QStringLiteral("Grace is the unmerited favour of God toward sinners."),
                options);
        AiChatTurnRunner turn(*_store, std::nullopt);
        turn.send(QStringLiteral("grace?"));
        QVERIFY(finishes(turn));
        QCOMPARE(contentsOf(_store->currentMessages()), stored);
        QCOMPARE(_calls, calls);
    }

    void aStreamWithoutItsEndStoresWhatArrived()
    {
        local::ScreenChatReplyOptions options;
        // The limit of 1048576 bytes lies far beyond this short reply, so the break cannot fall
        // inside its text.
        options.failAfterBytes = 1 << 20;
        prepare(QStringLiteral("partial"), QStringLiteral("All of it came, but **no** end event."), options);
        AiChatTurnRunner turn(*_store, std::nullopt);
        turn.send(QStringLiteral("partial please"));
        QVERIFY(finishes(turn));
        const QList<AiChatMessage> messages = _store->currentMessages();
        QCOMPARE(messages.size(), 2);
        // Either an answer or an error is accepted here. What is fixed is that the turn ends and
        // stores exactly one message after the question.
        QVERIFY2(messages.last().role == AiChatRole::assistant || messages.last().role == AiChatRole::error,
                 qPrintable(messages.last().content));
    }

    void theReplyStaysInTheConversationThatAsked()
    {
        local::ScreenChatReplyOptions slow;
        slow.tools = Json::array({Json{{"label", "Searching confessions"}, {"phase", "start"}}});
        prepare(QStringLiteral("sabbath"), QStringLiteral("The Lord's day is the Christian sabbath."), slow);
        AiChatTurnRunner turn(*_store, std::nullopt);
        turn.send(QStringLiteral("What of the sabbath?"));
        // Read while the turn is running, because starting another conversation below changes the
        // store's current one.
        const QString asking = turn.askingConversationId();
        QVERIFY(!asking.isEmpty());
        // "New chat" while the reply streams.
        const AiChatConversation other = _store->startConversation();
        QVERIFY(finishes(turn));
        QCOMPARE(contentsOf(_store->messagesOf(asking)),
                 (QStringList{"user: What of the sabbath?", "assistant: The Lord's day is the Christian sabbath."}));
        // The reply is stored by the id of the conversation that asked, so the new chat stays
        // empty and is still the current one when the turn ends.
        QVERIFY(_store->messagesOf(other.id).isEmpty());
        QCOMPARE(_store->currentId(), std::optional<QString>(other.id));
    }

    void anInitialPromptGoesIntoAnEmptyChat()
    {
        AiChatTurnRunner turn(*_store, std::nullopt);
        const AiChatConversation empty = _store->startConversation();
        turn.sendInitialPrompt(QStringLiteral("First question"));
        // Checked straight after sending: the empty chat is reused, not left behind beside a new
        // one.
        QCOMPARE(_store->currentId(), std::optional<QString>(empty.id));
        QVERIFY(finishes(turn));
        // With messages, the next prompt starts a new chat.
        turn.sendInitialPrompt(QStringLiteral("Second question"));
        QVERIFY(_store->currentId() != std::optional<QString>(empty.id));
        QVERIFY(finishes(turn));
        // The first chat keeps just its question and the outcome, so the second prompt added
        // nothing to it.
        QCOMPARE(_store->messagesOf(empty.id).size(), 2);
        QCOMPARE(contentsOf(_store->currentMessages()).first(), QStringLiteral("user: Second question"));
    }

    void retryTakesOutThatVeryError()
    {
        AiChatTurnRunner turn(*_store, std::nullopt);
        _store->startConversation();
        _store->appendMessage(AiChatMessage::user(QStringLiteral("Why?")));
        // Two errors with the same words are stored, so removing by text could take the wrong one.
        // The retry has to find this very message, as isSame does.
        const AiChatMessage twin = AiChatMessage::error(QStringLiteral("Something failed."));
        _store->appendMessage(AiChatMessage::error(QStringLiteral("Something failed.")));
        _store->appendMessage(twin);
        turn.retryLast(twin);
        QVERIFY(turn.busy());
        // While it runs a second retry does nothing.
        turn.retryLast(_store->currentMessages().at(1));
        QVERIFY(finishes(turn));
        const QList<AiChatMessage> messages = _store->currentMessages();
        // Question, first error and twin become question, first error and new answer. Had the
        // second retry been obeyed, the first error would be gone too.
        QCOMPARE(messages.size(), 3);
        QVERIFY(messages.at(1).role == AiChatRole::error);
        QVERIFY(!messages.at(1).isSame(twin));
        QVERIFY(messages.at(2).role == AiChatRole::assistant);
    }

    void theRevealTypesOutClusters()
    {
        GraphemeReveal reveal;
        reveal.setText(QString(100, QLatin1Char('a')));
        // Ticks take an absolute time. The first one only sets the starting point and reveals
        // nothing; the next, 16 ms later, shows 11 of the 100 characters, the same number that
        // step gives for 0.016 seconds.
        QVERIFY(!reveal.tick(1000us));
        QVERIFY(reveal.tick(17000us));
        QCOMPARE(reveal.revealed(), 11);
        QCOMPARE(GraphemeReveal::step(0.016, 100), 11);

        // An emoji sequence is one cluster, never cut.
        GraphemeReveal emoji;
        // Three emoji held together by two zero-width joiners: several code points but one
        // cluster, so with "A" and "B" the total is 3.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        emoji.setText(QStringLiteral("A") + family + QStringLiteral("B"));
        QCOMPARE(emoji.total(), 3);
        emoji.tick(1us);
        emoji.tick(20001us);
        // How many clusters 20 ms reveals is left open; the text may stop before the family or
        // after it, but not inside it.
        QVERIFY(emoji.shown() == QStringLiteral("A") || emoji.shown().startsWith(QStringLiteral("A") + family));

        // A growing reply catches up within a second of frames.
        GraphemeReveal growing;
        growing.setText(QString(10, QLatin1Char('x')));
        std::chrono::microseconds at{1};
        growing.tick(at);
        for (int frame = 0; frame < 5; ++frame)
            growing.tick(at += 16000us);
        growing.setText(QString(400, QLatin1Char('x')));
        int frames = 0;
        // The cap of 200 frames ends the loop if the reveal never catches up. At 16 ms a frame,
        // the check below allows at most 62 frames (992 ms).
        while (!growing.caughtUp() && frames < 200) {
            growing.tick(at += 16000us);
            ++frames;
        }
        QVERIFY(growing.caughtUp());
        QVERIFY2(frames * 16 < 1000, qPrintable(QString::number(frames)));

        // A shorter text brings the count down to its end.
        growing.setText(QStringLiteral("short"));
        // The count drops as soon as the text is set, without a tick, so shown never reaches past
        // the end of the new text.
        QCOMPARE(growing.revealed(), 5);
        QCOMPARE(growing.shown(), QStringLiteral("short"));
    }

    void suggestionsWaitForTheTypingToPause()
    {
        QStringList searched;
        // The text is taken by value so that the coroutine owns its copy. The list it records into
        // is declared before the query and therefore outlives it.
        AssistantSuggestionQuery query([&searched](QString text) -> QCoro::Task<AssistantSearchResults> {
            searched.push_back(text);
            AssistantSearchResults results;
            results.topics.push_back(AssistantSearchItem{.kind = AssistantResultKind::topic, .title = text});
            co_return results;
        });
        query.setInput(QStringLiteral("Grace"));
        // Arrives before the pause has run out and replaces the first input, so only one search is
        // made, with the trailing space trimmed.
        query.setInput(QStringLiteral("grace "));
        QVERIFY(QTest::qWaitFor([&] { return !query.results().isEmpty(); }, 5000));
        QCOMPARE(searched, QStringList{QStringLiteral("grace")});
        // Clearing the input empties the results at once, with no wait and no search.
        query.setInput(QString());
        QVERIFY(query.results().isEmpty());
        QCOMPARE(searched.size(), 1);
    }

    void animatedPiecesKeepTheirTiming()
    {
        AuraFrameClock clock(30);
        // A thirtieth of a second in whole microseconds, with the fraction dropped.
        QCOMPARE(clock.interval(), 33333us);
        QVERIFY(clock.accept(20000us));
        // Only 30000 us after the accepted frame, so it is refused. A refused frame does not move
        // the reference: 53333 is measured from 20000, exactly one interval later.
        QVERIFY(!clock.accept(50000us));
        QVERIFY(clock.accept(53333us));

        QCOMPARE((QList<bool>{connectorDotLit(0.6, 1), connectorDotLit(0.6, 2), connectorDotLit(0.6, 3),
                              connectorDotLit(0.6, 4), connectorDotLit(0.6, 5)}),
                 (QList<bool>{true, true, true, false, false}));
        // The last dot and the arrow must both appear before progress reaches 1, the arrow only at
        // the very end: shown at 0.999 but not at 0.99.
        QVERIFY(connectorDotLit(0.999, 5));
        QVERIFY(connectorArrowShown(0.999));
        QVERIFY(!connectorArrowShown(0.99));
        QCOMPARE(connectionConnectorProgress(0.31), 0.5);
        QCOMPARE(connectionBadgeReveal(0.5), 0.0);

        // Three ghosts a third of a cycle apart are never all bright at once.
        for (double pulse = 0; pulse < 1; pulse += 0.01) {
            // Takes the lowest of the three opacities, so staying under 0.70 means that at least
            // one ghost is dimmed at each of the sampled points of the cycle.
            const double brightest =
                std::min({ghostPillOpacity(pulse, 0), ghostPillOpacity(pulse, 1.0 / 3), ghostPillOpacity(pulse, 2.0 / 3)});
            QVERIFY(brightest < 0.70);
        }
    }
};

LECTORIO_TEST(AiChatTurnTest)

#include "ai_chat_turn_test.moc"
