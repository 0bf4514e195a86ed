/*
 * Checks how the assistant's search turns a typed query into links to Bible passages,
 * cross-references, creeds, commentaries, notes, hymns and letters. Tests of typed references
 * mostly run the whole search over a rig's store and a local backend, while the keyword, snippet
 * and letter tests call the row builders directly on hand-made data. Where a test needs both, it
 * creates the backend before the rig, so the process-wide services already point at the local
 * server when the search runs. The KJV book index is loaded once, ahead of the tests.
 */
#include "assistant_rig.h"
#include "features/ai_chat/application/assistant_search.h"
#include "models/hymns/hymn_library.h"
#include "models/letters/letter_library.h"
#include "services/backend/session_vault.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/cross_reference_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/session/supabase_service.h"
#include "support/local_backend_env.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Builds one row for the cross_references table. The target is a verse range within one chapter:
// chapter 4, start 9 and end 10 are later shown as "1 John 4:9-10", while an equal start and end
// give a single verse.
Json searchCrossReferenceRow(const char *book, int chapter, int verse, const char *target, int targetChapter, int start,
                             int end, int votes)
{
    return Json{{"source_book", book},         {"source_chapter", chapter}, {"source_verse", verse},
                {"target_book", target},       {"target_chapter", targetChapter}, {"target_verse_start", start},
                {"target_verse_end", end},     {"votes", votes}};
}

QStringList searchTitlesOf(const QList<AssistantSearchItem> &items)
{
    QStringList titles;
    for (const AssistantSearchItem &item : items)
        titles.push_back(item.title);
    return titles;
}

// The program's client on a local backend that holds a few cross-references.
class AssistantSearchBackend final {
public:
    // The services are singletons that outlive a test, so their old state is dropped first. The
    // URL is in the environment before the client initializes, and the rows are seeded before a
    // search can ask for them.
    AssistantSearchBackend() : _previousUrl(qgetenv("SUPABASE_URL"))
    {
        resetServices();
        qputenv("SUPABASE_URL", _backend.server().url().toString().toUtf8());
        runToEnd(SupabaseService::instance().initialize(_backend.config(), std::make_shared<MemorySessionVault>()));
        // The first two rows differ in source verse and in target end, 8 against 9, but both start
        // at Romans 5:8. A query covering John 3:16 and 3:17 finds both and must show one title.
        _backend.server().seedRows(QStringLiteral("cross_references"),
                                   Json::array({searchCrossReferenceRow("john", 3, 16, "romans", 5, 8, 8, 12),
                                                searchCrossReferenceRow("john", 3, 17, "romans", 5, 8, 9, 10),
                                                searchCrossReferenceRow("john", 3, 16, "1-john", 4, 9, 10, 8)}));
    }
    // The reset runs in the destructor's body, while the backend member is still alive, since
    // members are destroyed only afterwards.
    ~AssistantSearchBackend()
    {
        resetServices();
        qputenv("SUPABASE_URL", _previousUrl);
    }
    // A copy would reset the shared services and write the environment variable again when it was
    // destroyed, possibly in the middle of a test.
    AssistantSearchBackend(const AssistantSearchBackend &) = delete;
    AssistantSearchBackend &operator=(const AssistantSearchBackend &) = delete;

private:
    // Called on entry and on exit, so cached data neither comes in from an earlier test nor leaks
    // out to the next. A further singleton that caches backend data and is used by the search
    // belongs in this list.
    static void resetServices()
    {
        SupabaseService::instance().resetForTesting();
        CrossReferenceService::instance().resetForTesting();
        ConfessionCatalogService::instance().resetForTesting();
        ConfessionLibraryService::instance().resetForTesting();
        HymnStorageService::instance().resetForTesting();
        HymnDataService::instance().resetForTesting();
        LetterDataService::instance().resetForTesting();
    }

    LocalBackendEnv _backend;
    QByteArray _previousUrl;
};

// The author is fixed and does not contain "gra", so a hymn can match that keyword only through
// its title or first line.
Hymn searchHymn(const char *id, const char *title, const char *firstLine)
{
    Hymn hymn;
    hymn.id = QLatin1String(id);
    hymn.title = QLatin1String(title);
    hymn.firstLine = QLatin1String(firstLine);
    hymn.author = QStringLiteral("Anonymous");
    return hymn;
}

} // namespace

class AssistantSearchTest final : public QObject {
    Q_OBJECT

    AssistantSearchResults search(AssistantStudyRig &rig, const char *query)
    {
        return runWithin(assistantSearch({&rig.store, {}, &BibleJsonService::instance()}, QString::fromUtf8(query)),
                         30s);
    }

private Q_SLOTS:
    // Qt Test calls this once before the first test function, so each search can resolve book
    // names against a loaded index.
    void initTestCase() { loadKjvIndex(); }

    void queriesAreReadAsReferencesOrKeywords()
    {
        AssistantSearchBackend backend;
        AssistantStudyRig rig;
        // A single letter gives no results in any section. Two letters may match something as
        // keywords, so for "xy" only the Bible link is required to be absent.
        QVERIFY(search(rig, "j").isEmpty());
        QVERIFY(!search(rig, "xy").bibleItem);

        const AssistantSearchResults book = search(rig, "john");
        QCOMPARE(book.bibleItem->title, QStringLiteral("Open John in the Bible"));
        QCOMPARE(book.bibleItem->route, QStringLiteral("/bible?book=john"));
        QVERIFY(!book.bibleItem->pushRoute);

        const AssistantSearchResults chapter = search(rig, "john 3");
        QCOMPARE(chapter.bibleItem->title, QStringLiteral("Open John 3 in the Bible"));
        QCOMPARE(chapter.bibleItem->route, QStringLiteral("/bible?book=john&chapter=3"));
        // Two references to Romans 5:8 with different ends are one row.
        QCOMPARE(searchTitlesOf(chapter.crossRefs), (QStringList{"Romans 5:8", "1 John 4:9-10"}));

        // The title keeps the whole range, but the route carries only its first verse, 16. Both
        // seeded source verses, 16 and 17, lie inside 16-18, so the cross-references equal those
        // of the whole chapter.
        const AssistantSearchResults range = search(rig, "john 3:16-18");
        QCOMPARE(range.bibleItem->title, QStringLiteral("Open John 3:16-18 in the Bible"));
        QCOMPARE(range.bibleItem->route, QStringLiteral("/bible?book=john&chapter=3&verse=16"));
        QCOMPARE(searchTitlesOf(range.crossRefs), (QStringList{"Romans 5:8", "1 John 4:9-10"}));
        QCOMPARE(range.crossRefs.first().route, QStringLiteral("/bible?book=romans&chapter=5&verse=8"));

        // Jude has one chapter. The parser still reads "jude 5" as a chapter reference, and the
        // search then opens chapter 1 with no verse in the route.
        const std::optional<AssistantQueryReference> jude = parseQueryReference(QStringLiteral("jude 5"));
        QVERIFY(jude);
        QCOMPARE(jude->scope, AssistantRefScope::chapter);
        QCOMPARE(search(rig, "jude 5").bibleItem->route, QStringLiteral("/bible?book=jude&chapter=1"));
        QCOMPARE(parseQueryReference(QStringLiteral("what is grace")), std::nullopt);
        // A verse means nothing without its chapter, so the 16 is left out and the route opens the
        // book.
        QCOMPARE(assistantBibleRoute(QStringLiteral("john"), std::nullopt, 16), QStringLiteral("/bible?book=john"));
    }

    void theCatechismIsListedUnderCreeds()
    {
        AssistantSearchBackend backend;
        AssistantStudyRig rig;
        const AssistantSearchResults verse = search(rig, "1 cor 10:31");
        QCOMPARE(verse.bibleItem->title, QStringLiteral("Open 1 Corinthians 10:31 in the Bible"));
        // Looked up by title because the order of the creeds is not part of what this test
        // promises.
        const auto catechism = std::find_if(verse.creeds.cbegin(), verse.creeds.cend(), [](const AssistantSearchItem &item) {
            return item.title == QLatin1String("Westminster Shorter Catechism");
        });
        // QVERIFY returns from the test on failure, so the iterator is not dereferenced below when
        // nothing was found.
        QVERIFY(catechism != verse.creeds.cend());
        QCOMPARE(catechism->subtitle, std::optional<QString>("Q. 1"));
        QCOMPARE(catechism->kind, AssistantResultKind::confession);
        QVERIFY(catechism->pushRoute);

        // A whole book can match many creeds. The catechism must still be among the rows kept
        // under the section's limit.
        const AssistantSearchResults romans = search(rig, "romans");
        QVERIFY(searchTitlesOf(romans.creeds).contains("Westminster Shorter Catechism"));
        QVERIFY(romans.creeds.size() <= AssistantSearchResults::kMaxPerSection);
    }

    void commentariesAndVerseNotesOfAChapter()
    {
        AssistantSearchBackend backend;
        AssistantStudyRig rig;
        rig.useCommentaries({conciseCommentary()});
        // One appearance covers two passages, John 3:16 and 4:1. The search for John 4 matches
        // through the second, yet the row's route opens the first. The blank text gives no usable
        // title, hence "Untitled note".
        const QString shown = runWithin(rig.store.addVerseNoteWithAppearance(
                                            "{}", " ", {VerseRef{"john", 3, 16}, VerseRef{"john", 4, 1}}),
                                        10s);
        QVERIFY(!shown.isEmpty());
        const AssistantSearchResults chapter = search(rig, "john 4");
        QCOMPARE(chapter.notes.size(), 1);
        QCOMPARE(chapter.notes.first().title, QStringLiteral("Untitled note"));
        QCOMPARE(chapter.notes.first().route, QStringLiteral("/bible?book=john&chapter=3&verse=16"));
        // The commentary comes from an imported file, so the test checks only bounds and the start
        // of the route, not exact rows.
        QVERIFY(!chapter.commentaries.isEmpty());
        QVERIFY(chapter.commentaries.size() <= AssistantSearchResults::kMaxPerSection);
        QVERIFY(chapter.commentaries.first().route.startsWith(QStringLiteral("/bible?book=john&chapter=4&verse=")));
    }

    void keywordsMatchWhereWordsBegin()
    {
        AssistantStudyRig rig;
        // "gra" begins a word in "Grace" and "Graceful living" but sits inside "Disgrace", which
        // must not be listed.
        for (const char *name : {"Disgrace", "Grace", "Graceful living"})
            (void)runWithin(rig.store.addTopic(QString::fromUtf8(name), QStringLiteral("#336699")), 10s);
        QCOMPARE(searchTitlesOf(keywordTopicRows(rig.store, QStringLiteral("gra"))),
                 (QStringList{"Grace", "Graceful living"}));

        HymnLibrary hymns;
        // The first hymn matches in its title and so needs no snippet. The second matches only
        // near the end of a long first line, so its snippet starts with an ellipsis. The third has
        // the letters only inside a word.
        hymns.hymns = {searchHymn("h1", "Amazing Grace", "Amazing grace how sweet the sound"),
                       searchHymn("h2", "Abide With Me", "Abide with me; fast falls the eventide, the darkness deepens; "
                                                       "Lord, with me abide, when other helpers fail and comforts flee, "
                                                       "help of the helpless, by grace abide"),
                       searchHymn("h3", "Disgraced", "No word begins here")};
        const QList<AssistantSearchItem> rows = keywordHymnRows(hymns, QStringLiteral("gra"));
        QCOMPARE(searchTitlesOf(rows), (QStringList{"Amazing Grace", "Abide With Me"}));
        QCOMPARE(rows.at(0).snippet, std::nullopt);
        QVERIFY(rows.at(1).snippet->startsWith(QStringLiteral("\u2026")));
        QVERIFY(rows.at(1).snippet->contains(QStringLiteral("by grace abide")));
        // The matched term is the query as typed, not the full word "grace" it was found in.
        QCOMPARE(rows.at(1).matchedTerm, std::optional<QString>("gra"));
        QCOMPARE(rows.at(1).route, QStringLiteral("/now-playing?play=h2"));

        // The plus signs have to be escaped: as a raw pattern, "c++" means one or more letters c
        // and would match "cpp". Matching ignores case, and a space in the query stands for
        // exactly one space.
        QVERIFY(keywordWordRegExp(QStringLiteral("c++")).match(QStringLiteral("Notes on C++ and faith")).hasMatch());
        QVERIFY(!keywordWordRegExp(QStringLiteral("c++")).match(QStringLiteral("cpp")).hasMatch());
        QVERIFY(!keywordWordRegExp(QStringLiteral("holy spirit")).match(QStringLiteral("holy  spirit")).hasMatch());
    }

    void studyNotesComeBeforeVerseNotes()
    {
        AssistantStudyRig rig;
        BibleStudySnapshot snapshot;
        // Note 0 has a blank title and can match only through its content; notes 1 to 5 match in
        // the title as well.
        for (int i = 0; i < 6; ++i) {
            StudyNote note;
            note.id = QStringLiteral("n%1").arg(i);
            note.passageId = QStringLiteral("john_3_%1").arg(i + 1);
            note.title = i == 0 ? QStringLiteral("   ") : QStringLiteral("Grace %1").arg(i);
            note.content = QStringLiteral("On grace, part %1").arg(i);
            snapshot.notes.push_back(note);
        }
        VerseNote verseNote;
        verseNote.id = QStringLiteral("v1");
        verseNote.title = QStringLiteral("Grace");
        verseNote.content = QStringLiteral("Grace upon grace");
        snapshot.verseNotes = {verseNote};
        snapshot.verseNoteAppearances = {VerseNoteAppearance{QStringLiteral("a1"), verseNote.id, {VerseRef{"john", 1, 16}}, 0}};
        // Replaces what the store holds with the snapshot, which is why the second call below,
        // with the study notes cleared, leaves only verse notes.
        runWithin(rig.store.refreshFromSync(snapshot), 10s);
        QList<AssistantSearchItem> rows = keywordNoteRows(rig.store, QStringLiteral("grace"));
        // Seven notes match, six study notes and one verse note. The study notes come first and
        // fill the six rows, so the verse note drops out.
        QCOMPARE(rows.size(), 6);
        for (const AssistantSearchItem &row : rows)
            QCOMPARE(row.subtitle, std::optional<QString>("Study note"));
        QCOMPARE(rows.first().title, QStringLiteral("Untitled note"));
        QCOMPARE(rows.first().snippet, std::optional<QString>("On grace, part 0"));
        QCOMPARE(rows.first().route, QStringLiteral("/diagram/john_3_1?mode=notes"));
        // "Grace 1" already shows the match in its title, so no snippet is given although the
        // content matches too.
        QCOMPARE(rows.at(1).snippet, std::nullopt);

        snapshot.notes.clear();
        // A matching verse note without any appearance is left out.
        VerseNote unplaced = verseNote;
        unplaced.id = QStringLiteral("v2");
        // Put ahead of the placed note, so the single row expected below shows that the search
        // skips this one and goes on.
        snapshot.verseNotes.prepend(unplaced);
        runWithin(rig.store.refreshFromSync(snapshot), 10s);
        rows = keywordNoteRows(rig.store, QStringLiteral("grace"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().subtitle, std::optional<QString>("Verse note"));
        QCOMPARE(rows.first().route, QStringLiteral("/bible?book=john&chapter=1&verse=16"));
        QVERIFY(!rows.first().pushRoute);
    }

    void aLetterCitingAChapterRangeIsFoundByItsMiddle()
    {
        LetterLibrary catalog;
        Letter letter;
        letter.id = QStringLiteral("to-the-romans");
        letter.title = QStringLiteral("Letter to the Romans");
        letter.author = QStringLiteral("Ignatius");
        letter.tradition = QStringLiteral("Apostolic Fathers");
        catalog.letters = {letter};
        LetterScriptureRef ref;
        ref.letterId = letter.id;
        ref.bookId = QStringLiteral("Romans");
        ref.chapterStart = 2;
        ref.chapterEnd = 4;
        // The same citation twice must still give one row for the letter. The book is stored as
        // "Romans" and asked for as "romans", so the comparison ignores case.
        catalog.scriptureRefs = {ref, ref};
        // Chapter 3 is neither end of the cited range 2 to 4, so the match has to come from
        // overlapping ranges. Chapter 5 lies past the end and finds nothing.
        const QList<AssistantSearchItem> rows = rangeLetterRows(catalog, QStringLiteral("romans"), 3, 3);
        QCOMPARE(searchTitlesOf(rows), QStringList{"Letter to the Romans"});
        QCOMPARE(rows.first().route, QStringLiteral("/letters/to-the-romans"));
        QCOMPARE(rows.first().tags, QStringList{"Apostolic Fathers"});
        QVERIFY(rangeLetterRows(catalog, QStringLiteral("romans"), 5, 5).isEmpty());
        // An end chapter far beyond any book still gives one row, because 1 to 1 << 30 overlaps 2
        // to 4.
        QCOMPARE(rangeLetterRows(catalog, QStringLiteral("romans"), 1, 1 << 30).size(), 1);
    }

    // Qt Test pairs this with the function of the same name without "_data" and runs that once per
    // row.
    void snippetsCutAtSpaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("snippet");
        // Short text is kept whole without an ellipsis, but the double space and the line break
        // each become one space.
        QTest::newRow("fits") << QStringLiteral("Saved by  grace\nthrough faith") << QStringLiteral("Saved by grace through faith");
        // An ellipsis marks only a side where text was cut. Here the term opens the text, so just
        // the end has one; in the next row both sides do.
        QTest::newRow("early term")
            << QStringLiteral("Grace is the free favour of God shown to sinners who deserve nothing but wrath and ruin")
            << QStringLiteral("Grace is the free favour of God shown\u2026");
        QTest::newRow("middle")
            << QStringLiteral("In the beginning of all things the Lord showed his abundant grace to every people and "
                              "nation under heaven forever")
            << QStringLiteral("\u2026the Lord showed his abundant grace to every people and nation\u2026");
    }
    void snippetsCutAtSpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, snippet);
        QCOMPARE(keywordSnippet(text, QStringLiteral("grace")), std::optional<QString>(snippet));
        // A term found only inside a word yields no snippet at all, rather than an empty one.
        QCOMPARE(keywordSnippet(QStringLiteral("disgrace"), QStringLiteral("grace")), std::nullopt);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file, not
// in a header.
LECTORIO_TEST(AssistantSearchTest)
#include "assistant_search_test.moc"
