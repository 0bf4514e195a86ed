/*
 * Checks how the trivia library reads its index, headings and question files, what it caches, and
 * how one question gives its wording, reference and answer order. FakeTriviaFiles stands in for
 * the assets, and the library's own count of reads shows when a file was really asked for again.
 * Successful reads are kept, while a failed or malformed file gives an empty result and is tried
 * anew on the next call. The last slot starts this same program as a child process to compare the
 * order of the options.
 */
#include "features/paths/application/trivia_library.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <cstdio>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The bank's files by path; a missing path fails the read.
struct FakeTriviaFiles {
    QHash<QString, QString> files;

    // The reader points to this object, so the bank must outlive the library and must not be
    // moved. It sees later changes to the files, which lets a test repair a file between two
    // reads.
    [[nodiscard]] TriviaLibrary::Reader reader()
    {
        return [this](QString path) { return readFakeTriviaFile(this, std::move(path)); };
    }
    // Takes its arguments by value and captures nothing, so what it needs after the suspension
    // lives in the coroutine itself and not in the lambda that started it.
    static QCoro::Task<QString> readFakeTriviaFile(FakeTriviaFiles *self, QString path)
    {
        // Gives up one turn before reading, so two requests can both be under way; without it the
        // first would be finished before the second began.
        co_await nextTurn();
        if (!self->files.contains(path))
            throw std::runtime_error("no such asset");
        co_return self->files.value(path);
    }
};

// Each question differs in one respect: the first has no modern explanation, the second has one,
// the third has too few modern wrong answers, and the fourth has no difficulty and a fractional
// verse. The chapter key "x" is not a number, and chapter 2 is present but empty.
const QString kGoodGenesis = QStringLiteral(R"({"chapters":{"1":[
  {"id":"genesis.1.1","q":"Q1","a":"A","w":["B","C","D"],"v":[14,16,19],"d":3,"x":"Because.",
   "qm":"M1","am":"MA","wm":["MB","MC","MD"]},
  {"id":"genesis.1.2","q":"Q2","a":"A","w":["B","C","D"],"v":[5],"d":2,"x":"Old.",
   "qm":"M2","am":"MA","wm":["MB","MC","MD"],"xm":"New."},
  {"id":"genesis.1.3","q":"Q3","a":"A","w":["B","C","D"],"v":[],"d":1,"qm":"M3","am":"MA","wm":["MB"]},
  {"id":"genesis.1.4","q":"Q4","a":"A","w":["B","C","D"],"v":[2.7]}],
  "x":[],"2":[]}})");

TriviaQuestion questionWith(QList<int> verses)
{
    TriviaQuestion q;
    q.id = QStringLiteral("genesis.1.1");
    q.chapter = 1;
    q.verses = std::move(verses);
    return q;
}

// The constant exists for its initializer, which registers the mode during static initialization.
// The answers must stay the same as in optionsAreTheSameInAnotherProcess, since only the id and
// the seed are passed on the command line.
const bool kTriviaOptionsChild = registerChildMode("trivia-options", [](const QStringList &args) {
    TriviaQuestion q;
    q.id = args.value(0);
    q.answer = QStringLiteral("Right");
    q.wrong = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
    std::printf("%s\n", qPrintable(q.options(args.value(1).toInt()).join(QLatin1Char('|'))));
    return 0;
});

} // namespace

class TriviaLibraryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theIndexAndHeadings()
    {
        FakeTriviaFiles bank;
        bank.files.insert(QStringLiteral("assets/trivia/index.json"),
                          QStringLiteral(R"({"books":{"genesis":{"1":5,"2":6.5,"x":1},"ruth":{"1":5}}})"));
        bank.files.insert(QStringLiteral("assets/trivia/headings.json"),
                          QStringLiteral(R"({"books":{"genesis":{"1":{"t":" Creation ","v":5},"2":{"t":"Eden","v":1},"z":{}}}})"));
        TriviaLibrary library(bank.reader());
        // Both requests are started before either is waited for, so they overlap on one file.
        auto first = library.index();
        auto second = library.index();
        const TriviaIndex index = runWithin(std::move(first), 5s);
        runWithin(std::move(second), 5s);
        // The key "x" is dropped because it is not a number, while chapter 2 stays although its
        // value is 6.5.
        QCOMPARE(index.chaptersOf(QStringLiteral("genesis")).keys(), (QList<int>{1, 2}));
        // Counts over all books: two chapters of Genesis and one of Ruth.
        QCOMPARE(index.chapterCount(), 3);
        QVERIFY(index.chaptersOf(QStringLiteral("mark")).isEmpty());
        runWithin(library.index(), 5s);
        // Three calls, two overlapping and one later, cost a single read.
        QCOMPARE(library.reads(QStringLiteral("assets/trivia/index.json")), 1);

        const TriviaHeadings headings = runWithin(library.headings(), 5s);
        // Chapter 1 comes first, but its heading has v 5 and that of chapter 2 has v 1, and the
        // latter is chosen.
        QCOMPARE(headings.levelTitle(QStringLiteral("genesis"), {1, 2}), QStringLiteral("Eden"));
        // Chapter 3 has no heading, so chapter 1 supplies the title, with the spaces around it
        // trimmed.
        QCOMPARE(headings.levelTitle(QStringLiteral("genesis"), {1, 3}), QStringLiteral("Creation"));
        QCOMPARE(headings.levelTitle(QStringLiteral("genesis"), {3}), std::nullopt);
        // A chapter whose heading is not an object is an error, whereas the non-numeric key "z"
        // above is passed over.
        QVERIFY_THROWS_EXCEPTION(JsonError, TriviaHeadings::fromJson(Json::parse(R"({"books":{"genesis":{"1":"x"}}})")));

        // A missing index is empty and read again next time.
        FakeTriviaFiles none;
        TriviaLibrary missing(none.reader());
        QCOMPARE(runWithin(missing.index(), 5s).chapterCount(), 0);
        QCOMPARE(runWithin(missing.index(), 5s).chapterCount(), 0);
        // The failed read was not cached, so the second call went to the file again.
        QCOMPARE(missing.reads(QStringLiteral("assets/trivia/index.json")), 2);
    }

    void readingQuestions()
    {
        FakeTriviaFiles bank;
        bank.files.insert(QStringLiteral("assets/trivia/genesis.json"), kGoodGenesis);
        TriviaLibrary library(bank.reader());
        const QList<TriviaQuestion> chapter = runWithin(library.chapter(QStringLiteral("genesis"), 1), 5s);
        QCOMPARE(chapter.size(), 4);
        QCOMPARE(chapter[0].difficulty, TriviaDifficulty::hard);
        QCOMPARE(chapter[1].difficulty, TriviaDifficulty::medium);
        QCOMPARE(chapter[2].difficulty, TriviaDifficulty::easy);
        // The fourth question states no difficulty and counts as easy.
        QCOMPARE(chapter[3].difficulty, TriviaDifficulty::easy);
        // The fraction is cut off, not rounded: 2.7 becomes 2.
        QCOMPARE(chapter[3].verses, QList<int>{2});
        QCOMPARE(chapter[0].book, QStringLiteral("genesis"));
        QCOMPARE(chapter[0].inWording(true).question, QStringLiteral("M1"));
        // This question has no modern explanation, so the modern wording keeps the ordinary one.
        QCOMPARE(chapter[0].inWording(true).explanation, QStringLiteral("Because."));
        QCOMPARE(chapter[1].inWording(true).explanation, QStringLiteral("New."));
        // One modern wrong answer against three ordinary ones is not a complete set, so the
        // question counts as having none and comes back unchanged when the modern wording is asked
        // for.
        QVERIFY(!chapter[2].hasModern());
        QCOMPARE(chapter[2].inWording(true), chapter[2]);
        QCOMPARE(chapter[0].inWording(false), chapter[0]);
        QVERIFY(runWithin(library.chapter(QStringLiteral("genesis"), 2), 5s).isEmpty());

        // Of the four ids only the first can be found: two are malformed and the last names a
        // question that does not exist. They are skipped without failing the whole request.
        const QList<TriviaQuestion> found = runWithin(
                library.byIds({QStringLiteral("genesis.1.2"), QStringLiteral("a.b"), QStringLiteral("genesis.x.1"),
                               QStringLiteral("genesis.1.9")}),
                5s);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.front().id, QStringLiteral("genesis.1.2"));
        // Two chapter requests and a search by id all used the one parsed book.
        QCOMPARE(library.reads(QStringLiteral("assets/trivia/genesis.json")), 1);
    }

    void aBadQuestionEmptiesItsBookUntilReadAgain()
    {
        FakeTriviaFiles bank;
        // The question lacks its wrong answers, and this one fault is enough to leave the whole
        // book empty.
        bank.files.insert(QStringLiteral("assets/trivia/ruth.json"),
                          QStringLiteral(R"({"chapters":{"1":[{"id":"ruth.1.1","q":"Q","a":"A","v":[1]}]}})"));
        TriviaLibrary library(bank.reader());
        QVERIFY(runWithin(library.book(QStringLiteral("ruth")), 5s).isEmpty());
        bank.files.insert(QStringLiteral("assets/trivia/ruth.json"),
                          QStringLiteral(R"({"chapters":{"1":[{"id":"ruth.1.1","q":"Q","a":"A","w":["B"],"v":[1]}]}})"));
        QCOMPARE(runWithin(library.book(QStringLiteral("ruth")), 5s).value(1).size(), 1);
        QCOMPARE(library.reads(QStringLiteral("assets/trivia/ruth.json")), 2);
        // Only canon ids name a file.
        bank.files.insert(QStringLiteral("assets/trivia/../x.json"), kGoodGenesis);
        // The file does exist in the bank under that path, so the empty result comes from refusing
        // the id; the count of 0 reads below confirms that the reader was not called.
        QVERIFY(runWithin(library.book(QStringLiteral("../x")), 5s).isEmpty());
        QVERIFY(runWithin(library.byIds({QStringLiteral("../x.1.1")}), 5s).isEmpty());
        QCOMPARE(library.reads(QStringLiteral("assets/trivia/../x.json")), 0);
    }

    void referencesAndWordings()
    {
        // The range runs from the first verse to the last and does not show the gaps between 14,
        // 16 and 19.
        QCOMPARE(questionWith({14, 16, 19}).reference(QStringLiteral("Genesis")), QStringLiteral("Genesis 1:14–19"));
        QCOMPARE(questionWith({5}).reference(QStringLiteral("Genesis")), QStringLiteral("Genesis 1:5"));
        // Without verses the reference stops at the chapter.
        QCOMPARE(questionWith({}).reference(QStringLiteral("Genesis")), QStringLiteral("Genesis 1"));
        QVERIFY(!modernWordingFor(QStringLiteral("KJV")));
        // A translation the function does not know gets the ordinary wording, as KJV does.
        QVERIFY(!modernWordingFor(QStringLiteral("Vulgate")));
        QVERIFY(modernWordingFor(QStringLiteral("web")));
    }

    void optionsAreTheSameInAnotherProcess()
    {
        TriviaQuestion q;
        q.id = QStringLiteral("jonah.1.5");
        q.answer = QStringLiteral("Right");
        q.wrong = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
        QSet<QString> orders;
        for (const int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
            const QStringList options = q.options(seed);
            // A set of four means that no option was lost or repeated by the shuffle.
            QCOMPARE(QSet<QString>(options.cbegin(), options.cend()).size(), 4);
            orders.insert(options.join(QLatin1Char('|')));
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("trivia-options"), q.id, QString::number(seed)});
            // Also fails when the child could not be started or takes more than 30 seconds.
            QVERIFY(child.waitForFinished(30000));
            // An order that depended on something chosen anew for each process, such as Qt's
            // random hash seed, would differ here. Trimming removes the newline the child prints.
            QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), options.join(QLatin1Char('|')));
        }
        // Eight seeds must give at least two orders; otherwise a function that ignored the seed
        // would pass every check above.
        QVERIFY(orders.size() > 1);
    }
};

LECTORIO_TEST(TriviaLibraryTest)
#include "trivia_library_test.moc"
