/*
 * Checks how a topic scan is split into requests and how the answers are read back.
 * TopicScanService::_buildRequests turns a scope and the catalogue counts into Bible, letter and
 * hymn parts; each part then builds its JSON body and collects matches into a shared
 * TopicScanMatchMaps. The collecting tests hand a request a made-up answer, so nothing is sent.
 * They separate matches that are dropped quietly from values whose type makes the whole answer
 * fail.
 */
#include "features/topics/application/topic_scan_requests.h"
#include "features/topics/application/topic_scan_service.h"
#include "services/bible/bible_canon.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Built once, on the first call, and shared by the tests, which works because it is const. It
// names two books of the division, so Leviticus can stand for a book inside the division but
// outside the scope.
const TopicBibleScanRequest &pentateuchPart()
{
    static const TopicBibleScanRequest part(BibleCanonDivision::pentateuch, {"genesis", "exodus"});
    return part;
}

Json answerOf(Json matches) { return Json{{"matches", std::move(matches)}}; }

// The counts go under an empty tradition name, and a Bible-only scope can leave both at zero.
QList<std::shared_ptr<const TopicScanRequest>> requestsFor(const TopicScanScope &scope, int letters = 0, int hymns = 0)
{
    return TopicScanService::_buildRequests(
        scope, TopicScanCatalogInfo{.letterTraditionCounts = {{"", letters}}, .hymnTraditionCounts = {{"", hymns}}});
}

} // namespace

class TopicScanRequestsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot before the others, so the canon's books are loaded before the checks
    // that rely on book order and chapter limits.
    void initTestCase() { runToEnd(BibleCanon::instance().books()); }

    void partsComeInCanonOrderWithTheirBodies()
    {
        // The books are given out of order on purpose. Genesis and Exodus share one part, John
        // makes the second, and the parts follow the canon and not the scope.
        const auto requests = requestsFor(TopicScanScope{.bibleBookIds = {"john", "exodus", "genesis"}});
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0)->label(), QStringLiteral("Bible · Pentateuch"));
        QCOMPARE(requests.at(1)->label(), QStringLiteral("Bible · Gospels and Acts"));
        // Name and definition carry stray blanks here, and the fields checked below must have lost
        // them.
        const Json body = requests.at(0)->body(QStringLiteral("  Grace "), QStringLiteral(" Unmerited favour "));
        QCOMPARE(json::dump(body["kind"]), json::dump(Json("topic_scan_bible")));
        QCOMPARE(json::dump(body["passage_ref"]), json::dump(Json("scan:bible:pentateuch")));
        QCOMPARE(json::dump(body["passage_text"]), json::dump(Json("TOPIC: Grace \u2014 Unmerited favour\nSCOPE (Pentateuch): genesis, exodus")));
        QCOMPARE(json::dump(body["scan_topic_name"]), json::dump(Json("Grace")));
        QCOMPARE(json::dump(body["scan_topic_definition"]), json::dump(Json("Unmerited favour")));
        // Chunk and traditions belong to catalogue requests, and their keys must be absent here,
        // not merely null.
        QVERIFY(!body.contains("scan_chunk"));
        QVERIFY(!body.contains("scan_traditions"));

        // Given in reverse, the five books must still be listed in canon order.
        const auto pentateuch = requestsFor(TopicScanScope{.bibleBookIds = {"deuteronomy", "numbers", "leviticus", "exodus", "genesis"}});
        QVERIFY(json::toQString(pentateuch.at(0)->body("Grace", "")["passage_text"])
                    .endsWith(QStringLiteral("\nSCOPE (Pentateuch): genesis, exodus, leviticus, numbers, deuteronomy")));
        // The reference uses the division's identifier, wisdomPoetry, and not the readable label.
        QCOMPARE(json::toQString(TopicBibleScanRequest(BibleCanonDivision::wisdomPoetry, {"psalms"}).body("a", "")["passage_ref"]),
                 QStringLiteral("scan:bible:wisdomPoetry"));
    }

    void catalogueChunks()
    {
        // Only the chosen traditions count: 100 + 51 = 151 letters, with the 900 Lutheran ones
        // left out. The totals lie one past 150 and 300, so parts of 150 give two for the letters
        // and three for the hymns.
        const TopicScanCatalogInfo info{.letterTraditionCounts = {{"Reformed", 100}, {"Anglican", 51}, {"Lutheran", 900}},
                                        .hymnTraditionCounts = {{"", 301}}};
        const auto requests = TopicScanService::_buildRequests(
            TopicScanScope{.lettersEnabled = true, .letterTraditions = {"Reformed", "Anglican"}, .hymnsEnabled = true}, info);
        QCOMPARE(requests.size(), 2 + 3);
        QCOMPARE(requests.at(0)->label(), QStringLiteral("Letters · part 1"));
        QCOMPARE(requests.at(1)->label(), QStringLiteral("Letters · part 2"));
        // Letters fill places 0 and 1 and hymns 2 to 4. Labels count from 1, while the reference
        // and the chunk count from 0, so part 3 is chunk 2.
        QCOMPARE(requests.at(4)->label(), QStringLiteral("Hymns · part 3"));
        const Json letters = requests.at(0)->body(QStringLiteral("Grace"), QStringLiteral("   "));
        QCOMPARE(json::dump(letters["kind"]), json::dump(Json("topic_scan_letters")));
        QCOMPARE(json::dump(letters["passage_ref"]), json::dump(Json("scan:Letters:0")));
        // A blank definition puts a placeholder in the text, while the separate definition field
        // stays empty.
        QCOMPARE(json::dump(letters["passage_text"]), json::dump(Json("TOPIC: Grace \u2014 (no definition provided)")));
        QCOMPARE(json::dump(letters["scan_topic_definition"]), json::dump(Json("")));
        QCOMPARE(json::dump(letters["scan_chunk"]), json::dump(Json(0)));
        // The traditions were chosen as Reformed, Anglican and come out sorted.
        QCOMPARE(json::dump(letters["scan_traditions"]), json::dump(Json::array({"Anglican", "Reformed"})));
        const Json hymns = requests.at(4)->body(QStringLiteral("Grace"), QString());
        QCOMPARE(json::dump(hymns["kind"]), json::dump(Json("topic_scan_hymns")));
        QCOMPARE(json::dump(hymns["passage_ref"]), json::dump(Json("scan:Hymns:2")));
        QCOMPARE(json::dump(hymns["scan_chunk"]), json::dump(Json(2)));
        QVERIFY(!hymns.contains("scan_traditions"));
    }

    // Eleven matches go in and three come out. A match is dropped without an error if its book is
    // outside the part, its chapter is missing or out of range, its verse is below 1, or it is no
    // object at all.
    void bibleMatchesAreCheckedAgainstThePartAndTheCanon()
    {
        TopicScanMatchMaps maps;
        pentateuchPart().collect(
            answerOf(Json::array({
                Json{{"book_id", "genesis"}, {"chapter", 51}, {"verse", 1}},   // Genesis has 50 chapters
                Json{{"book_id", "genesis"}, {"chapter", 50}, {"verse", 99}},  // no upper bound on verses
                Json{{"book_id", "genesis"}, {"chapter", 0}, {"verse", 1}},
                Json{{"book_id", "exodus"}, {"chapter", 3.7}, {"verse", 14}, {"attestation", "definition"}, {"strength", 0.5}},
                Json{{"book_id", "exodus"}, {"chapter", 4}, {"verse", 0}},
                Json{{"book_id", "leviticus"}, {"chapter", 1}, {"verse", 1}},  // in the division, not in scope
                Json{{"book_id", "john"}, {"chapter", 3}, {"verse", 16}},
                Json{{"book_id", "genesis"}, {"verse", 1}},
                Json{{"book_id", 7}, {"chapter", 1}, {"verse", 1}},
                Json("not an object"),
                Json{{"book_id", "genesis"}, {"chapter", 1}, {"verse", 1}, {"attestation", "Word"}},
            })),
            maps);
        // Keys keep the order of arrival. Chapter 3.7 is cut to 3 and the match stays.
        QCOMPARE(maps.verses.keys(), QStringList({"genesis|50|99", "exodus|3|14", "genesis|1|1"}));
        const TopicScanVerse exodus = *maps.verses.find("exodus|3|14");
        QCOMPARE(exodus.attestation, std::optional(TopicScanAttestation::definition));
        QCOMPARE(exodus.strength, std::optional(0.5));
        // "Word" with a capital is not a known attestation; the verse is kept and just loses that
        // value.
        QCOMPARE(maps.verses.find("genesis|1|1")->attestation, std::nullopt);
    }

    // The second Genesis 1:1 replaces the values of the first but not its place, so it still comes
    // before Exodus. The whole number 2 is read as the strength 2.0.
    void aRepeatedVerseKeepsItsPlaceWithTheLaterValues()
    {
        TopicScanMatchMaps maps;
        pentateuchPart().collect(answerOf(Json::array({
                                     Json{{"book_id", "genesis"}, {"chapter", 1}, {"verse", 1}, {"note", "first"}},
                                     Json{{"book_id", "exodus"}, {"chapter", 1}, {"verse", 1}},
                                     Json{{"book_id", "genesis"}, {"chapter", 1}, {"verse", 1}, {"note", "second"}, {"strength", 2}},
                                 })),
                                 maps);
        QCOMPARE(maps.verses.keys(), QStringList({"genesis|1|1", "exodus|1|1"}));
        QCOMPARE(maps.verses.find("genesis|1|1")->note, std::optional<QString>("second"));
        QCOMPARE(maps.verses.find("genesis|1|1")->strength, std::optional(2.0));
    }

    // A chapter given as text throws, although a missing chapter merely drops its match. John is
    // outside this part, so the types must be read before the scope is tested.
    void aValueOfTheWrongTypeFailsTheAnswerKeepingWhatCameBefore()
    {
        TopicScanMatchMaps maps;
        const Json answer = answerOf(Json::array({Json{{"book_id", "genesis"}, {"chapter", 1}, {"verse", 1}},
                                                  // checked even where the match would be dropped
                                                  Json{{"book_id", "john"}, {"chapter", "3"}, {"verse", 16}},
                                                  Json{{"book_id", "genesis"}, {"chapter", 2}, {"verse", 1}}}));
        QVERIFY_THROWS_EXCEPTION(JsonError, pentateuchPart().collect(answer, maps));
        // Matches are stored as they are read: Genesis 1:1 is already in the maps, and Genesis
        // 2:1, after the bad one, is not reached. A caller that catches the error holds a partial
        // result.
        QCOMPARE(maps.verses.keys(), QStringList({"genesis|1|1"}));
        QVERIFY_THROWS_EXCEPTION(
            JsonError, pentateuchPart().collect(answerOf(Json::array({Json{{"book_id", "genesis"}, {"chapter", 1}, {"verse", 2}, {"note", 5}}})), maps));
    }

    // Both requests write to the same maps, and their kind decides which corpus receives the ids.
    // An empty or numeric id is dropped without an error.
    void catalogueMatchesGoToTheirCorpus()
    {
        TopicScanMatchMaps maps;
        const TopicCatalogScanRequest letters(TopicCatalogScanRequest::kLettersKind, 0, {}, QStringLiteral("Letters"));
        const TopicCatalogScanRequest hymns(TopicCatalogScanRequest::kHymnsKind, 0, {}, QStringLiteral("Hymns"));
        letters.collect(answerOf(Json::array({Json{{"id", "l1"}, {"attestation", "word"}}, Json{{"id", ""}}, Json{{"id", 4}},
                                              Json{{"id", "l2"}}, Json{{"id", "l1"}, {"note", "again"}}})),
                        maps);
        hymns.collect(answerOf(Json::array({Json{{"id", "h1"}}})), maps);
        QCOMPARE(maps.letters.keys(), QStringList({"l1", "l2"}));
        QCOMPARE(maps.letters.find("l1")->note, std::optional<QString>("again"));
        // The later l1 replaces the earlier one as a whole. It has no attestation, so the "word"
        // of the first is gone and not merged in.
        QCOMPARE(maps.letters.find("l1")->attestation, std::nullopt);
        QCOMPARE(maps.hymns.keys(), QStringList({"h1"}));
        // An answer whose matches are no list counts as having none; it does not throw.
        QVERIFY(TopicScanRequest::matchesOf(Json{{"matches", "none"}}).isEmpty());
        QVERIFY_THROWS_EXCEPTION(JsonError, hymns.collect(answerOf(Json::array({Json{{"id", "h2"}, {"attestation", 1}}})), maps));

        TopicScanCoverageTally tally;
        // A catalogue request adds one to its own corpus, while a Bible part adds its book ids.
        // The hymns request is not marked, so its count stays at 0.
        letters.markCovered(tally);
        pentateuchPart().markCovered(tally);
        QCOMPARE(tally.letterRequests, 1);
        QCOMPARE(tally.hymnRequests, 0);
        QCOMPARE(tally.bookIds, QSet<QString>({"genesis", "exodus"}));
    }
};

LECTORIO_TEST(TopicScanRequestsTest)
#include "topic_scan_requests_test.moc"
