/*
 * Runs devices that share one account against a local test backend and checks which version of a
 * row survives when their pushes collide. A test hands a device a complete snapshot, waits for its
 * pushes to settle, then reads the result from the server's rows or through a device that has
 * never synced. The session is shared state, so a device's turn starts with enterNamespace()
 * before it pulls or changes anything. Conflicts are staged by letting B change data without
 * pulling what A has pushed since.
 */
#include "services/session/user_session.h"
#include "study_sync_fixture.h"
#include "support/test_registry.h"

#include <QDateTime>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Ids of a table's rows on the server, live or tombstoned.
QStringList serverIds(BackendClient &client, const QString &table, bool tombstoned)
{
    QStringList ids;
    // A null deleted_at marks a live row, so the inequality keeps live rows when tombstoned is
    // false and deleted ones when it is true.
    for (const Json &row : rowsOf(client, table))
        if (row["deleted_at"].is_null() != tombstoned)
            ids.append(json::toQString(row["id"]));
    ids.sort();
    return ids;
}

// A snapshot is the whole state, so a note left out of the list counts as deleted. The passage p1
// stays, which keeps the notes' parent in place even when the list is empty.
BibleStudySnapshot passageWithNotes(QList<StudyNote> notes)
{
    BibleStudySnapshot s;
    s.passages = {passage(QStringLiteral("p1"))};
    s.notes = std::move(notes);
    return s;
}

QString titleOn(StudyDevice &device, const QString &noteId)
{
    for (const StudyNote &n : device.store().currentSnapshot().notes)
        if (n.id == noteId)
            return n.title;
    // The delete case expects this exact text, so change both together.
    return QStringLiteral("(none)");
}

} // namespace

// What reaches the server when devices push deletes and edits of the same
// rows: large deletes land, and a late push of an older edit never wins.
class StudyPushConflictsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each data row, even when a failed QVERIFY has returned early, so a
    // session cannot leak into the next row.
    void cleanup() { UserSession::setFromSupabaseUserId(std::nullopt); }

    void largeDeletesLandAndStayDeleted_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("1001 notes") << 1001;
        QTest::newRow("2500 notes") << 2500;
    }
    void largeDeletesLandAndStayDeleted()
    {
        QFETCH(int, count);
        StudyBackend backend;
        StudyDevice a(backend.config(), QStringLiteral("device-a"));
        a.account().signIn(QStringLiteral("many@example.org"));
        a.enterNamespace();
        a.pull();
        QList<StudyNote> notes;
        // Zero padding keeps ids distinct and in numeric order when sorted as text: 7 becomes
        // n00007.
        for (int i = 0; i < count; ++i)
            notes.append(note(QStringLiteral("n%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("p1"), QStringLiteral("t"), 10));
        a.change(passageWithNotes(notes));
        QVERIFY(a.settlePushes(60000));
        // Proves the notes arrived; without it, the empty live list below could also mean they
        // were never uploaded.
        QCOMPARE(serverIds(a.account().client(), QStringLiteral("user_notes"), false).size(), count);

        a.change(passageWithNotes({}));
        QVERIFY(a.settlePushes(60000));
        QVERIFY(!a.sync().hasPending());
        QCOMPARE(serverIds(a.account().client(), QStringLiteral("user_notes"), false), QStringList());
        // Deleted rows must remain as tombstones, one for each note.
        QCOMPARE(serverIds(a.account().client(), QStringLiteral("user_notes"), true).size(), count);

        a.pull();
        QVERIFY(a.store().currentSnapshot().notes.isEmpty());
        // This device has no earlier local state, so what it shows comes from the server. Finding
        // the one passage proves that its pull delivered data and that the empty note list is a
        // real result.
        StudyDevice fresh(backend.config(), QStringLiteral("device-new"));
        fresh.account().signIn(QStringLiteral("many@example.org"));
        fresh.enterNamespace();
        fresh.pull();
        QVERIFY(fresh.store().currentSnapshot().notes.isEmpty());
        QCOMPARE(fresh.store().currentSnapshot().passages.size(), 1);
    }

    void theLaterChangeWinsWhicheverDevicePushesLast_data()
    {
        QTest::addColumn<qint64>("firstPushAt");
        QTest::addColumn<qint64>("secondPushAt");
        QTest::addColumn<bool>("firstDeletes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("newer edit first, older pushed late") << qint64(30) << qint64(20) << false << "first";
        QTest::newRow("older edit first, newer pushed later") << qint64(20) << qint64(30) << false << "second";
        // A delete carries no time chosen by the test. Edit time 20 is milliseconds after the
        // epoch and loses to the tombstone, while a time one hour ahead of the clock beats it.
        const qint64 afterEveryTombstone = QDateTime::currentMSecsSinceEpoch() + 3600 * 1000;
        // The 0 is a filler: firstPushAt is not read when the first device deletes.
        QTest::newRow("tombstone first, older edit pushed late") << qint64(0) << qint64(20) << true << "(none)";
        QTest::newRow("tombstone first, newer edit pushed later") << qint64(0) << afterEveryTombstone << true << "second";
    }
    void theLaterChangeWinsWhicheverDevicePushesLast()
    {
        QFETCH(qint64, firstPushAt);
        QFETCH(qint64, secondPushAt);
        QFETCH(bool, firstDeletes);
        QFETCH(QString, expected);
        const QString email = QStringLiteral("late@example.org");
        StudyBackend backend;
        StudyDevice a(backend.config(), QStringLiteral("device-a"));
        StudyDevice b(backend.config(), QStringLiteral("device-b"));
        a.account().signIn(email);
        b.account().signIn(email);
        a.enterNamespace();
        a.pull();
        a.change(passageWithNotes({note(QStringLiteral("n1"), QStringLiteral("p1"), QStringLiteral("original"), 10)}));
        QVERIFY(a.settlePushes());
        b.enterNamespace();
        b.pull();
        // B must hold the original before A changes it, or the two edits would not start from the
        // same note.
        QCOMPARE(titleOn(b, QStringLiteral("n1")), QStringLiteral("original"));

        // Both change n1 from the same start; A pushes first, B (offline until now) last.
        a.enterNamespace();
        a.change(passageWithNotes(firstDeletes ? QList<StudyNote>{}
                                               : QList<StudyNote>{note(QStringLiteral("n1"), QStringLiteral("p1"),
                                                                       QStringLiteral("first"), firstPushAt)}));
        QVERIFY(a.settlePushes());
        b.enterNamespace();
        b.change(passageWithNotes({note(QStringLiteral("n1"), QStringLiteral("p1"), QStringLiteral("second"), secondPushAt)}));
        QVERIFY(b.settlePushes());

        // B's copy was older than the server's row: its push left that row,
        // and its next pull settles the two, sending what it kept.
        b.enterNamespace();
        b.pull();
        QCOMPARE(titleOn(b, QStringLiteral("n1")), expected);
        // The pull can leave B with something to send, so this must settle before the new device
        // reads the server.
        QVERIFY(b.settlePushes());
        StudyDevice fresh(backend.config(), QStringLiteral("device-new"));
        fresh.account().signIn(email);
        fresh.enterNamespace();
        fresh.pull();
        QCOMPARE(titleOn(fresh, QStringLiteral("n1")), expected);
        // Of two edits, neither is gone: B kept the other beside the winner.
        if (firstDeletes)
            return;
        QStringList titles;
        for (const StudyNote &n : fresh.store().currentSnapshot().notes)
            titles.append(n.title);
        // The label is written from B's side, since B settles the conflict. If A's "first" wins at
        // 30 against 20, B's own "second" is kept "from this device"; if "second" wins, A's edit
        // is kept "from another device".
        const QString kept = expected == QStringLiteral("first") ? QStringLiteral("second — kept from this device")
                                                                 : QStringLiteral("first — kept from another device");
        QVERIFY2(titles.contains(kept), qPrintable(titles.join(QStringLiteral(", "))));
    }

    // The same rule for topics, checked on the server's row straight after the push, with no pull
    // by B to settle it.
    void aTopicEditedLaterElsewhereIsNotOverwritten()
    {
        const QString email = QStringLiteral("topics@example.org");
        StudyBackend backend;
        StudyDevice a(backend.config(), QStringLiteral("device-a"));
        StudyDevice b(backend.config(), QStringLiteral("device-b"));
        a.account().signIn(email);
        b.account().signIn(email);
        BibleStudySnapshot base;
        base.topics = {topic(QStringLiteral("t1"), 10, QStringLiteral("Grace"))};
        a.enterNamespace();
        a.pull();
        a.change(base);
        QVERIFY(a.settlePushes());
        b.enterNamespace();
        b.pull();
        BibleStudySnapshot renamed = base;
        renamed.topics = {topic(QStringLiteral("t1"), 50, QStringLiteral("Mercy"))};
        a.enterNamespace();
        a.change(renamed);
        QVERIFY(a.settlePushes());
        // Built from base, not from A's rename, because B has not seen it. Time 40 is later than
        // the original 10 but earlier than A's 50, so B's push must leave "Mercy" in place.
        BibleStudySnapshot stale = base;
        stale.topics = {topic(QStringLiteral("t1"), 40, QStringLiteral("Faith"))};
        b.enterNamespace();
        b.change(stale);
        QVERIFY(b.settlePushes());
        const Json rows = rowsOf(b.account().client(), QStringLiteral("user_topics"));
        // A single row also rules out the losing name being stored as a second topic.
        QCOMPARE(rows.size(), 1u);
        QCOMPARE(rows[0]["name"], Json("Mercy"));
    }
};

LECTORIO_TEST(StudyPushConflictsTest)
#include "study_push_conflicts_test.moc"
