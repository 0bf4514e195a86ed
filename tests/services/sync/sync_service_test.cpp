/*
 * Runs the sync service against a loopback backend and checks what is uploaded, retried, merged
 * and kept apart between users. Results are read from three sides: the request bodies the server
 * received, the rows it holds and the captured log lines, whose exact wording the tests therefore
 * depend on. A test signs in first, then enters the namespace, then pushes or pulls, and waits
 * with settlePushes before it looks at the server. Devices of one test share a backend but have
 * their own preferences and session.
 */
#include "services/session/user_session.h"
#include "study_sync_fixture.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFloat16>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Rows with a deleted_at value are tombstones and are left out. The ids are sorted because rowsOf
// asks for no order.
QStringList liveIds(BackendClient &client, const QString &table)
{
    QStringList ids;
    for (const Json &row : rowsOf(client, table))
        if (row["deleted_at"].is_null())
            ids.append(json::toQString(row["id"]));
    ids.sort();
    return ids;
}

QStringList noteIds(StudyDevice &device)
{
    QStringList ids;
    for (const StudyNote &n : device.store().currentSnapshot().notes)
        ids.append(n.id);
    ids.sort();
    return ids;
}

// Replaces the whole note list rather than adding to it, so an empty list stands for deleting
// every note.
BibleStudySnapshot withNotes(BibleStudySnapshot base, QList<StudyNote> notes)
{
    base.notes = std::move(notes);
    return base;
}

BibleStudySnapshot onePassage()
{
    BibleStudySnapshot s;
    s.passages = {passage(QStringLiteral("p1"))};
    return s;
}

// The bodies of the upserts the server received, per table.
struct UpsertLog {
    QHash<QString, QList<Json>> bodies;

    void attach(local::LocalBackend &server)
    {
        server.setRequestObserver([this](const local::HttpRequest &request) {
            // mid(9) cuts off "/rest/v1/", which is 9 characters long: "/rest/v1/user_notes" is
            // filed under "user_notes". One entry is one request, so the list length gives the
            // number of uploads and each body holds the rows of one.
            if (request.method == "POST" && request.path.startsWith(QLatin1String("/rest/v1/")))
                bodies[request.path.mid(9)].append(Json::parse(request.body.toStdString()));
        });
    }
};

} // namespace

class SyncServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function. The namespace is process-wide, so without the
    // reset one test's user would still be current in the next.
    void cleanup() { UserSession::setFromSupabaseUserId(std::nullopt); }

    void snapshotsQueuedDuringAnUploadLeadToOneSaveOfTheLast()
    {
        StudyBackend backend;
        UpsertLog upserts;
        upserts.attach(backend.server());
        StudyDevice device(backend.config(), QStringLiteral("device-a"));
        const QString userId = device.account().signIn(QStringLiteral("queue@example.org"));
        device.enterNamespace();
        LogCapture log;

        // The first starts an upload; the next three arrive while it runs.
        const QStringList titles{QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
        // No event loop runs between these calls, so the first upload can't finish before the last
        // snapshot is queued. "one" and "two" are each replaced while waiting, and only "three" is
        // left to follow "zero".
        for (const QString &title : titles)
            device.sync().queuePush(withNotes(onePassage(), {note(QStringLiteral("n"), QStringLiteral("p1"), title, 1)}), UserSession::currentNamespace());
        QVERIFY(device.sync().isPushing());
        QVERIFY(device.settlePushes());

        QCOMPARE(log.count(QStringLiteral("[SyncService] push OK for ") + userId), 2);
        // This device never pulls, so both pushes may only add or update rows. A device that
        // hasn't seen the server's rows can't tell a deleted row from one it doesn't know.
        QCOMPARE(log.count(QStringLiteral("[SyncService] push: upsert-only (no pull yet this session for ") + userId +
                           QStringLiteral("); deletes deferred")),
                 2);
        // Flattens the bodies in the order received, so the comparison proves both which titles
        // went up and in which sequence.
        QStringList sent;
        for (const Json &body : upserts.bodies.value(QStringLiteral("user_notes")))
            for (const Json &row : body)
                sent.append(json::toQString(row["title"]));
        QCOMPARE(sent, QStringList({QStringLiteral("zero"), QStringLiteral("three")}));
        const Json notes = rowsOf(device.account().client(), QStringLiteral("user_notes"));
        QCOMPARE(notes.size(), 1u);
        QCOMPARE(notes[0]["title"], Json("three"));
        QCOMPARE(notes[0]["device_id"], Json("device-a"));
    }

    // The line after a push counts what went to each table, a verse note's too.
    void thePushLineCountsEveryTable_data()
    {
        QTest::addColumn<bool>("verseNote");
        QTest::addColumn<QString>("counted");
        QTest::newRow("a verse note") << true
                                      << QStringLiteral(
                                             "0 passages, 0 topics, 0 notes, 0 markups, 0 refs, 0 topic links, "
                                             "1 verse notes, 0 verse note appearances");
        QTest::newRow("a passage's note")
            << false
            << QStringLiteral("1 passages, 0 topics, 1 notes, 0 markups, 0 refs, 0 topic links, "
                              "0 verse notes, 0 verse note appearances");
    }
    void thePushLineCountsEveryTable()
    {
        QFETCH(bool, verseNote);
        QFETCH(QString, counted);
        BibleStudySnapshot snapshot =
            withNotes(onePassage(), {note(QStringLiteral("n"), QStringLiteral("p1"), QStringLiteral("t"), 1)});
        // Replaces the snapshot built above instead of extending it, which is why the expected
        // line for the verse note has 0 passages and 0 notes.
        if (verseNote)
            snapshot = BibleStudySnapshot{
                .verseNotes = {VerseNote{.id = QStringLiteral("v1"), .title = QStringLiteral("v"), .createdAt = 1}}};
        StudyBackend backend;
        StudyDevice device(backend.config(), QStringLiteral("device-a"));
        const QString userId = device.account().signIn(QStringLiteral("counts@example.org"));
        device.enterNamespace();
        LogCapture log;
        device.sync().queuePush(snapshot, UserSession::currentNamespace());
        QVERIFY(device.settlePushes());
        // Needs exactly one line with these counts, so a second push or a miscounted table fails
        // the test.
        QCOMPARE(log.count(QStringLiteral("[SyncService] push OK for %1: %2").arg(userId, counted)), 1);
    }

    void transientPullErrorsAreRetriedAfter400And900Ms()
    {
        // The program's waits; the test's are shorter and as unlike each other.
        QCOMPARE(SyncService::Timings{}.firstPullRetry, 400ms);
        QCOMPARE(SyncService::Timings{}.secondPullRetry, 900ms);
        const SyncService::Timings timings{.firstPullRetry = 100ms, .secondPullRetry = 225ms};
        QTemporaryDir dir;
        // The database is a file, not memory, so the user and the passage outlast the backend that
        // is destroyed below.
        const QString database = dir.filePath(QStringLiteral("backend.sqlite"));
        auto backend = std::make_unique<StudyBackend>(database);
        // Remembered because the device's config holds the URL with this port; the second backend
        // must listen there to be found.
        const quint16 port = backend->port();
        StudyDevice device(backend->config(), QStringLiteral("device-a"), timings);
        const QString userId = device.account().signIn(QStringLiteral("retry@example.org"));
        device.enterNamespace();
        device.change(onePassage());
        QVERIFY(device.settlePushes());
        // Empties the local copy without telling the sync service. The server still has the
        // passage, so finding it at the end proves that the third attempt really fetched data.
        device.store().change(BibleStudySnapshot{}, nullptr);

        // Down for the first two attempts, back before the third.
        backend.reset();
        LogCapture log;
        // The new backend starts on the event loop's next pass after the second failure is logged,
        // while the 225 ms wait still runs, so the third attempt finds it listening. Starting it
        // any sooner could let the second attempt succeed.
        log.whenLogged(QStringLiteral("[SyncService] transient pull error (attempt 2), retrying: "),
                       [&] { backend = std::make_unique<StudyBackend>(database, port); });
        device.pull();

        const qint64 first = log.firstTimeOf(QStringLiteral("[SyncService] transient pull error (attempt 1), retrying: "));
        const qint64 second = log.firstTimeOf(QStringLiteral("[SyncService] transient pull error (attempt 2), retrying: "));
        const qint64 done = log.firstTimeOf(QStringLiteral("[SyncService] pull OK for ") + userId);
        QVERIFY2(first >= 0 && second >= 0 && done >= 0, qPrintable(log.lines().join('\n')));
        QCOMPARE(log.count(QStringLiteral("transient pull error")), 2);
        // Coarse timers may fire up to 5 % early.
        QVERIFY2(second - first >= 95, qPrintable(QString::number(second - first)));
        // The bounds are the waits less 5 %: 95 for 100 ms, and 213 for 225 ms, where 213.75 is
        // rounded down. Waits this far apart also show a mix-up of the two, since a second wait of
        // 100 ms would normally end well before 213.
        QVERIFY2(done - second >= 213, qPrintable(QString::number(done - second)));
        QCOMPARE(device.store().currentSnapshot().passages.size(), 1);
        QCOMPARE(device.sync().pulledUserId(), std::optional<QString>(userId));
        QVERIFY(!device.store().isSyncing());
    }

    void notAuthenticatedIsNotRetried()
    {
        StudyBackend backend;
        // The session says signed in; the repository's client has no user.
        SignedInClient session(backend.config());
        const QString userId = session.signIn(QStringLiteral("skip@example.org"));
        SignedInClient signedOut(backend.config());
        BackendClient *sessionClient = &session.client();
        BackendClient *repositoryClient = &signedOut.client();
        // The two sources differ on purpose: the repository asks a client without a user, while
        // the service takes the user id from the signed-in one. That gets the pull past the
        // service's own look at the session and makes the repository refuse it.
        SyncService sync(SupabaseBibleStudyRepository([repositoryClient] { return repositoryClient; },
                                                      []() -> QCoro::Task<QString> { co_return QStringLiteral("d"); }),
                         [sessionClient] { return sessionClient; }, {});
        QTemporaryDir dir;
        auto prefs = PreferenceStore::open(dir.filePath(QStringLiteral("p.sqlite")));
        TestStudyStore store(*prefs);
        LogCapture log;
        runWithin(sync.pullAndRefresh(&store), 5s);
        QVERIFY2(log.contains(QStringLiteral("[SyncService] pull skipped for ") + userId + QStringLiteral(": User not authenticated")),
                 qPrintable(log.lines().join('\n')));
        // Repeating the call can't help without a user, so the pull must end at the first refusal,
        // leave the store untouched and not record the user as pulled.
        QVERIFY(!log.contains(QStringLiteral("transient pull error")));
        QVERIFY(!sync.pulledUserId());
        QCOMPARE(store.refreshes, 0);
        QVERIFY(!store.isSyncing());
    }

    void rowsGoUpInChunksOf100AndSharedKeysCollapse()
    {
        StudyBackend backend;
        UpsertLog upserts;
        upserts.attach(backend.server());
        StudyDevice device(backend.config(), QStringLiteral("device-a"));
        device.account().signIn(QStringLiteral("chunks@example.org"));
        device.enterNamespace();
        BibleStudySnapshot s;
        for (int i = 0; i < 250; ++i)
            s.topics.append(topic(QStringLiteral("t%1").arg(i), i));
        Markup first;
        first.id = QStringLiteral("m");
        first.color = QStringLiteral("#111111");
        // `second` shares the id "m" with `first` and comes after `other`, so the rows to be
        // collapsed aren't neighbours in the list.
        Markup second = first;
        second.color = QStringLiteral("#222222");
        Markup other = first;
        other.id = QStringLiteral("m2");
        s.markups = {first, other, second};
        LogCapture log;
        device.change(s);
        QVERIFY(device.settlePushes());

        QList<size_t> sizes;
        for (const Json &body : upserts.bodies.value(QStringLiteral("user_topics"))) {
            sizes.append(body.size());
            // deleted_at must be sent as an explicit null. An upsert leaves columns it isn't given
            // as they are, so without it a row saved again after a deletion would keep its
            // tombstone.
            for (const Json &row : body)
                QVERIFY2(row.contains("deleted_at") && row["deleted_at"].is_null(), row.dump().c_str());
        }
        // 250 topics make two full chunks and a rest of 50, sent in that order.
        QCOMPARE(sizes, QList<size_t>({100, 100, 50}));
        QCOMPARE(rowsOf(device.account().client(), QStringLiteral("user_topics")).size(), 250u);

        QVERIFY2(log.contains(QStringLiteral("[Sync] user_markups: dropped 1 row(s) sharing an (id,user_id) key before upsert")),
                 qPrintable(log.lines().join('\n')));
        const QList<Json> markupBodies = upserts.bodies.value(QStringLiteral("user_markups"));
        QCOMPARE(markupBodies.size(), 1);
        // Three markups become two rows: "m" keeps the first place but takes the later colour. Two
        // rows with one key in a single upsert would be an error in PostgreSQL, which can't update
        // the same row twice in one statement.
        QCOMPARE(markupBodies[0].size(), 2u);
        QCOMPARE(markupBodies[0][0]["id"], Json("m"));
        QCOMPARE(markupBodies[0][0]["color"], Json("#222222"));
    }

    void twoDevicesOfOneUserConverge()
    {
        StudyBackend backend;
        StudyDevice a(backend.config(), QStringLiteral("device-a"));
        StudyDevice b(backend.config(), QStringLiteral("device-b"));
        a.account().signIn(QStringLiteral("two@example.org"));
        b.account().signIn(QStringLiteral("two@example.org"));
        QCOMPARE(a.account().userId(), b.account().userId());

        a.enterNamespace();
        // The pull comes before the first change so that A's later pushes may carry deletions;
        // without it they would be upsert-only and n1 could not be removed below.
        a.pull();
        a.change(withNotes(onePassage(), {note(QStringLiteral("n1"), QStringLiteral("p1"), QStringLiteral("first"), 10)}));
        QVERIFY(a.settlePushes());

        b.enterNamespace();
        b.pull();
        QCOMPARE(noteIds(b), QStringList({QStringLiteral("n1")}));

        // An edit that leaves every count as it was reaches A.
        b.change(withNotes(b.store().currentSnapshot(), {note(QStringLiteral("n1"), QStringLiteral("p1"), QStringLiteral("edited"), 20)}));
        QVERIFY(b.settlePushes());
        a.enterNamespace();
        a.pull();
        QCOMPARE(a.store().currentSnapshot().notes.value(0).title, QStringLiteral("edited"));

        // B adds a note A has never seen; A's deletion of n1 must not take it along.
        b.enterNamespace();
        BibleStudySnapshot withSecond = b.store().currentSnapshot();
        withSecond.notes.append(note(QStringLiteral("n2"), QStringLiteral("p1"), QStringLiteral("from b"), 30));
        b.change(withSecond);
        QVERIFY(b.settlePushes());
        a.enterNamespace();
        // A's snapshot holds only n1, as it hasn't pulled since B added n2. The push must delete
        // what A knew and dropped, not every server row that A's snapshot lacks.
        a.change(withNotes(a.store().currentSnapshot(), {}));
        QVERIFY(a.settlePushes());
        QCOMPARE(liveIds(a.account().client(), QStringLiteral("user_notes")), QStringList({QStringLiteral("n2")}));

        b.enterNamespace();
        b.pull();
        // B still had n1 locally, so it disappears here only because the pull applies its
        // tombstone.
        QCOMPARE(noteIds(b), QStringList({QStringLiteral("n2")}));

        // A passage deleted and later saved again stays on both devices.
        a.enterNamespace();
        // Brings n2 to A first, so that clearing the notes below counts as a deletion of it.
        a.pull();
        BibleStudySnapshot noPassage = a.store().currentSnapshot();
        noPassage.passages.clear();
        noPassage.notes.clear();
        a.change(noPassage);
        QVERIFY(a.settlePushes());
        QCOMPARE(liveIds(a.account().client(), QStringLiteral("user_passages")), QStringList());
        BibleStudySnapshot again = a.store().currentSnapshot();
        // The same id p1 now has a tombstone on the server. The push has to lift it, or the pulls
        // that follow would delete the passage again on both devices.
        again.passages = {passage(QStringLiteral("p1"))};
        a.change(again);
        QVERIFY(a.settlePushes());
        a.pull();
        QCOMPARE(a.store().currentSnapshot().passages.size(), 1);
        b.enterNamespace();
        b.pull();
        QCOMPARE(b.store().currentSnapshot().passages.size(), 1);
        // Saving the passage again must not bring back the notes that were deleted with it.
        QVERIFY(b.store().currentSnapshot().notes.isEmpty());
    }

    void aSecondUserNeverGetsTheFirstUsersData()
    {
        StudyBackend backend;
        StudyDevice device(backend.config(), QStringLiteral("device-a"));
        const QString first = device.account().signIn(QStringLiteral("first@example.org"));
        device.enterNamespace();
        device.change(onePassage());
        QVERIFY(device.settlePushes());
        device.pull();
        QCOMPARE(device.sync().pulledUserId(), std::optional<QString>(first));

        // One upload long enough that the sign-out lands during it, and one
        // snapshot waiting behind it.
        BibleStudySnapshot big = onePassage();
        // With 100 rows to a chunk, 300 topics take three requests, which leaves time for the
        // sign-out to arrive before the upload is through.
        for (int i = 0; i < 300; ++i)
            big.topics.append(topic(QStringLiteral("t%1").arg(i), i));
        device.sync().queuePush(big, UserSession::currentNamespace());
        BibleStudySnapshot waiting = big;
        waiting.passages.append(passage(QStringLiteral("p-waiting")));
        // Queued directly and not through change(), so neither `big` nor `waiting` is ever saved
        // in the local store.
        device.sync().queuePush(waiting, UserSession::currentNamespace());
        device.account().signOut();
        QVERIFY(device.settlePushes());
        // settlePushes returns although this snapshot is still queued, because nobody is signed in
        // to send it.
        QVERIFY(device.sync().hasPending());

        LogCapture log;
        const QString second = device.account().signIn(QStringLiteral("second@example.org"));
        QVERIFY(second != first);
        device.enterNamespace();
        // The waiting snapshot was queued under the first user's namespace. It must be dropped
        // here, since uploading it now would write the first user's study data into the second
        // user's account.
        device.sync().resumePendingPush();
        QVERIFY(device.settlePushes());
        QVERIFY(!device.sync().hasPending());
        QVERIFY2(log.contains(QStringLiteral("[SyncService] push DROPPED")), qPrintable(log.lines().join('\n')));
        // The first user's pull must not count for the second; otherwise a push could send
        // deletions before this user's rows were ever seen.
        QVERIFY(!device.sync().pulledUserId());

        device.pull();
        QCOMPARE(device.sync().pulledUserId(), std::optional<QString>(second));
        QVERIFY(device.store().currentSnapshot().passages.isEmpty());
        const QStringList tables{QStringLiteral("user_passages"), QStringLiteral("user_topics"), QStringLiteral("user_notes")};
        // rowsOf includes tombstones, so 0 means that nothing was ever written for this user, not
        // even rows that were deleted afterwards.
        for (const QString &table : tables)
            QCOMPARE(rowsOf(device.account().client(), table).size(), 0u);

        // The first user's data stays in that user's local keys.
        device.account().signOut();
        device.account().signIn(QStringLiteral("first@example.org"));
        device.enterNamespace();
        // There is no pull after this sign-in, so the one passage comes from the preferences
        // alone, where device.change saved it at the start.
        QCOMPARE(device.store().currentSnapshot().passages.size(), 1);
        // A dropped snapshot is gone for good: it isn't sent later either, when its own user is
        // back.
        QVERIFY(!liveIds(device.account().client(), QStringLiteral("user_passages")).contains(QStringLiteral("p-waiting")));
    }
};

LECTORIO_TEST(SyncServiceTest)
#include "sync_service_test.moc"
