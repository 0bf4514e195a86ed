/*
 * Checks how a local and a remote snapshot are merged, and when the result counts as a change to
 * the local one. The tests build snapshots in memory and need no backend or session. Each gives
 * the two sides a different title, name or colour for the same id, so that the surviving value
 * shows which side won. The first argument of mergeSnapshots carries the ids deleted remotely, or
 * nullopt when there are none to apply.
 */
#include "services/sync/sync_service_merge.h"
#include "study_sync_fixture.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

VerseNote verseNote(const QString &id, qint64 createdAt, std::optional<qint64> updatedAt)
{
    return VerseNote{.id = id, .title = id, .content = {}, .topicIds = {}, .createdAt = createdAt, .updatedAt = updatedAt};
}

VerseNoteAppearance appearance(const QString &id, const QString &noteId)
{
    return VerseNoteAppearance{.id = id, .noteId = noteId, .verses = {VerseRef{QStringLiteral("john"), 3, 16}}, .createdAt = 5};
}

// Keeps the list's order, so comparing the result checks positions as well as membership.
QStringList idsIn(const auto &list)
{
    QStringList out;
    for (const auto &e : list)
        out.append(e.id);
    return out;
}

} // namespace

class SyncServiceMergeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void topicConflictGoesToTheStrictlyNewer_data()
    {
        QTest::addColumn<qint64>("remoteUpdatedAt");
        QTest::addColumn<QString>("expectedName");
        // The local topic has time 2000, so the rows sit one above, at and one below it. Only 2001
        // beats it; a tie must not replace local data.
        QTest::newRow("remote 1 ms later wins") << qint64(2001) << "remote";
        QTest::newRow("equal times keep local") << qint64(2000) << "local";
        QTest::newRow("remote older loses") << qint64(1999) << "local";
    }
    void topicConflictGoesToTheStrictlyNewer()
    {
        QFETCH(qint64, remoteUpdatedAt);
        QFETCH(QString, expectedName);
        BibleStudySnapshot local;
        local.topics = {topic("t", 2000, "local")};
        BibleStudySnapshot remote;
        remote.topics = {topic("t", remoteUpdatedAt, "remote")};
        const auto merged = mergeSnapshots(std::nullopt, local, remote);
        QCOMPARE(merged.topics.size(), 1);
        QCOMPARE(merged.topics.first().name, expectedName);
    }

    void verseNoteWithoutUpdateTimeUsesItsCreationTime()
    {
        BibleStudySnapshot local;
        local.verseNotes = {verseNote("v", 100, std::nullopt)};
        BibleStudySnapshot remote;
        // The local note has no update time and counts as 100, so the remote 101 wins. Comparing
        // creation times alone, 50 against 100, would keep the local title and fail the test.
        remote.verseNotes = {verseNote("v", 50, 101)};
        remote.verseNotes.first().title = "remote";
        QCOMPARE(mergeSnapshots(std::nullopt, local, remote).verseNotes.first().title, QString("remote"));
    }

    void tombstonesRemoveRowsAndTheirAppearances()
    {
        BibleStudySnapshot local;
        local.passages = {passage("a"), passage("b")};
        local.verseNotes = {verseNote("gone", 1, std::nullopt), verseNote("kept", 1, std::nullopt)};
        // "x" goes with its deleted note, and "z" goes because its note is in neither snapshot;
        // only "y" still has one.
        local.verseNoteAppearances = {appearance("x", "gone"), appearance("y", "kept"), appearance("z", "missing")};
        // For "a", the repeated t1 collapses, t2 falls to the pair "a t2" and the remote t4 is
        // added, which gives {t1, t4}. For "b" nothing is left, and the expected map has no entry
        // for it, not even an empty one.
        local.passageTopics = {{"a", {"t1", "t2", "t1"}}, {"b", {"t3"}}};
        BibleStudySnapshot remote;
        remote.passages = {passage("c"), passage("d")};
        remote.passageTopics = {{"a", {"t4"}}};
        RemoteDeletedIds gone;
        // "d" exists only on the remote side, so this also checks that deletions apply to incoming
        // rows and not just to local ones.
        gone.passageIds = {"b", "d"};
        gone.verseNoteIds = {"gone"};
        gone.passageTopicPairs = {"a t2", "b t3"};
        const auto merged = mergeSnapshots(gone, local, remote);
        QCOMPARE(idsIn(merged.passages), QStringList({"a", "c"}));
        QCOMPARE(idsIn(merged.verseNotes), QStringList({"kept"}));
        QCOMPARE(idsIn(merged.verseNoteAppearances), QStringList({"y"}));
        QCOMPARE(merged.passageTopics, PassageTopicMap({{"a", {"t1", "t4"}}}));
    }

    void localDuplicatesKeepTheFirstPlaceWithTheLaterElement()
    {
        BibleStudySnapshot local;
        Markup first;
        first.id = "m";
        first.color = "#111111";
        Markup other;
        other.id = "n";
        Markup later = first;
        later.color = "#222222";
        // The list m, n, m becomes m, n: the first m fixes the place and the last one supplies the
        // colour #222222. The remote copy differs from `first` only in colour, so it has no later
        // time with which to win.
        local.markups = {first, other, later};
        BibleStudySnapshot remote;
        Markup remoteCopy = first;
        remoteCopy.color = "#333333";
        remote.markups = {remoteCopy};
        const auto merged = mergeSnapshots(std::nullopt, local, remote);
        QCOMPARE(idsIn(merged.markups), QStringList({"m", "n"}));
        QCOMPARE(merged.markups.first().color, QString("#222222"));
    }

    void changesAreFoundRecordByRecord()
    {
        BibleStudySnapshot local;
        local.notes = {note("n1", "p", "old title", 10)};
        local.topics = {topic("t", 1)};
        BibleStudySnapshot remote = local;
        // Merging equal snapshots must report no change, or each pull would refresh the store for
        // nothing.
        QVERIFY(!snapshotHasChanges(local, mergeSnapshots(std::nullopt, local, remote)));

        // Same counts, newer remote edit: the store must be refreshed.
        remote.notes.first().title = "new title";
        remote.notes.first().updatedAt = 11;
        const auto merged = mergeSnapshots(std::nullopt, local, remote);
        QCOMPARE(merged.notes.size(), local.notes.size());
        QVERIFY(snapshotHasChanges(local, merged));

        BibleStudySnapshot withMark = local;
        Markup mark;
        mark.id = "m";
        withMark.markups = {mark};
        QVERIFY(snapshotHasChanges(local, withMark));

        BibleStudySnapshot onlyLocalFields = local;
        // deletedTopicIds is left out of the comparison, so a difference there alone doesn't count
        // as a change.
        onlyLocalFields.deletedTopicIds = {"trinity"};
        QVERIFY(!snapshotHasChanges(local, onlyLocalFields));
    }
};

LECTORIO_TEST(SyncServiceMergeTest)
#include "sync_service_merge_test.moc"
