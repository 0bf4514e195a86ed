/*
 * Checks how the letter library is put together from a remote catalogue, installed collections and
 * saved letters, and what is kept between loads. Most tests publish or install documents in a
 * fresh environment, run a load to its end and compare letter ids in order, often with the
 * server's read counts to tell a kept result from a fetched one. The services are shared
 * instances, so content has to be in place before the load that should see it. The last test asks
 * the catalogue service directly, against its own small HTTP server.
 */
#include "letter_test_support.h"
#include "services/letters/letter_data_service.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/library/letter_storage_service.h"
#include "support/console_capture.h"
#include "support/json_object.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFloat16>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Keeps the library's order, so comparisons with this list check the order of letters as well as
// their presence.
QStringList letterIdsOf(const LetterLibrary &library)
{
    QStringList ids;
    for (const Letter &letter : library.letters)
        ids.push_back(letter.id);
    return ids;
}

// Without a portrait the key is left out of the row altogether, rather than set to an empty
// string.
Json collectionRow(const QString &id, const QString &dataUrl, int sortOrder, const QString &portrait = {})
{
    Json row = Json::object();
    row["id"] = id;
    row["author"] = id + " author";
    row["data_url"] = dataUrl;
    row["sort_order"] = sortOrder;
    if (!portrait.isEmpty())
        row["portrait_url"] = portrait;
    return row;
}

// One readable letter with no body, topics or references. It serves both as a late-arriving
// collection and as the answer of the loopback server.
const char *const kClementDocument = "{\"letters\": [{\"id\": \"clem-cor\", \"title\": \"To the Corinthians\","
                                     " \"author\": \"Clement of Rome\", \"tradition\": \"Apostolic Fathers\"}]}";

// Loads through the remote catalogue, with the longer limit of the two helpers; installedLibrary
// takes the route that reads installed and saved letters.
LetterLibrary fullLibrary() { return runWithin(LetterDataService::instance().loadCatalogFull(), 20s); }
LetterLibrary installedLibrary() { return runWithin(LetterDataService::instance().loadCatalog(), 10s); }

// Title, author and tradition are filler: the body lookups that use this letter find their match
// by id alone.
Letter letterWithId(const QString &id)
{
    return Letter{.id = id, .title = "t", .author = "a", .tradition = "x"};
}

// The raw JSON is what the library reads the letter from. The portrait address travels beside it,
// not inside it.
DownloadedLetter savedLetter(const char *raw, std::optional<QString> portrait = std::nullopt)
{
    return DownloadedLetter{.raw = obj(raw), .portraitUrl = std::move(portrait), .sizeBytes = 1, .downloadedAtMs = 1};
}

} // namespace

class LetterLibraryTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Three loads in a row: one with a collection missing, one that finds it still missing, and
    // one after it has been published. Collections that did arrive are read from the server once
    // over all three.
    void fullLibraryLeavesOutAFailingCollectionUntilItArrives()
    {
        InstalledContentEnv env;
        const QString ignatius = publishIgnatiusChunks(env);
        const QString polycarp = env.publish("letters", "polycarp.json", letterFixture("polycarp.json"));
        // Only the address is made here. Nothing is published under it until later in the test, so
        // the first two loads fail on this collection.
        const QString clement = env.publicUrl("letters", "clement.json");
        env.server().seedRows("letter_collection_catalog",
                              Json::array({collectionRow("ignatius", ignatius, 3, "https://example.org/ignatius.png"),
                                           collectionRow("clement", clement, 2), collectionRow("polycarp", polycarp, 1)}));
        // Capturing starts before the load, since the warning is written while it runs.
        ConsoleCapture console;
        const LetterLibrary partial = fullLibrary();
        QCOMPARE(letterIdsOf(partial), QStringList({"ign-eph", "ign-mag", "ign-rom", "pol-phil", "pol-sample"}));
        QCOMPARE(console.linesStartingWith("LetterDataService: "),
                 QStringList({"LetterDataService: 1 letter collection(s) failed to fetch (clement) — retrying on the "
                              "next catalog load"}));
        // Each load tries a failing collection twice, so the count is 2 after this load and 4
        // after the next.
        QCOMPARE(env.readsOf("/letters/clement.json"), 2);
        // The ignatius row does have a portrait, but a partial library does not give it out yet;
        // the same question is answered once the library is complete.
        QCOMPARE(LetterDataService::instance().portraitUrlFor("ign-eph"), std::nullopt);

        const LetterLibrary again = fullLibrary();
        // Sharing the same list data, not merely equal letters, shows that a retry which brings
        // nothing new hands back the earlier library.
        QVERIFY(again.letters.isSharedWith(partial.letters));
        QCOMPARE(env.readsOf("/letters/clement.json"), 4);
        QCOMPARE(env.readsOf("/letters/ignatius/index.chunks.json"), 1);
        QCOMPARE(env.readsOf("/letters/polycarp.json"), 1);

        env.publish("letters", "clement.json", kClementDocument);
        const LetterLibrary complete = fullLibrary();
        // The late collection takes the place of its row, between ignatius and polycarp, instead
        // of being added at the end.
        QCOMPARE(letterIdsOf(complete), QStringList({"ign-eph", "ign-mag", "ign-rom", "clem-cor", "pol-phil", "pol-sample"}));
        QCOMPARE(env.readsOf("/letters/ignatius/index.chunks.json"), 1);
        QCOMPARE(env.readsOf("/letters/polycarp.json"), 1);
        QCOMPARE(LetterDataService::instance().portraitUrlFor("ign-eph"),
                 std::optional<QString>("https://example.org/ignatius.png"));
        QCOMPARE(LetterDataService::instance().portraitUrlFor("pol-phil"), std::nullopt);
        QCOMPARE(complete.topics.value("ign-mag"), QStringList({"obedience"}));

        // Kept: no further reads, and bodies and raw objects are at hand.
        const int catalogueReads = env.readsOf("/rest/v1/letter_collection_catalog");
        // Three letters of ignatius, one of clement and two of polycarp make 6. Once no collection
        // is missing, even the catalogue is not asked again.
        QCOMPARE(fullLibrary().letters.size(), 6);
        QCOMPARE(env.readsOf("/rest/v1/letter_collection_catalog"), catalogueReads);
        const auto body = runWithin(LetterDataService::instance().loadBody(complete.letters.first()), 5s);
        QVERIFY(body);
        QCOMPARE(body->sections.first().label, std::optional<QString>("Greeting"));
        QVERIFY(LetterDataService::instance().rawLetterFor("ign-eph")->contains("body"));
        QCOMPARE(LetterDataService::instance().rawLetterFor("nobody"), std::nullopt);
    }

    // A letter without its author cannot be read: the collection's others still are.
    void aLetterThatCannotBeReadLeavesTheRestOfItsCollection()
    {
        InstalledContentEnv env;
        // The second letter has neither author nor tradition, while its id is readable and can be
        // named in the log.
        const QString clement = env.publish(
            "letters", "clement.json",
            "{\"letters\": [{\"id\": \"clem-cor\", \"title\": \"To the Corinthians\", \"author\": \"Clement of Rome\","
            " \"tradition\": \"Apostolic Fathers\"}, {\"id\": \"clem-2\", \"title\": \"A Second Letter\"}]}");
        env.server().seedRows("letter_collection_catalog", Json::array({collectionRow("clement", clement, 1)}));
        ConsoleCapture console;
        QCOMPARE(letterIdsOf(fullLibrary()), QStringList({"clem-cor"}));
        const QStringList said = console.linesStartingWith("LetterDataService: letter clem-2 left out");
        // One line for the letter left out, so a load does not report it twice.
        QCOMPARE(said.size(), 1);
    }

    // Both loads are started before either is waited for. Waiting in between would let the first
    // one finish, and the second would then be served from the kept library without testing the
    // overlap.
    void overlappingFullLoadsShareOne()
    {
        InstalledContentEnv env;
        const QString polycarp = env.publish("letters", "polycarp.json", letterFixture("polycarp.json"));
        env.server().seedRows("letter_collection_catalog", Json::array({collectionRow("polycarp", polycarp, 1)}));
        auto first = LetterDataService::instance().loadCatalogFull();
        auto second = LetterDataService::instance().loadCatalogFull();
        QCOMPARE(runWithin(std::move(first), 10s).letters.size(), 2);
        QCOMPARE(runWithin(std::move(second), 10s).letters.size(), 2);
        QCOMPARE(env.readsOf("/rest/v1/letter_collection_catalog"), 1);
        QCOMPARE(env.readsOf("/letters/polycarp.json"), 1);
    }

    // Covers two reasons for falling back: no configured backend, and a catalogue that answers but
    // yields no letters.
    void fullLibraryFallsBackToTheInstalledOne()
    {
        InstalledContentEnv env;
        installLetterCollection(env, "polycarp", "Polycarp of Smyrna", letterFixture("polycarp.json"));
        {
            // The inner block limits the lifetime of this object, so the second half of the test
            // runs without it.
            UnconfiguredBackend placeholder;
            QCOMPARE(letterIdsOf(fullLibrary()), QStringList({"pol-phil", "pol-sample"}));
        }
        // A catalogue whose collections hold no letter gives the installed library too.
        env.server().seedRows("letter_collection_catalog",
                              Json::array({collectionRow("empty", env.publish("letters", "empty.json", "{\"letters\": []}"), 1)}));
        QCOMPARE(letterIdsOf(fullLibrary()), QStringList({"pol-phil", "pol-sample"}));
    }

    void installedLettersAsRead()
    {
        InstalledContentEnv env;
        installLetterCollection(env, "polycarp", "Polycarp of Smyrna", letterFixture("polycarp.json"),
                                QStringLiteral("/docs/letters/polycarp/portrait.png"));
        // Of the four entries only "bare" becomes a letter: one has no id, one is a plain number
        // and one has a number for its id. An empty tradition is accepted, unlike a missing one,
        // and the "x" among the references is skipped without losing the letter.
        installLetterCollection(
            env, "odd", "Zeno",
            "{\"letters\": [{\"title\": \"no id\"}, 4, {\"id\": 7}, {\"id\": \"bare\", \"title\": \"Bare\","
            " \"author\": \"Zeno\", \"tradition\": \"\", \"scripture_refs\": [{\"book_id\": \"john\","
            " \"chapter_start\": 1}, \"x\"]}]}");
        const LetterLibrary library = installedLibrary();
        QCOMPARE(letterIdsOf(library), QStringList({"pol-phil", "pol-sample", "bare"}));
        QCOMPARE(library.topics.value("pol-phil"), QStringList({"grace"}));
        // A letter without topics has no entry at all, rather than an empty list.
        QVERIFY(!library.topics.contains("pol-sample"));
        QVERIFY(library.letters[0].isPublicDomain);
        QVERIFY(!library.letters[1].isPublicDomain);
        // The JSON of "bare" says nothing about public domain, so this is the default for a letter
        // that leaves it out.
        QVERIFY(library.letters[2].isPublicDomain);
        // The portrait belongs to the collection and is given for its letters. "bare" comes from a
        // collection installed without one and gets none.
        QCOMPARE(library.portraitPathForLetter("pol-sample"),
                 std::optional<QString>("/docs/letters/polycarp/portrait.png"));
        QCOMPARE(library.portraitPathForLetter("bare"), std::nullopt);
        // One reference from polycarp and one from "bare", in the order the collections were
        // installed.
        QCOMPARE(library.scriptureRefs.size(), 2);
        QCOMPARE(library.scriptureRefs.last().letterId, QStringLiteral("bare"));
        QCOMPARE(library.scriptureRefs.first().verseEnd, std::optional<int>(2));
    }

    // Saved letters follow the installed ones, and an id present in both is listed once, with the
    // installed letter winning.
    void savedLettersJoinTheInstalledOnesOnce()
    {
        InstalledContentEnv env;
        installLetterCollection(env, "polycarp", "Polycarp of Smyrna", letterFixture("polycarp.json"));
        ListedSavedLetters saved;
        // The first letter is new and has an empty topic that must be dropped. The second repeats
        // the id of an installed letter, with another title and a portrait so that any mixing of
        // the two would show.
        saved.letters = {
            savedLetter("{\"id\": \"saved-1\", \"title\": \"Saved\", \"author\": \"A\", \"tradition\": \"T\","
                        " \"topics\": [\"hope\", \"\"], \"scripture_refs\": [{\"book_id\": \"romans\","
                        " \"chapter_start\": 8, \"verse_start\": 28}]}",
                        QStringLiteral("https://example.org/a.png")),
            savedLetter("{\"id\": \"pol-phil\", \"title\": \"Saved copy\", \"author\": \"P\", \"tradition\": \"T\"}",
                        QStringLiteral("https://example.org/p.png")),
        };
        LetterDataService::instance().setDownloadedLetterSource(&saved);
        const LetterLibrary library = installedLibrary();
        QCOMPARE(letterIdsOf(library), QStringList({"pol-phil", "pol-sample", "saved-1"}));
        QCOMPARE(library.letters.first().title, QStringLiteral("The Epistle of Polycarp to the Philippians"));
        QCOMPARE(library.topics.value("saved-1"), QStringList({"hope"}));
        QCOMPARE(library.portraitPathForLetter("saved-1"), std::optional<QString>("https://example.org/a.png"));
        // The saved copy's portrait is not borrowed for the installed letter, whose own collection
        // has none.
        QCOMPARE(library.portraitPathForLetter("pol-phil"), std::nullopt);
        QCOMPARE(library.scriptureRefs.last().letterId, QStringLiteral("saved-1"));
        // A change of the saved letters forgets the library.
        saved.letters.pop_front();
        // The list was changed directly, which tells nobody. Without this signal the kept library
        // would still hold "saved-1". The duplicate "pol-phil" stays in the saved list and still
        // adds nothing.
        Q_EMIT saved.changed();
        QCOMPARE(letterIdsOf(installedLibrary()), QStringList({"pol-phil", "pol-sample"}));
    }

    // Each body has its own title or sections, so the result shows which source it came from:
    // "Zed" can only be the body of "z", whose letter is titled "Z".
    void bodiesComeFromTheFirstCollectionHoldingTheLetter()
    {
        InstalledContentEnv env;
        installLetterCollection(env, "a", "Ambrose",
                                "{\"letters\": [{\"id\": \"x\", \"title\": \"X\", \"author\": \"A\", \"tradition\": \"T\"}]}");
        installLetterCollection(env, "b", "Basil",
                                "{\"letters\": [{\"id\": \"x\", \"title\": \"X\", \"author\": \"B\", \"tradition\": \"T\","
                                " \"body\": {\"id\": \"x\", \"title\": \"X\", \"author\": \"B\"}},"
                                " {\"id\": \"z\", \"title\": \"Z\", \"author\": \"B\", \"tradition\": \"T\","
                                " \"body\": {\"id\": \"z\", \"title\": \"Zed\", \"author\": \"B\","
                                " \"sections\": [{\"id\": \"s1\", \"paragraphs\": [\"one\"]}]}}]}");
        ListedSavedLetters saved;
        saved.letters = {savedLetter("{\"id\": \"y\", \"title\": \"Y\", \"author\": \"S\", \"tradition\": \"T\","
                                     " \"body\": {\"id\": \"y\", \"title\": \"Saved Y\", \"author\": \"S\"}}")};
        LetterDataService::instance().setDownloadedLetterSource(&saved);
        auto &letters = LetterDataService::instance();
        // Collection "a" holds "x" without a body and settles the matter: the search does not go
        // on to "b", although the copy there has one.
        QCOMPARE(runWithin(letters.loadBody(letterWithId("x")), 5s), std::nullopt);
        QCOMPARE(runWithin(letters.loadBody(letterWithId("y")), 5s)->title, QStringLiteral("Saved Y"));
        QCOMPARE(runWithin(letters.loadBody(letterWithId("z")), 5s)->title, QStringLiteral("Zed"));
        QCOMPARE(runWithin(letters.loadBody(letterWithId("nowhere")), 5s), std::nullopt);
        // A body once found is kept.
        runToEnd(LetterStorageService::instance().uninstall("b"));
        QCOMPARE(runWithin(letters.loadBody(letterWithId("z")), 5s)->sections.first().paragraphs,
                 QStringList({"one"}));
    }

    // A build already under way may still list the removed letters, but its result must not be
    // kept as the current library.
    void anUninstallDuringABuildIsGoneFromTheNextOne()
    {
        InstalledContentEnv env;
        installLetterCollection(env, "polycarp", "Polycarp of Smyrna", letterFixture("polycarp.json"));
        installLetterCollection(env, "large", "Zeno", largeLetterCollection("long-letter"));
        auto building = LetterDataService::instance().loadCatalog();
        // The uninstall runs to its end before the build is waited for. The build still gives
        // "long-letter"; had that result been kept, the next load would list it too.
        runToEnd(LetterStorageService::instance().uninstall("large"));
        QCOMPARE(letterIdsOf(runWithin(std::move(building), 10s)), QStringList({"pol-phil", "pol-sample", "long-letter"}));
        QCOMPARE(letterIdsOf(installedLibrary()), QStringList({"pol-phil", "pol-sample"}));
    }

    // Each row gives the path asked for, how many requests fail first and whether a document is
    // expected. With two attempts, one failure is survived and two are not.
    void collectionDataTakesTwoAttempts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("fails once") << "/once.json" << 1 << true;
        QTest::newRow("fails twice") << "/twice.json" << 2 << false;
        QTest::newRow("chunk list fails once") << "/list.CHUNKS.json" << 1 << true;
    }

    void collectionDataTakesTwoAttempts()
    {
        QFETCH(QString, path);
        QFETCH(int, failures);
        QFETCH(bool, fetched);
        int served = 0;
        // The handler needs the server's address, but the server does not exist yet when the
        // handler is written. It captures this pointer by reference and sees the value set after
        // construction, which must happen before the first request.
        LoopbackHttpServer *self = nullptr;
        LoopbackHttpServer server([&](const test::HttpRequest &request) {
            // Answered before the counter is touched, so fetching a part never uses up one of the
            // planned failures.
            if (request.path == QLatin1String("/part.json"))
                return HttpAnswer{.body = kClementDocument};
            // With failures = 1 the first request counts to 1 and gets 503, and the second counts
            // to 2 and is served. With failures = 2 both get 503.
            if (++served <= failures)
                return HttpAnswer{.status = 503};
            // The list itself holds no letters, only the address of a part. Finding "clem-cor" in
            // the result therefore shows that the list was followed, with its suffix in capitals.
            if (request.path.endsWith(QLatin1String(".CHUNKS.json")))
                return HttpAnswer{.body = ("{\"chunks\": [{\"url\": \"" + self->url("/part.json") + "\"}]}").toUtf8()};
            return HttpAnswer{.body = kClementDocument};
        });
        self = &server;
        const auto document = runWithin(LetterCollectionCatalogService::instance().fetchCollectionData(
                                            LetterCollectionCatalogEntry{.id = "c", .author = "C", .dataUrl = server.url(path)}),
                                        10s);
        QCOMPARE(bool(document), fetched);
        // Two requests in every row: a success on the second attempt ends it, and a second failure
        // brings no third. The part has its own path and is not counted here.
        QCOMPARE(server.countFor(path), 2);
        if (document)
            QCOMPARE((*document)["letters"][0]["id"], Json("clem-cor"));
    }
};

// The moc include that follows is needed because a Q_OBJECT class is defined in this .cpp; without
// it the class's meta-object code would be missing at link time.
LECTORIO_TEST(LetterLibraryTest)
#include "letter_library_test.moc"
