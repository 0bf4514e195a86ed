/*
 * Checks how the repository saves a study snapshot to the preferences and loads it back. Each test
 * works on its own temporary preferences and waits for the asynchronous load and save through
 * runWithin. Data is kept under keys that end in the current user, which comes from the
 * process-wide UserSession. On load, stored topics are merged with the defaults, and a list that
 * cannot be read in full is copied to a separate key while its usable entries still load. The last
 * test holds the global thread pool to control when saves can proceed.
 */
#include "data/local_bible_study_repository.h"
#include "platform/preference_store.h"
#include "services/session/user_session.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace lectorio;
using lectorio::test::runWithin;
using lectorio::test::TempPreferences;

namespace {

// Every awaited step ends within this, so that a hang fails fast; generous,
// as the sanitizer build reads the long lists slowly on a busy machine.
constexpr std::chrono::milliseconds kStepLimit(30000);

// createdAt equals updatedAt here, which marks a topic the user has not edited; mergeWithDefaults
// depends on that difference.
Topic builtIn(const QString &id, const QString &name)
{
    return Topic{.id = id, .name = name, .color = "#3498DB", .description = "built in", .isCustom = false,
                 .passageCount = 0, .createdAt = 1, .updatedAt = 1};
}

// Keeps every thread of the global pool busy while it lives, so that work
// handed to QtConcurrent cannot finish before the caller awaits it.
class HeldThreadPool final {
public:
    // Starts one blocking task for each thread the pool may have, then waits until all of them
    // have reported in. Without that wait, work queued by the caller could still find a free
    // thread.
    HeldThreadPool() : _threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        // Shared with the tasks, because a task may still be inside release() when the constructor
        // returns and its own reference is gone.
        auto started = std::make_shared<QSemaphore>();
        for (int i = 0; i < _threads; ++i)
            QThreadPool::globalInstance()->start([started, release = _release] {
                started->release();
                release->acquire();
            });
        started->acquire(_threads);
    }
    // Frees one permit for each blocked task. It does not wait for them to end, which is why the
    // tasks hold their own reference to the semaphore.
    ~HeldThreadPool() { _release->release(_threads); }
    // A copy would release the same tasks a second time on destruction.
    HeldThreadPool(const HeldThreadPool &) = delete;
    HeldThreadPool &operator=(const HeldThreadPool &) = delete;

private:
    int _threads;
    // Initialised before the constructor body runs, so the tasks started there capture a valid
    // semaphore.
    std::shared_ptr<QSemaphore> _release = std::make_shared<QSemaphore>();
};

QList<Topic> defaults() { return {builtIn("trinity", "Trinity"), builtIn("grace", "Grace")}; }

QStringList idsOf(const QList<Topic> &topics)
{
    QStringList out;
    for (const Topic &t : topics)
        out.append(t.id);
    return out;
}

// Fills the stored lists but leaves topics empty, so topics found after a load come from the
// defaults. Only the title varies, which lets a test tell which save was written.
BibleStudySnapshot sample(const QString &title)
{
    BibleStudySnapshot s;
    BiblePassage p;
    p.id = "romans_8_28";
    p.reference = BibleReference{"Romans", 8, 28, std::nullopt};
    s.passages = {p};
    s.notes = {StudyNote{.id = "n1", .passageId = p.id, .title = title, .content = "[]", .topicIds = {"grace"},
                         .createdAt = 5, .updatedAt = 6}};
    // The repeated topic is deliberate: the round trip must return the list as it was given,
    // duplicates included.
    s.passageTopics = {{p.id, {"grace", "grace"}}};
    s.verseNotes = {VerseNote{.id = "v1", .title = "t", .content = "c", .topicIds = {}, .createdAt = 7, .updatedAt = std::nullopt}};
    s.verseNoteAppearances = {VerseNoteAppearance{.id = "a1", .noteId = "v1", .verses = {VerseRef{"john", 3, 16}}, .createdAt = 8}};
    s.deletedTopicIds = {"trinity"};
    return s;
}

// Enough marks that their stored text is read in several runs side by side.
QList<Markup> manyMarks()
{
    QList<Markup> marks;
    // The labels alone make 4000 × 200 = 800,000 characters; ids, colours and field names take the
    // stored text past the million that the test demands.
    for (int i = 0; i < 4000; ++i) {
        Markup m;
        m.id = QStringLiteral("mark-%1").arg(i);
        m.color = "#FFC107";
        m.createdAt = i;
        m.label = QString(200, QLatin1Char('a' + i % 26));
        m.bookId = QStringLiteral("john");
        // Runs from 1 to 21, the chapters of John.
        m.chapter = i % 21 + 1;
        marks.append(m);
    }
    return marks;
}

} // namespace

class LocalBibleStudyRepositoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function, also after a failed one. The session user
    // outlives a test, so "u1" would otherwise change the keys that the next test reads.
    void cleanup() { UserSession::setFromSupabaseUserId(std::nullopt); }

    void freshNamespaceHasTheDefaultsOnly()
    {
        TempPreferences prefs;
        LocalBibleStudyRepository repository(&prefs.store(), defaults);
        const auto s = runWithin(repository.load(), kStepLimit);
        QCOMPARE(idsOf(s.topics), QStringList({"trinity", "grace"}));
        QVERIFY(s.passages.isEmpty() && s.notes.isEmpty() && s.passageTopics.isEmpty() && s.deletedTopicIds.isEmpty());
    }

    void saveThenLoadRoundTripsUnderTheUsersKeys()
    {
        TempPreferences prefs;
        UserSession::setFromSupabaseUserId(QString("u1"));
        LocalBibleStudyRepository repository(&prefs.store(), defaults);
        const BibleStudySnapshot s = sample("title");
        runWithin(repository.save(s), kStepLimit);
        QVERIFY(prefs.store().contains("bible_notes_user_u1"));
        const auto loaded = runWithin(repository.load(), kStepLimit);
        QCOMPARE(loaded.passages, s.passages);
        QCOMPARE(loaded.notes, s.notes);
        QCOMPARE(loaded.passageTopics, s.passageTopics);
        QCOMPARE(loaded.verseNotes, s.verseNotes);
        QCOMPARE(loaded.verseNoteAppearances, s.verseNoteAppearances);
        QCOMPARE(loaded.deletedTopicIds, s.deletedTopicIds);
        // The defaults are trinity and grace; the snapshot lists trinity as deleted, so only grace
        // remains.
        QCOMPARE(idsOf(loaded.topics), QStringList({"grace"}));
        // The same repository object must follow the change of user: the next load looks under
        // other keys and finds no notes.
        UserSession::setFromSupabaseUserId(std::nullopt);
        QVERIFY(runWithin(repository.load(), kStepLimit).notes.isEmpty());
    }

    void storedBuiltInTopicsTakeTheDefaultsWords()
    {
        Topic stored = builtIn("trinity", "Renamed");
        stored.passageCount = 7;
        Topic custom = builtIn("grace", "My grace");
        custom.isCustom = true;
        Topic deleted = builtIn("mine", "Mine");
        deleted.isCustom = true;
        // Three rules meet here: the unedited built-in topic takes the default name but keeps its
        // count of 7, the custom topic keeps its own name although a default shares its id, and
        // "mine" is dropped because it is listed as deleted.
        const auto merged = LocalBibleStudyRepository::mergeWithDefaults(QList<Topic>{stored, custom, deleted}, defaults(), {"mine"});
        QCOMPARE(idsOf(merged), QStringList({"trinity", "grace"}));
        QCOMPARE(merged[0].name, QString("Trinity"));
        QCOMPARE(merged[0].passageCount, 7);
        QCOMPARE(merged[1].name, QString("My grace"));

        // A built-in topic the user renamed keeps the new name and colour at the next load.
        Topic renamed = builtIn("trinity", "Three in One");
        renamed.color = "#112233";
        // Now updatedAt is 2 and createdAt 1, which marks an edit by the user. With equal stamps
        // the default name would win, as for "Renamed" above.
        renamed.updatedAt = renamed.createdAt + 1;
        const auto kept = LocalBibleStudyRepository::mergeWithDefaults(QList<Topic>{renamed}, defaults(), {});
        QCOMPARE(kept[0].name, QString("Three in One"));
        QCOMPARE(kept[0].color, QString("#112233"));
    }

    void unreadableDataIsKeptAndTheRestLoads()
    {
        TempPreferences prefs;
        LocalBibleStudyRepository repository(&prefs.store(), defaults);
        runWithin(repository.save(sample("kept")), kStepLimit);
        // mid(1) removes the opening bracket of the saved list, so the result is valid JSON again:
        // first a note with nothing but an id, then the intact one. Only the second can load.
        const QString corruptNotes = "[{\"id\": \"n1\"}, " + prefs.store().getString("bible_notes_user_1")->mid(1);
        prefs.store().setString("bible_notes_user_1", corruptNotes);
        prefs.store().setString("bible_markups_user_1", "{not json");
        // The first value is a string where a list is expected, so that entry is left out while
        // "p2" still loads.
        prefs.store().setString("bible_passage_topics_user_1", "{\"romans_8_28\": \"grace\", \"p2\": [\"faith\"]}");
        // Expected warnings must be announced before the load that prints them. The test also
        // fails if one of them does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[boot\\] study data: bible_notes_user_1 could not be read"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[boot\\] study data: bible_markups_user_1 could not be read"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[boot\\] study data: bible_passage_topics_user_1 could not be read"));
        const auto loaded = runWithin(repository.load(), kStepLimit);
        QCOMPARE(loaded.notes.size(), 1);
        QCOMPARE(loaded.notes.first().title, QString("kept"));
        QCOMPARE(loaded.passages.size(), 1);
        QCOMPARE(loaded.passageTopics, PassageTopicMap({{"p2", {"faith"}}}));
        // The whole text is kept, including the note that did load, so nothing of the original is
        // lost when the next save replaces the key.
        QCOMPARE(prefs.store().getStringList("bible_notes_unreadable_user_1"), QStringList{corruptNotes});
        QCOMPARE(prefs.store().getStringList("bible_markups_unreadable_user_1"), QStringList{"{not json"});

        // A later save and a second corruption never overwrite what was kept.
        runWithin(repository.save(loaded), kStepLimit);
        // Valid JSON this time, but the element is a number and not an object. The new text is
        // added behind the earlier one.
        prefs.store().setString("bible_markups_user_1", "[1]");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[boot\\] study data: bible_markups_user_1"));
        (void)runWithin(repository.load(), kStepLimit);
        QCOMPARE(prefs.store().getStringList("bible_markups_unreadable_user_1"), QStringList({"{not json", "[1]"}));
    }

    void aLargeListReadsWholeAndReportsWhatItSkips()
    {
        TempPreferences prefs;
        LocalBibleStudyRepository repository(&prefs.store(), defaults);
        BibleStudySnapshot s;
        s.markups = manyMarks();
        runWithin(repository.save(s), kStepLimit);
        const QString stored = *prefs.store().getString("bible_markups_user_1");
        QVERIFY2(stored.size() > 1000000, "the list must be long enough to be read in runs");
        QCOMPARE(runWithin(repository.load(), kStepLimit).markups, s.markups);

        // One bad element far into the list: skipped, named by its place in the whole list.
        const QString badId = QStringLiteral("\"id\":\"mark-3500\"");
        QString oneBad = stored;
        // The closing quote in the pattern limits the match to this one mark. The id becomes a
        // number, which leaves the JSON well formed but the element unreadable.
        oneBad.replace(badId, QStringLiteral("\"id\":3500"));
        prefs.store().setString("bible_markups_user_1", oneBad);
        // The index must count from the start of the whole list, even though the text is read in
        // separate runs.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[boot\\] study data: bible_markups_user_1 could not be read in full \\(\\[3500\\] "));
        const auto loaded = runWithin(repository.load(), kStepLimit);
        QCOMPARE(loaded.markups.size(), 3999);
        // The following mark moves up into the gap, so place 3500 now holds mark-3501.
        QCOMPARE(loaded.markups.at(3500).id, QString("mark-3501"));

        // Cut short: nothing of it loads and the text is kept.
        const QString cut = stored.left(stored.size() / 2);
        prefs.store().setString("bible_markups_user_1", cut);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[boot\\] study data: bible_markups_user_1 could not be read in full \\(malformed JSON"));
        QVERIFY(runWithin(repository.load(), kStepLimit).markups.isEmpty());
        QCOMPARE(prefs.store().getStringList("bible_markups_unreadable_user_1"), QStringList({oneBad, cut}));
    }

    void savesAreSerialisedAndTheNewestPendingWins()
    {
        TempPreferences prefs;
        LocalBibleStudyRepository repository(&prefs.store(), defaults);
        QSignalSpy writes(&prefs.store(), &PreferenceStore::valueChanged);
        // Taken before the first save, so that its work is still pending when the second and third
        // arrive.
        auto held = std::make_unique<HeldThreadPool>();
        auto first = repository.save(sample("one"));
        auto second = repository.save(sample("two"));
        auto third = repository.save(sample("three"));
        // The pool must be free before the first wait, or no save could finish and the step would
        // run into its limit.
        held.reset();
        // Waiting for the newest first shows that the order of waiting does not matter. The
        // superseded save must complete as well, or its caller would wait without end.
        runWithin(std::move(third), kStepLimit);
        runWithin(std::move(first), kStepLimit);
        runWithin(std::move(second), kStepLimit);
        int noteWrites = 0;
        for (const auto &args : writes)
            noteWrites += args.at(0).toString() == "bible_notes_user_1" ? 1 : 0;
        // Three saves lead to two writes of the notes: the first is already under way, and "three"
        // takes the place of the waiting "two".
        QCOMPARE(noteWrites, 2);
        QCOMPARE(runWithin(repository.load(), kStepLimit).notes.first().title, QString("three"));
    }
};

LECTORIO_TEST(LocalBibleStudyRepositoryTest)
#include "local_bible_study_repository_test.moc"
