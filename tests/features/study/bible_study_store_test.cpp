/*
 * Drives BibleStudyStore through a StudyStoreHarness that each test builds for itself. The usual
 * path is to seed stored records or a snapshot, load, call the store, and then compare what it
 * holds in memory with the stored keys, the changed signals and the pushes. Store calls return
 * tasks, and runWithin waits for one with a time limit, so the tests decide when a task is awaited
 * and in what order. The signed-in user is held in UserSession, outside the harness, and decides
 * which namespace a load reads, so tests that switch users depend on the order of session changes
 * and calls.
 */
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "services/study/notes/note_document.h"
#include "services/session/user_session.h"
#include "study_store_harness.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

class BibleStudyStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot after every test function. The session outlives a single test, so a
    // user id such as "b" left behind would make the next test load another namespace than the
    // user_1 it checks.
    void cleanup() { UserSession::setFromSupabaseUserId(std::nullopt); }

    void foldsDuplicateNotesOnceAndSavesThemOnce()
    {
        // Notes a1 and a2 share passage pa, so loading has to fold them into one, while b1 on pb
        // stays as it is.
        StudyStoreHarness h;
        // One duplicate is an encoded document and the other a plain string, so the fold has to
        // read both content forms.
        const QString a2Content = NoteDocument{{NoteBlock::textBlock(QStringLiteral("second"))}}.encode();
        h.storeRecords("bible_notes", json::toJsonArray(QList<StudyNote>{
                                          studyNote("a1", "pa", "First", 100, "plain first"),
                                          studyNote("b1", "pb", "Other", 150),
                                          studyNote("a2", "pa", "Second", 200, a2Content)}));
        // Two passages carry the id pa. The one stored first wins, so John 3:16 is kept, Genesis
        // 1:1 is dropped and two passages remain.
        h.storeRecords("bible_passages", json::toJsonArray(QList<BiblePassage>{
                                             studyPassage("pa", "John", 3, 16), studyPassage("pb", "John", 3, 17),
                                             studyPassage("pa", "Genesis", 1, 1)}));
        QSignalSpy changed(&h.store, &BibleStudyStore::changed);
        h.load();
        QCOMPARE(h.store.passages().size(), 2);
        QCOMPARE(h.store.passages().first().reference.book, QStringLiteral("John"));
        // The push may arrive only after the load has returned. QTRY_COMPARE keeps the event loop
        // running until it does, where a plain compare could look too early.
        QTRY_COMPARE(h.pushes.size(), 1);
        // Counted after the wait above, so signals raised by queued work are included.
        QCOMPARE(changed.size(), 2);

        const QList<StudyNote> &notes = h.store.notes();
        QCOMPARE(notes.size(), 2);
        // The surviving note takes its id and creation time from the older duplicate (a1, 100) and
        // its title from the newer one (a2, 200).
        QCOMPARE(notes.at(0).id, QStringLiteral("a1"));
        QCOMPARE(notes.at(0).createdAt, 100);
        QCOMPARE(notes.at(0).title, QStringLiteral("Second"));
        QCOMPARE(notes.at(1).id, QStringLiteral("b1"));
        const NoteDocument folded = NoteDocument::decode(notes.at(0).content);
        // Each folded note contributes a heading block made from its own title and then its body,
        // oldest first: two notes with one body block each give four blocks.
        QCOMPARE(folded.blocks.size(), 4);
        QCOMPARE(folded.blocks.at(0).text, QStringLiteral("\u2014 First \u2014"));
        QCOMPARE(folded.blocks.at(1).text, QStringLiteral("plain first"));
        QCOMPARE(folded.blocks.at(2).text, QStringLiteral("\u2014 Second \u2014"));
        QCOMPARE(folded.blocks.at(3).text, QStringLiteral("second"));

        // The backup keeps all three notes as they were before folding, while the live key holds
        // the two that remain. The flag, kept per user, stops the fold from running again on later
        // loads.
        QCOMPARE(json::parse(h.stored("bible_notes_premerge_backup_v1")).size(), 3u);
        QCOMPARE(h.prefs.store().getBool("study_note_one_per_passage_v1_user_1"), std::optional<bool>(true));
        QCOMPARE(json::parse(h.stored("bible_notes")).size(), 2u);
        QCOMPARE(h.pushes.first().first.notes, notes);
        QCOMPARE(h.pushes.first().second, QStringLiteral("user_1"));

        // Marked done: later duplicates are left alone.
        StudyStoreHarness again;
        // Has to be set before load(), because the load is what decides whether to fold.
        again.prefs.store().setBool("study_note_one_per_passage_v1_user_1", true);
        again.storeRecords("bible_notes", json::toJsonArray(QList<StudyNote>{studyNote("x1", "p", "", 1), studyNote("x2", "p", "", 2)}));
        again.load();
        QCOMPARE(again.store.notes().size(), 2);
        // Queued work runs first, otherwise the empty check could pass merely because a push had
        // not been delivered yet.
        drainQueuedWork();
        QVERIFY(again.pushes.isEmpty());
    }

    void changesBeforeTheLoadStayInMemory()
    {
        // A topic added before any load raises no signal, no push and no write. The load then
        // replaces the memory contents with what is stored, so the early topic is gone.
        StudyStoreHarness h;
        QSignalSpy changed(&h.store, &BibleStudyStore::changed);
        (void)runWithin(h.store.addTopic("Early", "#112233"), 5s);
        QCOMPARE(changed.size(), 0);
        QVERIFY(h.pushes.isEmpty());
        QVERIFY(h.stored("bible_topics").isEmpty());

        h.load();
        QVERIFY(h.store.topics().isEmpty());
        // Starts the count afresh, so that the figures below cover only the calls made after the
        // load.
        changed.clear();
        // The keys are written before listeners hear of the change.
        QString topicsWhenNotified;
        // Reads the stored key at the moment of the signal. Reading it after the call would not
        // show whether the write or the signal came first.
        connect(&h.store, &BibleStudyStore::changed, this, [&] { topicsWhenNotified = h.stored("bible_topics"); });
        const Topic topic = runWithin(h.store.addTopic("Grace", "#00AA00"), 5s);
        QCOMPARE(changed.size(), 1);
        QVERIFY(topicsWhenNotified.contains(topic.id));
        QCOMPARE(h.pushes.size(), 1);
        QCOMPARE(h.pushes.first().first.topics.first().name, QStringLiteral("Grace"));

        // Blank content for a passage without a note creates nothing, so the signal and push
        // counts both stay at one.
        runWithin(h.store.saveOrCreatePassageNote("   ", "nowhere"), 5s);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(h.pushes.size(), 1);
        // Covers the title rules on one passage: a blank title becomes "Note", and leaving the
        // title out on a later save keeps the existing one. The second save updates the same note
        // instead of adding another.
        runWithin(h.store.saveOrCreatePassageNote("words", "p1", QStringLiteral("   ")), 5s);
        QCOMPARE(h.store.notes().first().title, QStringLiteral("Note"));
        runWithin(h.store.saveOrCreatePassageNote("more words", "p1"), 5s);
        QCOMPARE(h.store.notes().size(), 1);
        QCOMPARE(h.store.notes().first().title, QStringLiteral("Note"));
        // Blank content for a passage that has a note deletes that note.
        runWithin(h.store.saveOrCreatePassageNote(" ", "p1"), 5s);
        QVERIFY(h.store.notes().isEmpty());
    }

    // A mark made as the user changes lands with the data it was made on,
    // never under the next user.
    void aChangeDuringAUserSwitchStaysWithItsUser()
    {
        // The order matters here: the data of user a is loaded, the session moves to b, and the
        // mark is made before b's data has been loaded.
        StudyStoreHarness h;
        UserSession::setFromSupabaseUserId(QStringLiteral("a"));
        h.load();
        UserSession::setFromSupabaseUserId(QStringLiteral("b"));
        auto early = h.store.addReaderMark(std::nullopt, "john", 3, 36, "#FFC107", false, std::nullopt, std::nullopt,
                                           "kjv", MarkupType::highlight);
        // The reload starts while the mark's task has not been awaited, so the two can overlap.
        // Awaiting the mark first would remove the case under test.
        auto reload = BibleStudyStoreLifecycle::initialize(&h.store);
        const Markup earlyMark = runWithin(std::move(early), 5s);
        runWithin(std::move(reload), 5s);
        QCOMPARE(h.store.loadedNamespace(), QStringLiteral("user_b"));
        QVERIFY(h.store.markups().isEmpty());
        QVERIFY(h.stored("bible_markups", "user_b").isEmpty());
        QVERIFY(h.stored("bible_markups", "user_a").contains(earlyMark.id));
        // Holds for any number of pushes, including none: what matters is that no push carries b's
        // namespace.
        for (const auto &[snapshot, ns] : std::as_const(h.pushes))
            QCOMPARE(ns, QStringLiteral("user_a"));
    }

    void aLoadOvertakenByANewerOneIsDropped()
    {
        // Only user a has a stored passage, so if the older load were applied last, it would show
        // up as a non-empty passage list.
        StudyStoreHarness h;
        h.storeRecords("bible_passages", json::toJsonArray(QList<BiblePassage>{studyPassage("pa", "John", 3, 16)}), "user_a");
        UserSession::setFromSupabaseUserId(QStringLiteral("a"));
        auto first = BibleStudyStoreLifecycle::initialize(&h.store);
        UserSession::setFromSupabaseUserId(QStringLiteral("b"));
        auto second = BibleStudyStoreLifecycle::initialize(&h.store);
        // The newer load is awaited first and the older one afterwards, so the checks run when
        // both have finished and the older has had its chance to overwrite.
        runWithin(std::move(second), 5s);
        runWithin(std::move(first), 5s);
        QCOMPARE(h.store.loadedNamespace(), QStringLiteral("user_b"));
        QVERIFY(h.store.passages().isEmpty());
    }

    void afterAFailedLoadNothingIsWritten()
    {
        StudyStoreHarness h;
        h.load();
        const QString topicsBefore = h.stored("bible_topics");
        // clear() leaves the store loaded but read-only and without a namespace. Changes are then
        // refused with an error naming the user, and the stored topics stay untouched.
        BibleStudyStoreLifecycle::clear(h.store);
        QVERIFY(h.store.isLoaded());
        QVERIFY(h.store.isReadOnly());
        QVERIFY(h.store.loadedNamespace().isEmpty());
        QSignalSpy changed(&h.store, &BibleStudyStore::changed);
        const QString failure = failureTextOf(h.store.addTopic("Lost", "#123456"));
        QVERIFY2(failure.contains("user_1"), qPrintable(failure));
        QCOMPARE(changed.size(), 0);
        QVERIFY(h.pushes.isEmpty());
        QCOMPARE(h.stored("bible_topics"), topicsBefore);
        // A load that succeeds ends the read-only state, and changes are written again.
        h.load();
        QVERIFY(!h.store.isReadOnly());
        (void)runWithin(h.store.addTopic("Kept", "#123456"), 5s);
        QVERIFY(h.stored("bible_topics").contains("Kept"));

        // Unlike clear(), unload() also makes isLoaded() false.
        BibleStudyStoreLifecycle::unload(h.store);
        QVERIFY(!h.store.isLoaded());
        QVERIFY(h.store.topics().isEmpty());
    }

    void deletingAStudyRemovesWhatHangsOnIt()
    {
        // Study p is deleted from a snapshot in which every kind of record has something that must
        // stay beside or instead of something that must go.
        StudyStoreHarness h;
        h.load();
        BibleStudySnapshot s = h.store.currentSnapshot();
        s.passages = {studyPassage("p", "John", 3, 16), studyPassage("q", "John", 3, 17)};
        // r1 and r2 touch p from either end and go with it. r3 joins q and x and stays.
        s.references = {studyLink("r1", "p", "q"), studyLink("r2", "q", "p"), studyLink("r3", "q", "x")};
        s.notes = {studyNote("n", "p", "t", 1)};
        Markup highlight;
        highlight.id = "h";
        // A passageId ties the highlight to the study. The reader mark below is placed by book and
        // chapter only, so deleting the study leaves it.
        highlight.passageId = "p";
        Markup readerMark;
        readerMark.id = "m";
        readerMark.bookId = "john";
        readerMark.chapter = 3;
        s.markups = {highlight, readerMark};
        // Deleting p takes one off each topic assigned to it: t1 falls from 1 to 0, and t0 stays
        // at 0 instead of going to -1. t2 belongs to q and keeps its 4.
        s.topics = {Topic{.id = "t1", .passageCount = 1}, Topic{.id = "t0", .passageCount = 0}, Topic{.id = "t2", .passageCount = 4}};
        s.passageTopics = {{"p", {"t1", "t0"}}, {"q", {"t2"}}};
        s.verseNotes = {VerseNote{.id = "v"}};
        runWithin(h.store.refreshFromSync(s), 5s);

        runWithin(h.store.deleteStudy("p"), 5s);
        QCOMPARE(h.store.passages().size(), 1);
        QCOMPARE(h.store.references().size(), 1);
        QCOMPARE(h.store.references().first().id, QStringLiteral("r3"));
        QVERIFY(h.store.notes().isEmpty());
        QCOMPARE(h.store.markups().size(), 1);
        QCOMPARE(h.store.markups().first().id, QStringLiteral("m"));
        QCOMPARE(h.store.topics().at(0).passageCount, 0);
        QCOMPARE(h.store.topics().at(1).passageCount, 0);
        QCOMPARE(h.store.topics().at(2).passageCount, 4);
        QVERIFY(!h.store.passageTopics().contains("p"));
        QCOMPARE(h.store.verseNotes().size(), 1);

        // The second deletion must not record the id twice. Deleting the topic also takes it out
        // of q's assignments, leaving an empty list.
        runWithin(h.store.deleteTopic("t2"), 5s);
        runWithin(h.store.deleteTopic("t2"), 5s);
        QCOMPARE(h.store.deletedTopicIds(), QStringList{"t2"});
        QVERIFY(json::parse(h.stored("bible_topics_deleted")) == Json::parse(R"(["t2"])"));
        QCOMPARE(h.store.passageTopics().value("q"), QStringList());

        // Taking away a topic that was never assigned leaves its count alone.
        runWithin(h.store.assignTopicToPassage("q", "t1"), 5s);
        // Assigning the same pair again has no effect, so the count goes from 0 to 1 and not to 2.
        runWithin(h.store.assignTopicToPassage("q", "t1"), 5s);
        QCOMPARE(h.store.topics().first().passageCount, 1);
        runWithin(h.store.removeTopicFromPassage("x", "t1"), 5s);
        QCOMPARE(h.store.topics().first().passageCount, 1);
        QCOMPARE(h.store.passageTopics().value("x"), QStringList());
        runWithin(h.store.removeTopicFromPassage("q", "t1"), 5s);
        QCOMPARE(h.store.topics().first().passageCount, 0);

        // Restoring is repeatable as well: a mark whose id is already present is not added a
        // second time.
        runWithin(h.store.removeMarkup("m"), 5s);
        runWithin(h.store.restoreMarkup(readerMark), 5s);
        runWithin(h.store.restoreMarkup(readerMark), 5s);
        QCOMPARE(h.store.markups().size(), 1);

        runWithin(h.store.addReference("q", "x", ReferenceType::parallel, QStringLiteral("why")), 5s);
        const QString added = h.store.references().last().id;
        // A blank note is stored as no note at all, not as spaces, and the type is replaced in the
        // same call.
        runWithin(h.store.updateReference(added, ReferenceType::contrast, QStringLiteral("   ")), 5s);
        QCOMPARE(h.store.references().last().note, std::nullopt);
        QCOMPARE(h.store.references().last().type, ReferenceType::contrast);
    }

    void verseNotesAreFoundAndRemovedWithTheirAppearances()
    {
        StudyStoreHarness h;
        h.load();
        // Content is trimmed on saving, and the book id is matched without regard to case when
        // looking up a verse.
        runWithin(h.store.saveOrCreateVerseNote("john", 3, "  first  ", " T ", 16), 5s);
        QCOMPARE(h.store.verseNotes().size(), 1);
        QCOMPARE(h.store.verseNotes().first().content, QStringLiteral("first"));
        QCOMPARE(h.store.getVerseNoteAppearancesForVerse("JOHN", 3, 16).size(), 1);
        // Saving again for the same verse rewrites the existing note and stamps updatedAt. Blank
        // content then removes the note together with its appearances, so none is left pointing at
        // a missing note.
        runWithin(h.store.saveOrCreateVerseNote("john", 3, "second", "T", 16), 5s);
        QCOMPARE(h.store.verseNotes().first().content, QStringLiteral("second"));
        QVERIFY(h.store.verseNotes().first().updatedAt.has_value());
        runWithin(h.store.saveOrCreateVerseNote("john", 3, "  ", "T", 16), 5s);
        QVERIFY(h.store.verseNotes().isEmpty());
        QVERIFY(h.store.verseNoteAppearances().isEmpty());
    }
};

// The moc include that follows is needed because Q_OBJECT is used in a .cpp file: the generated
// meta-object code has to be compiled where the class is defined.
LECTORIO_TEST(BibleStudyStoreTest)
#include "bible_study_store_test.moc"
