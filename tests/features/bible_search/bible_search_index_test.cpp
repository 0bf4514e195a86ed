/*
 * Checks how the text of Bible books becomes a searchable index, how the index answers queries,
 * and how a cache builds, shares and drops indexes. Small books written in the tests are built
 * into an index; a parsed query gives positions in it, which are turned into labels such as "John
 * 3:16" for comparing. The cache tests use a scripted reader that records the ids it is asked for,
 * so a shared or repeated build shows in that list. The cache keeps count of its holders, and the
 * last one to let go empties it. A second class asks the same kind of questions of the whole King
 * James text, which has to be loaded before its tests run.
 */
#include "features/bible_search/application/bible_search_index.h"
#include "features/bible_search/application/bible_search_index_cache.h"
#include "features/bible_search/fake_search_environment.h"
#include "features/bible_search/search_hostile_queries.h"
#include "features/bible_search/search_index_fixtures.h"
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Keeps the order of the positions, so comparing the labels checks the order of the hits as well.
QStringList labelsOf(const BibleSearchIndex &index, const QList<int> &positions)
{
    QStringList out;
    for (const int position : positions) {
        const BibleSearchHit hit = index.hitAt(position);
        out.append(QStringLiteral("%1 %2:%3").arg(hit.bookName).arg(hit.chapter).arg(hit.verse));
    }
    return out;
}

// Takes the index as non-const because a search also updates the answers the index remembers.
QStringList search(BibleSearchIndex &index, const QString &text)
{
    return labelsOf(index, index.search(BibleSearchQuery::parse(text)).indices);
}

// The tests rely on these positions: Genesis 1:1 to 1:4 are 0 to 3, and John 3:16 and 3:17 are 4
// and 5. The blank Genesis 2:1 gets none, so adding or moving a verse shifts the numbers expected
// below.
BibleSearchIndex smallIndex()
{
    return buildBibleSearchIndex(fixtureInput(
        "fx", {{"genesis", "OT",
                fixtureBookJson({{1, 1, "In the beginning God created the heaven and the earth."},
                                 {1, 2, "[A Psalm of David.] The straitly shut gate of the city."},
                                 {1, 3, "Enter ye in at the strait gate: for wide is the gate."},
                                 {1, 4, "\\w Loving|strong=\"H1\"\\w* kindness and lovingkindness\\f + \\ft note\\f*"},
                                 {2, 1, "   "}})},
               {"john", "NT",
                fixtureBookJson({{3, 16, QString::fromUtf8("For God so loved the world \u2014 God\u2019s love.")},
                                 {3, 17, "He that loveth not knoweth not God; gloves."}})}}));
}

// Answers inputs after a turn of the event loop, counting the calls; none
// for the ids listed as failing.
struct ScriptedReader {
    // Shared, so that the lists outlive this struct while a read is under way, and so that a test
    // can change `failing` after the cache has taken its reader.
    std::shared_ptr<QStringList> calls = std::make_shared<QStringList>();
    std::shared_ptr<QStringList> failing = std::make_shared<QStringList>();

    // A static coroutine that takes its lists by value: its frame owns them when it resumes. As a
    // member it would resume through a `this` that may be gone by then.
    static QCoro::Task<std::optional<BibleSearchIndexInput>> read(std::shared_ptr<QStringList> calls,
                                                                 std::shared_ptr<QStringList> failing, QString id)
    {
        // QCoro tasks start at once, so the id is noted as soon as the read is called, before it
        // first waits.
        calls->append(id);
        // Keeps the read unfinished for a turn, so that a second load can meet a build still in
        // progress.
        co_await nextTurn();
        if (failing->contains(id))
            co_return std::nullopt;
        co_return fixtureInput(id, {{"ruth", "OT", fixtureBookJson({{1, 1, "Whither thou goest, I will go " + id}})}});
    }

    [[nodiscard]] BibleSearchInputReader reader() const
    {
        // The lambda is not a coroutine itself: it passes copies on to read(), so nothing depends
        // on the lambda still existing when the read resumes.
        return [calls = calls, failing = failing](QString id) { return read(calls, failing, std::move(id)); };
    }
};

// A search over the fake environment whose indexes come from the cache.
BibleSearchEnvironment cachedEnvironment(SearchRig &rig, BibleSearchIndexCache &cache)
{
    // Only the four index functions are replaced; everything else stays that of the fake
    // environment. They refer to the cache, which therefore has to outlive the environment and
    // every controller made from it.
    BibleSearchEnvironment environment = fakeSearchEnvironment(rig.state, rig.timers);
    environment.loadIndex = [&cache](QString id) { return cache.load(std::move(id)); };
    environment.peekIndex = [&cache](const QString &id) { return cache.peek(id); };
    environment.holdIndexes = [&cache] { cache.hold(); };
    environment.letGoOfIndexes = [&cache] { cache.letGo(); };
    return environment;
}

// Gives no value for a translation that is not listed, which differs from one that is listed but
// still loading.
std::optional<BibleSearchCount> countOf(const BibleSearchController &search, const QString &id)
{
    for (const auto &[translation, count] : search.counts())
        if (translation == id)
            return count;
    return std::nullopt;
}

QCoro::Task<QList<BibleSearchIndexPtr>> loadTwice(BibleSearchIndexCache *cache, QString id)
{
    // Both loads begin before either is awaited, so the second finds the first still running. Its
    // id is in upper case to show that case does not make a second entry.
    auto first = cache->load(id);
    auto second = cache->load(id.toUpper());
    BibleSearchIndexPtr a = co_await std::move(first);
    BibleSearchIndexPtr b = co_await std::move(second);
    co_return QList<BibleSearchIndexPtr>{a, b};
}

} // namespace

class BibleSearchIndexTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsEveryReadableVerseCleaned()
    {
        BibleSearchIndex index = smallIndex();
        // Seven verses go in and six are kept, since Genesis 2:1 is blank.
        QCOMPARE(index.size(), 6);
        QCOMPARE(index.hitAt(1).text, QStringLiteral("The straitly shut gate of the city."));
        // The marked word stays while its attribute, the markers and the whole footnote go.
        QCOMPARE(index.hitAt(3).text, QStringLiteral("Loving kindness and lovingkindness"));
        QCOMPARE(index.hitAt(4), (BibleSearchHit{"john", "John", 3, 16,
                                                 QString::fromUtf8("For God so loved the world \u2014 God\u2019s love."), false}));
        // The searched form is in lower case, without dash or punctuation, and the apostrophe
        // closes up so that "God’s" becomes "gods". The blank at each end lets " word" find a word
        // start even at the beginning of the verse.
        QCOMPARE(index.normalizedAt(4), QByteArrayView(" for god so loved the world gods love "));
        QCOMPARE(index.indexOf("john", 3, 17), 5);
        // Missing verses give no value, whether the number, the text or the whole book is lacking.
        QCOMPARE(index.indexOf("john", 3, 18), std::nullopt);
        QCOMPARE(index.indexOf("genesis", 2, 1), std::nullopt);
        QCOMPARE(index.indexOf("exodus", 1, 1), std::nullopt);
    }

    void answersWordsByTheirStarts_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        // "loved" and "loveth" start with the word, whereas "gloves" only contains it.
        QTest::newRow("word start, not inside") << "love" << QStringList{"John 3:16", "John 3:17"};
        QTest::newRow("any order in one verse") << "gate strait" << QStringList{"Genesis 1:2", "Genesis 1:3"};
        // Genesis 1:2 has both words, but "straitly shut" comes before its "gate", so only 1:3
        // keeps the phrase.
        QTest::newRow("quoted keeps the order") << "\"strait gate\"" << QStringList{"Genesis 1:3"};
        QTest::newRow("quoted single word is a word") << "\"love\"" << QStringList{"John 3:16", "John 3:17"};
        // One letter less than "love" also lets in "Loving" and "lovingkindness" of Genesis 1:4.
        QTest::newRow("prefix of a longer word") << "lov" << QStringList{"Genesis 1:4", "John 3:16", "John 3:17"};
        QTest::newRow("words of two verses are no match") << "beginning loved" << QStringList{};
        QTest::newRow("joined word is not two") << "loving kindness" << QStringList{"Genesis 1:4"};
        QTest::newRow("apostrophe folded") << QString::fromUtf8("God\u2019s") << QStringList{"John 3:16"};
        QTest::newRow("superscription left out") << "psalm" << QStringList{};
        QTest::newRow("footnote left out") << "note" << QStringList{};
    }

    void answersWordsByTheirStarts()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        BibleSearchIndex index = smallIndex();
        QCOMPARE(search(index, query), found);
    }

    void marksPhraseVerses()
    {
        BibleSearchIndex index = smallIndex();
        const BibleLocalHits hits = index.search(BibleSearchQuery::parse("gate strait"));
        QCOMPARE(hits.indices, (QList<int>{1, 2}));
        // Both verses hold the words, but in neither does "gate" stand directly before "strait".
        QCOMPARE(hits.phraseIndices, (QSet<int>{}));
        const BibleLocalHits ordered = index.search(BibleSearchQuery::parse("strait gate"));
        QCOMPARE(ordered.indices, (QList<int>{1, 2}));
        // Holds positions in the index, not places in the list of hits: 2 is Genesis 1:3. Phrase
        // verses are marked within the hits, which still include position 1.
        QCOMPARE(ordered.phraseIndices, (QSet<int>{2}));
    }

    void keepsTheLatest24Answers()
    {
        BibleSearchIndex index = smallIndex();
        for (int i = 0; i < 24; ++i)
            index.search(BibleSearchQuery::parse(QStringLiteral("word%1").arg(i)));
        // Asking again makes word0 the latest, which leaves word1 as the oldest of the 24.
        index.search(BibleSearchQuery::parse("word0"));
        QCOMPARE(index.cachedQueryKeys().first(), QStringLiteral("word1"));
        // The 25th key pushes out word1 only.
        index.search(BibleSearchQuery::parse("\"word24\""));
        QCOMPARE(index.cachedQueryKeys().size(), 24);
        QVERIFY(!index.cachedQueryKeys().contains("word1"));
        QVERIFY(index.cachedQueryKeys().contains("word0"));
        // A quoted query has its own key with "q:" in front, so its answer is not mixed up with
        // that of the same words unquoted.
        QCOMPARE(index.cachedQueryKeys().last(), QStringLiteral("q:word24"));
    }

    void skipsVersesBeyondTheKeyOncePerBook()
    {
        // Has to exist before the build, as the messages counted at the end are written during it.
        ConsoleCapture console;
        BibleSearchIndex index = buildBibleSearchIndex(fixtureInput(
            "fx", {{"psalms", "OT",
                    fixtureBookJson({{119, 999, "last that fits"}, {119, 1000, "verse one thousand"},
                                     {119, 1001, "and one more"}, {1000, 1, "chapter one thousand"}, {-1, 2, "negative"}})},
                   {"proverbs", "OT", fixtureBookJson({{1, 1, "wisdom"}, {1, -3, "negative verse"}})}}));
        // Only Psalm 119:999 and Proverbs 1:1 remain. Numbers of 1000 and more do not fit the key,
        // for chapters as for verses, and neither do negative ones.
        QCOMPARE(index.size(), 2);
        QCOMPARE(index.hitAt(0).verse, 999);
        QCOMPARE(index.hitAt(1).bookId, QStringLiteral("proverbs"));
        // Three of the skipped verses contain this word, so finding nothing shows that they were
        // left out and not stored under another number.
        QCOMPARE(search(index, "thousand"), QStringList{});
        // Four verses of Psalms and one of Proverbs were skipped, but each book is reported once.
        QCOMPARE(console.linesStartingWith("[search] ").size(), 2);
    }

    void unreadableBookLeavesTheRest()
    {
        // A book without a payload is passed over and the index is built from the others. A
        // payload that is present but malformed is treated differently, as the next test shows.
        BibleSearchIndex index = buildBibleSearchIndex(
            fixtureInput("fx", {{"genesis", "OT", std::nullopt}, {"exodus", "OT", fixtureBookJson({{3, 14, "I AM THAT I AM"}})}}));
        QCOMPARE(search(index, "am"), QStringList{"Exodus 3:14"});
    }

    void malformedBookFailsTheBuild_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("not JSON") << QByteArray("{\"chapters\": [");
        QTest::newRow("no chapters") << QByteArray("{\"book\": 1}");
        // Numbers have to be whole JSON numbers: neither the text "1" here nor the 1.5 in the next
        // row is converted.
        QTest::newRow("chapter number text") << QByteArray("{\"chapters\": [{\"number\": \"1\", \"verses\": []}]}");
        QTest::newRow("verse number real") << QByteArray("{\"chapters\": [{\"number\": 1, \"verses\": [{\"number\": 1.5, \"text\": \"a\"}]}]}");
        QTest::newRow("verses not a list") << QByteArray("{\"chapters\": [{\"number\": 1, \"verses\": {}}]}");
    }

    void malformedBookFailsTheBuild()
    {
        QFETCH(QByteArray, payload);
        // The error ends the whole build, so there is no index that silently lacks a book.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)buildBibleSearchIndex(fixtureInput("fx", {{"genesis", "OT", payload}})));
    }

    void hostileQueriesFindNothingOrSomething()
    {
        BibleSearchIndex index = smallIndex();
        for (const HostileQuery &hostile : hostileSearchQueries()) {
            const BibleLocalHits hits = index.search(BibleSearchQuery::parse(hostile.text));
            // A query may find anything or nothing, but each position has to be valid for hitAt,
            // which callers pass it to.
            for (const int position : hits.indices)
                QVERIFY(position >= 0 && position < index.size());
            const QString longText = hostileTextOfLength(hostile.text, kLongHostileText);
            QElapsedTimer clock;
            // Started once the long text exists, so the limit covers parsing and searching it, not
            // making it.
            clock.start();
            const BibleLocalHits longHits = index.search(BibleSearchQuery::parse(longText));
            for (const int position : longHits.indices)
                QVERIFY(position >= 0 && position < index.size());
            QVERIFY2(clock.elapsed() < kLongHostileTextMs, hostile.name);
        }
        QCOMPARE(search(index, QStringLiteral("gr") + QChar(char16_t(0)) + QStringLiteral("ace")), QStringList{});
    }

    void concurrentLoadsShareOneBuild()
    {
        ScriptedReader reader;
        BibleSearchIndexCache cache(reader.reader());
        const QList<BibleSearchIndexPtr> both = runToEnd(loadTwice(&cache, "rt"));
        // Checked before comparing, because two failed loads would be equal as well.
        QVERIFY(both[0]);
        // Compares pointers: both callers got the same index, not two equal ones.
        QCOMPARE(both[0], both[1]);
        QCOMPARE(*reader.calls, QStringList{"rt"});
        // The finished index is found again whatever the case of the id, and the reader is not
        // asked a second time.
        QCOMPARE(runToEnd(cache.load("RT")), both[0]);
        QCOMPARE(*reader.calls, QStringList{"rt"});
        QCOMPARE(both[0]->translationId(), QStringLiteral("rt"));
    }

    void failedBuildIsTriedAgain()
    {
        ScriptedReader reader;
        reader.failing->append("rt");
        BibleSearchIndexCache cache(reader.reader());
        QVERIFY(!runToEnd(cache.load("rt")));
        // A failure leaves nothing behind, so the next load asks the reader again. That is why its
        // id is recorded twice at the end.
        QVERIFY(!cache.peek("rt"));
        reader.failing->clear();
        QVERIFY(runToEnd(cache.load("rt")));
        QCOMPARE(*reader.calls, (QStringList{"rt", "rt"}));
    }

    void keepsFourIndexesLeastRecentlyUsedOut()
    {
        ScriptedReader reader;
        BibleSearchIndexCache cache(reader.reader());
        for (const char *id : {"a", "b", "c", "d"})
            QVERIFY(runToEnd(cache.load(id)));
        // Looking at an index counts as using it. This moves "a" behind "d", so "b" is the one to
        // go when "e" arrives.
        QVERIFY(cache.peek("a"));
        QVERIFY(runToEnd(cache.load("e")));
        // Listed from the least to the most recently used. It is compared before the peek that
        // follows, since a peek may change the order.
        QCOMPARE(cache.readyIds(), (QStringList{"c", "d", "a", "e"}));
        QVERIFY(!cache.peek("b"));
        // One read for each id: none was built twice.
        QCOMPARE(reader.calls->size(), 5);
    }

    void theLastSearchToCloseLetsEveryIndexGo()
    {
        ScriptedReader reader;
        BibleSearchIndexCache cache(reader.reader());
        cache.hold();
        cache.hold();
        for (const char *id : {"kjv", "web"})
            QVERIFY(runToEnd(cache.load(id)));
        // One of two holders leaves, so everything stays.
        cache.letGo();
        QCOMPARE(cache.readyIds(), (QStringList{"kjv", "web"}));
        // A build still running when the last search closes is not kept either.
        QCoro::Task<BibleSearchIndexPtr> building = cache.load("bsb");
        cache.letGo();
        QCOMPARE(cache.readyIds(), QStringList{});
        // Whoever was waiting for the build still gets the index, though the cache no longer keeps
        // it.
        QVERIFY(runToEnd(std::move(building)));
        QCOMPARE(cache.readyIds(), QStringList{});
        // Held again, the cache keeps what it builds.
        cache.hold();
        QVERIFY(runToEnd(cache.load("web")));
        QCOMPARE(cache.readyIds(), QStringList{"web"});
        // Read once before the last holder left and once after, since the first index was gone.
        QCOMPARE(reader.calls->count("web"), 2);
    }

    // Closing the search lets its indexes go; reopened, it builds them again
    // and finds and counts as before.
    void aReopenedSearchFindsAndCountsAsBefore()
    {
        ScriptedReader reader;
        BibleSearchIndexCache cache(reader.reader());
        SearchRig rig;
        // Both openings use the same environment and cache, so anything left over from the first
        // would be seen by the second.
        const BibleSearchEnvironment environment = cachedEnvironment(rig, cache);
        QList<std::pair<qsizetype, std::optional<BibleSearchCount>>> found;
        for (int opened = 0; opened < 2; ++opened) {
            auto search = std::make_unique<BibleSearchController>(environment, QStringLiteral("kjv"));
            search->submit(QStringLiteral("goest"));
            // The count for web needs an index of its own, so waiting for it makes sure that more
            // than the opened translation was loaded.
            QTRY_VERIFY(countOf(*search, "web") && countOf(*search, "web")->state == BibleSearchCountState::known);
            QVERIFY(cache.readyIds().contains("kjv") && cache.readyIds().contains("web"));
            found.append({search->hits().size(), countOf(*search, "web")});
            // Destroying the controller is what lets go of the indexes. It was the only holder, so
            // the cache has to be empty right after.
            search.reset();
            QCOMPARE(cache.readyIds(), QStringList{});
        }
        QCOMPARE(found.at(0).first, 1);
        QCOMPARE(found.at(0).second, BibleSearchCount::known(1));
        QCOMPARE(found.at(1), found.at(0));
        // Two reads for each translation, one per opening: the second result came from newly built
        // indexes and not from kept ones.
        QCOMPARE(reader.calls->count("web"), 2);
        QCOMPARE(reader.calls->count("kjv"), 2);
    }

    void searchModeFollowsTheCatalogue_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("downloaded");
        QTest::addColumn<BibleSearchMode>("mode");
        QTest::newRow("built in") << "kjv" << false << BibleSearchMode::local;
        // In upper case, to show that the catalogue is asked without regard to case.
        QTest::newRow("online") << "NKJV" << false << BibleSearchMode::online;
        QTest::newRow("downloadable, absent") << "asv" << false << BibleSearchMode::needsDownload;
        QTest::newRow("downloadable, present") << "asv" << true << BibleSearchMode::local;
        // An id the catalogue does not know is treated as local.
        QTest::newRow("unknown") << "zzz" << false << BibleSearchMode::local;
    }

    void searchModeFollowsTheCatalogue()
    {
        QFETCH(QString, id);
        QFETCH(bool, downloaded);
        QFETCH(BibleSearchMode, mode);
        QCOMPARE(bibleSearchModeFor(id, [downloaded](const QString &) { return downloaded; }), mode);
    }
};

// Over the imported King James text, built once for the class.
class BibleSearchKjvTest final : public QObject {
    Q_OBJECT

    BibleSearchIndexPtr _kjv;

    // Dereferences the index without a check, relying on initTestCase having filled it.
    QStringList labels(const QString &text) { return search(*_kjv, text); }

private Q_SLOTS:
    void initTestCase()
    {
        _kjv = runToEnd(BibleSearchIndexCache::instance().load("kjv"));
        // When initTestCase fails, Qt Test skips the other tests of the class, so none of them
        // meets a null index.
        QVERIFY(_kjv);
    }

    // The number of verses in the King James Bible, so none is lost to the cleaning or to the
    // limits of the key.
    void searchesEveryVerse() { QCOMPARE(_kjv->size(), 31102); }

    void quotedPhraseFindsItsVerses()
    {
        QCOMPARE(labels("\"God so loved\""), (QStringList{"John 3:16", "1 John 4:11"}));
        // Only asks that the verse be among the hits, because the three words may also meet in
        // other verses or as starts of longer words.
        QVERIFY(labels("faith hope charity").contains("1 Corinthians 13:13"));
    }

    void wordFindsEveryVerseWithAWordStartingSo()
    {
        // Finds the same verses in another way, from the displayed text: "love" with no letter,
        // mark, digit or apostrophe before it. "Loveth" counts, "beloved" does not.
        static const QRegularExpression wordStart(QStringLiteral("(?<![\\p{L}\\p{M}\\p{N}'\u2019])love"),
                                                  QRegularExpression::CaseInsensitiveOption
                                                      | QRegularExpression::UseUnicodePropertiesOption);
        QList<int> expected;
        for (int i = 0; i < _kjv->size(); ++i)
            if (wordStart.match(_kjv->hitAt(i).text).hasMatch())
                expected.append(i);
        // Guards the comparison below, which two empty lists would also pass.
        QVERIFY(expected.size() > 400);
        QCOMPARE(_kjv->search(BibleSearchQuery::parse("love")).indices, expected);
    }

    void joinedWordIsNotTwoWords()
    {
        const QList<int> hits = _kjv->search(BibleSearchQuery::parse("loving kindness")).indices;
        int joinedOnly = 0;
        for (int i = 0; i < _kjv->size(); ++i) {
            const QByteArrayView form = _kjv->normalizedAt(i);
            // The blank in front marks a word start, so " kindness" does not match inside
            // "lovingkindness". These verses have only the joined word and must not be found.
            if (form.contains(" lovingkindness") && !form.contains(" kindness")) {
                ++joinedOnly;
                QVERIFY(!hits.contains(i));
            }
        }
        // Makes sure that the loop really met such verses; without any, its check would never have
        // run.
        QVERIFY(joinedOnly > 20);
        for (const int i : hits)
            QVERIFY(_kjv->normalizedAt(i).contains(" kindness"));
    }

    void quotedQueryKeepsOnlyTheOrder()
    {
        const BibleLocalHits any = _kjv->search(BibleSearchQuery::parse("strait gate"));
        const BibleLocalHits ordered = _kjv->search(BibleSearchQuery::parse("\"strait gate\""));
        QList<int> phraseVerses;
        // Builds the expected answer from the unquoted hits by keeping those whose searched form
        // has the two words side by side.
        for (const int i : any.indices)
            if (_kjv->normalizedAt(i).contains(" strait gate"))
                phraseVerses.append(i);
        QCOMPARE(ordered.indices, phraseVerses);
        // Some verses hold both words apart, so the quotes really do narrow the result.
        QVERIFY(any.indices.size() > ordered.indices.size());
        QVERIFY(labelsOf(*_kjv, ordered.indices).contains("Matthew 7:13"));
        // The unquoted search marks as phrases exactly the verses that the quoted one finds.
        QCOMPARE(QSet<int>(phraseVerses.cbegin(), phraseVerses.cend()), any.phraseIndices);
    }
};

LECTORIO_TEST(BibleSearchIndexTest)
LECTORIO_TEST(BibleSearchKjvTest)
#include "bible_search_index_test.moc"
