/*
 * Tests how a reader's library comes back from the list of installs kept on the server, and how
 * local installs missing from that list are sent to it. The helpers seed the catalogue tables,
 * write the server record and put entries in the local storages; the tests then run
 * computeRestorable, restoreAll or backfillInstalledToServer and check the requests made as well
 * as the results. The services are process-wide instances, so each test first builds an
 * InstalledContentEnv. The order of signing in, installing and recording decides what the server
 * knows.
 */
#include "installed_content_env.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/backend/backend_client.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/library/letter_storage_service.h"
#include "services/library/library_recovery_service.h"
#include "services/library/library_sync_service.h"
#include "services/session/supabase_service.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// An item is "type/id", as in "letter/ignatius". The id may hold a colon, as in
// "bible_audio/kjv:genesis", but no slash, since the text after a second slash would be dropped.
void recordOnServer(const QStringList &items)
{
    for (const QString &item : items) {
        const QStringList parts = item.split(QLatin1Char('/'));
        // A failed check here leaves this helper, not the calling test, which is marked as failed
        // but runs on with the remaining items unrecorded.
        QVERIFY(runToEnd(LibrarySyncService::instance().recordInstall(parts[0], parts[1])));
    }
}

// Each item as "type/id/size".
QStringList describeRestorable(const RestorableLibrary &library)
{
    // The library's own order is kept, so comparing the result with a list checks the order as
    // well as the content.
    QStringList described;
    for (const RestorableItem &item : library.items)
        described.push_back(QStringLiteral("%1/%2/%3").arg(item.contentType, item.id).arg(item.sizeBytes));
    return described;
}

// The size given here comes back as the item's sizeBytes: c3 with 300 is described as
// "commentary/c3/300".
Json commentaryRow(const char *id, const char *author, int size)
{
    return Json{{"id", id},
                {"author", author},
                {"category", "Puritans"},
                {"data_url", std::string("https://example.org/") + id + ".json"},
                {"file_size_bytes", size}};
}

// Catalogue rows of every type; the data files of the letter collection and
// the hymnal are published, the others only listed.
void seedCatalogues(InstalledContentEnv &env)
{
    // The sizes differ so that a total shows which rows went into it: c1 and c3 make 400, while
    // counting c2 by mistake would make 600.
    env.server().seedRows("commentary_catalog",
                          Json::array({commentaryRow("c1", "Calvin", 100), commentaryRow("c2", "Henry", 200),
                                       commentaryRow("c3", "Wesley", 300)}));
    const QByteArray letters = InstalledContentEnv::fixture("letters_ignatius.json");
    // The stated size is taken from the published bytes, so expected totals can be worked out from
    // the fixture. No test records polycarp as installed, so its row also shows that being in a
    // catalogue does not make an item restorable.
    env.server().seedRows(
        "letter_collection_catalog",
        Json::array({Json{{"id", "ignatius"},
                          {"author", "Ignatius of Antioch"},
                          {"letter_count", 3},
                          {"data_url", env.publish("letters", "ignatius/index.json", letters).toStdString()},
                          {"file_size_bytes", letters.size()}},
                     Json{{"id", "polycarp"},
                          {"author", "Polycarp"},
                          {"data_url", "https://example.org/p.json"},
                          {"file_size_bytes", 50}}}));
    const QByteArray hymns = InstalledContentEnv::fixture("hymnal_three_hymns.json");
    env.server().seedRows("hymnal_catalog",
                          Json{{"id", "pdh"},
                               {"name", "Three Public-Domain Hymns"},
                               {"short_code", "PDH"},
                               {"data_url", env.publish("hymnals", "pdh/index.json", hymns).toStdString()},
                               {"file_size_bytes", hymns.size()},
                               {"hymn_count", 3}});
    // Neither row has a file_size_bytes, and wsc has an audio size instead. Both are expected to
    // come out with size 0, so the 9000 must not slip into a total.
    env.server().seedRows("confession_catalog", Json::array({Json{{"id", "wsc"},
                                                                  {"title", "Westminster Shorter Catechism"},
                                                                  {"kind", "catechism"},
                                                                  {"data_url", "https://example.org/wsc.json"},
                                                                  {"audio_size_bytes", 9000}},
                                                             Json{{"id", "heidelberg"},
                                                                  {"title", "Heidelberg Catechism"},
                                                                  {"kind", "catechism"},
                                                                  {"data_url", "https://example.org/hc.json"}}}));
}

// One installed item of each of the four restorable types and a Bible audio
// book, as manifest entries (the storages do not look at the files here).
void installOneOfEach(InstalledContentEnv &env)
{
    // The ids c2, ignatius, pdh and wsc are also in the seeded catalogues, so a test that uses
    // both helpers has catalogue rows for items that are already installed.
    runToEnd(CommentaryStorageService::instance().install(
        CommentaryManifestEntry{.id = "c2",
                                .author = "Henry",
                                .category = "Puritans",
                                .dataPath = env.documentsPath("commentaries/Puritans/c2/index.compact.json")}));
    runToEnd(LetterStorageService::instance().install(
        LetterCollectionManifestEntry{.id = "ignatius",
                                      .author = "Ignatius of Antioch",
                                      .dataPath = env.documentsPath("letters/ignatius/index.compact.json")}));
    runToEnd(HymnStorageService::instance().install(
        HymnalManifestEntry{.id = "pdh",
                            .name = "Three Public-Domain Hymns",
                            .dataPath = env.documentsPath("hymnals/pdh/index.compact.json")}));
    runToEnd(ConfessionStorageService::instance().install(
        ConfessionManifestEntry{.id = "wsc",
                                .title = "Westminster Shorter Catechism",
                                .kind = "catechism",
                                .dataPath = env.documentsPath("confessions/catechisms/wsc/index.json")}));
    // Bible audio is the odd one out: the back-fill is expected to leave it off the server, and a
    // record of it is not restorable.
    runToEnd(BibleAudioStorageService::instance().install(
        BibleAudioManifestEntry{.id = "kjv:genesis",
                                .translation = "kjv",
                                .bookId = "genesis",
                                .dataDir = env.documentsPath("bible-audio/kjv/genesis")}));
}

// Called after installOneOfEach, this leaves the device with items the server was never told
// about, which is the starting point for a back-fill.
void signUpReader()
{
    (void)runToEnd(SupabaseService::instance().client().auth().signUp(QStringLiteral("reader@example.org"),
                                                                      LocalBackendEnv::kPassword));
}

} // namespace

class LibraryRecoveryTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void restorableItemsFollowTheCatalogues_data()
    {
        // The column names and types must match the QFETCH calls in the test of the same name
        // without "_data".
        QTest::addColumn<bool>("hymnalCatalogueFails");
        QTest::addColumn<QStringList>("expected");
        const QString letterSize = QString::number(InstalledContentEnv::fixture("letters_ignatius.json").size());
        const QString hymnalSize = QString::number(InstalledContentEnv::fixture("hymnal_three_hymns.json").size());
        // The order is part of the expectation: commentaries, letters, hymns, confessions. Within
        // the commentaries c3 comes before c1, although they are seeded and recorded the other way
        // round.
        const QStringList all{"commentary/c3/300",      "commentary/c1/100", "letter/ignatius/" + letterSize,
                              "hymn/pdh/" + hymnalSize, "confession/wsc/0",  "confession/heidelberg/0"};
        QTest::newRow("every catalogue answers") << false << all;
        QStringList withoutHymnals = all;
        // Index 3 is the hymn entry, after c3, c1 and ignatius. Changing the order of the list
        // above means changing this index too.
        withoutHymnals.removeAt(3);
        QTest::newRow("the hymnal catalogue fails") << true << withoutHymnals;
    }
    void restorableItemsFollowTheCatalogues()
    {
        QFETCH(bool, hymnalCatalogueFails);
        QFETCH(QStringList, expected);
        InstalledContentEnv env(true);
        seedCatalogues(env);
        // c2 is installed here; "clement" is no longer in the catalogue.
        runToEnd(CommentaryStorageService::instance().install(
            CommentaryManifestEntry{.id = "c2", .author = "Henry", .category = "Puritans", .dataPath = "/nowhere"}));
        // Nine records lead to six restorable items: c2 is already installed, "clement" has no
        // catalogue row and Bible audio is not a restorable type.
        recordOnServer({"commentary/c1", "commentary/c2", "commentary/c3", "letter/ignatius", "letter/clement",
                        "hymn/pdh", "confession/wsc", "confession/heidelberg", "bible_audio/kjv:genesis"});
        // The failure is switched on after seeding and recording, so it affects just the catalogue
        // read. One failing catalogue may cost its own type but not the others.
        if (hymnalCatalogueFails)
            env.server().failTable("hymnal_catalog", "GET", 500);

        const RestorableLibrary library = runToEnd(LibraryRecoveryService::instance().computeRestorable());
        QCOMPARE(describeRestorable(library), expected);
        // The entry is a variant, and std::get throws if it holds another alternative, so this
        // also checks that a commentary carries a CatalogEntry.
        QCOMPARE(std::get<CatalogEntry>(library.items.at(0).entry).author, QStringLiteral("Wesley"));
        QCOMPARE(library.count(), expected.size());
        // Types with at least one item, in the same order as the items. Index 2 is the hymn pair,
        // which goes when its catalogue cannot be read.
        QList<QPair<QString, int>> counts{{"commentary", 2}, {"letter", 1}, {"hymn", 1}, {"confession", 2}};
        if (hymnalCatalogueFails)
            counts.removeAt(2);
        QCOMPARE(library.countsByType(), counts);
        const qint64 hymnal = hymnalCatalogueFails ? 0 : InstalledContentEnv::fixture("hymnal_three_hymns.json").size();
        // 400 is c3 with 300 plus c1 with 100. The two confessions add nothing.
        QCOMPARE(library.totalBytes(), 400 + InstalledContentEnv::fixture("letters_ignatius.json").size() + hymnal);
    }

    void confessionsOnlyWeighNothing()
    {
        InstalledContentEnv env(true);
        seedCatalogues(env);
        recordOnServer({"confession/wsc", "confession/heidelberg"});
        const RestorableLibrary library = runToEnd(LibraryRecoveryService::instance().computeRestorable());
        QCOMPARE(library.count(), 2);
        // The 9000 bytes of audio listed for wsc are left out, so the total stays 0 with two items
        // to restore.
        QCOMPARE(library.totalBytes(), 0);
        QCOMPARE(library.countsByType(), (QList<QPair<QString, int>>{{"confession", 2}}));
    }

    void nothingMissingFetchesNoCatalogue_data()
    {
        QTest::addColumn<QStringList>("record");
        // The two rows reach an empty result by different ways: here the type is not restorable,
        // in the next row the items are already on the device.
        QTest::newRow("only Bible audio") << QStringList{"bible_audio/kjv:genesis"};
        QTest::newRow("everything installed here") << QStringList{"hymn/pdh", "letter/ignatius"};
    }
    void nothingMissingFetchesNoCatalogue()
    {
        QFETCH(QStringList, record);
        InstalledContentEnv env(true);
        // With filled catalogues, a count of 0 cannot come from empty tables.
        seedCatalogues(env);
        installOneOfEach(env);
        recordOnServer(record);
        QCOMPARE(runToEnd(LibraryRecoveryService::instance().computeRestorable()).count(), 0);
        // The record is compared with the local storages first, and with nothing left over no
        // catalogue is requested.
        QCOMPARE(env.readsOf("_catalog"), 0);
    }

    void signedOutOrUnconfiguredAsksNothing_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed out") << false;
        QTest::newRow("unconfigured") << true;
    }
    void signedOutOrUnconfiguredAsksNothing()
    {
        QFETCH(bool, signedIn);
        InstalledContentEnv env(signedIn);
        seedCatalogues(env);
        // The record has to be written while the backend is still configured, so this comes before
        // the UnconfiguredBackend is created. It also gives the server something that a wrong
        // query could find.
        if (signedIn)
            recordOnServer({"hymn/pdh"});
        // The optional lets the backend be taken away in one row only. Being declared after env,
        // it is destroyed before it.
        std::optional<UnconfiguredBackend> unconfigured;
        if (signedIn)
            unconfigured.emplace();
        installOneOfEach(env);
        // The counters are read after the setup, which has itself written to the record in the
        // signed-in row. The comparisons below then cover just the two service calls.
        const int writes = env.libraryWrites();
        const int reads = env.readsOf("/user_installed_library");

        QCOMPARE(runToEnd(LibraryRecoveryService::instance().computeRestorable()).count(), 0);
        QCOMPARE(runToEnd(LibraryRecoveryService::instance().backfillInstalledToServer()), 0);
        QCOMPARE(env.readsOf("/user_installed_library"), reads);
        QCOMPARE(env.readsOf("_catalog"), 0);
        QCOMPARE(env.libraryWrites(), writes);
    }

    void backfillSendsWhatTheRecordLacksOnce()
    {
        InstalledContentEnv env;
        installOneOfEach(env); // while signed out: nothing reaches the server
        QCOMPARE(env.libraryWrites(), 0);
        signUpReader();
        recordOnServer({"letter/ignatius"});

        // Four of the installed items can be recorded and the letter collection already is, so
        // three are sent. The Bible audio book is not counted.
        QCOMPARE(runToEnd(LibraryRecoveryService::instance().backfillInstalledToServer()), 3);
        QCOMPARE(env.libraryRows(), QStringList({"commentary/c2", "confession/wsc", "hymn/pdh", "letter/ignatius"}));
        // One write from recordOnServer and three from the back-fill. The second back-fill finds
        // nothing missing and leaves the number at 4.
        QCOMPARE(env.libraryWrites(), 4);
        QCOMPARE(runToEnd(LibraryRecoveryService::instance().backfillInstalledToServer()), 0);
        QCOMPARE(env.libraryWrites(), 4);
    }

    void backfillCountsOnlyConfirmedRows()
    {
        InstalledContentEnv env;
        installOneOfEach(env);
        signUpReader();
        env.server().failTable("user_installed_library", "POST", 500);
        QCOMPARE(runToEnd(LibraryRecoveryService::instance().backfillInstalledToServer()), 0);
        // Refused requests count as writes too. Four attempts show that a failed item does not
        // stop the ones after it, while the result above stays 0 because no row was confirmed.
        QCOMPARE(env.libraryWrites(), 4);
        QCOMPARE(env.libraryRows(), QStringList());

        // The next back-fill repairs the record.
        env.server().failTable("user_installed_library", "POST", 0);
        // Status 0 has lifted the failure. As none of the rows got through before, all four are
        // sent again.
        QCOMPARE(runToEnd(LibraryRecoveryService::instance().backfillInstalledToServer()), 4);
    }

    void backfillWithoutLocalItemsSendsNothing()
    {
        InstalledContentEnv env(true);
        // The reader is signed in here, so the 0 comes from the empty storages and not from a
        // missing session.
        QCOMPARE(runToEnd(LibraryRecoveryService::instance().backfillInstalledToServer()), 0);
        QCOMPARE(env.libraryWrites(), 0);
    }

    void secondDeviceGetsTheFirstDevicesLibraryBack()
    {
        InstalledContentEnv env(true);
        seedCatalogues(env);
        // Device A installs from the catalogues as a reader would.
        const auto hymnals = runToEnd(HymnCollectionCatalogService::instance().fetchCatalog());
        runToEnd(HymnCollectionCatalogService::instance().downloadAndInstall(hymnals.at(0)));
        const auto collections = runToEnd(LetterCollectionCatalogService::instance().fetchCatalog());
        // Polycarp is listed first although it was seeded second. The install below therefore
        // takes index 1, ignatius, whose data file is published.
        QCOMPARE(collections.at(0).id, QStringLiteral("polycarp"));
        runToEnd(LetterCollectionCatalogService::instance().downloadAndInstall(collections.at(1)));
        // The report to the server may arrive after the install task has ended, so the check is
        // repeated while events are processed. Both rows must be there before the device changes.
        QTRY_COMPARE(env.libraryRows(), QStringList({"hymn/pdh", "letter/ignatius"}));
        const QString deviceA = env.documents();

        env.moveToNewDevice();
        QVERIFY(env.documents() != deviceA);
        // The storages have to load the new device's manifests. If they still held device A's
        // entries, computeRestorable would take both items as installed and offer nothing.
        runToEnd(HymnStorageService::instance().initialize());
        runToEnd(LetterStorageService::instance().initialize());
        QVERIFY(HymnStorageService::instance().manifest().isEmpty());

        const RestorableLibrary library = runToEnd(LibraryRecoveryService::instance().computeRestorable());
        QCOMPARE(library.count(), 2);
        // The letter collection comes first although the hymnal was installed first: items are
        // grouped by type, not by time of install.
        QCOMPARE(library.items.at(0).id, QStringLiteral("ignatius"));
        QCOMPARE(library.items.at(1).id, QStringLiteral("pdh"));
        QList<double> itemProgress;
        QList<QPair<int, int>> overall;
        // The first callback gets the progress of the current item as a fraction, the second the
        // number of finished items and the total. The run may take up to 30 s because real
        // installs take place.
        const RestoreResult result = runWithin(LibraryRecoveryService::instance().restoreAll(
                                                   library, [&](double p) { itemProgress.push_back(p); },
                                                   [&](int done, int total) {
                                                       overall.push_back({done, total});
                                                   }),
                                               30s);
        QCOMPARE(result, (RestoreResult{2, 0}));
        // One report follows each finished item, and none is made with 0 done.
        QCOMPARE(overall, (QList<QPair<int, int>>{{1, 2}, {2, 2}}));
        // Only the two ends are checked; the steps between them are left open.
        QCOMPARE(itemProgress.first(), 0.0);
        QCOMPARE(itemProgress.last(), 1.0);

        const auto hymnal = HymnStorageService::instance().getEntry("pdh");
        const auto letters = LetterStorageService::instance().getEntry("ignatius");
        QVERIFY(hymnal && letters);
        // documentsPath now points into the new device's folder, so a path carried over from
        // device A would fail here.
        QCOMPARE(hymnal->dataPath, env.documentsPath("hymnals/pdh/index.compact.json"));
        QCOMPARE(readFileBytes(hymnal->dataPath), InstalledContentEnv::fixture("hymnal_three_hymns.json"));
        QCOMPARE(letters->dataPath, env.documentsPath("letters/ignatius/index.compact.json"));
        QVERIFY(QFile::exists(letters->dataPath));
        // The saved preference is read as well as the storage in memory, since an entry that
        // exists only in memory would be gone at the next start. A size of 1 also rules out a
        // duplicate.
        const Json stored = json::parse(*env.preferences().getString("hymnal_manifest"));
        QCOMPARE(stored.size(), 1u);
        QCOMPARE(stored.at(0)["id"], Json("pdh"));
        QVERIFY(env.preferences().getString("letter_collection_manifest")->contains("ignatius"));

        // The installs reported themselves; the back-fill then has nothing to add.
        QTRY_COMPARE(env.libraryWrites(), 4);
        QCOMPARE(runToEnd(LibraryRecoveryService::instance().backfillInstalledToServer()), 0);
        QCOMPARE(env.libraryWrites(), 4);
        QCOMPARE(env.libraryRows(), QStringList({"hymn/pdh", "letter/ignatius"}));
    }
};

LECTORIO_TEST(LibraryRecoveryTest)
#include "library_recovery_test.moc"
