#include "services/session/user_session.h"
#include "services/sync/unsent_study_edits.h"
#include "study_sync_fixture.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kStudyNote = QStringLiteral("study note");
const QString kVerseNote = QStringLiteral("verse note");
const QString kMark = QStringLiteral("mark");
const VerseRef kJohn316{QStringLiteral("JHN"), 3, 16};

// One note of `kind` titled "Prayer" holding `words`, changed at `at`; or a
// reader mark labelled `words`, which carries no time of change.
BibleStudySnapshot withNote(const QString &kind, const QString &words, qint64 at)
{
    BibleStudySnapshot s;
    if (kind == kMark) {
        Markup m;
        m.id = QStringLiteral("m1");
        m.color = QStringLiteral("#FFD54F");
        m.createdAt = 1000;
        m.label = words;
        m.bookId = QStringLiteral("JHN");
        m.chapter = 3;
        s.markups = {m};
    } else if (kind == kStudyNote) {
        s.passages = {passage(QStringLiteral("p1"))};
        StudyNote n = note(QStringLiteral("n1"), QStringLiteral("p1"), QStringLiteral("Prayer"), at);
        n.content = words;
        s.notes = {n};
    } else {
        s.verseNotes = {VerseNote{.id = QStringLiteral("v1"), .title = QStringLiteral("Prayer"), .content = words,
                                  .topicIds = {}, .createdAt = 1000, .updatedAt = at}};
        s.verseNoteAppearances = {VerseNoteAppearance{
            .id = QStringLiteral("a1"), .noteId = QStringLiteral("v1"), .verses = {kJohn316}, .createdAt = 1000}};
    }
    return s;
}

// "title: words" of every note of `kind`, sorted.
QStringList notesOn(const BibleStudySnapshot &s, const QString &kind)
{
    QStringList out;
    if (kind == kMark)
        for (const Markup &m : s.markups)
            out.append(m.label.value_or(QString()));
    else if (kind == kStudyNote)
        for (const StudyNote &n : s.notes)
            out.append(n.title + QStringLiteral(": ") + n.content);
    else
        for (const VerseNote &n : s.verseNotes)
            out.append(n.title + QStringLiteral(": ") + n.content);
    out.sort();
    return out;
}

QStringList notesOnServer(BackendClient &client, const QString &kind)
{
    QStringList out;
    if (kind == kMark) {
        for (const Json &row : rowsOf(client, QStringLiteral("user_markups")))
            if (row["deleted_at"].is_null())
                out.append(json::toQString(row["data"]["label"]));
        out.sort();
        return out;
    }
    for (const Json &row : rowsOf(client, kind == kStudyNote ? QStringLiteral("user_notes") : QStringLiteral("user_verse_notes")))
        if (row["deleted_at"].is_null())
            out.append(json::toQString(row["title"]) + QStringLiteral(": ") + json::toQString(row["content"]));
    out.sort();
    return out;
}

// Verse notes shown at John 3:16.
int verseNotesAtJohn316(const BibleStudySnapshot &s)
{
    int shown = 0;
    for (const VerseNoteAppearance &a : s.verseNoteAppearances)
        shown += a.verses.contains(kJohn316) ? 1 : 0;
    return shown;
}

const QString kKept = QStringLiteral("edit(s) changed on two devices as copies");

// How device A's edit meets device B's later one.
enum class Meeting {
    // A edits offline; B edits and pushes; A comes online and pulls.
    aOffline,
    // The same, with A restarted before it comes online.
    aOfflineRestarted,
    // B edits and pushes first; A, which has not pulled since, edits and
    // pushes its copy, then pulls.
    aPushesAStaleCopy,
    // A edits and pushes; B pulls, then edits and pushes; A pulls.
    oneAfterTheOther,
};

} // namespace

Q_DECLARE_METATYPE(Meeting)

// A note edited on a device while it was offline keeps its words when the
// device comes back and pulls another device's edit of the same note: both
// versions stay, on every device and on the server, and the log says so once.
class OfflineEditSyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { UserSession::setFromSupabaseUserId(std::nullopt); }

    void anEditThatNeverReachedTheServerSurvivesThePull_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Meeting>("meeting");
        QTest::addColumn<qint64>("aAt");
        QTest::addColumn<qint64>("bAt");
        QTest::addColumn<QStringList>("expected");
        const QString a = QStringLiteral("Base AOFFLINE edit");
        const QString b = QStringLiteral("Base BLATER edit");
        const QString fromHere = QStringLiteral("Prayer — kept from this device: ");
        const QString fromThere = QStringLiteral("Prayer — kept from another device: ");
        const QString kept = QStringLiteral("Prayer: ");
        for (const QString &kind : {kStudyNote, kVerseNote}) {
            QTest::addRow("%s, offline edit older than the other device's", qPrintable(kind))
                << kind << Meeting::aOffline << qint64(20) << qint64(30) << QStringList{fromHere + a, kept + b};
            QTest::addRow("%s, offline edit older, the device restarted before it came online", qPrintable(kind))
                << kind << Meeting::aOfflineRestarted << qint64(20) << qint64(30) << QStringList{fromHere + a, kept + b};
            QTest::addRow("%s, offline edit newer than the other device's", qPrintable(kind))
                << kind << Meeting::aOffline << qint64(40) << qint64(30) << QStringList{fromThere + b, kept + a};
            QTest::addRow("%s, a newer edit of a stale copy pushed without a pull", qPrintable(kind))
                << kind << Meeting::aPushesAStaleCopy << qint64(40) << qint64(30) << QStringList{fromThere + b, kept + a};
            QTest::addRow("%s, edits one after the other online", qPrintable(kind))
                << kind << Meeting::oneAfterTheOther << qint64(20) << qint64(30) << QStringList{kept + b};
        }
        // A mark has no time of change: both versions stay as two marks, the
        // account's at its place and this device's labelled as kept from here.
        const QString markFromHere = a + QStringLiteral(" — kept from this device");
        QTest::addRow("mark, offline edit") << kMark << Meeting::aOffline << qint64(0) << qint64(0) << QStringList{markFromHere, b};
        QTest::addRow("mark, offline edit, the device restarted before it came online")
            << kMark << Meeting::aOfflineRestarted << qint64(0) << qint64(0) << QStringList{markFromHere, b};
        QTest::addRow("mark, an edit of a stale copy pushed without a pull")
            << kMark << Meeting::aPushesAStaleCopy << qint64(0) << qint64(0) << QStringList{markFromHere, b};
        QTest::addRow("mark, edits one after the other online")
            << kMark << Meeting::oneAfterTheOther << qint64(0) << qint64(0) << QStringList{b};
    }
    void anEditThatNeverReachedTheServerSurvivesThePull()
    {
        QFETCH(QString, kind);
        QFETCH(Meeting, meeting);
        QFETCH(qint64, aAt);
        QFETCH(qint64, bAt);
        QFETCH(QStringList, expected);
        const QString email = QStringLiteral("offline@example.org");
        StudyBackend backend;
        StudyDevice a(backend.config(), QStringLiteral("device-a"));
        StudyDevice b(backend.config(), QStringLiteral("device-b"));
        a.account().signIn(email);
        b.account().signIn(email);
        a.enterNamespace();
        a.pull();
        a.change(withNote(kind, QStringLiteral("Base"), 10));
        QVERIFY(a.settlePushes());
        b.enterNamespace();
        b.pull();
        QCOMPARE(notesOn(b.store().currentSnapshot(), kind),
                 QStringList{kind == kMark ? QStringLiteral("Base") : QStringLiteral("Prayer: Base")});

        const auto aEdits = [&](bool online) {
            a.enterNamespace();
            if (!online) {
                a.store().change(withNote(kind, QStringLiteral("Base AOFFLINE edit"), aAt), nullptr);
                return true;
            }
            a.change(withNote(kind, QStringLiteral("Base AOFFLINE edit"), aAt));
            return a.settlePushes();
        };
        const auto bEdits = [&](bool pullsFirst) {
            b.enterNamespace();
            if (pullsFirst)
                b.pull();
            b.change(withNote(kind, QStringLiteral("Base BLATER edit"), bAt));
            return b.settlePushes();
        };
        switch (meeting) {
        case Meeting::aOffline:
        case Meeting::aOfflineRestarted:
            QVERIFY(aEdits(false));
            QVERIFY(bEdits(false));
            break;
        case Meeting::aPushesAStaleCopy:
            QVERIFY(bEdits(false));
            QVERIFY(aEdits(true));
            break;
        case Meeting::oneAfterTheOther:
            QVERIFY(aEdits(true));
            QVERIFY(bEdits(true));
            break;
        }

        LogCapture log;
        if (meeting == Meeting::aOfflineRestarted)
            a.restartSync();
        a.enterNamespace();
        a.pull();
        QCOMPARE(notesOn(a.store().currentSnapshot(), kind), expected);
        QVERIFY(a.settlePushes());
        QCOMPARE(notesOnServer(a.account().client(), kind), expected);
        b.enterNamespace();
        b.pull();
        QCOMPARE(notesOn(b.store().currentSnapshot(), kind), expected);
        QCOMPARE(log.count(kKept), expected.size() - 1);
        // What the user is told names what the kept mark carries.
        if (kind == kMark && expected.size() > 1)
            QVERIFY(keptEditsNotice({.marks = 1}).contains(QStringLiteral("\u201ckept from this device\u201d")));
        if (kind == kVerseNote)
            QCOMPARE(verseNotesAtJohn316(b.store().currentSnapshot()), expected.size());
    }
};

LECTORIO_TEST(OfflineEditSyncTest)
#include "offline_edit_sync_test.moc"
