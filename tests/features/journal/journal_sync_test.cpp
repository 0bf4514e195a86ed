/*
 * Runs the journal store and its sync service against a test backend, checking what ends up on the
 * device, on the backend and in the saved preferences. Tests first sign in where they need a user,
 * then write entries to temporary preferences, and construct the store last, since with a user
 * signed in its construction already starts a sync. That sync runs in the background, so tests
 * wait on captured console lines or on backend rows before the next step. Calls made straight to
 * the sync service bypass the store and so play the part of another device.
 */
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_stored_list.h"
#include "features/journal/application/journal_sync_service.h"
#include "journal_test_backend.h"
#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "services/sync/sync_service.h"
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The common starting time for local entries and backend rows. It is written with six fractional
// digits and a Z because some checks compare it as text with what was sent, so another spelling of
// the same moment would fail them.
const QString kSyncMoment = QStringLiteral("2024-01-01T08:00:00.000000Z");

// Writes the saved list directly, so the entries look like those of an earlier run and no edit or
// push is triggered. It has to come before the store is constructed, and after any sign-in,
// because the key comes from the user session.
void storeJournal(TempPreferences &prefs, const QList<JournalEntry> &entries)
{
    prefs.store().setString(UserSession::key(QStringLiteral("journal_entries_v1")), writeJournalStoredList(entries, {}));
}

// Sets both transcript forms together, the timed one derived from the plain one: "Words" gives
// "[0:01] Words". Tests use it where they need an entry with transcripts to withhold, send or
// keep.
JournalEntry sermonAt(const QString &id, const QString &at, const QString &transcript)
{
    JournalEntry entry = journalEntryAt(id, JournalEntryKind::youtube, at);
    entry.sourceUrl = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
    entry.transcript = transcript;
    entry.timedTranscript = QStringLiteral("[0:01] ") + transcript;
    return entry;
}

// Builds a backend row with neither transcripts nor a deletion time. Tests add further columns
// when a merge should find them, and leave them out when the local value should survive.
Json journalRowAt(const QString &id, const QString &updatedAt, const QString &title = QStringLiteral("Row"))
{
    Json row = Json::object();
    row["id"] = id;
    row["kind"] = "note";
    row["title"] = title;
    row["created_at"] = kSyncMoment;
    row["updated_at"] = updatedAt;
    return row;
}

// Changes the deletion time alone and leaves updated_at at the common moment, so a test can set
// the deletion just before or exactly at a local edit.
Json tombstoneAt(const QString &id, const QString &deletedAt)
{
    Json row = journalRowAt(id, kSyncMoment);
    row["deleted_at"] = deletedAt;
    return row;
}

// A missing column, a null and a non-string value all give an empty string, so a wait can poll a
// row that is still incomplete and a failed comparison shows up as a plain mismatch.
QString textAt(const Json &row, const char *column)
{
    const auto it = row.find(column);
    return it != row.end() && it->is_string() ? json::toQString(*it) : QString();
}

// Three moments after the common start, an hour apart. The other device's edit is made at the
// middle one, so choosing the first or the last for this device decides which edit is the later.
const QString kEarlier = QStringLiteral("2024-01-01T09:00:00.000000Z");
const QString kLater = QStringLiteral("2024-01-01T10:00:00.000000Z");
const QString kLatest = QStringLiteral("2024-01-01T11:00:00.000000Z");

// How this device's edit meets another device's later one.
enum class Meeting {
    // This device edits offline; the other edits; this one comes back and pulls.
    mineOffline,
    // The other edits first; this one, which has not pulled since, edits.
    minePushesAStaleCopy,
    // This device edits and pulls; the other edits after it; this one pulls.
    oneAfterTheOther,
};

// Sorted so that it can be compared with the backend's titles whatever order either side keeps.
// Duplicates are not folded, so an unwanted second copy makes the comparison fail.
QStringList titlesOf(const QList<JournalEntry> &entries)
{
    QStringList titles;
    for (const JournalEntry &entry : entries)
        titles.append(entry.title);
    titles.sort();
    return titles;
}

// Tombstones are left out because they keep their title after deletion and would otherwise look
// like entries that still exist.
QStringList liveTitlesOn(JournalTestBackend &backend)
{
    QStringList titles;
    for (const Json &row : backend.rows())
        if (row["deleted_at"].is_null())
            titles.append(textAt(row, "title"));
    titles.sort();
    return titles;
}

// Tells that at least one successful pull has been logged since the capture began, so it suits
// waiting for the first pull but cannot tell a second one apart. The capture has to exist before
// the store does, or the line could be missed.
bool journalPulled(const ConsoleCapture &console)
{
    return !console.linesStartingWith(QStringLiteral("[JournalSync] pull OK")).isEmpty();
}

} // namespace

// Lets the enum pass through QVariant, which carries the columns of a data-driven test. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Meeting)

class JournalSyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signedOutSendsNothing()
    {
        JournalTestBackend backend;
        TempPreferences prefs;
        storeJournal(prefs, {sermonAt("journal-1", kSyncMoment, "Words")});
        JournalStore store;
        // The id is not in the stored list, yet the removal is still noted as pending, which the
        // last check of this test relies on.
        runWithin(store.removeEntry(QStringLiteral("journal-0")), 5s);
        runWithin(store.syncFromRemote(), 5s);
        runWithin(store.addEntry(journalEntryAt("journal-2", JournalEntryKind::note, kSyncMoment)), 5s);
        QCOMPARE(backend.requests.size(), 0);
        QVERIFY(store.transcriptsPushed().isEmpty());
        QCOMPARE(store.pendingDeletes(), QStringList{"journal-0"});
    }

    // When the pull fails there is nothing to merge with, but local entries still go out in one
    // bulk request. Of the four entries the drawing is held back, hence three rows. Transcripts
    // stay out of that request and are not marked as pushed, so a later sync can still send them.
    void aFailingPullPushesEveryEntryWithoutTranscripts()
    {
        JournalTestBackend backend;
        backend.signIn(QStringLiteral("journal-pull-fails@example.org"));
        // Only GET fails, so the push that follows the failed pull can succeed.
        backend.server().failTable(QStringLiteral("user_journal_entries"), "GET", 503);
        TempPreferences prefs;
        storeJournal(prefs, {journalEntryAt("journal-1", JournalEntryKind::note, kSyncMoment),
                             sermonAt("journal-2", kSyncMoment, "Grace upon grace."),
                             journalEntryAt("journal-3", JournalEntryKind::drawing, kSyncMoment),
                             sermonAt("journal-4", kSyncMoment, "Living water.")});
        ConsoleCapture console;
        JournalStore store;
        QTRY_VERIFY(console.lines().contains(QStringLiteral("[JournalSync] push OK: 3 entries")));
        QVERIFY(!console.linesStartingWith(QStringLiteral("[JournalSync] fetchAll failed: ")).isEmpty());
        QCOMPARE(backend.countOf("POST"), 1);
        // Together with the single POST above, this shows that the entries travelled as one array
        // and not one request each.
        QCOMPARE(backend.singleUpserts(), 0);
        const Json pushed = backend.requests.last().body;
        QCOMPARE(pushed.size(), std::size_t(3));
        for (const Json &row : pushed) {
            QVERIFY(!row.contains("transcript") && !row.contains("timed_transcript"));
            QVERIFY(row["deleted_at"].is_null());
            QCOMPARE(textAt(row, "created_at"), kSyncMoment);
        }
        QVERIFY(store.transcriptsPushed().isEmpty());

        // Reading works again from here on, so the refusal to send the drawing below stems from
        // the entry itself and not from a failing server.
        backend.server().failTable(QStringLiteral("user_journal_entries"), "GET", 0);
        QStringList ids;
        for (const Json &row : backend.rows())
            ids.append(textAt(row, "id"));
        ids.sort();
        QCOMPARE(ids, (QStringList{"journal-1", "journal-2", "journal-4"}));
        QCOMPARE(runWithin(JournalSyncService::upsert(store.byId(QStringLiteral("journal-3")).value()), 5s),
                 JournalUpsert::notSent);
        QVERIFY(!backend.row(QStringLiteral("journal-3")));
    }

    // Covers three deletions: one at the very moment of the local edit, which removes the entry;
    // one a microsecond before it, which the local edit outlives; and one of an entry this device
    // never had, which must neither create it nor be undone.
    void tombstonesRemoveOnlyWhatWasNotChangedSince()
    {
        JournalTestBackend backend;
        backend.signIn(QStringLiteral("journal-tombstones@example.org"));
        const QString revived = QStringLiteral("journal-kept");
        backend.seed(Json::array({tombstoneAt("journal-gone", kSyncMoment),
                                  tombstoneAt(revived, "2024-01-01T07:59:59.999999Z"),
                                  tombstoneAt("journal-never-here", kSyncMoment)}));
        TempPreferences prefs;
        // The transcript is marked as already pushed, but the seeded tombstone holds none. The
        // words have to be sent again when the entry is revived, so the old mark must not hold
        // them back.
        prefs.store().setStringList(UserSession::key(QStringLiteral("journal_transcripts_pushed_v1")), {revived});
        // 09:00 at +01:00 is 08:00 UTC, exactly the deletion time. Comparing the texts would make
        // the local edit look an hour later and keep the entry; comparing moments gives a tie, and
        // on a tie the deletion wins.
        storeJournal(prefs, {journalEntryAt("journal-gone", JournalEntryKind::note, "2024-01-01T09:00:00.000000+01:00"),
                             sermonAt(revived, kSyncMoment, "Kept words.")});
        JournalStore store;
        QTRY_VERIFY(!store.byId(QStringLiteral("journal-gone")));
        QCOMPARE(store.entries().size(), 1);
        QCOMPARE(store.entries()[0].id, revived);
        QTRY_VERIFY(backend.row(revived).value()["deleted_at"].is_null());
        // Waited for separately from the cleared deletion time, so the test does not depend on
        // both arriving in the same request.
        QTRY_COMPARE(textAt(backend.row(revived).value(), "transcript"), QStringLiteral("Kept words."));
        QCOMPARE(textAt(backend.row(revived).value(), "title"), store.entries()[0].title);
        QVERIFY(!backend.row(QStringLiteral("journal-never-here")).value()["deleted_at"].is_null());
        // Reads the saved list back, since a removal held only in memory would let the deleted
        // entry return at the next start.
        QCOMPARE(JournalEntry::fromJson(json::parse(prefs.store().getString(store.entriesKey()).value())[0]).id, revived);
    }

    // At equal times the local title wins and is pushed, while fields the local entry lacks are
    // filled from the row. A row one second later wins wherever it has a value, but a column it
    // lacks does not erase local transcripts or references.
    void liveRowsMergeByTheirTimes()
    {
        JournalTestBackend backend;
        backend.signIn(QStringLiteral("journal-merge@example.org"));
        const QString later = QStringLiteral("2024-01-01T08:00:01.000000Z");
        Json equal = journalRowAt("journal-equal", kSyncMoment, "Remote title");
        equal["refs"] = "{\"remote\":1}";
        equal["quiz"] = "{\"q\":1}";
        equal["duration_ms"] = 5000;
        Json newer = journalRowAt("journal-newer", later, "Newer title");
        newer["kind"] = "youtube";
        newer["moderation_reason"] = "Reviewed";
        Json newerRefs = journalRowAt("journal-refs", later);
        newerRefs["refs"] = "{\"remote\":2}";
        // A row without an id cannot be matched to an entry. It is logged and skipped, and the
        // other rows of the same pull are still merged.
        Json unreadable = journalRowAt("journal-x", kSyncMoment);
        unreadable.erase("id");
        backend.seed(Json::array({equal, newer, newerRefs, unreadable, journalRowAt("journal-new", later, "From elsewhere")}));

        TempPreferences prefs;
        JournalEntry localEqual = journalEntryAt("journal-equal", JournalEntryKind::note, kSyncMoment);
        localEqual.title = QStringLiteral("Local title");
        JournalEntry localNewer = sermonAt("journal-newer", kSyncMoment, "Local words.");
        localNewer.references = QStringLiteral("{\"local\":1}");
        // Here both sides have references, unlike the pair above, so the later row's value has to
        // replace the local one.
        JournalEntry localRefs = journalEntryAt("journal-refs", JournalEntryKind::note, kSyncMoment);
        localRefs.references = QStringLiteral("{\"local\":2}");
        storeJournal(prefs, {localEqual, localNewer, localRefs});
        ConsoleCapture console;
        JournalStore store;
        QTRY_VERIFY(store.byId(QStringLiteral("journal-new")));
        QVERIFY(console.lines().contains(QStringLiteral("[JournalSync] row skipped: (no id) (key \"id\": missing)"))
                || !console.linesStartingWith(QStringLiteral("[JournalSync] row skipped: (no id)")).isEmpty());

        const JournalEntry mergedEqual = *store.byId(QStringLiteral("journal-equal"));
        QCOMPARE(mergedEqual.title, QStringLiteral("Local title"));
        QCOMPARE(mergedEqual.references, std::optional<QString>("{\"remote\":1}"));
        QCOMPARE(mergedEqual.quiz, std::optional<QString>("{\"q\":1}"));
        QCOMPARE(mergedEqual.durationMs, std::optional<qint64>(5000));
        // The push follows the merge, so the backend may still show the remote title when the
        // local entry is already merged.
        QTRY_COMPARE(textAt(backend.row(QStringLiteral("journal-equal")).value(), "title"), QStringLiteral("Local title"));

        const JournalEntry mergedNewer = *store.byId(QStringLiteral("journal-newer"));
        QCOMPARE(mergedNewer.title, QStringLiteral("Newer title"));
        QCOMPARE(mergedNewer.transcript, localNewer.transcript);
        QCOMPARE(mergedNewer.timedTranscript, localNewer.timedTranscript);
        QCOMPARE(mergedNewer.references, localNewer.references);
        QCOMPARE(mergedNewer.moderationReason, std::optional<QString>("Reviewed"));
        QCOMPARE(mergedNewer.updatedAt, journalMoment(later));
        QCOMPARE(store.byId(QStringLiteral("journal-refs"))->references, std::optional<QString>("{\"remote\":2}"));
        // Three local entries plus the one from elsewhere; the row without an id adds none. The
        // entry with equal times stays at 08:00:00 and so comes after those at 08:00:01.
        QCOMPARE(store.entries().size(), 4);
        QCOMPARE(store.entries().last().id, QStringLiteral("journal-equal"));
    }

    // A removal that cannot reach the server takes effect locally, stays in the pending list and
    // is sent by the next sync, after which both the list in memory and the saved one are empty.
    void aRemovalMadeOfflineIsRepeatedAtTheNextSync()
    {
        JournalTestBackend backend;
        backend.signIn(QStringLiteral("journal-offline@example.org"));
        TempPreferences prefs;
        ConsoleCapture console;
        JournalStore store;
        // Lets the first sync finish, so its requests do not mix with those of the entry added
        // next.
        QTRY_VERIFY(journalPulled(console));
        JournalEntry sermon = sermonAt("journal-1", kSyncMoment, "Words.");
        sermon.content = QStringLiteral("{\"summary\":1}");
        sermon.references = QStringLiteral("{\"refs\":1}");
        sermon.quiz = QStringLiteral("{\"quiz\":1}");
        runWithin(store.addEntry(sermon), 5s);
        // The row may not exist yet while polling, hence the empty object. Waiting for the
        // transcript makes sure the row has words to lose when it is deleted.
        QTRY_COMPARE(textAt(backend.row(sermon.id).value_or(Json::object()), "transcript"), QStringLiteral("Words."));

        // The port is kept so that the server can come back at the address the client already
        // uses.
        const quint16 port = backend.server().port();
        backend.server().stop();
        runWithin(store.removeEntry(sermon.id), 5s);
        QTRY_VERIFY(!console.linesStartingWith(QStringLiteral("[JournalSync] softDelete(journal-1) failed: ")).isEmpty());
        QCOMPARE(store.pendingDeletes(), QStringList{sermon.id});
        QVERIFY(backend.server().start(port));

        runWithin(store.syncFromRemote(), 10s);
        QVERIFY(!store.byId(sermon.id));
        QVERIFY(store.pendingDeletes().isEmpty());
        QCOMPARE(prefs.store().getStringList(UserSession::key(QStringLiteral("journal_pending_deletes_v1"))), QStringList());
        const Json tombstone = backend.row(sermon.id).value();
        QVERIFY(!tombstone["deleted_at"].is_null());
        // A deletion keeps the row as a marker but empties the columns that held the user's
        // content. The title stays, as the last check shows.
        for (const char *column : {"content", "transcript", "timed_transcript", "refs", "quiz", "source_url"})
            QVERIFY2(tombstone[column].is_null(), column);
        QCOMPARE(textAt(tombstone, "title"), sermon.title);
    }

    // The regular pull leaves the transcript unfilled, and asking for it costs one extra GET. The
    // fetched words do not count as an edit: the entry keeps its time and its place in the list,
    // and is not marked as pushed.
    void ensureTranscriptFillsAMissingTranscriptOnce()
    {
        JournalTestBackend backend;
        backend.signIn(QStringLiteral("journal-transcript@example.org"));
        Json row = journalRowAt("journal-1", kSyncMoment);
        row["kind"] = "upload_audio";
        row["transcript"] = "Remote words.";
        row["timed_transcript"] = "[0:01] Remote words.";
        backend.seed(Json::array({row}));
        TempPreferences prefs;
        const JournalEntry local = journalEntryAt("journal-1", JournalEntryKind::uploadAudio, kSyncMoment);
        storeJournal(prefs, {local, journalEntryAt("journal-2", JournalEntryKind::note, "2024-01-02T08:00:00Z")});
        ConsoleCapture console;
        JournalStore store;
        QTRY_VERIFY(journalPulled(console));
        // Taken as a baseline after the first pull, so the later counts measure transcript
        // requests alone.
        const int pulls = backend.countOf("GET");

        runWithin(store.ensureTranscript(local.id), 5s);
        const JournalEntry filled = *store.byId(local.id);
        QCOMPARE(filled.transcript, std::optional<QString>("Remote words."));
        QCOMPARE(filled.timedTranscript, std::optional<QString>("[0:01] Remote words."));
        QCOMPARE(filled.updatedAt, local.updatedAt);
        QCOMPARE(store.entries()[1].id, local.id);
        QVERIFY(store.transcriptsPushed().isEmpty());
        QVERIFY(console.lines().contains(QStringLiteral("[JournalSync] transcript pull OK: journal-1")));
        QCOMPARE(backend.countOf("GET"), pulls + 1);

        runWithin(store.ensureTranscript(local.id), 5s);
        // The first entry now has its transcript and the second is a note without one; neither
        // call may cause a request.
        runWithin(store.ensureTranscript(QStringLiteral("journal-2")), 5s);
        QCOMPARE(backend.countOf("GET"), pulls + 1);
    }

    // The backend decides by time whether a write is accepted, for single and bulk writes alike. A
    // refused single write is reported as changed later, while the bulk push gives no such answer
    // here, so the row itself is checked after it.
    void anOlderCopyNeverReplacesALaterRowNorRevivesADeletion()
    {
        JournalTestBackend backend;
        backend.signIn(QStringLiteral("journal-later@example.org"));
        // A microsecond apart: the backend compares to the microsecond.
        const QString earlier = QStringLiteral("2024-01-01T08:00:00.000001Z");
        const QString later = QStringLiteral("2024-01-01T08:00:00.000002Z");
        const JournalEntry newer = sermonAt("journal-1", later, "Newer words.");
        const JournalEntry older = sermonAt("journal-1", earlier, "Older words.");
        QCOMPARE(runWithin(JournalSyncService::upsert(newer), 5s), JournalUpsert::written);
        QCOMPARE(runWithin(JournalSyncService::upsert(older), 5s), JournalUpsert::changedLater);
        runWithin(JournalSyncService::pushAll({older}), 5s);
        QCOMPARE(textAt(backend.row(QStringLiteral("journal-1")).value(), "updated_at"), later);
        QCOMPARE(textAt(backend.row(QStringLiteral("journal-1")).value(), "transcript"), QStringLiteral("Newer words."));
        // The same copy again is no older: it is written.
        QCOMPARE(runWithin(JournalSyncService::upsert(newer), 5s), JournalUpsert::written);

        QVERIFY(runWithin(JournalSyncService::softDelete(QStringLiteral("journal-1")), 5s));
        // The copy's time lies in 2024, before the deletion just made, so it is refused although
        // it is the very copy that was last written.
        QCOMPARE(runWithin(JournalSyncService::upsert(newer), 5s), JournalUpsert::changedLater);
        runWithin(JournalSyncService::pushAll({newer}), 5s);
        QVERIFY(!backend.row(QStringLiteral("journal-1")).value()["deleted_at"].is_null());
        // A change made after the deletion brings it back.
        JournalEntry revived = newer;
        revived.updatedAt = MicroDateTime::now();
        QCOMPARE(runWithin(JournalSyncService::upsert(revived), 5s), JournalUpsert::written);
        QVERIFY(backend.row(QStringLiteral("journal-1")).value()["deleted_at"].is_null());
    }

    // An edit refused as too old makes the store fetch the later row by itself; the test never
    // asks for a sync after the edit.
    void aRefusedEditPullsTheLaterRow()
    {
        JournalTestBackend backend;
        backend.signIn(QStringLiteral("journal-refused@example.org"));
        TempPreferences prefs;
        storeJournal(prefs, {journalEntryAt("journal-1", JournalEntryKind::note, kSyncMoment)});
        ConsoleCapture console;
        JournalStore store;
        QTRY_VERIFY(journalPulled(console));
        // The first push has to land before the other device writes, so that both edits start from
        // the same row.
        QTRY_VERIFY(backend.row(QStringLiteral("journal-1")));
        // Another device changes the entry later than this device's edit will be.
        JournalEntry elsewhere = journalEntryAt("journal-1", JournalEntryKind::note, "2999-01-01T00:00:00.000000Z");
        elsewhere.title = QStringLiteral("From elsewhere");
        QCOMPARE(runWithin(JournalSyncService::upsert(elsewhere), 5s), JournalUpsert::written);
        const JournalEntry mine = store.byId(QStringLiteral("journal-1"))->copyWith(
            {.title = QStringLiteral("Mine"), .updatedAt = MicroDateTime::now()});
        runWithin(store.updateEntry(mine), 5s);
        QTRY_COMPARE(store.byId(QStringLiteral("journal-1"))->title, QStringLiteral("From elsewhere"));
        QCOMPARE(textAt(backend.row(QStringLiteral("journal-1")).value(), "title"), QStringLiteral("From elsewhere"));
        // This device's edit is not gone: it stays beside the later one.
        QTRY_COMPARE(titlesOf(store.entries()), (QStringList{QStringLiteral("From elsewhere"), QStringLiteral("Mine — kept from this device")}));
        // The kept copy has to become a row of its own on the backend; two live titles there mean
        // it did not overwrite the later edit.
        QTRY_COMPARE(liveTitlesOn(backend), titlesOf(store.entries()));
    }

    // The later edit keeps the plain title and the earlier one gets a suffix naming where it came
    // from. With the other edit at 10:00, an edit here at 09:00 becomes "Mine — kept from this
    // device", while one at 11:00 turns the other into "From elsewhere — kept from another
    // device". Expected titles are listed in sorted order, as the helpers return them.
    void anEditMadeOnBothSidesKeepsBoth_data()
    {
        QTest::addColumn<Meeting>("meeting");
        QTest::addColumn<QString>("mineAt");
        QTest::addColumn<QStringList>("expected");
        const QString elsewhere = QStringLiteral("From elsewhere");
        const QString mine = QStringLiteral("Mine");
        const QString fromHere = QStringLiteral(" — kept from this device");
        const QString fromThere = QStringLiteral(" — kept from another device");
        QTest::newRow("offline edit older than the other device's")
            << Meeting::mineOffline << kEarlier << QStringList{elsewhere, mine + fromHere};
        QTest::newRow("offline edit newer than the other device's")
            << Meeting::mineOffline << kLatest << QStringList{elsewhere + fromThere, mine};
        QTest::newRow("a newer edit of a stale copy pushed without a pull")
            << Meeting::minePushesAStaleCopy << kLatest << QStringList{elsewhere + fromThere, mine};
        // This device's edit was already synced when the other was made, so the other replaces it
        // as an ordinary later change and no copy is kept.
        QTest::newRow("edits one after the other online") << Meeting::oneAfterTheOther << kEarlier << QStringList{elsewhere};
    }
    void anEditMadeOnBothSidesKeepsBoth()
    {
        QFETCH(Meeting, meeting);
        QFETCH(QString, mineAt);
        QFETCH(QStringList, expected);
        JournalTestBackend backend;
        backend.signIn(QStringLiteral("journal-both@example.org"));
        TempPreferences prefs;
        JournalEntry base = journalEntryAt("journal-1", JournalEntryKind::note, kSyncMoment);
        base.title = QStringLiteral("Base");
        storeJournal(prefs, {base});
        ConsoleCapture console;
        // Connected before the store exists, so a conflict reported during its very first sync
        // would be counted too.
        QSignalSpy told(&SyncService::instance(), &SyncService::conflictingEditsKept);
        JournalStore store;
        // Once the base entry is pushed, both sides share one starting version, and a later
        // difference can be told from an edit made on one side.
        QTRY_VERIFY(!console.linesStartingWith(QStringLiteral("[JournalSync] push OK: 1 entries")).isEmpty());

        JournalEntry elsewhere = journalEntryAt("journal-1", JournalEntryKind::note, kLater);
        elsewhere.title = QStringLiteral("From elsewhere");
        const JournalEntry mine =
            store.byId(QStringLiteral("journal-1"))->copyWith({.title = QStringLiteral("Mine"), .updatedAt = journalMoment(mineAt)});
        switch (meeting) {
        case Meeting::mineOffline: {
            const quint16 port = backend.server().port();
            backend.server().stop();
            // The edit is saved locally although its upload fails. The other device then writes to
            // the restarted server, so the following sync meets two edits of the same base.
            runWithin(store.updateEntry(mine), 5s);
            QTRY_VERIFY(!console.linesStartingWith(QStringLiteral("[JournalSync] upsert(journal-1) failed: ")).isEmpty());
            QVERIFY(backend.server().start(port));
            QCOMPARE(runWithin(JournalSyncService::upsert(elsewhere), 5s), JournalUpsert::written);
            runWithin(store.syncFromRemote(), 10s);
            break;
        }
        case Meeting::minePushesAStaleCopy:
            // Written past the store, which still holds the base version. Its own edit at 11:00 is
            // later than the row at 10:00, so time alone would let it overwrite the other edit
            // unnoticed.
            QCOMPARE(runWithin(JournalSyncService::upsert(elsewhere), 5s), JournalUpsert::written);
            runWithin(store.updateEntry(mine), 5s);
            break;
        case Meeting::oneAfterTheOther:
            runWithin(store.updateEntry(mine), 5s);
            QTRY_COMPARE(textAt(backend.row(QStringLiteral("journal-1")).value(), "title"), QStringLiteral("Mine"));
            // This pull comes before the other device's edit, so the store has seen its own edit
            // on the backend by the time the later one arrives.
            runWithin(store.syncFromRemote(), 10s);
            QCOMPARE(runWithin(JournalSyncService::upsert(elsewhere), 5s), JournalUpsert::written);
            runWithin(store.syncFromRemote(), 10s);
            break;
        }
        QTRY_COMPARE(titlesOf(store.entries()), expected);
        QTRY_COMPARE(liveTitlesOn(backend), expected);
        // One notice for each kept copy: two expected titles mean one signal, a single title means
        // none.
        QCOMPARE(told.size(), expected.size() - 1);
    }

    // Signs in as a second user on the same backend, who can neither list the row, read its
    // transcript nor delete it, then returns to the owner to confirm that it is unchanged.
    void rowsBelongToTheirOwnersOnly()
    {
        JournalTestBackend backend;
        backend.signIn(QStringLiteral("journal-owner@example.org"));
        QCOMPARE(runWithin(JournalSyncService::upsert(sermonAt("journal-1", kSyncMoment, "Mine.")), 5s), JournalUpsert::written);
        backend.signIn(QStringLiteral("journal-other@example.org"));
        QCOMPARE(runWithin(JournalSyncService::fetchAll(), 5s).value().size(), 0);
        QVERIFY(!runWithin(JournalSyncService::fetchTranscript(QStringLiteral("journal-1")), 5s));
        // Success means that the request went through, not that a row matched. That is why the
        // missing deletion time is checked later, as the owner.
        QVERIFY(runWithin(JournalSyncService::softDelete(QStringLiteral("journal-1")), 5s));
        backend.signIn(QStringLiteral("journal-owner@example.org"));
        const std::optional<QList<RemoteJournalEntry>> mine = runWithin(JournalSyncService::fetchAll(), 5s);
        QCOMPARE(mine.value().size(), 1);
        QVERIFY(!mine->at(0).deletedAt);
        QCOMPARE(runWithin(JournalSyncService::fetchTranscript(QStringLiteral("journal-1")), 5s).value().transcript,
                 std::optional<QString>("Mine."));
    }
};

// The generated moc file is included after this because a class with Q_OBJECT that is defined in a
// source file needs its meta-object code compiled in the same unit.
LECTORIO_TEST(JournalSyncTest)

#include "journal_sync_test.moc"
