/*
 * Exercises the reading of Bible books from JSON files, from the index through single chapters and
 * passages to the paragraph, poetry, small-caps and heading marks that go with the text. The
 * services are shared instances that keep what they have loaded, so the order of the slots
 * matters: the first needs an index that is not loaded yet, and the passage test uses the John
 * that the test before it loaded. Later tests take books that were not read before, because a kept
 * book would hide what is in the new file. The licensed tests move the data folder for their
 * duration, and the KJV tests skip themselves when its files are not in the build tree.
 */
#include "services/bible/sidecars/bible_heading_service.h"
#include "services/bible/bible_file_bound.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/licensed/licensed_bible_source.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "support/fixture_assets.h"
#include "support/odd_data_file.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Psalms leaves out its testament and order, and the index must still load with both books.
const char *kIndex = R"({"id": "geneva", "translation": "Geneva", "books": [
  {"id": "john", "name": "John", "testament": "NT", "order": 43, "chapterCount": 21},
  {"id": "psalms", "name": "Psalms", "chapterCount": 150}]})";

// Verse 17 holds only spaces: it counts as one of the four verses of chapter 3 but is left out of
// joined passages.
const char *kJohn = R"({"id": "john", "name": "John", "translation": "Geneva", "chapters": [
  {"number": 3, "verses": [
    {"number": 16, "text": "For God so loved."},
    {"number": 17, "text": "  "},
    {"number": 18, "text": "He that believeth."},
    {"number": 19, "text": "And this is."}]},
  {"number": 4, "verses": [{"number": 1, "text": "When."}]}]})";

// Both verses begin with a bracketed part, because only the one in verse 1 is to survive when the
// scripture text is asked for.
const char *kPsalms = R"({"id": "psalms", "name": "Psalms", "translation": "Geneva", "chapters": [
  {"number": 3, "verses": [
    {"number": 1, "text": "[A Psalm of David] LORD, how are they increased."},
    {"number": 2, "text": "[Selah] Many there be."}]}]})";

QString bookPath(const char *translation, const char *book)
{
    return QStringLiteral("bible/translations/%1/books/%2.json").arg(translation, book);
}

// The parameters are taken by value so that the coroutine keeps its own copies while it is
// suspended; references to a caller's temporaries could dangle by then.
QCoro::Task<int> chapterSize(QString book, int chapter, QString translation)
{
    const auto verses = co_await BibleJsonService::instance().getChapterVerses(book, chapter, translation);
    co_return int(verses.size());
}

// Lets a detached read report back: the target stays empty until the read has finished, and it
// must outlive the task that writes to it.
QCoro::Task<> storeChapterSize(QString book, int chapter, QString translation, std::optional<int> *out)
{
    *out = co_await chapterSize(book, chapter, translation);
}

// Turns the exception of a synchronous call into the failure of a task, which is the form
// failureTextOf takes.
QCoro::Task<> readIndexBeforeLoad()
{
    (void)BibleJsonService::instance().getBibleIndex("KJV");
    // This statement is what makes the function a coroutine; without it the exception would not be
    // carried by a task.
    co_return;
}

// Licensed NASB books installed in a temporary data folder while it lives.
class LicensedBooks final {
public:
    // The old value is saved while the members are initialised, before the constructor's body
    // overwrites the variable.
    LicensedBooks() : _previous(qgetenv("LECTORIO_DATA_DIR")) { qputenv("LECTORIO_DATA_DIR", _data.path().toUtf8()); }
    // The variable is put back while the temporary folder still exists; the folder goes
    // afterwards, when the members are destroyed.
    ~LicensedBooks() { qputenv("LECTORIO_DATA_DIR", _previous); }

    void install(const QString &bookId, const QByteArray &json)
    {
        // QFile does not create missing parent folders, so the path is made first.
        QDir().mkpath(_data.filePath("licensed-bibles/nasb/books"));
        QFile file(_data.filePath("licensed-bibles/nasb/books/" + bookId + ".json"));
        if (file.open(QIODevice::WriteOnly))
            file.write(json);
    }

private:
    QTemporaryDir _data;
    QByteArray _previous;
};

bool hasBuiltInKjv() { return QFile::exists(qEnvironmentVariable("LECTORIO_ASSETS") + "/bible/translations/kjv/index.json"); }

} // namespace

class BibleJsonServiceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Has to run before any test loads the "geneva" index, since the shared service would then
    // answer instead of throwing.
    void indexMustBeLoadedFirst()
    {
        auto &text = BibleJsonService::instance();
        try {
            (void)text.getBibleIndex("GENEVA");
            // Reached only if the call above did not throw, which would otherwise pass unnoticed.
            QFAIL("no error");
        } catch (const std::logic_error &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Bible index not loaded for GENEVA"));
        }
        QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)text.translationHasBook("john", "geneva"));
    }

    void readsBooksOnceAndSharesThePendingLoad()
    {
        FixtureAssets assets;
        assets.write("bible/translations/geneva/index.json", kIndex);
        assets.write(bookPath("geneva", "john"), kJohn);
        auto &text = BibleJsonService::instance();
        // Loads the index only; the books named in it are read later, when a chapter is first
        // asked for.
        runToEnd(text.loadBibleData("Geneva"));
        QCOMPARE(text.getBibleIndex("GENEVA").books.size(), 2);
        QCOMPARE(text.getBookMeta("john", "geneva")->order, 43);
        // Acts is not in the index, which gives no value and does not throw, because the index
        // itself is loaded.
        QCOMPARE(text.getBookMeta("acts", "geneva"), std::nullopt);
        QVERIFY(text.translationHasBook("psalms", "geneva"));
        // No value here means that the book has not been read yet; the synchronous call does not
        // start a read.
        QCOMPARE(text.getChapterVersesSync("john", 3, "geneva"), std::nullopt);

        std::optional<int> first;
        // Leaves the first read pending while the test goes on, so that the next request meets a
        // load in progress.
        startDetached(storeChapterSize("john", 3, "geneva", &first));
        // The first call has read the file; the second must not need it.
        QFile::remove(assets.path() + "/" + bookPath("geneva", "john"));
        // The other chapter and the upper-case id must both lead to the same load, as the file is
        // already gone and a second read would fail.
        QCOMPARE(runToEnd(chapterSize("john", 4, "GENEVA")), 1);
        // Runs the event loop until the detached task has stored its count: four verses, the blank
        // one included.
        QTRY_COMPARE(first, std::optional<int>(4));
        QCOMPARE(text.getChapterVersesSync("john", 3, "Geneva")->size(), 4);
        // One count per chapter in the order of the file: four verses in chapter 3, one in chapter
        // 4.
        QCOMPARE(runToEnd(text.getChapterVerseCounts("john", "geneva")), (QList<int>{4, 1}));
    }

    // Sets up no assets of its own; the text is the John kept by the service since the test
    // before.
    void passagesAndRanges()
    {
        auto &text = BibleJsonService::instance();
        // The id splits into book, chapter and verses 16 to 18; verse 17 is blank, so neither its
        // number nor its text appears.
        QCOMPARE(runToEnd(text.getPassageById("john_3_16-18", "geneva")),
                 QStringLiteral("16 For God so loved. 18 He that believeth."));
        // A fourth part of the id is ignored, and a single verse comes without its number.
        QCOMPARE(runToEnd(text.getPassageById("john_3_19_extra", "geneva")), QStringLiteral("And this is."));
        QCOMPARE(failureTextOf(text.getPassageById("john_3", "geneva")), QStringLiteral("Invalid passage ID: john_3"));
        QVERIFY(!failureTextOf(text.getPassageById("john_x_1", "geneva")).isEmpty());
        // A range that ends before it starts gives an empty text and does not fail, and neither do
        // a missing verse and a missing chapter below.
        QCOMPARE(runToEnd(text.getVerseRange("john", 3, 18, 16, "geneva")), QString());
        QCOMPARE(runToEnd(text.getVerse("john", 3, 40, "geneva")), QString());
        QCOMPARE(runToEnd(chapterSize("john", 9, "geneva")), 0);
    }

    void failedLoadIsTriedAgain()
    {
        FixtureAssets assets;
        // Valid JSON, but without the name and translation that the good file has, so the load is
        // expected to fail.
        assets.write(bookPath("geneva", "psalms"), R"({"id": "psalms", "chapters": []})");
        auto &text = BibleJsonService::instance();
        QVERIFY(!failureTextOf(chapterSize("psalms", 3, "geneva")).isEmpty());
        assets.write(bookPath("geneva", "psalms"), kPsalms);
        // Succeeds only if the failed load was not kept; otherwise the replaced file would never
        // be read.
        QCOMPARE(runToEnd(chapterSize("psalms", 3, "geneva")), 2);
        // A psalm's first verse keeps its superscription; later verses lose brackets.
        const QMap<int, QString> scripture = runToEnd(text.getChapterScripture("psalms", 3, "geneva"));
        QCOMPARE(scripture.value(1), QStringLiteral("[A Psalm of David] LORD, how are they increased."));
        QCOMPARE(scripture.value(2), QStringLiteral("Many there be."));
    }

    void unsafeBookIdNeverBuildsAPath()
    {
        auto &text = BibleJsonService::instance();
        // The wording shows that the id was refused for its form; a path that was built and not
        // found would give another error.
        QVERIFY(failureTextOf(chapterSize("../../etc/passwd", 1, "geneva")).startsWith("unsafe book id"));
        QVERIFY(failureTextOf(chapterSize("..", 1, "geneva")).startsWith("unsafe book id"));
    }

    void licensedBooksCarryTheirMarks()
    {
        LicensedBooks licensed;
        // Some values are odd on purpose: "x" among the paragraphs, a level of 2.5, an empty
        // heading and a number as a heading. They must not stop the book from loading.
        licensed.install("ruth", R"({"id": "ruth", "name": "Ruth", "translation": "NASB", "chapters": [
            {"number": 1, "verses": [{"number": 1, "text": "Now it came about."}, {"number": 2, "text": "The name."}],
             "paragraphs": [1, "x"], "poetry": [2], "lines": {"2": [[0, 1], [3, 2.5]]},
             "smallCaps": {"1": [[0, 1, 3]]}, "headings": {"1": [" Naomi Widowed ", "", 4]}}]})");
        // Reading the chapter is also what hands the marks to the paragraph, small-caps and
        // heading services, so it has to come before the checks below.
        const QList<BibleVerseData> verses =
            runToEnd(BibleJsonService::instance().getChapterVerses("ruth", 1, "NASB"));
        QCOMPARE(verses.size(), 2);
        auto &paragraphs = BibleParagraphService::instance();
        QVERIFY(paragraphs.isParagraphStart("ruth", 1, "nasb", 1));
        QVERIFY(paragraphs.isPoetry("ruth", 1, "nasb", 2));
        // Verse 2 is the only verse marked as poetry, and it has lines, so the chapter counts as
        // complete.
        QVERIFY(paragraphs.hasCompleteLines("ruth", 1, "nasb"));
        // The levels given are 1 and 2.5, and the fraction is dropped, which leaves 2.
        QCOMPARE(paragraphs.deepestLineLevel("ruth", 1, "nasb"), 2);
        // Word 0 of verse 1 is "Now", and the run from 1 to 3 covers its "ow".
        QCOMPARE(BibleSmallCapsService::instance().runsFor("ruth", 1, "nasb", 1), (QList<SmallCapsRun>{{0, 1, 3}}));
        // The heading comes from the book's own marks, trimmed of its spaces, so the bracketed
        // words in the text are not taken for a title and stay in place.
        const auto split = BibleHeadingService::instance().splitTitle("ruth", 1, "[Not] a title", "nasb", 1);
        QCOMPARE(split.first, QStringLiteral("[Not] a title"));
        QCOMPARE(split.second, std::optional<QString>(QStringLiteral("Naomi Widowed")));
    }

    void licensedBookWithTextLevelFailsWhole()
    {
        LicensedBooks licensed;
        // The level is the text "2" and not a number. Unlike the odd values in the test above,
        // this one makes the book fail.
        licensed.install("esther", R"({"id": "esther", "name": "Esther", "translation": "NASB", "chapters": [
            {"number": 1, "verses": [{"number": 1, "text": "Now it took place."}],
             "paragraphs": [1], "lines": {"1": [[0, "2"]]}}]})");
        const QString failure = failureTextOf(BibleJsonService::instance().getChapterVerses("esther", 1, "nasb"));
        QVERIFY(failure.contains("not a number"));
        // The paragraph mark itself was well formed, so this shows that no marks are handed over
        // from a book that fails.
        QVERIFY(!BibleParagraphService::instance().isParagraphStart("esther", 1, "nasb", 1));
    }

    // What stands at a licensed book's name and is no book-sized regular file fails the book with
    // a clear error, and stays as it was; a FIFO is never waited on.
    void licensedBookThatIsNoRegularFileFailsClearly_data()
    {
        // The rows come from a shared helper, which is given the size limit because one of the
        // problems depends on it.
        addOddDataFileRows(kMaxBibleFileBytes);
    }
    void licensedBookThatIsNoRegularFileFailsClearly()
    {
        QFETCH(OddDataFile, kind);
        QFETCH(QString, problem);
        // A book of its own per row: one read before would be kept.
        const QString bookId = kind == OddDataFile::fifo ? "jonah" : kind == OddDataFile::folder ? "micah" : "nahum";
        LicensedBooks licensed;
        // Asked for only after the data folder has been switched, so that the path lies in the
        // temporary folder.
        const QString path = LicensedBibleSource::bookPath("nasb", bookId);
        // The id fills both places marked %1, so each row gets a well-formed book of its own.
        const QByteArray book = QStringLiteral(R"({"id": "%1", "name": "%1", "translation": "NASB", "chapters": [
            {"number": 1, "verses": [{"number": 1, "text": "A verse."}]}]})").arg(bookId).toUtf8();
        QString failure;
        {
            // The odd file's object lives only for the read; the checks after this block run once
            // it is gone.
            const OddDataFileAt odd(kind, path, kMaxBibleFileBytes, book);
            QVERIFY(odd.made());
            failure = failureTextOf(BibleJsonService::instance().getChapterVerses(bookId, 1, "NASB"));
        }
        QCOMPARE(failure, "licensed book unreadable: " + path + ' ' + problem);
        // The failed read must not have removed what it found at the path.
        QVERIFY(QFileInfo::exists(path));
    }

    void builtInKjv()
    {
        if (!hasBuiltInKjv())
            QSKIP("the built-in KJV has not been imported into this build tree");
        auto &text = BibleJsonService::instance();
        // Another test may already have loaded the KJV into the shared service, and then there is
        // no unloaded state left to check.
        if (!text.isBibleLoaded("kjv"))
            QCOMPARE(failureTextOf(readIndexBeforeLoad()), QStringLiteral("Bible index not loaded for KJV"));
        runToEnd(text.loadBibleData("kjv"));
        // Equal addresses mean that both spellings of the id lead to one stored index.
        QCOMPARE(&text.getBibleIndex("KJV"), &text.getBibleIndex("kjv"));
        const QString passage = runToEnd(text.getPassageById("john_3_16-18", "kjv"));
        QVERIFY2(passage.startsWith("16 For God so loved the world, that he gave his only begotten Son,"),
                 qPrintable(passage));
        // The full stop before the number shows that verse 16 is there to its end and is followed
        // by a single space.
        QVERIFY(passage.contains(". 17 For God sent not his Son"));
        QVERIFY(passage.contains(" 18 He that believeth on him"));
        // An id the catalogue does not know reads the KJV's list and text.
        runToEnd(text.loadBibleData("no-such-translation"));
        QVERIFY(text.isBibleLoaded("no-such-translation"));
        QCOMPARE(&text.getBibleIndex("no-such-translation"), &text.getBibleIndex("kjv"));
        // An id that looks like a path is treated as any unknown id and gives the KJV's text.
        QCOMPARE(runToEnd(text.getVerse("john", 3, 16, "../kjv")), runToEnd(text.getVerse("john", 3, 16, "kjv")));
        // An online translation counts verses as the KJV does.
        QCOMPARE(runToEnd(text.getChapterVerseCounts("psalms", "nkjv")),
                 runToEnd(text.getChapterVerseCounts("psalms", "kjv")));
    }

    void builtInKjvSidecar()
    {
        if (!QFile::exists(qEnvironmentVariable("LECTORIO_ASSETS") + "/bible/translations/kjv/paragraphs.json"))
            QSKIP("the built-in KJV side-car has not been imported into this build tree");
        auto &paragraphs = BibleParagraphService::instance();
        // The questions below are synchronous and cannot wait, so the side-car has to be loaded
        // first.
        runToEnd(paragraphs.ensureLoaded("kjv"));
        QVERIFY(paragraphs.isPoetry("psalms", 23, "kjv", 1));
        QVERIFY(!paragraphs.poeticLines("psalms", 23, "kjv", 1).isEmpty());
        // The level comes first in these pairs and the start second, the reverse of the pairs in a
        // licensed book's "lines".
        QCOMPARE(paragraphs.poeticLines("psalms", 23, "kjv", 1), (QList<PoeticLine>{{1, 0}}));
        QVERIFY(paragraphs.hasCompleteLines("psalms", 23, "kjv"));
        // The KJV's pilcrows: Genesis 1 has its first at verse 6.
        QVERIFY(paragraphs.isParagraphStart("genesis", 1, "kjv", 6));
        QVERIFY(!paragraphs.isParagraphStart("genesis", 1, "kjv", 1));
        const auto runs = BibleSmallCapsService::instance().runsFor("genesis", 2, "kjv", 4);
        QVERIFY(!runs.isEmpty());
        const QString verse = runToEnd(BibleJsonService::instance().getVerse("genesis", 2, 4, "kjv"));
        // The run names its word by index, so the verse is split into words here, and punctuation
        // must not produce empty entries that would shift the count.
        const QStringList words = verse.split(QRegularExpression("[^A-Za-z0-9']+"), Qt::SkipEmptyParts);
        QCOMPARE(words.value(runs[0].word), QStringLiteral("LORD"));
        // From 1 to 4 in "LORD" is "ORD": the end is exclusive, and the first letter stays a full
        // capital.
        QCOMPARE(runs[0].start, 1);
        QCOMPARE(runs[0].end, 4);

        // The WEB indents its poetry; it has no pilcrows and so no paragraph starts.
        runToEnd(paragraphs.ensureLoaded("web"));
        QVERIFY(paragraphs.isLoaded("web"));
        // Two lines: the first at level 1 from the start of the verse, the second at level 2 from
        // position 6.
        QCOMPARE(paragraphs.poeticLines("matthew", 5, "web", 3), (QList<PoeticLine>{{1, 0}, {2, 6}}));
        QCOMPARE(paragraphs.deepestLineLevel("psalms", 23, "web"), 2);
        QVERIFY(!paragraphs.isParagraphStart("genesis", 2, "web", 4));
        QVERIFY(BibleSmallCapsService::instance().runsFor("genesis", 2, "web", 4).isEmpty());
    }
};

LECTORIO_TEST(BibleJsonServiceTest)
#include "bible_json_service_test.moc"
