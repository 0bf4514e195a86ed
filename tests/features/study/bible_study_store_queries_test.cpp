#include "services/study/bible_study_store.h"
#include "services/bible/bible_json_service.h"
#include "study_store_harness.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const char *kStudyFixtureIndex = R"({"id": "geneva", "translation": "Geneva", "books": [
  {"id": "matthew", "name": "Matthew", "testament": "NT", "order": 40, "chapterCount": 28}]})";

const char *kStudyFixtureMatthew = R"({"id": "matthew", "name": "Matthew", "translation": "Geneva", "chapters": [
  {"number": 26, "verses": [
    {"number": 14, "text": "Then one of the twelve went unto the chief priests,"},
    {"number": 15, "text": "And said, What will ye give me? And they covenanted with him for 30 pieces of silver."},
    {"number": 16, "text": "And from that time he sought opportunity to betray him."}]}]})";

bool kjvIsBuiltIn() { return QFile::exists(qEnvironmentVariable("LECTORIO_ASSETS") + "/bible/translations/kjv/index.json"); }

CommentaryCompactIndex::Verses remarksOnVerseOne(int count)
{
    QList<CommentaryCompactEntry> remarks;
    for (int i = 1; i <= count; ++i)
        remarks.push_back({QStringLiteral("remark %1").arg(i), std::nullopt});
    CommentaryCompactIndex::Verses verses;
    verses[QStringLiteral("1")] = std::move(remarks);
    return verses;
}

// Genesis 1:1 with `remarksOnGenesis11` remarks, chapter 2 with one remark on
// each of its verses (the first keyed "intro"), and a chapter key that is no number.
CommentaryCompactIndex commentaryOn(const QString &id, int remarksOnGenesis11, int versesInChapter2)
{
    CommentaryCompactIndex index;
    index.id = id;
    index.author = QStringLiteral("Author ") + id;
    CommentaryCompactIndex::Chapters chapters;
    chapters[QStringLiteral("1")] = remarksOnVerseOne(remarksOnGenesis11);
    CommentaryCompactIndex::Verses second;
    for (int v = 1; v <= versesInChapter2; ++v)
        second[v == 1 ? QStringLiteral("intro") : QString::number(v)] =
            QList<CommentaryCompactEntry>{{QStringLiteral("on 2:%1").arg(v), std::nullopt}};
    chapters[QStringLiteral("2")] = std::move(second);
    chapters[QStringLiteral("preface")] = remarksOnVerseOne(1);
    index.entries[QStringLiteral("Genesis")] = std::move(chapters);
    return index;
}

QCoro::Task<QList<CommentaryCompactIndex>> installedCommentaries(QList<CommentaryCompactIndex> indexes) { co_return indexes; }

} // namespace

class BibleStudyStoreQueriesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versesFindPassagesByBookInAnyForm()
    {
        StudyStoreHarness h;
        h.load();
        BibleStudySnapshot s = h.store.currentSnapshot();
        s.passages = {studyPassage("song", "Song of Solomon", 2, 1, 3), studyPassage("sam", "1 Samuel", 3, 10),
                      studyPassage("bare", "John", 1, 1, 5)};
        s.passages.last().verses.clear();
        s.notes = {studyNote("n1", "song", "", 1), studyNote("n2", "sam", "", 1), studyNote("n3", "bare", "", 1)};
        runWithin(h.store.refreshFromSync(s), 5s);
        QCOMPARE(h.store.getPassagesContainingVerse("song-of-solomon", 2, 2).size(), 1);
        QCOMPARE(h.store.getPassagesContainingVerse("Song of Solomon", 2, 3).size(), 1);
        QCOMPARE(h.store.getPassagesContainingVerse("song-of-solomon", 2, 4).size(), 0);
        QCOMPARE(h.store.getNotesForVerse("1-samuel", 3, 10).size(), 1);
        QCOMPARE(h.store.getNotesForVerse("song-of-solomon", 2, 1).first().id, QStringLiteral("n1"));
        QCOMPARE(h.store.getPassagesContainingVerse("john", 1, 3).size(), 1);
        QVERIFY(h.store.getNotesForVerse("john", 1, 3).isEmpty());
    }

    void linksShowOnceAndResolveTheirOtherEnd()
    {
        StudyStoreHarness h;
        h.load();
        BibleStudySnapshot s = h.store.currentSnapshot();
        s.passages = {studyPassage("a", "John", 3, 16), studyPassage("b", "Romans", 5, 8)};
        s.references = {studyLink("r1", "a", "b"), studyLink("r2", "a", "b"), studyLink("r3", "b", "a", ReferenceType::echo),
                        studyLink("r4", "a", "gone")};
        runWithin(h.store.refreshFromSync(s), 5s);
        const QList<ReferenceLink> links = h.store.getReferencesForPassage("a");
        QCOMPARE(links.size(), 3);
        QCOMPARE(links.at(0).id, QStringLiteral("r1"));
        QCOMPARE(links.at(1).id, QStringLiteral("r3"));
        const QList<ReferenceHit> hits = h.store.getReferencesForVerse("john", 3, 16);
        QCOMPARE(hits.size(), 3);
        QVERIFY(hits.at(0).outgoing);
        QCOMPARE(hits.at(0).other.id, QStringLiteral("b"));
        QVERIFY(!hits.at(2).outgoing);
        QVERIFY(h.store.getReferencesForVerse("john", 3, 17).isEmpty());
    }

    void readerMarksAndCommentaries()
    {
        StudyStoreHarness h;
        h.load();
        BibleStudySnapshot s = h.store.currentSnapshot();
        Markup mark;
        mark.id = "m";
        mark.bookId = "john";
        mark.chapter = 3;
        s.markups = {mark};
        runWithin(h.store.refreshFromSync(s), 5s);
        h.store.setCommentaryLoader([] { return installedCommentaries({commentaryOn("mhc", 3, 4), commentaryOn("gill", 2, 1)}); });
        runWithin(h.store.hydrateCommentaries(), 5s);
        QVERIFY(h.store.commentariesHydrated());
        QCOMPARE(h.store.getReaderMarksForChapter("john", 3).size(), 1);
        QVERIFY(h.store.getReaderMarksForChapter("John", 3).isEmpty());

        const QList<CommentaryEntry> verse = h.store.getCommentariesForVerse("Genesis", 1, 1);
        QCOMPARE(verse.size(), 5);
        QCOMPARE(verse.at(2).id, QStringLiteral("mhc-Genesis-1-1-3"));
        QCOMPARE(verse.at(3).id, QStringLiteral("gill-Genesis-1-1-1"));

        // Ten remarks on Genesis in all: the first six come back.
        const QList<CommentaryEntry> range = h.store.getCommentariesForRange("Genesis");
        QCOMPARE(range.size(), 6);
        QCOMPARE(range.at(3).verse, 0);
        QCOMPARE(range.at(5).id, QStringLiteral("mhc-Genesis-2-3-1"));
        QCOMPARE(h.store.getCommentariesForRange("Genesis", 2).size(), 5);
        QCOMPARE(h.store.getCommentariesForRange("Genesis", 2).at(4).id, QStringLiteral("gill-Genesis-2-0-1"));
    }

    void buildsPassagesFromTheChaptersVerses()
    {
        FixtureAssets assets;
        assets.write("bible/translations/geneva/index.json", kStudyFixtureIndex);
        assets.write("bible/translations/geneva/books/matthew.json", kStudyFixtureMatthew);
        StudyStoreHarness h;
        h.load();
        QVERIFY(!runWithin(h.store.getDynamicPassageById("matthew_26_14-16", "geneva"), 5s).has_value());
        runWithin(BibleJsonService::instance().loadBibleData("geneva"), 5s);
        const auto silver = runWithin(h.store.getDynamicPassageById("matthew_26_14-16", "geneva"), 5s);
        QVERIFY(silver);
        QCOMPARE(silver->verses.size(), 3);
        QCOMPARE(silver->verses.at(1).id, QStringLiteral("matthew_26_14-16-15"));
        QVERIFY(silver->verses.at(1).text.endsWith("30 pieces of silver."));
        QVERIFY(!runWithin(h.store.getDynamicPassageById("matthew_26_16-14", "geneva"), 5s).has_value());

        auto first = h.store.ensurePassageForRange("matthew", 26, 16, 14, "geneva");
        auto second = h.store.ensurePassageForRange("matthew", 26, 14, 16, "geneva");
        QCOMPARE(runWithin(std::move(first), 5s), std::optional<QString>("matthew_26_14-16"));
        QCOMPARE(runWithin(std::move(second), 5s), std::optional<QString>("matthew_26_14-16"));
        QCOMPARE(h.store.passages().size(), 1);
        QCOMPARE(h.pushes.size(), 1);
        QCOMPARE(h.store.passageIdForRange("matthew", 26, 14, 16), std::optional<QString>("matthew_26_14-16"));
        QCOMPARE(h.store.passageIdForRange("matthew", 26, 14, 15), std::nullopt);
    }

    void buildsKjvPassagesAndRepairsPulledLinks()
    {
        if (!kjvIsBuiltIn())
            QSKIP("the KJV has not been imported into this build tree");
        runWithin(BibleJsonService::instance().loadBibleData("kjv"), 10s);
        StudyStoreHarness h;
        h.load();
        const auto john = runWithin(h.store.getDynamicPassageById("john_3_16-18"), 5s);
        QVERIFY(john);
        QCOMPARE(john->reference.book, QStringLiteral("John"));
        QVERIFY2(john->text.startsWith("16 For God so loved the world"), qPrintable(john->text));
        QStringList ids;
        for (const BibleVerse &v : john->verses)
            ids.push_back(v.id);
        QCOMPARE(ids, (QStringList{"john_3_16-18-16", "john_3_16-18-17", "john_3_16-18-18"}));

        auto one = h.store.ensurePassageForRange("romans", 8, 28, 30);
        auto two = h.store.ensurePassageForRange("romans", 8, 28, 30);
        (void)runWithin(std::move(one), 5s);
        (void)runWithin(std::move(two), 5s);
        QCOMPARE(h.store.passages().size(), 1);

        // A pull: a link to a passage nobody uploaded, and a change of verse notes only.
        const qsizetype pushed = h.pushes.size();
        BibleStudySnapshot pulled = h.store.currentSnapshot();
        pulled.references = {studyLink("r", "romans_8_28-30", "john_3_16")};
        pulled.verseNotes = {VerseNote{.id = "v", .title = "pulled"}};
        runWithin(h.store.refreshFromSync(pulled), 5s);
        QCOMPARE(h.pushes.size(), pushed);
        const auto built = h.store.getPassageById("john_3_16");
        QVERIFY(built);
        QVERIFY(built->text.startsWith("For God so loved the world"));
        QVERIFY(h.stored("bible_verse_notes").contains("pulled"));
        QVERIFY(h.stored("bible_passages").contains("john_3_16"));
    }

    void seedsOnlyAnEmptyStore()
    {
        StudyStoreHarness h;
        h.load();
        StudyPack pack;
        pack.passages = {studyPassage("p", "John", 3, 16)};
        pack.references = {studyLink("x", "p", "q"), studyLink("y", "q", "p")};
        pack.notes = {studyNote("z", "p", "t", 1)};
        Markup highlight;
        highlight.id = "w";
        highlight.passageId = "p";
        pack.markups = {highlight};
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        runWithin(h.store.seedStudyPack(pack), 5s);
        const qint64 k = h.store.references().first().id.mid(4).toLongLong();
        QVERIFY(k >= before);
        QCOMPARE(h.store.references().at(1).id, QStringLiteral("ref-%1").arg(k + 1));
        QCOMPARE(h.store.notes().first().id, QStringLiteral("note-%1").arg(k + 2));
        QCOMPARE(h.store.markups().first().id, QStringLiteral("markup-%1").arg(k + 3));
        QCOMPARE(h.pushes.size(), 1);

        StudyStoreHarness marked;
        marked.load();
        (void)runWithin(marked.store.addReaderMark(std::nullopt, "john", 3, 36, "#FFC107", false, std::nullopt,
                                                   std::nullopt, "kjv", MarkupType::highlight),
                        5s);
        runWithin(marked.store.seedStudyPack(pack), 5s);
        QVERIFY(marked.store.passages().isEmpty());
        QCOMPARE(marked.pushes.size(), 1);
    }
};

LECTORIO_TEST(BibleStudyStoreQueriesTest)
#include "bible_study_store_queries_test.moc"
