/*
 * Drives the topic scan results store through saving, merging, pushing, pulling and removing,
 * against the local backend and temporary preferences of TopicScanRig. The usual course is a rig,
 * then a store brought up by loaded, then save or remove calls, with settle run before remote
 * effects are asserted. Outcomes are read from the store itself, from the stored preference text,
 * and from the tables with the requests that reached them. Recorded requests are used up by
 * reading, so tests that compare exact request lists first take and discard the earlier ones.
 */
#include "features/topics/application/topic_scan_results_store.h"
#include "services/session/user_session.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "topic_scan_rig.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A null note becomes nullopt rather than an empty string, so a verse without a note stays
// distinct from one whose note is empty when whole results are compared.
TopicScanVerse storedVerse(const char *book, int chapter, int verse, const char *note = nullptr)
{
    return TopicScanVerse{.bookId = book, .chapter = chapter, .verse = verse, .attestation = TopicScanAttestation::word,
                          .note = note ? std::optional<QString>(note) : std::nullopt, .strength = std::nullopt};
}

// Unlike storedVerse this leaves the attestation unset, so whole-result comparisons also cover a
// match that carries nothing but its id.
TopicScanContentMatch storedMatch(const QString &id, const char *note = nullptr)
{
    return TopicScanContentMatch{.id = id, .attestation = std::nullopt, .note = note ? std::optional<QString>(note) : std::nullopt};
}

// The name, definition and scope label are fixed, so two scans differ just in topic, time and
// matches. The lists are taken by value and moved into the result.
TopicScanResult scanOf(const QString &topicId, qint64 scannedAt, QList<TopicScanVerse> verses,
                       QList<TopicScanContentMatch> letters = {}, QList<TopicScanContentMatch> hymns = {})
{
    return TopicScanResult{.topicId = topicId, .topicName = "Grace", .definition = "Favour", .scopeLabel = "Whole Bible",
                           .scannedAt = scannedAt, .verses = std::move(verses), .letters = std::move(letters),
                           .hymns = std::move(hymns)};
}

// Flattens verses to text so that a failed comparison shows readable values. A verse without a
// note keeps the separator before it, which is why expected keys end in a space, as in "john 3:16
// ".
QStringList verseKeys(const QList<TopicScanVerse> &verses)
{
    QStringList keys;
    for (const TopicScanVerse &verse : verses)
        keys.append(QStringLiteral("%1 %2:%3 %4").arg(verse.bookId).arg(verse.chapter).arg(verse.verse).arg(verse.note.value_or("")));
    return keys;
}

// The id and note are joined with nothing between them: id "l2" with note "again" reads "l2again".
// Order is kept, so comparisons check the sequence as well as the content.
QStringList matchIds(const QList<TopicScanContentMatch> &matches)
{
    QStringList ids;
    for (const TopicScanContentMatch &match : matches)
        ids.append(match.id + match.note.value_or(""));
    return ids;
}

// Keeps the event loop running while it polls, which lets queued pushes and pulls go on. Without
// this wait, a check on the tables could run before the background work has ended.
void settle(TopicScanResultsStore &store) { QTRY_VERIFY_WITH_TIMEOUT(!store.hasPendingRemoteWork(), 20000); }

// Waiting for initialize is not enough on its own, because remote work may still be pending when
// it finishes; the settle makes the pulled state and the recorded calls stable before a test goes
// on.
void loaded(TopicScanResultsStore &store)
{
    runWithin(store.initialize(), 20s);
    settle(store);
}

// Its name and scope differ from those scanOf writes, so a test can tell a pulled header from a
// local one. The null definition exercises the missing-text case.
Json headerRow(const QString &userId, const QString &topicId, qint64 scannedAt)
{
    return Json{{"user_id", userId}, {"topic_id", topicId}, {"topic_name", "Remote"}, {"definition", nullptr},
                {"scope_label", "Letters"}, {"scanned_at", scannedAt}};
}

// The key holds the whole reference in one string, such as "romans|8|28" for a verse or a bare id
// for a letter or hymn. The attestation is "definition", where storedVerse uses word, so pulled
// verses can be told from local ones.
Json itemRow(const QString &userId, const QString &topicId, const char *type, const QString &key, Json strength = nullptr)
{
    return Json{{"user_id", userId}, {"topic_id", topicId}, {"item_type", type}, {"item_key", key},
                {"attestation_kind", "definition"}, {"note", nullptr}, {"strength", strength}};
}

} // namespace

// Every slot builds its own rig before its store. Locals are destroyed in reverse order, so the
// store goes first and the backend and preferences outlive it.
class TopicScanResultsStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRunReplacesWhatItCoveredAndKeepsTheRest()
    {
        TopicScanRig rig;
        TopicScanResultsStore store;
        loaded(store);
        // Nothing is stored for this topic yet, so the empty coverage given to the save has
        // nothing to merge with and the result must come back exactly as passed.
        const TopicScanResult first = scanOf("t", 1, {storedVerse("john", 3, 16), storedVerse("genesis", 1, 1)},
                                             {storedMatch("l1"), storedMatch("l2")}, {storedMatch("h1")});
        runWithin(store.save(first, {}), 20s);
        QCOMPARE(*store.resultFor("t"), first);

        // Genesis is the one book covered, so 1:1 gives way to 2:7 while john 3:16 stays. The
        // letters are incomplete, so l1 survives, l2 is replaced in its place by the new match,
        // and l3 is added. The empty hymn list removes nothing because hymns are incomplete too.
        runWithin(store.save(scanOf("t", 2, {storedVerse("genesis", 2, 7)}, {storedMatch("l2", "again"), storedMatch("l3")}),
                             {.bookIds = {"genesis"}, .lettersComplete = false, .hymnsComplete = false}),
                  20s);
        TopicScanResult merged = *store.resultFor("t");
        QCOMPARE(merged.scannedAt, 2);
        QCOMPARE(verseKeys(merged.verses), QStringList({"genesis 2:7 ", "john 3:16 "}));
        QCOMPARE(matchIds(merged.letters), QStringList({"l1", "l2again", "l3"}));
        QCOMPARE(matchIds(merged.hymns), QStringList({"h1"}));

        // Every letter chunk answered: the letters are exactly the new ones, even none.
        runWithin(store.save(scanOf("t", 3, {}), {.bookIds = {"genesis"}, .lettersComplete = true, .hymnsComplete = false}), 20s);
        merged = *store.resultFor("t");
        QCOMPARE(verseKeys(merged.verses), QStringList({"john 3:16 "}));
        QVERIFY(merged.letters.isEmpty());
        QCOMPARE(matchIds(merged.hymns), QStringList({"h1"}));

        // The results live on past a restart, in their order.
        runWithin(store.save(scanOf("a", 4, {}, {storedMatch("x")}), {}), 20s);
        TopicScanResultsStore again;
        loaded(again);
        // The keys come back in the order the topics were first saved; sorted order would put "a"
        // before "t".
        QCOMPARE(again.results().keys(), QStringList({"t", "a"}));
        QCOMPARE(*again.resultFor("t"), merged);
    }

    void oneUnreadableEntryIsSkippedAloneAndKept()
    {
        TopicScanRig rig;
        const QString key = UserSession::key(TopicScanResultsStore::kKey);
        const Json good = scanOf("good", 5, {storedVerse("john", 1, 1)}).toJson();
        // Two kinds of damage surround a valid entry: an object whose topicId is a number, and a
        // value that is no object. Reading must judge entries one by one, as a single failure for
        // the whole text would lose "good".
        rig.prefs().setString(key, json::dump(Json{{"bad", {{"topicId", 7}}}, {"good", good}, {"worse", "text"}}));
        TopicScanResultsStore store;
        loaded(store);
        QCOMPARE(store.results().keys(), QStringList({"good"}));
        runWithin(store.save(scanOf("new", 6, {}), {}), 20s);
        // Reads the raw text rather than the store, since the store does not show the damaged
        // entries. Saving "new" rewrites the whole value, so the unreadable entries must be
        // carried through unchanged.
        const Json stored = json::parse(*rig.prefs().getString(key));
        QCOMPARE(json::dump(stored["bad"]), json::dump(Json({{"topicId", 7}})));
        QCOMPARE(json::dump(stored["worse"]), json::dump(Json("text")));
        QCOMPARE(json::dump(stored["good"]), json::dump(good));
        QVERIFY(stored.contains("new"));

        // Text that is no object at all is kept aside before anything is saved over it.
        rig.prefs().setString(key, QStringLiteral("{broken"));
        TopicScanResultsStore broken;
        loaded(broken);
        QVERIFY(broken.results().isEmpty());
        QCOMPARE(rig.prefs().getString(key + QStringLiteral("_unreadable")), std::optional<QString>("{broken"));
    }

    void aSaveIsPushedAsDeleteInsertsAndOneUpsert()
    {
        TopicScanRig rig;
        rig.signIn("store@example.com");
        TopicScanResultsStore store;
        loaded(store);
        rig.takeTableCalls("user_topic_scan_items");
        rig.takeTableCalls("user_topic_scans");
        QList<TopicScanVerse> verses;
        // Spreads the verses over chapters so that no reference repeats: 1 gives 1:2, 100 gives
        // 2:1 and 991 gives 10:92. With the 10 letters that makes 1001 items, one more than two
        // full batches of 500.
        for (int i = 1; i <= 991; ++i)
            verses.append(storedVerse("psalms", 1 + i / 100, 1 + i % 100));
        QList<TopicScanContentMatch> letters;
        for (int i = 0; i < 10; ++i)
            letters.append(storedMatch(QStringLiteral("letter-%1").arg(i)));
        const TopicScanResult result = scanOf("big", 9, verses, letters);
        QCOMPARE(result.matchCount(), 1001);
        runWithin(store.save(result, {}), 20s);
        settle(store);
        // The old items are deleted before the new ones are inserted, and the last batch holds the
        // single row left over. The calls are taken before rows is used, because rows discards the
        // recorded calls of the table it reads.
        QCOMPARE(rig.takeTableCalls("user_topic_scan_items"),
                 QStringList({"DELETE", "POST 500 rows", "POST 500 rows", "POST 1 rows"}));
        // The conflict columns in the recorded call show an upsert, so a repeated scan updates its
        // header instead of adding a second one.
        QCOMPARE(rig.takeTableCalls("user_topic_scans"), QStringList({"POST user_id,topic_id 1 rows"}));
        QCOMPARE(rig.rows("user_topic_scan_items").size(), std::size_t(1001));
        const Json headers = rig.rows("user_topic_scans");
        QCOMPARE(headers.size(), std::size_t(1));
        QCOMPARE(json::dump(headers[0]["scanned_at"]), json::dump(Json(9)));
    }

    void twoSavesOfOneTopicPushOneAfterTheOther()
    {
        TopicScanRig rig;
        rig.signIn("store@example.com");
        TopicScanResultsStore store;
        loaded(store);
        QList<TopicScanVerse> many;
        // 700 rows need two insert batches, which gives the first push several requests that a
        // second push could fall between.
        for (int i = 1; i <= 700; ++i)
            many.append(storedVerse("psalms", 119, i));
        runWithin(store.save(scanOf("t", 1, many), {}), 20s);
        // No settle stands between the saves, so the first push may still be under way here.
        // Covering psalms drops all 700 verses, leaving genesis 1:1. If the pushes overlapped,
        // late psalm batches or the older header could remain in the tables.
        runWithin(store.save(scanOf("t", 2, {storedVerse("genesis", 1, 1)}), {.bookIds = {"psalms"}}), 20s);
        settle(store);
        const Json items = rig.rows("user_topic_scan_items");
        QCOMPARE(items.size(), std::size_t(1));
        QCOMPARE(json::dump(items[0]["item_key"]), json::dump(Json("genesis|1|1")));
        QCOMPARE(json::dump(rig.rows("user_topic_scans")[0]["scanned_at"]), json::dump(Json(2)));
    }

    void aPullReplacesOnlyNewerResults()
    {
        TopicScanRig rig;
        const QString userId = rig.signIn("store@example.com");
        // Both local scans are dated 50. The remote has "same" at 50, "older" at 60 and an unknown
        // "fresh" at 70, so the three cases are a tie, a newer remote and a topic with no local
        // scan.
        rig.prefs().setString(UserSession::key(TopicScanResultsStore::kKey),
                              json::dump(Json{{"same", scanOf("same", 50, {storedVerse("john", 1, 1)}).toJson()},
                                              {"older", scanOf("older", 50, {storedVerse("john", 1, 2)}).toJson()}}));
        rig.server().seedRows("user_topic_scans", Json::array({headerRow(userId, "same", 50), headerRow(userId, "older", 60),
                                                               headerRow(userId, "fresh", 70)}));
        // Among the rows for "older" are a verse key with too few parts, one whose chapter is no
        // number, and an unknown item type. These must be skipped without losing the valid rows
        // beside them.
        rig.server().seedRows("user_topic_scan_items",
                              Json::array({itemRow(userId, "same", "verse", "romans|1|1"),
                                           itemRow(userId, "older", "verse", "romans|8|28", 0.75),
                                           itemRow(userId, "older", "verse", "romans|8"),
                                           itemRow(userId, "older", "verse", "romans|x|1"),
                                           itemRow(userId, "older", "letter", "l1"), itemRow(userId, "older", "sermon", "s1"),
                                           itemRow(userId, "fresh", "hymn", "h1")}));
        TopicScanResultsStore store;
        // Attached before the store is loaded, so emissions during loading are counted together
        // with those of the pull.
        QSignalSpy changes(&store, &TopicScanResultsStore::changed);
        loaded(store);
        QCOMPARE(changes.size(), 2);
        // At equal times the local scan wins: john 1:1 stays and the remote romans 1:1 is ignored.
        QCOMPARE(verseKeys(store.resultFor("same")->verses), QStringList({"john 1:1 "}));
        const TopicScanResult older = *store.resultFor("older");
        QCOMPARE(older.scannedAt, 60);
        QCOMPARE(older.topicName, QStringLiteral("Remote"));
        QCOMPARE(older.definition, QString());
        // A newer remote scan replaces the local one whole instead of merging, so the local john
        // 1:2 is gone as well.
        QCOMPARE(verseKeys(older.verses), QStringList({"romans 8:28 "}));
        QCOMPARE(older.verses.first().strength, std::optional(0.75));
        QCOMPARE(older.verses.first().attestation, std::optional(TopicScanAttestation::definition));
        QCOMPARE(matchIds(older.letters), QStringList({"l1"}));
        QCOMPARE(matchIds(store.resultFor("fresh")->hymns), QStringList({"h1"}));
        QVERIFY(rig.takeTableCalls("user_topic_scan_items")
                    .contains(QStringLiteral("GET topic_id.asc,item_type.asc,item_key.desc.nullslast")));
    }

    void pagesOfItemsAcrossTopicsNeitherRepeatNorLoseRows()
    {
        TopicScanRig rig;
        const QString userId = rig.signIn("store@example.com");
        Json items = Json::array();
        // Both topics use the same 700 verse keys, so ordering by key alone would leave ties
        // between them. Page boundaries are stable only if the topic takes part in the order.
        for (const QString &topic : {QStringLiteral("a"), QStringLiteral("b")})
            for (int i = 1; i <= 700; ++i)
                items.push_back(itemRow(userId, topic, "verse", QStringLiteral("psalms|119|%1").arg(i)));
        rig.server().seedRows("user_topic_scans", Json::array({headerRow(userId, "a", 1), headerRow(userId, "b", 1)}));
        rig.server().seedRows("user_topic_scan_items", items);
        TopicScanResultsStore store;
        loaded(store);
        for (const char *topic : {"a", "b"}) {
            const QStringList keys = verseKeys(store.resultFor(topic)->verses);
            QCOMPARE(keys.size(), 700);
            // The list size catches lost rows and the set size catches repeats; a page that
            // repeated one row and dropped another would still pass the first check.
            QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), 700);
        }
    }

    void aPullForAnEarlierUserIsDropped()
    {
        TopicScanRig rig;
        const QString userId = rig.signIn("store@example.com");
        rig.server().seedRows("user_topic_scans", Json::array({headerRow(userId, "t", 5)}));
        rig.server().seedRows("user_topic_scan_items", Json::array({itemRow(userId, "t", "hymn", "h1")}));
        // The user changes while the pull reads the items.
        rig.server().setRequestObserver([](const local::HttpRequest &request) {
            if (request.method == "GET" && request.path.endsWith(QLatin1String("user_topic_scan_items")))
                UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
        });
        TopicScanResultsStore store;
        loaded(store);
        QVERIFY(store.results().isEmpty());
        // Searches by prefix because UserSession::key would now follow the changed user and could
        // miss an entry written for the earlier one.
        QVERIFY(rig.prefs().keysWithPrefix(TopicScanResultsStore::kKey).isEmpty());
    }

    void aRemovalWhoseRemoteDeleteFailedIsNotPulledBack()
    {
        TopicScanRig rig;
        rig.signIn("store@example.com");
        // Held by pointer so that a restart can be played by replacing the store while the rig,
        // with its preferences and tables, lives on.
        auto store = std::make_unique<TopicScanResultsStore>();
        loaded(*store);
        runWithin(store->save(scanOf("t", 3, {storedVerse("john", 1, 1)}), {}), 20s);
        settle(*store);
        rig.takeTableCalls("user_topic_scans");
        rig.takeTableCalls("user_topic_scan_items");

        // Makes deletes on the header table answer 503 until the status is set back to 0 further
        // down. The removal must still take effect locally and be remembered as pending.
        rig.server().failTable("user_topic_scans", "DELETE", 503);
        runWithin(store->removeForTopic("t"), 20s);
        settle(*store);
        QVERIFY(!store->resultFor("t"));
        QCOMPARE(store->pendingRemovals(), QStringList({"t"}));
        // The header goes first, so a failure there leaves the items untouched.
        QCOMPARE(rig.takeTableCalls("user_topic_scans"), QStringList({"DELETE"}));
        QVERIFY(rig.takeTableCalls("user_topic_scan_items").isEmpty());

        // A restart retries the delete and does not pull the scan back meanwhile.
        store = std::make_unique<TopicScanResultsStore>();
        loaded(*store);
        QVERIFY(!store->resultFor("t"));
        QCOMPARE(store->pendingRemovals(), QStringList({"t"}));

        // With the fault lifted, the next start finishes the remembered removal: headers and items
        // both go, and the pending list empties.
        rig.server().failTable("user_topic_scans", "DELETE", 0);
        store = std::make_unique<TopicScanResultsStore>();
        loaded(*store);
        QVERIFY(!store->resultFor("t"));
        QVERIFY(store->pendingRemovals().isEmpty());
        QCOMPARE(rig.rows("user_topic_scans").size(), std::size_t(0));
        QCOMPARE(rig.rows("user_topic_scan_items").size(), std::size_t(0));
    }

    void removingATopicWithoutAScanTouchesNoTable()
    {
        TopicScanRig rig;
        rig.signIn("store@example.com");
        TopicScanResultsStore store;
        loaded(store);
        rig.takeTableCalls("user_topic_scans");
        rig.takeTableCalls("user_topic_scan_items");
        // Created after loading so that the signals of the load are not counted; a removal with
        // nothing to remove must emit none.
        QSignalSpy changes(&store, &TopicScanResultsStore::changed);
        runWithin(store.removeForTopic("nothing"), 20s);
        settle(store);
        QCOMPARE(changes.size(), 0);
        QVERIFY(rig.takeTableCalls("user_topic_scans").isEmpty());
        QVERIFY(rig.takeTableCalls("user_topic_scan_items").isEmpty());
    }

    void reloadShowsOnlyTheNewUsersResults()
    {
        TopicScanRig rig;
        TopicScanResultsStore store;
        loaded(store);
        // Saved before anyone signs in, so the result belongs to the signed-out namespace. After
        // the sign-in, reload must drop it from memory, not just add the new user's results.
        runWithin(store.save(scanOf("mine", 1, {}), {}), 20s);
        rig.signIn("next@example.com");
        runWithin(store.reload(), 20s);
        settle(store);
        QVERIFY(!store.resultFor("mine"));
    }
};

// The include below brings in the moc output, which Qt needs in this same source file because the
// Q_OBJECT class is defined here and not in a header.
LECTORIO_TEST(TopicScanResultsStoreTest)
#include "topic_scan_results_store_test.moc"
