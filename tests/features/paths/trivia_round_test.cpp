/*
 * Checks how a round of trivia questions is asked for, chosen and loaded, and how finished
 * chapters lead to the next one. Requests are parsed from query maps and turned back into
 * locations; the dealing functions then pick questions by level, count and seed. Loading runs
 * through a library fed by an in-memory bank that logs each read, so the tests can judge the files
 * touched as well as the questions returned. Seeds make rounds repeatable, which is tested within
 * one process and against a child process started from the same executable. The last test joins a
 * progress store with an index to walk the chapters and unlock achievements.
 */
#include "features/paths/application/trivia_library.h"
#include "features/paths/application/trivia_play_request.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_round.h"
#include "features/paths/application/trivia_walk.h"
#include "services/sync/user_row_sync_refresh.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/async.h"
#include "utils/seeded_random.h"
#include "utils/uri_encoding.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <cstdio>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The value needs all 64 bits and lies above the signed range, so a seed narrowed or parsed as
// signed on its way would not arrive unchanged.
constexpr quint64 kWideSeed = 0xDEADBEEFCAFEF00DULL;

using QueryMap = QHash<QString, QString>;
using enum TriviaDifficulty;

// Only id and difficulty are set; the dealing tests compare nothing else.
TriviaQuestion roundQuestion(const QString &id, TriviaDifficulty difficulty)
{
    TriviaQuestion q;
    q.id = id;
    q.difficulty = difficulty;
    return q;
}

// A chapter with `perDifficulty` questions of each difficulty, hard first, so that order matters.
QList<TriviaQuestion> fullChapter(const QString &prefix, int perDifficulty = 1)
{
    QList<TriviaQuestion> out;
    for (TriviaDifficulty d : {hard, medium, easy})
        for (int i = 0; i < perDifficulty; ++i)
            out.append(roundQuestion(prefix + QLatin1Char('.') + QString::number(int(d)) + QLatin1Char('.')
                                             + QString::number(i),
                                     d));
    return out;
}

QList<TriviaDifficulty> difficultiesOf(const QList<TriviaQuestion> &questions)
{
    QList<TriviaDifficulty> out;
    for (const TriviaQuestion &q : questions)
        out.append(q.difficulty);
    return out;
}

QStringList idsOf(const QList<TriviaQuestion> &questions)
{
    QStringList out;
    for (const TriviaQuestion &q : questions)
        out.append(q.id);
    return out;
}

const QStringList kRoundCanon = {"genesis", "exodus", "ruth", "matthew", "mark", "john", "acts"};

// A small bank: every chapter holds an easy, a medium and a hard question.
struct FakeTriviaBank {
    // Maps an asset path to its JSON text. The list below it logs each requested path in order,
    // repeats included.
    QHash<QString, QString> files;
    QStringList reads;

    FakeTriviaBank()
    {
        // "mark" is in the canon but has no file here, so a gospels round has to be drawn from the
        // 5 chapters of matthew and the 3 of john.
        const QList<std::pair<QString, int>> books = {{"genesis", 6}, {"exodus", 4}, {"ruth", 2},
                                                      {"matthew", 5}, {"john", 3},   {"acts", 4}};
        Json index = Json::object();
        for (const auto &[book, chapters] : books) {
            Json bookIndex = Json::object();
            Json chapterObject = Json::object();
            for (int c = 1; c <= chapters; ++c) {
                // The index holds the number of questions per chapter, and has to agree with the
                // three built for the list below.
                bookIndex[std::to_string(c)] = 3;
                Json list = Json::array();
                for (int d = 1; d <= 3; ++d)
                    list.push_back({{"id", QStringLiteral("%1.%2.%3").arg(book).arg(c).arg(d).toStdString()},
                                    {"q", "Q"},
                                    {"a", "A"},
                                    {"w", {"B", "C", "D"}},
                                    {"v", Json::array()},
                                    {"d", d}});
                chapterObject[std::to_string(c)] = list;
            }
            index["books"][book.toStdString()] = bookIndex;
            files.insert(QStringLiteral("assets/trivia/") + book + QStringLiteral(".json"),
                         QString::fromStdString(Json{{"chapters", chapterObject}}.dump()));
        }
        files.insert(QStringLiteral("assets/trivia/index.json"), QString::fromStdString(index.dump()));
    }

    [[nodiscard]] TriviaLibrary::Reader reader()
    {
        // The reader keeps a pointer to this bank, so the bank must outlive the library that uses
        // it and must not be moved.
        return [this](QString path) { return readFakeBankFile(this, std::move(path)); };
    }
    // A static coroutine with its data as parameters: these are copied into the coroutine's own
    // frame, while a lambda's captures would stay in the lambda object and could be gone after a
    // suspension.
    static QCoro::Task<QString> readFakeBankFile(FakeTriviaBank *self, QString path)
    {
        // Logged before the suspension and before the lookup, so a second request made while the
        // first is pending counts, and so does one for a missing file.
        self->reads.append(path);
        co_await nextTurn();
        if (!self->files.contains(path))
            throw std::runtime_error("no such asset");
        co_return self->files.value(path);
    }
};

// Bank and library are new on each call, so nothing cached carries over and the seed is the only
// input that changes.
QStringList scopeRoundIds(quint64 seed)
{
    FakeTriviaBank bank;
    TriviaLibrary library(bank.reader());
    const TriviaPlayRequest request = TriviaPlayRequest::forScope(TriviaScopeKind::bible, TriviaLevel::ramp, 10);
    return idsOf(runWithin(loadTriviaRound(request, kRoundCanon, library, {}, seed), 10s));
}

// Registered during static initialisation, before the test starts the executable again with
// "--child". The child prints the ids for the seed it was given as one line joined by "|", the
// form the parent compares.
const bool kTriviaRoundChild = registerChildMode("trivia-round", [](const QStringList &args) {
    std::printf("%s\n", qPrintable(scopeRoundIds(args.value(0).toULongLong()).join(QLatin1Char('|'))));
    return 0;
});

} // namespace

class TriviaRoundTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { UserRowSyncRefresh::clearForTesting(); }

    void requestsReadFromTheQuery_data()
    {
        QTest::addColumn<QueryMap>("query");
        QTest::addColumn<TriviaPlayRequest>("expected");
        const auto scoped = [](TriviaScopeKind scope, TriviaLevel level, int count) {
            return TriviaPlayRequest::forScope(scope, level, count);
        };
        // A chapter request needs both a book and a chapter. If either is missing or empty it
        // falls back to the default round: whole bible, ramp, 10 questions.
        QTest::newRow("chapter without a chapter") << QueryMap{{"scope", "chapter"}, {"book", "genesis"}}
                                                   << scoped(TriviaScopeKind::bible, TriviaLevel::ramp, 10);
        QTest::newRow("chapter with an empty book") << QueryMap{{"scope", "chapter"}, {"book", ""}, {"chapter", "2"}}
                                                    << scoped(TriviaScopeKind::bible, TriviaLevel::ramp, 10);
        // A chapter request ignores the level in the query, as the expected value carries none.
        QTest::newRow("chapter") << QueryMap{{"scope", "chapter"}, {"book", "ruth"}, {"chapter", "3"}, {"level", "hard"}}
                                 << TriviaPlayRequest::forChapter("ruth", 3);
        // 7 is not an offered count and becomes 10, while the valid level beside it is kept; 20
        // and 5 in the next rows pass through.
        QTest::newRow("count 7") << QueryMap{{"scope", "gospels"}, {"count", "7"}, {"level", "hard"}}
                                 << scoped(TriviaScopeKind::gospels, TriviaLevel::hard, 10);
        QTest::newRow("count 20") << QueryMap{{"scope", "oldTestament"}, {"count", "20"}}
                                  << scoped(TriviaScopeKind::oldTestament, TriviaLevel::ramp, 20);
        QTest::newRow("count 5, level any") << QueryMap{{"scope", "newTestament"}, {"count", "5"}, {"level", "any"}}
                                            << scoped(TriviaScopeKind::newTestament, TriviaLevel::any, 5);
        QTest::newRow("level ramp") << QueryMap{{"scope", "bible"}, {"level", "ramp"}}
                                    << scoped(TriviaScopeKind::bible, TriviaLevel::ramp, 10);
        // Each unknown value falls back by itself. "Hard" with a capital counts as unknown, so
        // level names are matched by case.
        QTest::newRow("unknown values") << QueryMap{{"scope", "psalms"}, {"level", "Hard"}, {"count", "x"}}
                                        << scoped(TriviaScopeKind::bible, TriviaLevel::ramp, 10);
        QTest::newRow("empty") << QueryMap{} << scoped(TriviaScopeKind::bible, TriviaLevel::ramp, 10);
        QTest::newRow("missed") << QueryMap{{"scope", "missed"}, {"level", "hard"}, {"count", "5"}, {"book", "ruth"}}
                                << TriviaPlayRequest::missedQuestions();
    }

    void requestsReadFromTheQuery()
    {
        QFETCH(QueryMap, query);
        QFETCH(TriviaPlayRequest, expected);
        const TriviaPlayRequest request = TriviaPlayRequest::fromQuery(query);
        QCOMPARE(request, expected);
        // Equality with the factory's result would still hold if its defaults changed, so the
        // level and count of a missed round are pinned here as well.
        if (request.scope == TriviaScopeKind::missed)
            QCOMPARE((std::pair(request.level, request.count)), (std::pair(TriviaLevel::any, 20)));
    }

    void requestsTravelAsLocations()
    {
        const TriviaPlayRequest chapter = TriviaPlayRequest::forChapter("genesis", 5);
        QCOMPARE(chapter.toLocation(), QStringLiteral("/paths/trivia/play?scope=chapter&book=genesis&chapter=5"));
        QCOMPARE(TriviaPlayRequest::missedQuestions().toLocation(), QStringLiteral("/paths/trivia/play?scope=missed"));
        const TriviaPlayRequest scope = TriviaPlayRequest::forScope(TriviaScopeKind::oldTestament, TriviaLevel::hard, 20);
        QCOMPARE(scope.toLocation(), QStringLiteral("/paths/trivia/play?scope=oldTestament&level=hard&count=20"));
        // A book id that is not a plain word cannot add a key to the query.
        const TriviaPlayRequest odd = TriviaPlayRequest::forChapter("a&scope=missed", 1);
        QVERIFY(!odd.toLocation().contains(QStringLiteral("&scope=missed")));
        for (const TriviaPlayRequest &request : {chapter, TriviaPlayRequest::missedQuestions(), scope, odd}) {
            QueryMap query;
            const QString location = request.toLocation();
            // Only the part after the question mark is decoded. Reading it back must give an equal
            // request, so the escaping of the odd book id has to be lossless too.
            for (const auto &[key, value] : decodeQuery(QStringView(location).mid(location.indexOf('?') + 1)))
                query.insert(key, value);
            QCOMPARE(TriviaPlayRequest::fromQuery(query), request);
        }
        QCOMPARE(triviaBookLocation("1-kings"), QStringLiteral("/paths/trivia/book/1-kings"));
        // The escaped slash keeps the book id within a single path segment.
        QCOMPARE(triviaBookLocation("a/b"), QStringLiteral("/paths/trivia/book/a%2Fb"));
        QCOMPARE(triviaLevelLabel(TriviaLevel::ramp), QStringLiteral("Easy to hard"));
    }

    void scopesDivideTheCanon()
    {
        // The canon is split by position at matthew, not by a list of names per testament. That is
        // why, further down, a canon without matthew counts entirely as Old Testament, mark
        // included.
        QCOMPARE(triviaScopeBooks(TriviaScopeKind::oldTestament, kRoundCanon), (QStringList{"genesis", "exodus", "ruth"}));
        QCOMPARE(triviaScopeBooks(TriviaScopeKind::newTestament, kRoundCanon),
                 (QStringList{"matthew", "mark", "john", "acts"}));
        QCOMPARE(triviaScopeBooks(TriviaScopeKind::gospels, kRoundCanon), (QStringList{"matthew", "mark", "john"}));
        QCOMPARE(triviaScopeBooks(TriviaScopeKind::bible, kRoundCanon), kRoundCanon);
        QVERIFY(triviaScopeBooks(TriviaScopeKind::missed, kRoundCanon).isEmpty());
        const QStringList withoutMatthew = {"genesis", "exodus", "mark"};
        QCOMPARE(triviaScopeBooks(TriviaScopeKind::oldTestament, withoutMatthew), withoutMatthew);
        QVERIFY(triviaScopeBooks(TriviaScopeKind::newTestament, withoutMatthew).isEmpty());
    }

    void theRampClimbsInThirds()
    {
        QList<QList<TriviaQuestion>> five;
        for (int i = 0; i < 5; ++i)
            five.append(fullChapter(QStringLiteral("c") + QString::number(i), 2));
        // Five questions split into 2 easy, 2 medium and 1 hard, what is left over after dividing
        // by three going to the easier levels first.
        QCOMPARE(difficultiesOf(dealTriviaRound(five, TriviaLevel::ramp, 5, 7)),
                 (QList<TriviaDifficulty>{easy, easy, medium, medium, hard}));
        QList<QList<TriviaQuestion>> many;
        for (int i = 0; i < 30; ++i)
            many.append(fullChapter(QStringLiteral("m") + QString::number(i)));
        // 20 / 3 is 6 with 2 over, so easy and medium get 7 and hard 6. With 30 chapters, each
        // holding one question per difficulty, no level can run short.
        for (const auto &[count, split] : QList<std::pair<int, QList<int>>>{{10, {4, 3, 3}}, {20, {7, 7, 6}}}) {
            const QList<TriviaDifficulty> dealt = difficultiesOf(dealTriviaRound(many, TriviaLevel::ramp, count, 3));
            QCOMPARE(dealt.size(), count);
            QCOMPARE((QList<int>{int(dealt.count(easy)), int(dealt.count(medium)), int(dealt.count(hard))}), split);
            // Sorting by the enum relies on its values rising from easy to hard.
            QVERIFY(std::is_sorted(dealt.cbegin(), dealt.cend()));
        }
        // Empty chapters are passed over; the deal stops at the count.
        QCOMPARE(dealTriviaRound({{}, five[0], {}, five[1]}, TriviaLevel::any, 1, 1).size(), 1);
    }

    void aChapterWithoutTheTargetGivesItsClosestQuestionWithoutADraw()
    {
        const QList<TriviaQuestion> hardOnly = {roundQuestion("h.1", hard), roundQuestion("h.2", hard)};
        const QList<TriviaQuestion> mediums = fullChapter("f", 5);
        // The two targets are easy, then medium. The first chapter has only hard questions and
        // gives its first one, h.1, without using the generator.
        const QList<TriviaQuestion> dealt = dealTriviaRound({hardOnly, mediums}, TriviaLevel::ramp, 2, kWideSeed);
        QCOMPARE(dealt.size(), 2);
        QCOMPARE(dealt[0].id, QStringLiteral("h.1"));
        // The second question takes the generator's first draw.
        SeededRandom fresh(kWideSeed);
        // fullChapter puts five hard questions first, so positions 5 to 9 are the medium ones. If
        // the fallback had used up a draw, this pick would no longer match a fresh generator's
        // first.
        QCOMPARE(dealt[1], mediums.mid(5, 5).at(fresh.nextBelow(5)));
        QCOMPARE(dealt[1].difficulty, medium);

        // A fixed level has no fallback, unlike the ramp: one chapter is empty, the other has lost
        // its hard question through mid(1), and the round stays empty.
        QVERIFY(dealTriviaRound({hardOnly.mid(0, 0), fullChapter("e").mid(1)}, TriviaLevel::hard, 3, 1).isEmpty());
        // A chapter gives at most one question per round. The first has no hard one and the second
        // holds two, so 1 comes back although 3 were asked for.
        QCOMPARE(idsOf(dealTriviaRound({{roundQuestion("e.1", easy), roundQuestion("m.1", medium)}, hardOnly},
                                       TriviaLevel::hard, 3, 1)).size(),
                 1);
    }

    void chapterRoundsFollowTheSettings()
    {
        // The order within a difficulty is kept: e1 stays ahead of e2 and h1 ahead of h2.
        const QList<TriviaQuestion> chapter = chapterTriviaRound(
                {roundQuestion("h1", hard), roundQuestion("e1", easy), roundQuestion("h2", hard), roundQuestion("e2", easy)});
        QCOMPARE(idsOf(chapter), (QStringList{"e1", "e2", "h1", "h2"}));
        // Count 0 means no limit, and a level the chapter does not have leaves the chapter whole
        // instead of giving an empty round.
        QCOMPARE(idsOf(applyTriviaRoundSettings(chapter, 0, TriviaLevel::medium, 1)), idsOf(chapter));
        QCOMPARE(idsOf(applyTriviaRoundSettings(chapter, 3, TriviaLevel::ramp, 1)), (QStringList{"e1", "e2", "h1"}));
        QCOMPARE(idsOf(applyTriviaRoundSettings(chapter, 5, TriviaLevel::hard, 1)), (QStringList{"h1", "h2"}));
        // Level any shuffles, so the content is compared as a set; the order is only required to
        // repeat for the same seed.
        const QStringList shuffled = idsOf(applyTriviaRoundSettings(chapter, 0, TriviaLevel::any, kWideSeed));
        QCOMPARE(QSet<QString>(shuffled.cbegin(), shuffled.cend()), (QSet<QString>{"e1", "e2", "h1", "h2"}));
        QCOMPARE(idsOf(applyTriviaRoundSettings(chapter, 0, TriviaLevel::any, kWideSeed)), shuffled);
    }

    void scopeRoundsReadEachBookOnce()
    {
        FakeTriviaBank bank;
        TriviaLibrary library(bank.reader());
        const TriviaPlayRequest request = TriviaPlayRequest::forScope(TriviaScopeKind::gospels, TriviaLevel::ramp, 5);
        const QList<TriviaQuestion> round = runWithin(loadTriviaRound(request, kRoundCanon, library, {}, 42), 10s);
        QCOMPARE(round.size(), 5);
        QCOMPARE(difficultiesOf(round), (QList<TriviaDifficulty>{easy, easy, medium, medium, hard}));
        for (const TriviaQuestion &q : round)
            QVERIFY(q.id.startsWith(QStringLiteral("matthew.")) || q.id.startsWith(QStringLiteral("john.")));
        QSet<QString> chapters;
        // The first two parts of the id name the chapter, so "john.2.3" gives "john.2". Five
        // distinct values mean that no chapter was used twice.
        for (const TriviaQuestion &q : round)
            chapters.insert(q.id.section(QLatin1Char('.'), 0, 1));
        QCOMPARE(chapters.size(), 5);
        const QSet<QString> distinctReads(bank.reads.cbegin(), bank.reads.cend());
        // The set would be smaller than the log if a file had been read more than once.
        QCOMPARE(distinctReads.size(), bank.reads.size());
        QCOMPARE(idsOf(runWithin(loadTriviaRound(request, kRoundCanon, library, {}, 42), 10s)), idsOf(round));
    }

    void chapterAndMissedRoundsLoadTheirQuestions()
    {
        FakeTriviaBank bank;
        TriviaLibrary library(bank.reader());
        const auto load = [&](const TriviaPlayRequest &request, const QStringList &missed = {}) {
            return idsOf(runWithin(loadTriviaRound(request, kRoundCanon, library, missed, 9), 10s));
        };
        QCOMPARE(load(TriviaPlayRequest::forChapter("ruth", 2)), (QStringList{"ruth.2.1", "ruth.2.2", "ruth.2.3"}));
        // Emptying the log first makes the check below cover only the two refused books. Neither
        // is in the canon, so "../ruth" never becomes part of a path and no file is asked for.
        bank.reads.clear();
        QVERIFY(load(TriviaPlayRequest::forChapter("../ruth", 2)).isEmpty());
        QVERIFY(load(TriviaPlayRequest::forChapter("psalms", 1)).isEmpty());
        QVERIFY(bank.reads.isEmpty());

        TriviaPlayRequest missed = TriviaPlayRequest::missedQuestions();
        // The limit applies to the ids before they are looked up: the first three are taken,
        // "gone" is dropped as unknown, and acts.4.1 is not brought in to fill the gap.
        missed.count = 3;
        const QStringList ids = load(missed, {"exodus.1.2", "gone.1.1", "genesis.2.3", "acts.4.1", "john.1.1"});
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()), (QSet<QString>{"exodus.1.2", "genesis.2.3"}));
    }

    void oneSeedGivesOneRoundInEveryProcess()
    {
        const QStringList here = scopeRoundIds(kWideSeed);
        QCOMPARE(here.size(), 10);
        QVERIFY(scopeRoundIds(kWideSeed + 1) != here);
        // Qt seeds its hashes differently in each process, so a round that depended on QHash
        // iteration order could repeat here and still differ in the child.
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("trivia-round"), QString::number(kWideSeed)});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), here.join(QLatin1Char('|')));
    }

    void theWalkFindsTheNextChapterAndAchievementsUnlock()
    {
        TempPreferences prefs;
        TriviaProgressStore store(&prefs.store(), {}, [](QString) -> QCoro::Task<bool> { co_return false; });
        runWithin(store.initialize(), 5s);
        TriviaIndex index;
        index.books.insert("ruth", {{1, 3}, {2, 3}, {3, 3}});
        index.books.insert("exodus", {{2, 3}, {5, 3}});
        const QStringList canon = {"ruth", "exodus", "acts"};
        QCOMPARE(triviaBookCurrentChapter("ruth", index, store), std::optional<int>(1));
        runWithin(store.completeChapter("ruth", 1, 3, 3), 5s);
        // One right answer out of three still completes the chapter, and so does a score of 0
        // below; the walk looks at completion, not at the score.
        runWithin(store.completeChapter("ruth", 2, 1, 3), 5s);
        QCOMPARE(triviaBookCurrentChapter("ruth", index, store), std::optional<int>(3));
        QCOMPARE(triviaNextChapter(canon, index, store), std::optional(QPair<QString, int>("ruth", 3)));
        runWithin(store.completeChapter("ruth", 3, 0, 3), 5s);
        QCOMPARE(triviaBookCurrentChapter("ruth", index, store), std::nullopt);
        // Exodus lists only chapters 2 and 5, so its walk starts at 2: the next chapter comes from
        // the index, not from counting up from 1.
        QCOMPARE(triviaNextChapter(canon, index, store), std::optional(QPair<QString, int>("exodus", 2)));
        // "acts" is in the canon but not in the index, so it has no current chapter.
        QCOMPARE(triviaBookCurrentChapter("acts", index, store), std::nullopt);

        const auto unlocked = [](int books, int chapters, TriviaStats stats) {
            QStringList titles;
            for (const TriviaAchievement &a : triviaAchievements(books, chapters, stats))
                if (a.unlocked)
                    titles.append(a.title);
            return titles;
        };
        QCOMPARE(triviaAchievements(0, 0, {}).size(), 6);
        // Each threshold is tested at its value and one below: 10 chapters against 9 here, then
        // 100 answers, a medium run of 20 and a hard run of 10 against 99, 19 and 9.
        QCOMPARE(unlocked(0, 10, {}), (QStringList{"First chapter", "Ten chapters"}));
        QCOMPARE(unlocked(0, 9, {}), QStringList{"First chapter"});
        QCOMPARE(unlocked(1, 0, {.answered = 100, .bestMediumRun = 20, .bestHardRun = 10}),
                 (QStringList{"A whole book", "Medium run", "Hard run", "Hundred answered"}));
        QVERIFY(unlocked(0, 0, {.answered = 99, .bestMediumRun = 19, .bestHardRun = 9}).isEmpty());
    }
};

LECTORIO_TEST(TriviaRoundTest)

#include "trivia_round_test.moc"
