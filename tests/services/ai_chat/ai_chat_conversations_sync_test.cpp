/*
 * Checks how AI chat conversations become table rows, how two lists of them merge, and how a
 * device keeps its list in step with a test backend. A ChatDevice joins a signed-in client, a
 * remote, an in-memory store and the sync. Attaching the store starts a pull, and a save on the
 * store reaches the sync through the push hook. Most of this runs asynchronously, so the tests
 * wait for a log line or for the upload to end before they look at the store or read the rows
 * back. Sign-in, seeded rows and injected failures have to be in place before the step they are
 * meant to affect.
 */
#include "services/ai_chat/ai_chat_conversations_remote.h"
#include "services/ai_chat/ai_chat_conversations_sync.h"
#include "services/ai_chat/ai_chat_conversations_sync_store.h"
#include "services/sync/study_sync_fixture.h"
#include "support/manual_timers.h"
#include "support/run_task.h"
#include "support/state_wait.h"
#include "support/test_registry.h"

#include <QFloat16>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

// addColumn and QFETCH carry conversations in a QVariant, which needs the type to be known to Qt's
// metatype system.
Q_DECLARE_METATYPE(lectorio::AiChatConversation)

namespace {

const QString kConversationRows = QStringLiteral("user_ai_conversations");

// The trailing Z makes the text parse as UTC. toLocalTime() keeps the instant and changes only its
// representation, and QDateTime compares instants, so the expected values hold in whatever time
// zone the test runs.
QDateTime chatMoment(const char *utc) { return QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODateWithMs).toLocalTime(); }

// The message and the creation time are fixed, so two samples with the same id differ at most in
// title and update time. A merge of such copies therefore has no messages to add, and the result
// can be compared with one of them whole.
AiChatConversation sampleChat(const QString &id, const char *updatedUtc, const QString &title = QStringLiteral("Grace"))
{
    AiChatConversation conversation;
    conversation.id = id;
    conversation.title = title;
    conversation.messages = {Json{{"role", "user"}, {"content", "What is grace?"}, {"createdAt", 1765886400000}}};
    // The odd milliseconds show up in a comparison if a row drops the fraction of a second.
    conversation.createdAt = chatMoment("2026-12-16T09:00:00.123Z");
    conversation.updatedAt = chatMoment(updatedUtc);
    return conversation;
}

// Deleting moves updatedAt to the same moment as deletedAt. Merging goes by updatedAt, so a
// tombstone competes like an ordinary edit; title and messages stay in it.
AiChatConversation chatTombstone(AiChatConversation conversation, const char *deletedUtc)
{
    return conversation.copyWith({.updatedAt = chatMoment(deletedUtc), .deletedAt = chatMoment(deletedUtc)});
}

// Keeps the list's order, so a comparison also checks where a merge put each conversation.
QStringList chatIdsOf(const QList<AiChatConversation> &conversations)
{
    QStringList ids;
    for (const AiChatConversation &conversation : conversations)
        ids.append(conversation.id);
    return ids;
}

// A conversation store of one device: its list in memory.
class FakeConversationStore final : public AiChatConversationsSyncStore {
public:
    QList<AiChatConversation> allRaw() const override { return list; }
    // Replaces the list without calling the hook, unlike save(), so merged data does not come back
    // as a fresh change to upload. The counter lets tests tell a merge that was applied from one
    // that never happened.
    void applyRemote(QList<AiChatConversation> conversations) override
    {
        ++applies;
        list = std::move(conversations);
    }
    void setPushHook(PushHook hook) override { _hook = std::move(hook); }

    // A change saved on the device, handed to the push hook.
    void save(QList<AiChatConversation> conversations)
    {
        // The list is replaced first, so a hook that reads allRaw() already finds the new state.
        // Until a sync has set a hook, a save changes nothing but the list.
        list = std::move(conversations);
        if (_hook)
            _hook(list);
    }

    // Tests also assign this directly to seed a device, which bypasses the hook and so starts no
    // upload.
    QList<AiChatConversation> list;
    int applies = 0;

private:
    PushHook _hook;
};

// Uploads made by the sync carry this id, while rows seeded through the remote mostly use
// "device-2", so a row's device_id tells who wrote it. Both devices of the two-device test share
// it, so there it does not tell them apart.
QCoro::Task<QString> fixedAiChatDeviceId()
{
    co_return QStringLiteral("device-1");
}

// The merge orders messages by createdAt, so small numbers such as 100, 200 and 300 are enough to
// set their expected places.
Json chatMessage(const char *role, const char *content, qint64 createdAt)
{
    return Json{{"role", role}, {"content", content}, {"createdAt", createdAt}};
}

// The id is fixed to "c", so two results are two copies of one conversation to the merge, however
// different their messages are.
AiChatConversation chatWith(const char *updatedUtc, QList<Json> messages)
{
    AiChatConversation conversation = sampleChat(QStringLiteral("c"), updatedUtc);
    conversation.messages = std::move(messages);
    return conversation;
}

QStringList contentsOf(const AiChatConversation &conversation)
{
    QStringList contents;
    for (const Json &message : conversation.messages)
        contents.append(json::toQString(message["content"]));
    return contents;
}

// One device: its account, its store and its sync.
struct ChatDevice {
    // The callbacks capture this and ask for the client at the time of use, so a ChatDevice must
    // stay where it was built. Passing manual timers puts the sync's delays under the test's
    // control.
    explicit ChatDevice(const BackendConfig &config, OneShotTimers timers = eventLoopTimers())
        : account(config), remote([this] { return &account.client(); }),
          sync([this] { return &account.client(); }, fixedAiChatDeviceId, nullptr, std::move(timers))
    {
    }
    // Returns once the merge is done. Uploads that the merge queued may still be running, so tests
    // call settle() before they read the server.
    void pull() { runWithin(sync.pullAndMerge(), 10s); }
    // Looks at isPushing() and nothing else: with no upload under way it returns true at once,
    // even if a pull is still waiting for its answer. Tests that depend on the first pull's result
    // wait for its log line instead. A timeout gives false, so the result belongs in a QVERIFY.
    [[nodiscard]] bool settle() { return test::waitForState([this] { return !sync.isPushing(); }, 10000); }
    // Reads with this device's own account, so it needs a sign-in; signed out it gives an empty
    // list without asking the server.
    [[nodiscard]] QList<AiChatConversation> onServer() { return runWithin(remote.pull(), 10s); }

    // Declaration order matters: members are destroyed in reverse, so the sync goes first, while
    // the store it is attached to and the client its callbacks return still exist.
    SignedInClient account;
    AiChatConversationsRemote remote;
    FakeConversationStore store;
    AiChatConversationsSync sync;
};


} // namespace

// Covers the row mapping, direct pushes and pulls, and mergeConversations(). No store is attached
// here, so no background pull or upload interferes with the request counts.
class AiChatConversationRowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRowCarriesTheTimesInTheirForms()
    {
        const AiChatConversation live = sampleChat(QStringLiteral("chat_a"), "2026-12-16T10:00:00.456Z");
        const Json row = AiChatConversationsRemote::_toRow(live, QStringLiteral("device-1"), QStringLiteral("user-9"));
        QStringList keys;
        for (auto it = row.begin(); it != row.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        // The comparison is ordered, so it relies on Json iterating in insertion order; sorted by
        // name, created_at would come first.
        QCOMPARE(keys, QStringList({"id", "user_id", "title", "messages", "created_at", "updated_at", "deleted_at", "device_id"}));
        QCOMPARE(row["created_at"], Json(live.createdAt.toMSecsSinceEpoch()));
        // Json treats an integer and a floating-point number of the same value as equal, so the
        // comparison above would not notice a change of number kind.
        QVERIFY(row["created_at"].is_number_integer());
        // The two times have different forms: created_at is a count of milliseconds, updated_at is
        // UTC text with three fraction digits, even though the conversation holds local time.
        QCOMPARE(row["updated_at"], Json("2026-12-16T10:00:00.456Z"));
        QVERIFY(row["deleted_at"].is_null());
        QCOMPARE(row["messages"], Json::array({live.messages.first()}));
        QCOMPARE(row["user_id"], Json("user-9"));
        QCOMPARE(row["device_id"], Json("device-1"));
        QCOMPARE(AiChatConversationsRemote::_fromRow(row), live);

        const AiChatConversation gone = chatTombstone(live, "2026-12-16T11:30:00.000Z");
        const Json goneRow = AiChatConversationsRemote::_toRow(gone, QStringLiteral("device-1"), QStringLiteral("user-9"));
        QCOMPARE(goneRow["deleted_at"], Json("2026-12-16T11:30:00.000Z"));
        QCOMPARE(AiChatConversationsRemote::_fromRow(goneRow), gone);
    }

    void unreadableValuesReadAsTheirDefaults()
    {
        // An unreadable updated_at falls back to the current time, which cannot be known exactly,
        // so the clock is read on both sides of the call and the result must lie between.
        const QDateTime before = QDateTime::currentDateTime();
        // Of the four messages, 7 and "x" are no objects and are dropped, which leaves two. 12.9
        // is cut to 12 ms, "soon" is no time, and a deleted_at that is a number counts as not
        // deleted.
        const AiChatConversation read = AiChatConversationsRemote::_fromRow(Json::parse(
            "{\"messages\":[{\"role\":\"user\"},7,\"x\",{\"role\":\"assistant\"}],\"created_at\":12.9,\"updated_at\":\"soon\",\"deleted_at\":5}"));
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(read.id, QString());
        QCOMPARE(read.title, QStringLiteral("New chat"));
        QCOMPARE(read.messages.size(), 2);
        QCOMPARE(read.createdAt.toMSecsSinceEpoch(), qint64(12));
        QVERIFY(read.updatedAt >= before && read.updatedAt <= after);
        QVERIFY(!read.deletedAt);

        // An object in place of the message array reads as no messages, and a missing created_at
        // becomes 0, the epoch, not the current time that an unreadable updated_at gets.
        const AiChatConversation bare = AiChatConversationsRemote::_fromRow(Json::parse("{\"id\":\"c\",\"messages\":{}}"));
        QCOMPARE(bare.id, QStringLiteral("c"));
        QVERIFY(bare.messages.isEmpty());
        QCOMPARE(bare.createdAt.toMSecsSinceEpoch(), qint64(0));
        QVERIFY(!AiChatConversationsRemote::_parseTs(Json(3)));
        // The offset is honoured: 10:00 at +01:00 is the same instant as 09:00 UTC.
        QCOMPARE(*AiChatConversationsRemote::_parseTs(Json("2026-12-16T10:00:00+01:00")), chatMoment("2026-12-16T09:00:00.000Z"));
    }

    void aPushedConversationReadsBackTheSame()
    {
        StudyBackend backend;
        ChatDevice device(backend.config());
        device.account.signIn(QStringLiteral("rows@example.org"));
        const QList<AiChatConversation> sent{sampleChat(QStringLiteral("chat_a"), "2026-12-16T10:00:00.456Z"),
                                             chatTombstone(sampleChat(QStringLiteral("chat_b"), "2026-12-16T10:00:00Z"), "2026-12-16T12:00:00Z")};
        runWithin(device.remote.push(sent, QStringLiteral("device-1")), 10s);
        QList<AiChatConversation> back = device.onServer();
        // The order in which the server returns rows is not under test, so sorting by id brings
        // them into the order of the sent list.
        std::sort(back.begin(), back.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
        QCOMPARE(back, sent);
        QCOMPARE(rowsOf(device.account.client(), kConversationRows).at(0)["device_id"], Json("device-1"));
    }

    void anEmptyPushAndASignedOutPullSendNothing()
    {
        StudyBackend backend;
        ChatDevice device(backend.config());
        TableRequests requests(backend.server(), kConversationRows);
        QVERIFY(device.onServer().isEmpty());
        // Still signed out at this point, so even a push with a conversation in it must send no
        // request. The empty push below covers the other case, with an account present.
        runWithin(device.remote.push({sampleChat(QStringLiteral("chat_a"), "2026-12-16T10:00:00Z")}, QStringLiteral("d")), 10s);
        device.account.signIn(QStringLiteral("quiet@example.org"));
        runWithin(device.remote.push({}, QStringLiteral("d")), 10s);
        QCOMPARE(requests.posts + requests.reads, 0);
    }

    // Each row gives a local list, a remote list and the exact merged list, order included. The
    // first five vary update times and places with equal messages; the others vary the messages of
    // one conversation.
    void mergeKeepsTheNewestCopy_data()
    {
        QTest::addColumn<QList<AiChatConversation>>("local");
        QTest::addColumn<QList<AiChatConversation>>("remote");
        QTest::addColumn<QList<AiChatConversation>>("merged");
        const AiChatConversation mine = sampleChat(QStringLiteral("a"), "2026-12-16T10:00:00Z", QStringLiteral("mine"));
        const AiChatConversation sameTime = sampleChat(QStringLiteral("a"), "2026-12-16T10:00:00Z", QStringLiteral("theirs"));
        const AiChatConversation newer = sampleChat(QStringLiteral("a"), "2026-12-16T10:01:00Z", QStringLiteral("theirs"));
        const AiChatConversation deleted = chatTombstone(mine, "2026-12-16T10:01:00Z");
        const AiChatConversation other = sampleChat(QStringLiteral("b"), "2026-12-16T08:00:00Z");
        const AiChatConversation fresh = sampleChat(QStringLiteral("c"), "2026-12-16T07:00:00Z");
        // On a tie the local copy wins, so merging the same data again changes nothing on the
        // device.
        QTest::newRow("equal times keep the local copy") << QList{mine, other} << QList{sameTime} << QList{mine, other};
        // The winning remote copy stands where the local one stood, before "b", and is not moved
        // to the end.
        QTest::newRow("a newer remote copy takes the place") << QList{mine, other} << QList{newer} << QList{newer, other};
        QTest::newRow("a newer tombstone wins too") << QList{mine, other} << QList{deleted} << QList{deleted, other};
        QTest::newRow("an older remote copy loses") << QList{newer} << QList{mine} << QList{newer};
        // Local [b, a] with remote [c, a] gives [b, a, c]: "c" is appended although the remote
        // list has it first and it is the oldest, and the remote "a" loses its tie.
        QTest::newRow("a new remote id goes after the local ones") << QList{other, mine} << QList{fresh, sameTime}
                                                                   << QList{other, mine, fresh};

        const Json question = chatMessage("user", "What is grace?", 100);
        const Json here = chatMessage("user", "Asked here", 200);
        const Json there = chatMessage("user", "Asked there", 300);
        const Json answer = chatMessage("assistant", "Unmerited favour.", 150);
        const Json notice = chatMessage("error", "Couldn't reach the assistant.", 250);
        Json resolved = chatMessage("assistant", "Add a note?", 150);
        resolved["proposal"] = Json::object();
        resolved["proposalResolved"] = true;
        // Copied before the flag is changed, so both forms share role, content and createdAt 150
        // and differ in proposalResolved alone. The merge has to see them as one message.
        Json open = resolved;
        open["proposalResolved"] = false;
        // The union is sorted by createdAt: 100 and 200 here with 100, 150 and 300 there give 100,
        // 150, 200, 300. The shared question appears once, and the update time is that of the
        // newer copy, 10:02.
        QTest::newRow("both copies' messages, in time order")
            << QList{chatWith("2026-12-16T10:01:00Z", {question, here})}
            << QList{chatWith("2026-12-16T10:02:00Z", {question, answer, there})}
            << QList{chatWith("2026-12-16T10:02:00Z", {question, answer, here, there})};
        // Losing by update time does not cost a copy its messages: the remote one is four minutes
        // older, yet its message at 200 goes between the local ones at 100 and 300.
        QTest::newRow("an older copy's messages join a newer local one")
            << QList{chatWith("2026-12-16T10:05:00Z", {question, there})} << QList{chatWith("2026-12-16T10:01:00Z", {here})}
            << QList{chatWith("2026-12-16T10:05:00Z", {question, here, there})};
        // Messages with the role "error" are the exception to the union. The notice at 250 is
        // absent from the newer copy, so it is dropped.
        QTest::newRow("an error notice only the older copy holds stays out")
            << QList{chatWith("2026-12-16T10:01:00Z", {question, notice})}
            << QList{chatWith("2026-12-16T10:02:00Z", {question, there})}
            << QList{chatWith("2026-12-16T10:02:00Z", {question, there})};
        // The newer copy's version is taken whole, so a proposal resolved on one device is not
        // opened again by a stale copy from another.
        QTest::newRow("a message both hold comes from the newer copy")
            << QList{chatWith("2026-12-16T10:01:00Z", {question, open})}
            << QList{chatWith("2026-12-16T10:02:00Z", {question, resolved})}
            << QList{chatWith("2026-12-16T10:02:00Z", {question, resolved})};
        // The deletion at 10:03 beats the edit at 10:01, but the message known only to the live
        // copy is still added, so the tombstone carries both.
        QTest::newRow("a newer tombstone keeps every message")
            << QList{chatWith("2026-12-16T10:01:00Z", {question, here})}
            << QList{chatTombstone(chatWith("2026-12-16T10:00:00Z", {question}), "2026-12-16T10:03:00Z")}
            << QList{chatTombstone(chatWith("2026-12-16T10:00:00Z", {question, here}), "2026-12-16T10:03:00Z")};
    }
    void mergeKeepsTheNewestCopy()
    {
        QFETCH(QList<AiChatConversation>, local);
        QFETCH(QList<AiChatConversation>, remote);
        QFETCH(QList<AiChatConversation>, merged);
        QCOMPARE(mergeConversations(local, remote), merged);
    }
};

// Drives the sync through a store and judges it by the stored list, the server's rows, the request
// counts and its log. In the "pull OK" line, remote is the number fetched, merged the size of the
// result and pushing the number queued for upload.
class AiChatConversationsSyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aPullMergesAndUploadsWhatTheServerLacks()
    {
        StudyBackend backend;
        ChatDevice device(backend.config());
        device.account.signIn(QStringLiteral("pull@example.org"));
        const AiChatConversation shared = sampleChat(QStringLiteral("shared"), "2026-12-16T10:00:00Z");
        const AiChatConversation serverOnly = sampleChat(QStringLiteral("server"), "2026-12-16T09:00:00Z");
        const AiChatConversation deviceOnly = sampleChat(QStringLiteral("device"), "2026-12-16T11:00:00Z");
        // Seeded through the remote, which bypasses the sync and lets the rows carry another
        // device's id.
        runWithin(device.remote.push({shared, serverOnly}, QStringLiteral("device-2")), 10s);
        device.store.list = {shared, deviceOnly};
        // Capturing starts before attach(), since attaching is what sets off the pull that logs
        // the line.
        LogCapture log;
        device.sync.attach(&device.store);
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("[AiChatSync] pull OK: ")), 10000);
        // The server has "shared" and "server"; the device adds "device", which makes three. Of
        // these the server lacks just "device", so one is queued.
        QCOMPARE(log.count(QStringLiteral("[AiChatSync] pull OK: remote 2, merged 3, pushing 1")), 1);
        QVERIFY(device.settle());
        QCOMPARE(device.store.applies, 1);
        QCOMPARE(chatIdsOf(device.store.list), QStringList({"shared", "device", "server"}));
        QList<AiChatConversation> server = device.onServer();
        std::sort(server.begin(), server.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
        QCOMPARE(server, QList({deviceOnly, serverOnly, shared}));
        // Only the device's conversation was uploaded by this device.
        for (const Json &row : rowsOf(device.account.client(), kConversationRows))
            QCOMPARE(row["device_id"], Json(row["id"] == Json("device") ? "device-1" : "device-2"));
    }

    void updateTimesDecideWhatMovesWhere_data()
    {
        QTest::addColumn<AiChatConversation>("onDevice");
        QTest::addColumn<AiChatConversation>("onServer");
        QTest::addColumn<bool>("serverWins");
        QTest::addColumn<int>("pushed");
        // The numbers in the names stand for 10:00, 10:01 and 10:02, not for hours.
        const AiChatConversation device10 = sampleChat(QStringLiteral("a"), "2026-12-16T10:00:00Z", QStringLiteral("device"));
        const AiChatConversation server10 = sampleChat(QStringLiteral("a"), "2026-12-16T10:00:00Z", QStringLiteral("server"));
        const AiChatConversation server11 = chatTombstone(server10, "2026-12-16T10:01:00Z");
        const AiChatConversation device12 = sampleChat(QStringLiteral("a"), "2026-12-16T10:02:00Z", QStringLiteral("device"));
        // With equal times neither copy replaces the other, so the two sides keep their different
        // titles: the device "device", the server "server".
        QTest::newRow("equal times: local kept, nothing queued") << device10 << server10 << false << 0;
        QTest::newRow("a newer server tombstone replaces it, not queued") << device10 << server11 << true << 0;
        QTest::newRow("a newer local copy stays and is queued") << device12 << server11 << false << 1;
    }
    void updateTimesDecideWhatMovesWhere()
    {
        QFETCH(AiChatConversation, onDevice);
        QFETCH(AiChatConversation, onServer);
        QFETCH(bool, serverWins);
        QFETCH(int, pushed);
        StudyBackend backend;
        ChatDevice device(backend.config());
        device.account.signIn(QStringLiteral("times@example.org"));
        runWithin(device.remote.push({onServer}, QStringLiteral("device-2")), 10s);
        device.store.list = {onDevice};
        // Created after the seeding push, so that the POST of that push is not counted.
        TableRequests requests(backend.server(), kConversationRows);
        LogCapture log;
        // Attaching the store pulls once.
        device.sync.attach(&device.store);
        QTRY_COMPARE(log.count(QStringLiteral("[AiChatSync] pull OK: remote 1, merged 1, pushing %1").arg(pushed)), 1);
        QVERIFY(device.settle());
        QCOMPARE(device.store.list, QList({serverWins ? onServer : onDevice}));
        QCOMPARE(requests.posts, pushed);
        // An upload happens just when the local copy is newer, so pushed also tells which copy the
        // server must hold at the end.
        QCOMPARE(device.onServer(), QList({pushed ? onDevice : onServer}));
    }

    void savesDuringAnUploadLeadToOneMoreOfTheNewest()
    {
        StudyBackend backend;
        ChatDevice device(backend.config());
        device.account.signIn(QStringLiteral("busy@example.org"));
        device.sync.attach(&device.store);
        // attach() returns before the pull has its answer, which needs the event loop, so a
        // capture started here still gets the log line.
        LogCapture log;
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("[AiChatSync] pull OK: remote 0, merged 0, pushing 0")), 10000);
        TableRequests requests(backend.server(), kConversationRows);
        device.store.save({sampleChat(QStringLiteral("a"), "2026-12-16T10:00:00Z", QStringLiteral("first"))});
        // The save starts its upload at once, inside the hook. This has to hold here, or the saves
        // below would not fall into a running upload.
        QVERIFY(device.sync.isPushing());
        device.store.save({sampleChat(QStringLiteral("a"), "2026-12-16T10:01:00Z", QStringLiteral("second"))});
        device.store.save({sampleChat(QStringLiteral("a"), "2026-12-16T10:02:00Z", QStringLiteral("third"))});
        device.store.save({sampleChat(QStringLiteral("a"), "2026-12-16T10:03:00Z", QStringLiteral("fourth"))});
        QVERIFY(device.settle());
        // The first POST carries "first". The three saves made meanwhile collapse into a single
        // second POST with the newest state, so "second" and "third" are never sent on their own.
        QCOMPARE(requests.posts, 2);
        QCOMPARE(device.onServer().value(0).title, QStringLiteral("fourth"));
    }

    void signedOutSavesStayUntilThePullAfterSignIn()
    {
        StudyBackend backend;
        ChatDevice device(backend.config());
        TableRequests requests(backend.server(), kConversationRows);
        device.sync.attach(&device.store);
        const AiChatConversation offline = sampleChat(QStringLiteral("offline"), "2026-12-16T10:00:00Z");
        device.store.save({offline});
        QVERIFY(!device.sync.isPushing());
        QCOMPARE(requests.posts + requests.reads, 0);

        device.account.signIn(QStringLiteral("later@example.org"));
        LogCapture log;
        // The hook was called while signed out and sent nothing, so this pull has to find the
        // conversation by comparing lists: the server has none, the merge has one, and that one is
        // queued.
        device.pull();
        QVERIFY(device.settle());
        QCOMPARE(log.count(QStringLiteral("[AiChatSync] pull OK: remote 0, merged 1, pushing 1")), 1);
        QCOMPARE(device.onServer(), QList({offline}));
    }

    void aFailedUploadIsLoggedOnceAndTheNextSaveTriesAgain()
    {
        StudyBackend backend;
        ChatDevice device(backend.config());
        device.account.signIn(QStringLiteral("fails@example.org"));
        device.sync.attach(&device.store);
        LogCapture log;
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("[AiChatSync] pull OK: ")), 10000);
        // Only POST is made to fail, so onServer() can still read the table and show that nothing
        // arrived.
        backend.server().failTable(kConversationRows, "POST", 500);
        device.store.save({sampleChat(QStringLiteral("a"), "2026-12-16T10:00:00Z", QStringLiteral("lost"))});
        // Saved while the first upload is running. That upload's failure does not start a further
        // attempt straight away, which is why the log has one failure and not two.
        device.store.save({sampleChat(QStringLiteral("a"), "2026-12-16T10:01:00Z", QStringLiteral("waiting"))});
        QVERIFY(device.settle());
        QCOMPARE(log.count(QStringLiteral("[AiChatSync] push failed: ")), 1);
        QVERIFY(device.onServer().isEmpty());

        // Status 0 lifts the failure. The next save then uploads right away, without waiting for a
        // retry timer.
        backend.server().failTable(kConversationRows, "POST", 0);
        device.store.save({sampleChat(QStringLiteral("a"), "2026-12-16T10:02:00Z", QStringLiteral("kept"))});
        QVERIFY(device.sync.isPushing());
        QVERIFY(device.settle());
        QCOMPARE(log.count(QStringLiteral("[AiChatSync] push failed: ")), 1);
        QCOMPARE(device.onServer().value(0).title, QStringLiteral("kept"));
    }

    void twoDevicesAddingAMessageOfflineBothKeepBoth()
    {
        StudyBackend backend;
        ChatDevice a(backend.config());
        ChatDevice b(backend.config());
        a.account.signIn(QStringLiteral("two@example.org"));
        // The same address signs both devices in to one account, so they share their rows.
        b.account.signIn(QStringLiteral("two@example.org"));
        const Json question = chatMessage("user", "What is grace?", 100);
        const AiChatConversation shared = chatWith("2026-12-16T10:00:00Z", {question});
        runWithin(a.remote.push({shared}, QStringLiteral("device-1")), 10s);
        a.store.list = {shared};
        b.store.list = {shared};
        a.sync.attach(&a.store);
        b.sync.attach(&b.store);
        QVERIFY(a.settle() && b.settle());

        // Neither reaches the backend while each adds a message.
        backend.server().failTable(kConversationRows, "POST", 503);
        a.store.save({chatWith("2026-12-16T10:01:00Z", {question, chatMessage("user", "From A", 200)})});
        b.store.save({chatWith("2026-12-16T10:02:00Z", {question, chatMessage("user", "From B", 300)})});
        QVERIFY(a.settle() && b.settle());
        backend.server().failTable(kConversationRows, "POST", 0);

        // The order of pulls matters. The first brings A's message to the server, B's pull merges
        // it with its own and uploads both, and A needs a second pull because its first came
        // before B's message was there.
        a.pull();
        QVERIFY(a.settle());
        b.pull();
        QVERIFY(b.settle());
        a.pull();
        QVERIFY(a.settle());
        const QStringList all{"What is grace?", "From A", "From B"};
        QCOMPARE(contentsOf(a.store.list.value(0)), all);
        QCOMPARE(contentsOf(b.store.list.value(0)), all);
        QCOMPARE(contentsOf(a.onServer().value(0)), all);
    }

    // push() returns the ids for which the backend already holds a later copy; an empty list means
    // that everything was accepted. The backend thus compares update times itself and does not let
    // the last writer win.
    void anOlderCopyPushedAfterANewerOneLeavesTheNewer()
    {
        StudyBackend backend;
        ChatDevice device(backend.config());
        device.account.signIn(QStringLiteral("older@example.org"));
        const AiChatConversation newer = sampleChat(QStringLiteral("a"), "2026-12-16T10:02:00Z", QStringLiteral("newer"));
        const AiChatConversation older = sampleChat(QStringLiteral("a"), "2026-12-16T10:01:00Z", QStringLiteral("older"));
        const AiChatConversation deleted = chatTombstone(newer, "2026-12-16T10:03:00Z");
        QCOMPARE(runWithin(device.remote.push({newer}, QStringLiteral("device-2")), 10s), QStringList());
        QCOMPARE(runWithin(device.remote.push({older}, QStringLiteral("device-1")), 10s), QStringList{"a"});
        QCOMPARE(device.onServer(), QList{newer});
        QCOMPARE(runWithin(device.remote.push({deleted}, QStringLiteral("device-2")), 10s), QStringList());
        // A live copy from 10:02 cannot bring back a conversation deleted at 10:03, since the
        // tombstone counts as the later change.
        QCOMPARE(runWithin(device.remote.push({newer}, QStringLiteral("device-1")), 10s), QStringList{"a"});
        QCOMPARE(device.onServer(), QList{deleted});
    }

    void aRefusedPushPullsAndMergesTheLaterCopy()
    {
        StudyBackend backend;
        ChatDevice device(backend.config());
        device.account.signIn(QStringLiteral("refused@example.org"));
        const Json question = chatMessage("user", "What is grace?", 100);
        device.sync.attach(&device.store);
        QVERIFY(device.settle());
        // Another device holds the conversation changed later than this device's save.
        runWithin(device.remote.push({chatWith("2026-12-16T10:05:00Z", {question, chatMessage("user", "Elsewhere", 300)})},
                                     QStringLiteral("device-2")),
                  10s);
        LogCapture log;
        // This save is from 10:01 and the server's copy from 10:05, so the upload is refused. The
        // sync then pulls by itself and merges, and neither message is lost.
        device.store.save({chatWith("2026-12-16T10:01:00Z", {question, chatMessage("user", "Here", 200)})});
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("[AiChatSync] 1 conversation(s) changed later on the backend; pulling")),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(contentsOf(device.store.list.value(0)), QStringList({"What is grace?", "Here", "Elsewhere"}), 10000);
        QVERIFY(device.settle());
        // The merged conversation has to be uploaded in turn, or the server would still lack
        // "Here". That upload follows the pull, so the server is polled until it shows.
        QTRY_COMPARE_WITH_TIMEOUT(contentsOf(device.onServer().value(0)), QStringList({"What is grace?", "Here", "Elsewhere"}), 10000);
    }

    void aFailedPushStaysQueuedAndIsTriedAgain()
    {
        StudyBackend backend;
        // Time stands still until advance() is called, so the retry cannot fire while the backend
        // is still set to fail.
        ManualTimers timers;
        ChatDevice device(backend.config(), timers.factory());
        device.account.signIn(QStringLiteral("queued@example.org"));
        device.sync.attach(&device.store);
        QVERIFY(device.settle());
        backend.server().failTable(kConversationRows, "POST", 503);
        const AiChatConversation saved = sampleChat(QStringLiteral("a"), "2026-12-16T10:00:00Z", QStringLiteral("kept"));
        device.store.save({saved});
        QVERIFY(device.settle());
        QVERIFY(device.onServer().isEmpty());
        backend.server().failTable(kConversationRows, "POST", 0);
        // Advancing by the retry delay starts the upload with no new save, so the failed
        // conversation must have stayed queued.
        timers.advance(AiChatConversationsSync::kPushRetry);
        QVERIFY(device.sync.isPushing());
        QVERIFY(device.settle());
        QCOMPARE(device.onServer(), QList{saved});
    }

    void aFailedPullIsLoggedAndMergesNothing()
    {
        StudyBackend backend;
        ChatDevice device(backend.config());
        device.account.signIn(QStringLiteral("nopull@example.org"));
        // A conversation the server lacks makes the test telling: if a failed pull were taken for
        // an empty server, this one would be queued for upload.
        device.store.list = {sampleChat(QStringLiteral("a"), "2026-12-16T10:00:00Z")};
        backend.server().failTable(kConversationRows, "GET", 503);
        LogCapture log;
        device.sync.attach(&device.store);
        QTRY_COMPARE(log.count(QStringLiteral("[AiChatSync] pull failed: ")), 1);
        QCOMPARE(device.store.applies, 0);
        QVERIFY(!device.sync.isPushing());
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so moc's output has to be included at the end of
// this file for their meta-objects to be defined.
LECTORIO_TEST(AiChatConversationRowsTest)
LECTORIO_TEST(AiChatConversationsSyncTest)
#include "ai_chat_conversations_sync_test.moc"
