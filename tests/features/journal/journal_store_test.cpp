/*
 * Runs JournalStore against temporary preferences, and in two tests against a signed-in test
 * backend, then compares the list in memory, the JSON text saved under the entries key and the
 * requests the backend counted. The preferences exist before the store in each test, because the
 * store loads from them while it is built. Store calls are coroutines that runWithin drives to
 * their end, whereas pushes to the backend finish later and are polled with the QTRY macros.
 */
#include "features/journal/application/journal_store.h"
#include "journal_test_backend.h"
#include "services/session/user_session.h"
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

// Only a base: UserSession::key derives the key that is really written, so reads and writes go
// through that function.
const QString kStoredKeyBase = QStringLiteral("journal_entries_v1");

QString storedJournal(TempPreferences &prefs)
{
    // A key that was never written reads as an empty string, which stays distinct from the "[]" of
    // a saved empty journal.
    return prefs.store().getString(UserSession::key(kStoredKeyBase)).value_or(QString());
}

QStringList listedIds(const QList<JournalEntry> &entries)
{
    QStringList ids;
    for (const JournalEntry &entry : entries)
        ids.append(entry.id);
    return ids;
}

// A store loaded from what the preferences hold now; signed in, once the
// sync its load started has pulled (and so ended, the journal being empty).
struct LoadedJournal {
    // The store member is built before this body runs, so its load has already begun; a console
    // passed in must therefore be capturing before this object is created, or the pull line could
    // be missed.
    explicit LoadedJournal(ConsoleCapture *console = nullptr)
    {
        QVERIFY(!store.entriesKey().isEmpty());
        // Signed-in tests pass a console because a first pull still under way could mix with the
        // saves and requests they count. The other tests never sign in and have no pull to wait
        // for.
        if (console)
            QTRY_VERIFY(!console->linesStartingWith(QStringLiteral("[JournalSync] pull OK")).isEmpty());
    }
    JournalStore store;
};

// The transcript has three cases: nullopt for none, an empty string for one that is present but
// blank, and real text. marksPushedTranscriptsOnce depends on the last two being treated
// differently.
JournalEntry sermonWith(const QString &id, const QString &at, const std::optional<QString> &transcript)
{
    JournalEntry entry = journalEntryAt(id, JournalEntryKind::uploadAudio, at);
    entry.transcript = transcript;
    return entry;
}

} // namespace

class JournalStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Items the store cannot read must come back out of each save unchanged, behind the readable
    // entries. Here three of five are unreadable: the number 7, an object with too few fields and
    // one whose id is a number.
    void keepsUnreadableStoredEntriesThroughLaterSaves()
    {
        TempPreferences prefs;
        // The two spaces after the colon matter: had the store parsed and dumped this item again
        // they would be gone, and the endsWith checks below would fail.
        const QString kept1 = QStringLiteral("{\"id\":  \"journal-3\", \"title\": \"after the damage\"}");
        const QString kept2 = QStringLiteral("{\"id\": 4}");
        const QString first = json::dump(journalEntryAt("journal-1", JournalEntryKind::note, "2024-01-01T08:00:00Z").toJson());
        const QString second = json::dump(journalEntryAt("journal-2", JournalEntryKind::note, "2024-01-02T08:00:00Z").toJson());
        prefs.store().setString(UserSession::key(kStoredKeyBase),
                                QStringLiteral("[%1, %2 , 7, %3,\n %4]").arg(first, second, kept1, kept2));
        ConsoleCapture console;
        auto journal = std::make_unique<LoadedJournal>();
        // The list runs newest first, so 2 January comes before 1 January although the text stores
        // them the other way round.
        QCOMPARE(listedIds(journal->store.entries()), (QStringList{"journal-2", "journal-1"}));
        QVERIFY(!journal->store.byId(QStringLiteral("journal-3")));
        QVERIFY(console.lines().contains(QStringLiteral("[JournalSync] kept 3 unreadable stored entries")));

        runWithin(journal->store.addEntry(journalEntryAt("journal-5", JournalEntryKind::note, "2024-01-05T08:00:00Z")), 5s);
        const QString saved = storedJournal(prefs);
        // Each item keeps its own text, but the separators do not: the stray space and line break
        // between the items above come back as plain commas.
        QVERIFY2(saved.endsWith(QStringLiteral(",7,") + kept1 + QLatin1Char(',') + kept2 + QLatin1Char(']')), qPrintable(saved));
        const Json array = json::parse(saved);
        // Two loaded entries, one added and three unreadable items make 6. The new entry is at
        // index 2, after the older entries and ahead of the unreadable tail.
        QCOMPARE(array.size(), std::size_t(6));
        QCOMPARE(json::toQString(array[2]["id"]), QStringLiteral("journal-5"));

        // A second run reads the same entries and keeps the same tail.
        journal.reset();
        // The first store is destroyed before the reopen, so the second can only know what was
        // really written.
        prefs.reopen();
        journal = std::make_unique<LoadedJournal>();
        QCOMPARE(journal->store.entries().size(), 3);
        // A removal rewrites the whole array as an add does, so the tail has to survive this path
        // too.
        runWithin(journal->store.removeEntry(QStringLiteral("journal-1")), 5s);
        QVERIFY(storedJournal(prefs).endsWith(QStringLiteral(",7,") + kept1 + QLatin1Char(',') + kept2 + QLatin1Char(']')));
    }

    // Text cut off in the middle offers no single items to keep, so it is preserved whole under a
    // second key while the journal starts empty.
    void movesAStoredTextThatIsNoArrayAside()
    {
        TempPreferences prefs;
        const QString key = UserSession::key(kStoredKeyBase);
        prefs.store().setString(key, QStringLiteral("{\"entries\": [1, 2"));
        LoadedJournal journal;
        QVERIFY(journal.store.entries().isEmpty());
        runWithin(journal.store.addEntry(journalEntryAt("journal-1", JournalEntryKind::note, "2024-01-01T08:00:00Z")), 5s);
        // Checked after an add, when the main key already holds the new one-entry array and this
        // copy is the only place left with the old text.
        QCOMPARE(prefs.store().getString(key + QStringLiteral("_unreadable")), QStringLiteral("{\"entries\": [1, 2"));
        QCOMPARE(json::parse(storedJournal(prefs)).size(), std::size_t(1));
    }

    void changesSaveNotifyAndPushOnlyForKnownIds()
    {
        JournalTestBackend backend;
        backend.signIn(QStringLiteral("journal-store@example.org"));
        TempPreferences prefs;
        ConsoleCapture console;
        LoadedJournal journal(&console);
        // Both spies attach after the load and the first pull, so the counts below start at zero
        // and cover only the calls made here.
        QSignalSpy notified(&journal.store, &JournalStore::changed);
        QSignalSpy saved(&prefs.store(), &PreferenceStore::valueChanged);

        // An update never inserts: with no entry of that id there is neither a signal nor a save.
        runWithin(journal.store.updateEntry(journalEntryAt("journal-9", JournalEntryKind::note, "2024-01-01T08:00:00Z")), 5s);
        QCOMPARE(notified.size(), 0);
        QCOMPARE(saved.size(), 0);

        // A removal differs from an update: even for an unknown id it notifies, writes the entries
        // key and sends one PATCH.
        runWithin(journal.store.removeEntry(QStringLiteral("journal-9")), 5s);
        QCOMPARE(notified.size(), 1);
        QCOMPARE(saved.at(0).at(0).toString(), UserSession::key(kStoredKeyBase));
        QTRY_COMPARE(backend.countOf("PATCH"), 1);
        QTRY_VERIFY(journal.store.pendingDeletes().isEmpty());

        // Requests go out in call order: an upsert of the unknown update would show here.
        runWithin(journal.store.addEntry(journalEntryAt("journal-1", JournalEntryKind::note, "2024-01-01T08:00:00Z")), 5s);
        QTRY_COMPARE(backend.singleUpserts(), 1);
        QTRY_VERIFY(backend.row(QStringLiteral("journal-1")));
        // Counted again once the row has arrived, since the first poll stops as soon as it sees 1
        // and would miss a further upsert.
        QCOMPARE(backend.singleUpserts(), 1);
        QCOMPARE(backend.countOf("PATCH"), 1);
        // One signal from the removal and one from the add; the refused update and the pushes add
        // none.
        QCOMPARE(notified.size(), 2);
    }

    void updateContentMovesTheEntryFirst()
    {
        TempPreferences prefs;
        LoadedJournal journal;
        JournalEntry note = journalEntryAt("journal-1", JournalEntryKind::note, "2024-01-01T08:00:00Z");
        note.content = QStringLiteral("{\"old\":1}");
        runWithin(journal.store.addEntry(note), 5s);
        runWithin(journal.store.addEntry(journalEntryAt("journal-2", JournalEntryKind::note, "2024-01-02T08:00:00Z")), 5s);

        // A blank title and a missing content both mean "leave as it is", yet the call still
        // counts as an edit: journal-1 moves ahead of journal-2, which has the later date.
        runWithin(journal.store.updateContent(QStringLiteral("journal-1"), std::nullopt, QStringLiteral("   ")), 5s);
        const JournalEntry blankTitle = *journal.store.byId(QStringLiteral("journal-1"));
        QCOMPARE(blankTitle.title, note.title);
        QCOMPARE(blankTitle.content, note.content);
        QCOMPARE(listedIds(journal.store.entries()), (QStringList{"journal-1", "journal-2"}));

        runWithin(journal.store.updateContent(QStringLiteral("journal-2"), QStringLiteral("{\"new\":2}"), QStringLiteral(" Fresh ")), 5s);
        const JournalEntry titled = *journal.store.byId(QStringLiteral("journal-2"));
        QCOMPARE(titled.title, QStringLiteral("Fresh"));
        QCOMPARE(titled.content, std::optional<QString>(QStringLiteral("{\"new\":2}")));
        QCOMPARE(listedIds(journal.store.entries()), (QStringList{"journal-2", "journal-1"}));
        // The saved order is the reverse of the list here: journal-2 is listed first but stored at
        // index 1.
        QCOMPARE(JournalEntry::fromJson(json::parse(storedJournal(prefs))[1]), titled);
    }

    void pinningAndEqualTimesKeepTheOrder()
    {
        TempPreferences prefs;
        LoadedJournal journal;
        for (const char *id : {"journal-1", "journal-2", "journal-3"})
            runWithin(journal.store.addEntry(journalEntryAt(id, JournalEntryKind::note, "2024-01-01T08:00:00Z")), 5s);
        runWithin(journal.store.addEntry(journalEntryAt("journal-4", JournalEntryKind::note, "2024-01-04T08:00:00Z")), 5s);
        // The later date goes first, and the three entries with equal times keep the order in
        // which they were added.
        const QStringList order{"journal-4", "journal-1", "journal-2", "journal-3"};
        QCOMPARE(listedIds(journal.store.entries()), order);
        const JournalEntry middle = *journal.store.byId(QStringLiteral("journal-2"));
        // The entry is replaced in its place: pinning sets the flag at index 2 and does not lift
        // it to the top.
        runWithin(journal.store.updateEntry(middle.copyWith({.pinned = true})), 5s);
        QCOMPARE(listedIds(journal.store.entries()), order);
        QVERIFY(journal.store.entries()[2].pinned);
    }

    // Adding does not check for an id already present, so two entries can share one. Lookup and
    // update then act on the first alone, while removal takes both.
    void duplicateIdsReachTheFirstAndAreRemovedTogether()
    {
        TempPreferences prefs;
        LoadedJournal journal;
        JournalEntry first = journalEntryAt("journal-1", JournalEntryKind::note, "2024-01-01T08:00:00Z");
        JournalEntry second = first;
        second.title = QStringLiteral("second");
        runWithin(journal.store.addEntry(first), 5s);
        runWithin(journal.store.addEntry(second), 5s);
        QCOMPARE(journal.store.entries().size(), 2);
        QCOMPARE(journal.store.byId(first.id)->title, first.title);
        runWithin(journal.store.updateEntry(first.copyWith({.label = QStringLiteral("L")})), 5s);
        // Index 1 is the second entry, as equal times keep the order of adding; its label is
        // untouched.
        QCOMPARE(journal.store.entries()[1].label, QString());
        runWithin(journal.store.removeEntry(first.id), 5s);
        QVERIFY(journal.store.entries().isEmpty());
        QCOMPARE(storedJournal(prefs), QStringLiteral("[]"));
    }

    void marksPushedTranscriptsOnce()
    {
        JournalTestBackend backend;
        backend.signIn(QStringLiteral("journal-marks@example.org"));
        TempPreferences prefs;
        ConsoleCapture console;
        LoadedJournal journal(&console);
        const QString pushedKey = UserSession::key(QStringLiteral("journal_transcripts_pushed_v1"));
        QSignalSpy saved(&prefs.store(), &PreferenceStore::valueChanged);

        runWithin(journal.store.addEntry(sermonWith("journal-1", "2024-01-01T08:00:00Z", QString())), 5s);
        QTRY_COMPARE(backend.singleUpserts(), 1);
        const JournalEntry sermon = sermonWith("journal-2", "2024-01-02T08:00:00Z", QStringLiteral("Grace."));
        runWithin(journal.store.addEntry(sermon), 5s);
        // The mark appears only after the push has gone through. journal-1 was pushed before it
        // but has a blank transcript, so it is not in the list.
        QTRY_COMPARE(journal.store.transcriptsPushed(), QStringList{"journal-2"});
        runWithin(journal.store.updateEntry(sermon.copyWith({.pinned = true})), 5s);
        QTRY_COMPARE(backend.singleUpserts(), 3);
        QCOMPARE(journal.store.transcriptsPushed(), QStringList{"journal-2"});
        int setWrites = 0;
        // The spy sees writes to every preference, entries included, so only those to the key of
        // the marks are counted. The third upsert sends journal-2 again without writing the list a
        // second time.
        for (const QList<QVariant> &signal : std::as_const(saved))
            setWrites += signal.at(0).toString() == pushedKey;
        QCOMPARE(setWrites, 1);
        QCOMPARE(prefs.store().getStringList(pushedKey), QStringList{"journal-2"});
        QCOMPARE(json::toQString(backend.row(QStringLiteral("journal-2")).value()["transcript"]), QStringLiteral("Grace."));
    }
};

LECTORIO_TEST(JournalStoreTest)

#include "journal_store_test.moc"
