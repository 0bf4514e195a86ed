/*
 * Drives the conversations store against temporary preferences and checks both its lists in memory
 * and the JSON it writes. A test creates the preferences first, then the store on top of them, and
 * runs initialize to its end before it touches any chat; stored chats have to be written before
 * that point, since loading happens there. The storage key goes through UserSession, so the
 * signed-in user decides which chats are read and written. Deleted chats stay in allRaw as
 * tombstones, while conversations leaves them out.
 */
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_error_notice.h"
#include "services/session/user_session.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QFloat16>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// This is only the base of the key. UserSession::key makes the real one from it, so a test must go
// through that call to find what the store wrote.
const QString kStoredChatsBase = QStringLiteral("ai_chat_conversations_v1");

// Builds a chat as it lies in storage, not through the store, so that a test can give it times of
// its own choosing, or messages and fields the store would not write itself.
Json storedChat(const QString &id, qint64 updatedAt, Json messages)
{
    return Json{{"id", id.toStdString()}, {"title", "Stored"}, {"createdAt", 1000}, {"updatedAt", updatedAt},
                {"messages", std::move(messages)}};
}

void writeStoredChats(PreferenceStore &prefs, const Json &array)
{
    prefs.setString(UserSession::key(kStoredChatsBase), json::dump(array));
}

Json readStoredChats(PreferenceStore &prefs)
{
    // A key that was never written reads as JSON null, so a missing list fails the comparison in
    // the test.
    return json::parse(prefs.getString(UserSession::key(kStoredChatsBase)).value_or(QStringLiteral("null")));
}

} // namespace

class AiChatConversationsStoreTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The session is shared by the whole process. It is cleared before and after each test,
    // because a user left signed in would move the next test's chats under another key.
    void init() { UserSession::setFromSupabaseUserId(std::nullopt); }
    void cleanup() { UserSession::setFromSupabaseUserId(std::nullopt); }

    void titlesComeFromTheFirstUserMessage_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("title");
        // White space is trimmed at the ends, and each run inside, line breaks included, becomes
        // one space.
        QTest::newRow("white runs") << QStringLiteral("   What   is\n grace?  ") << QStringLiteral("What is grace?");
        QTest::newRow("40 units whole") << QString(40, QLatin1Char('a')) << QString(40, QLatin1Char('a'));
        // The limit of 40 applies to the message text. The ellipsis comes on top, so a cut title
        // is 41 units long.
        QTest::newRow("41 units cut") << QString(41, QLatin1Char('b')) << QString(40, QLatin1Char('b')) + QStringLiteral("\u2026");
        QTest::newRow("blank") << QStringLiteral(" \n ") << QStringLiteral("New chat");
    }
    void titlesComeFromTheFirstUserMessage()
    {
        QFETCH(QString, first);
        QFETCH(QString, title);
        TempPreferences prefs;
        AiChatConversationsStore store(prefs.store());
        runToEnd(store.initialize());
        store.startConversation();
        store.appendMessage(AiChatMessage::user(first));
        // The second question is there to show that a title once taken from a message is not
        // replaced by a later one.
        store.appendMessage(AiChatMessage::user(QStringLiteral("A later question")));
        QCOMPARE(store.current()->title, title);
        QCOMPARE(store.currentMessages().size(), 2);
    }

    void anAssistantFirstMessageKeepsNewChat()
    {
        TempPreferences prefs;
        AiChatConversationsStore store(prefs.store());
        runToEnd(store.initialize());
        store.startConversation();
        store.appendMessage(AiChatMessage::assistant(QStringLiteral("Hello")));
        // The title is taken only when the user's message opens the chat. After an assistant's
        // greeting the user's first question comes too late and the default title stays.
        store.appendMessage(AiChatMessage::user(QStringLiteral("Who was Paul?")));
        QCOMPARE(store.current()->title, QStringLiteral("New chat"));
    }

    void appendingWithoutACurrentChatNotifiesNobody()
    {
        TempPreferences prefs;
        AiChatConversationsStore store(prefs.store());
        runToEnd(store.initialize());
        // The spy is set up after initialize, so a signal from loading cannot be counted.
        QSignalSpy changes(&store, &AiChatConversationsStore::changed);
        store.appendMessage(AiChatMessage::user(QStringLiteral("Lost?")));
        QCOMPARE(changes.count(), 0);
        QVERIFY(store.allRaw().isEmpty());
        // Nothing may be written either: the key must still be missing, not hold an empty list.
        QVERIFY(!prefs.store().getString(UserSession::key(kStoredChatsBase)));
    }

    void aFiftyFirstChatDropsTheOldestTombstoneOrNot()
    {
        TempPreferences prefs;
        Json stored = Json::array();
        // The oldest is a tombstone; it goes first.
        Json tomb = storedChat(QStringLiteral("chat_oldest"), 5, Json::array());
        tomb["deletedAt"] = 5;
        stored.push_back(tomb);
        // One tombstone and 49 chats make exactly 50, which is still allowed, so loading drops
        // none. The chat started below is the 51st and pushes one out, in memory and in storage
        // alike.
        for (int i = 0; i < 49; ++i)
            stored.push_back(storedChat(QStringLiteral("chat_%1").arg(i), 100 + i, Json::array()));
        writeStoredChats(prefs.store(), stored);
        AiChatConversationsStore store(prefs.store());
        runToEnd(store.initialize());
        QCOMPARE(store.allRaw().size(), 50);
        const AiChatConversation started = store.startConversation();
        QCOMPARE(store.allRaw().size(), 50);
        QStringList ids;
        for (const AiChatConversation &conversation : store.allRaw())
            ids.push_back(conversation.id);
        QVERIFY(!ids.contains(QStringLiteral("chat_oldest")));
        QVERIFY(ids.contains(started.id));
        QVERIFY(started.id.startsWith(QStringLiteral("chat_")));
        QCOMPARE(readStoredChats(prefs.store()).size(), size_t(50));
    }

    void loadingReadsEachMessageOnItsOwn()
    {
        TempPreferences prefs;
        Json messages = Json::array();
        // An unknown role such as "system" is read as the assistant. The quiz block is cut out of
        // the text without touching the spaces around it, hence the two spaces expected below.
        messages.push_back(Json{{"role", "system"}, {"content", "Grace is unearned [[QUIZ]]{\"q\":1}[[/QUIZ]] favour."}, {"createdAt", 10}});
        // Content that is not text drops this message alone; its neighbours are still read.
        messages.push_back(Json{{"role", "user"}, {"content", 42}, {"createdAt", 11}});
        // A bad time is forgiven, unlike bad content: the message is kept.
        messages.push_back(Json{{"role", "user"}, {"content", "And mercy?"}, {"createdAt", "soon"}});
        Json untitled = storedChat(QStringLiteral("chat_b"), 20, Json::array());
        untitled.erase("title");
        // A deletedAt that is no number does not make a tombstone, so the chat stays listed.
        untitled["deletedAt"] = "yesterday";
        // The bare 7 is no chat and is skipped, which leaves two of the three entries.
        writeStoredChats(prefs.store(), Json::array({storedChat(QStringLiteral("chat_a"), 30, messages), untitled, 7}));
        AiChatConversationsStore store(prefs.store());
        runToEnd(store.initialize());
        QCOMPARE(store.allRaw().size(), 2);
        const QList<AiChatMessage> read = store.messagesOf(QStringLiteral("chat_a"));
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(0).role, AiChatRole::assistant);
        QCOMPARE(read.at(0).content, QStringLiteral("Grace is unearned  favour."));
        QCOMPARE(read.at(1).content, QStringLiteral("And mercy?"));
        QCOMPARE(store.allRaw().at(1).title, QStringLiteral("New chat"));
        QVERIFY(!store.allRaw().at(1).isDeleted());
        // A later write keeps what could be read.
        store.setCurrentId(QStringLiteral("chat_a"));
        store.appendMessage(AiChatMessage::user(QStringLiteral("Thanks")));
        QCOMPARE(readStoredChats(prefs.store()).size(), size_t(2));
        // Two messages survived loading and one was added. The unreadable one is gone from storage
        // too, since the write stores what the list in memory holds.
        QCOMPARE(readStoredChats(prefs.store()).at(0)["messages"].size(), size_t(3));
    }

    void unreadableStorageLoadsNothing()
    {
        TempPreferences prefs;
        prefs.store().setString(UserSession::key(kStoredChatsBase), QStringLiteral("{not json"));
        AiChatConversationsStore store(prefs.store());
        runToEnd(store.initialize());
        // Broken storage must still end in an initialized store, only an empty one.
        QVERIFY(store.isInitialized());
        QVERIFY(store.allRaw().isEmpty());
    }

    void messagesRoundTripTheirCards()
    {
        AiChatMessage message = AiChatMessage::assistant(QStringLiteral("See this."));
        message.resources = {AiChatResource{QStringLiteral("Sermons"), QStringLiteral("https://ccel.org/x")}};
        message.confessions = {AiChatConfessionCite{QStringLiteral("wsc"), QStringLiteral("q1"), QStringLiteral("Q. 1")}};
        const Json json = message.toJson();
        QStringList keys;
        for (auto it = json.begin(); it != json.end(); ++it)
            keys.push_back(QString::fromStdString(it.key()));
        // The order of the keys counts here, and a field that was never set, such as the state of
        // a proposal, must not be written at all.
        QCOMPARE(keys, (QStringList{"role", "content", "createdAt", "resources", "confessions"}));
        const AiChatMessage back = AiChatMessage::fromJson(json);
        QCOMPARE(back.resources, message.resources);
        QCOMPARE(back.confessions, message.confessions);
        QCOMPARE(back.createdAt.toMSecsSinceEpoch(), message.createdAt.toMSecsSinceEpoch());
        // isSame asks whether it is the very same message, not whether the content is equal. A
        // message read back from JSON has equal cards and time, but is a new one.
        QVERIFY(!back.isSame(message));
        // An error message has no role of its own on the wire and goes out as "user".
        QCOMPARE(AiChatMessage::error(QStringLiteral("x")).toWireFormat()["role"], "user");
        QCOMPARE(aiChatRoleText(AiChatRole::user), QStringLiteral("AiChatRole.user"));
        const AiChatMessage resolved = message.resolveProposal();
        // Resolving returns a changed copy that counts as another message, so a holder of the old
        // one has to swap it in the store.
        QVERIFY(resolved.proposalResolved && !resolved.followupResolved && !resolved.isSame(message));
    }

    void editsMatchTheVeryMessage()
    {
        TempPreferences prefs;
        AiChatConversationsStore store(prefs.store());
        runToEnd(store.initialize());
        store.startConversation();
        const AiChatMessage first = AiChatMessage::user(QStringLiteral("Amen"));
        // Same text as the first, but a separate message. The edits below must hit one and leave
        // the other alone.
        const AiChatMessage twin = AiChatMessage::user(QStringLiteral("Amen"));
        store.appendMessage(first);
        store.appendMessage(twin);

        const AiChatMessage replacement = AiChatMessage::user(QStringLiteral("Amen!"));
        store.updateMessage(first, replacement);
        QCOMPARE(store.currentMessages().at(0).content, QStringLiteral("Amen!"));
        const QString written = prefs.store().getString(UserSession::key(kStoredChatsBase)).value();
        QSignalSpy changes(&store, &AiChatConversationsStore::changed);
        // The first message was replaced above and is no longer in the chat. Updating it must be a
        // complete no-op: no signal and no change in storage.
        store.updateMessage(first, AiChatMessage::user(QStringLiteral("again")));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(prefs.store().getString(UserSession::key(kStoredChatsBase)).value(), written);

        store.removeMessage(twin);
        QCOMPARE(store.currentMessages().size(), 1);
        QVERIFY(store.currentMessages().at(0).isSame(replacement));
        store.removeMessage(twin);
        // The spy has counted since before the failed update, so 1 stands for the first removal
        // alone. Removing the twin a second time adds nothing.
        QCOMPARE(changes.count(), 1);
    }

    void deletingLeavesATombstone()
    {
        TempPreferences prefs;
        AiChatConversationsStore store(prefs.store());
        runToEnd(store.initialize());
        const AiChatConversation other = store.startConversation();
        const AiChatConversation current = store.startConversation();
        store.deleteConversation(other.id);
        // Deleting a chat that is not open leaves the current one as it was; deleting the current
        // one, below, leaves none open.
        QCOMPARE(store.currentId(), std::optional<QString>(current.id));
        QSignalSpy changes(&store, &AiChatConversationsStore::changed);
        store.deleteConversation(current.id);
        QCOMPARE(changes.count(), 1);
        QVERIFY(!store.currentId());
        QVERIFY(!store.current());
        // A second delete finds the tombstone and must not signal again.
        store.deleteConversation(current.id);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(store.allRaw().size(), 2);
        QVERIFY(store.conversations().isEmpty());
        // A tombstone is never current.
        store.setCurrentId(current.id);
        QVERIFY(!store.current());
    }

    // A change is stamped after the version it changes, even where that version's time is
    // this tick or ahead of this clock (another device's): the sync sends and keeps the later one.
    void aChangeIsLaterThanTheVersionItChanges_data()
    {
        QTest::addColumn<int>("aheadMs");
        QTest::addRow("this tick") << 0;
        // 3600 * 1000 ms is one hour ahead of this clock.
        QTest::addRow("another device's clock ahead") << 3600 * 1000;
    }
    void aChangeIsLaterThanTheVersionItChanges()
    {
        QFETCH(int, aheadMs);
        TempPreferences prefs;
        AiChatConversationsStore store(prefs.store());
        runToEnd(store.initialize());
        AiChatConversation held = store.startConversation();
        held.updatedAt = QDateTime::currentDateTime().addMSecs(aheadMs);
        // Takes the place of the held chat with the same id, now carrying the chosen time, as if
        // it had come from another device.
        store.applyRemote({held});
        store.setCurrentId(held.id);
        store.appendMessage(AiChatMessage::user(QStringLiteral("What is grace?")));
        // A copy is needed, because the next append changes the current chat and with it the time
        // to compare against.
        const AiChatConversation asked = *store.current();
        QVERIFY2(asked.updatedAt > held.updatedAt, qPrintable(asked.updatedAt.toString(Qt::ISODateWithMs)));
        store.appendMessage(AiChatMessage::assistant(QStringLiteral("Favour not earned.")));
        // This append may fall in the same millisecond as the last one, and the time must still
        // move on.
        QVERIFY(store.current()->updatedAt > asked.updatedAt);
        store.deleteConversation(held.id);
        QVERIFY(store.allRaw().first().updatedAt > asked.updatedAt);
    }

    // A change stamped after the one it changes must not stamp it after what
    // came later here: the list, newest first, keeps the order of the changes.
    void theNewestChangeHereIsListedFirst_data() { aChangeIsLaterThanTheVersionItChanges_data(); }
    void theNewestChangeHereIsListedFirst()
    {
        QFETCH(int, aheadMs);
        TempPreferences prefs;
        AiChatConversationsStore store(prefs.store());
        runToEnd(store.initialize());
        AiChatConversation asked = store.startConversation();
        asked.updatedAt = QDateTime::currentDateTime().addMSecs(aheadMs);
        store.applyRemote({asked});
        store.setCurrentId(asked.id);
        for (int i = 0; i < 12; ++i)
            store.appendMessage(AiChatMessage::user(QStringLiteral("And then?")));
        // In the hour-ahead case the twelve messages have carried the other chat beyond this
        // clock. A new chat stamped with the plain clock time would sort about an hour behind it,
        // so its stamp must also follow the latest time in the list.
        const QString started = store.startConversation().id;
        QCOMPARE(store.conversations().first().id, started);
        store.setCurrentId(asked.id);
        store.appendMessage(AiChatMessage::user(QStringLiteral("One more.")));
        QCOMPARE(store.conversations().first().id, asked.id);
    }

    void anotherUserSeesNoneOfTheFirstUsersChats()
    {
        TempPreferences prefs;
        // The user is set before the store loads, so Alice's chats are read and written under her
        // own key.
        UserSession::setFromSupabaseUserId(QStringLiteral("alice"));
        AiChatConversationsStore store(prefs.store());
        QList<QList<AiChatConversation>> pushes;
        store.setPushHook([&pushes](QList<AiChatConversation> list) { pushes.push_back(std::move(list)); });
        runToEnd(store.initialize());
        store.startConversation();
        store.appendMessage(AiChatMessage::user(QStringLiteral("Alice's question")));

        UserSession::setFromSupabaseUserId(QStringLiteral("bob"));
        // The test reloads after each change of user; the lists in memory are those of the user at
        // the last load.
        runToEnd(store.reload());
        QVERIFY(store.allRaw().isEmpty());
        QVERIFY(!store.currentId());
        // Cleared so that the push counted below is Bob's alone. Its list must hold one chat: a
        // second would mean that Alice's had been sent for Bob.
        pushes.clear();
        store.startConversation();
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(pushes.at(0).size(), 1);
        QCOMPARE(readStoredChats(prefs.store()).size(), size_t(1));

        // Alice's chat was left untouched under her key, so switching back brings it up again with
        // its title.
        UserSession::setFromSupabaseUserId(QStringLiteral("alice"));
        runToEnd(store.reload());
        QCOMPARE(store.allRaw().size(), 1);
        QCOMPARE(store.allRaw().at(0).title, QStringLiteral("Alice's question"));
    }

    void retryIsRefusedForAccountNotices()
    {
        // The notice is recognised even with white space around it.
        QVERIFY(!aiChatErrorCanRetry(QStringLiteral("  ") + aiChatSessionExpiredNotice() + QStringLiteral("\n")));
        QVERIFY(!aiChatErrorCanRetry(aiChatAccountRequiredNotice()));
        QVERIFY(aiChatErrorCanRetry(QStringLiteral("The assistant couldn't finish that answer.")));
    }
};

LECTORIO_TEST(AiChatConversationsStoreTest)
#include "ai_chat_conversations_store_test.moc"
