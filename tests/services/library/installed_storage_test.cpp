/*
 * Exercises the content storages and the library sync against a local backend, from installing and
 * loading at start to uninstalling. Each test builds its own environment before touching a
 * service, so none relies on what another left. Tasks are driven to their end with runToEnd, but
 * reports to the backend go on after an install returns and have to be polled for. Results are
 * therefore checked where they land: the manifest in memory, the stored preference text, the files
 * on disk and the rows on the server.
 */
#include "installed_content_env.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "services/library/library_sync_service.h"
#include "support/file_bytes.h"
#include "support/requests_answered.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The short code is the id in capitals, so "m" gives "M" in the stored text compared below. The
// default path names no file the tests create, which is enough where only the manifest matters.
HymnalManifestEntry hymnal(const QString &id, const QString &name, const QString &dataPath = QStringLiteral("/x"))
{
    return HymnalManifestEntry{.id = id, .name = name, .shortCode = id.toUpper(), .dataPath = dataPath, .installedAt = 1};
}

// The category is also the folder name under "commentaries" that the start-up test writes its
// files in.
CommentaryManifestEntry commentary(const QString &id, const QString &author, const QString &dataPath = QStringLiteral("/x"))
{
    return CommentaryManifestEntry{.id = id, .author = author, .category = QStringLiteral("reformers"), .dataPath = dataPath,
                                   .installedAt = 1};
}

// Keeps the order of the entries, so comparing its result checks the sorting as well as the
// membership.
QStringList idsOf(const auto &entries)
{
    QStringList ids;
    for (const auto &entry : entries)
        ids.push_back(entry.id);
    return ids;
}

// The authors are deliberately out of alphabetical order: sorted by author the ids would come out
// as c1, c3, c2, so a list of c1, c2, c3 can only be install order.
QCoro::Task<> installThreeCommentaries()
{
    auto &storage = CommentaryStorageService::instance();
    co_await storage.install(commentary("c1", "Calvin"));
    co_await storage.install(commentary("c2", "Henry"));
    co_await storage.install(commentary("c3", "Gill"));
}

// The install has finished before the throw, so the hold around it ends by an exception with one
// change still to announce.
QCoro::Task<> failAfterOneInstall()
{
    co_await CommentaryStorageService::instance().install(commentary("c9", "Bengel"));
    throw std::runtime_error("batch failed");
}

// Installs once directly in the caller's hold and once in a hold of its own, then counts the
// signals after the inner hold has closed but while the outer one is still open. The spy and the
// counter are passed as pointers into the caller, which must outlive the task.
QCoro::Task<> nestedHold(QSignalSpy *spy, int *heardInside)
{
    auto &storage = CommentaryStorageService::instance();
    co_await storage.install(commentary("c1", "Calvin"));
    co_await storage.holdNotifications<void>([] { return CommentaryStorageService::instance().install(commentary("c2", "Henry")); });
    *heardInside = int(spy->count());
}

} // namespace

class InstalledStorageTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Capitals come before small letters in code units: 'M' is 0x4D, 'Z' 0x5A and 'a' 0x61, so
    // Mercy, Zion, amazing grace gives m, z, a. An order that ignored case would put "a" first.
    // The fourth install reuses the id "a" and must replace that entry, not add a second one.
    void hymnalsSortByNameInCodeUnitsOnePerId()
    {
        InstalledContentEnv env;
        auto &storage = HymnStorageService::instance();
        QSignalSpy changed(&storage, &HymnStorageService::changed);
        runToEnd(storage.install(hymnal("a", "amazing")));
        runToEnd(storage.install(hymnal("z", "Zion")));
        runToEnd(storage.install(hymnal("m", "Mercy")));
        runToEnd(storage.install(hymnal("a", "amazing grace")));
        QCOMPARE(idsOf(storage.manifest()), QStringList({"m", "z", "a"}));
        QCOMPARE(storage.getEntry("a")->name, QStringLiteral("amazing grace"));
        // One signal for each install, the replacement included.
        QCOMPARE(changed.count(), 4);
        // Saved before listeners heard of it, every key written, nulls included.
        const Json stored = json::parse(*env.preferences().getString("hymnal_manifest"));
        QCOMPARE(stored.size(), 3u);
        // Comparing the dumped text, not single values, fixes the order of the keys too.
        QCOMPARE(QString::fromStdString(stored[0].dump()),
                 QStringLiteral(R"({"id":"m","name":"Mercy","shortCode":"M","tradition":"","yearPublished":null,)"
                                R"("description":null,"coverPath":null,"dataPath":"/x","hymnCount":0,"installedAt":1,)"
                                R"("version":1,"fileSizeBytes":null})"));
    }

    void commentariesKeepInstallOrderAndReportOnlyNewOnes()
    {
        InstalledContentEnv env(true);
        auto &storage = CommentaryStorageService::instance();
        runToEnd(installThreeCommentaries());
        // The three reports must have arrived before the next install, or a late one could be
        // mistaken for a report of the reinstall.
        QTRY_COMPARE(env.libraryWrites(), 3);
        // A known id is updated in place: c1 keeps its first position with the new author, and the
        // write count has to stay at 3.
        runToEnd(storage.install(commentary("c1", "Calvin (revised)")));
        QCOMPARE(idsOf(storage.manifest()), QStringList({"c1", "c2", "c3"}));
        QCOMPARE(storage.manifest().first().author, QStringLiteral("Calvin (revised)"));
        // A report of the install would have been sent with it.
        QTRY_VERIFY_WITH_TIMEOUT(processRequestsAnswered(), 30000);
        QCOMPARE(env.libraryWrites(), 3);
        QCOMPARE(env.libraryRows(), QStringList({"commentary/c1", "commentary/c2", "commentary/c3"}));
    }

    void heldNotificationsAreGivenOnceAtTheOuterEnd()
    {
        InstalledContentEnv env;
        auto &storage = CommentaryStorageService::instance();
        QSignalSpy changed(&storage, &CommentaryStorageService::changed);
        // Three installs inside one hold come out as a single signal once the hold ends.
        runToEnd(storage.holdNotifications<void>([] { return installThreeCommentaries(); }));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(storage.holdDepth(), 0);

        changed.clear();
        // Starts at -1 so that a task which never reached its count cannot pass for one that heard
        // nothing.
        int heardInside = -1;
        runToEnd(storage.holdNotifications<void>([&] { return nestedHold(&changed, &heardInside); }));
        QCOMPARE(heardInside, 0);
        QCOMPARE(changed.count(), 1);

        changed.clear();
        // A failing batch still closes its hold: the error reaches the caller, the depth returns
        // to 0 and the one finished install is announced. Nothing is rolled back, so c9 stays
        // installed.
        QCOMPARE(failureTextOf(storage.holdNotifications<void>([] { return failAfterOneInstall(); })),
                 QStringLiteral("batch failed"));
        QCOMPARE(storage.holdDepth(), 0);
        QCOMPARE(changed.count(), 1);
        QVERIFY(storage.getEntry("c9"));
    }

    void oneBadStoredEntryKeepsTheRestAndItsText()
    {
        InstalledContentEnv env;
        // The good entry needs a real data file, because loading drops entries whose files are
        // gone and the test would then lose both.
        const QString kept = env.documentsPath("hymnals/kept/index.compact.json");
        QVERIFY(writeFileBytes(kept, "{}"));
        Json stored = Json::array();
        stored.push_back(hymnal("kept", "Kept", kept).toJson());
        Json broken = hymnal("broken", "Broken").toJson();
        // Leaves the array valid JSON with one entry that lacks its path, so the fault lies in
        // that entry and not in the text as a whole.
        broken.erase("dataPath");
        stored.push_back(broken);
        const QString text = json::dump(stored);
        env.preferences().setString("hymnal_manifest", text);

        runToEnd(HymnStorageService::instance().initialize());
        QCOMPARE(idsOf(HymnStorageService::instance().manifest()), QStringList({"kept"}));
        // The side key holds the full original text with both entries, while the manifest itself
        // is rewritten with the one that could be read.
        QCOMPARE(env.preferences().getString("hymnal_manifest_unreadable"), text);
        QCOMPARE(json::parse(*env.preferences().getString("hymnal_manifest")).size(), 1u);
    }

    // What an install cut short by the program's end leaves is gone after
    // the next start; installed items and the folder roots stay.
    void unfinishedInstallsAreSweptAtStart_data()
    {
        // The value is both the folder name under documents and the key by which the test picks
        // the service to start.
        QTest::addColumn<QString>("root");
        QTest::newRow("hymnals") << "hymnals";
        QTest::newRow("letters") << "letters";
        QTest::newRow("commentaries") << "commentaries";
        QTest::newRow("confessions") << "confessions";
        QTest::newRow("bible audio") << "bible-audio";
    }
    void unfinishedInstallsAreSweptAtStart()
    {
        QFETCH(QString, root);
        InstalledContentEnv env;
        const auto at = [&](const QString &relative) { return env.documentsPath(root + QLatin1Char('/') + relative); };
        // Five folders, one for each case. "empty" holds only a marker, "cut" a marker and a
        // partial file, "kind" a marker one level further down, and "bare" nothing at all; these
        // four must go. "kept" has a finished data file, so it stays and loses only its partial
        // file. No manifest is stored, so it is the finished file that saves the folder, not an
        // entry naming it.
        QVERIFY(writeFileBytes(at("empty/.keep"), {}));
        QVERIFY(writeFileBytes(at("cut/index.compact.json.part"), "{\"hym"));
        QVERIFY(writeFileBytes(at("cut/.keep"), {}));
        QVERIFY(writeFileBytes(at("kind/inner/.keep"), {}));
        QVERIFY(QDir().mkpath(at("bare")));
        QVERIFY(writeFileBytes(at("kept/index.compact.json"), "{}"));
        QVERIFY(writeFileBytes(at("kept/.keep"), {}));
        QVERIFY(writeFileBytes(at("kept/2.mp3.part"), "ID3"));

        const QString name = root;
        // The last branch takes the remaining row, "bible-audio".
        if (name == QLatin1String("hymnals"))
            runToEnd(HymnStorageService::instance().initialize());
        else if (name == QLatin1String("letters"))
            runToEnd(LetterStorageService::instance().initialize());
        else if (name == QLatin1String("commentaries")) {
            runToEnd(CommentaryStorageService::instance().initialize());
            // Nothing in its manifest: no catalogue refresh outlives the environment.
            QCOMPARE(env.readsOf("/rest/v1/commentary_catalog"), 0);
        }
        else if (name == QLatin1String("confessions"))
            runToEnd(ConfessionStorageService::instance().initialize());
        else
            runToEnd(BibleAudioStorageService::instance().initialize());

        // Hidden entries are listed too, so a folder or marker whose name starts with a dot cannot
        // be left behind unnoticed.
        QStringList left = QDir(env.documentsPath(root)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(left, QStringList({"kept"}));
        // The marker is removed only along with a folder that holds nothing finished; beside real
        // data it stays.
        left = QDir(at("kept")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.sort();
        QCOMPARE(left, QStringList({".keep", "index.compact.json"}));
        QCOMPARE(env.leftovers(), QStringList());
    }

    // Here the text cannot be parsed at all, so unlike the single bad entry there is nothing to
    // salvage. Loading ends in an error, the text is copied to the side key and the manifest stays
    // empty.
    void unreadableManifestIsKeptAndFails()
    {
        InstalledContentEnv env;
        env.preferences().setString("letter_collection_manifest", "{not json");
        QVERIFY(!failureTextOf(LetterStorageService::instance().initialize()).isEmpty());
        QCOMPARE(env.preferences().getString("letter_collection_manifest_unreadable"), QStringLiteral("{not json"));
        QVERIFY(LetterStorageService::instance().manifest().isEmpty());
    }

    void initializeRebasesPrunesAndSaves()
    {
        InstalledContentEnv env;
        // Stands for a documents folder that has since moved. Loading keeps the part below it, so
        // "/old/profile/Documents/bible-audio/kjv/genesis" becomes "bible-audio/kjv/genesis" under
        // the present folder.
        const QString old = QStringLiteral("/old/profile/Documents");
        // Bible audio: present when "1.mp3" is in the book folder.
        QVERIFY(writeFileBytes(env.documentsPath("bible-audio/kjv/genesis/1.mp3"), "ID3"));
        // Exodus has a second chapter but no "1.mp3", so its entry counts as absent and is dropped
        // although the folder is not empty.
        QVERIFY(writeFileBytes(env.documentsPath("bible-audio/kjv/exodus/2.mp3"), "ID3"));
        Json audio = Json::array();
        for (const char *book : {"exodus", "genesis"})
            audio.push_back(BibleAudioManifestEntry{.id = QStringLiteral("kjv:") + book, .translation = "kjv",
                                                    .bookId = book, .dataDir = old + "/bible-audio/kjv/" + book,
                                                    .installedAt = 1}
                                .toJson());
        env.preferences().setString("bible_audio_manifest", json::dump(audio));
        // Commentaries: a built-in one is never dropped; a dropped one notifies.
        QVERIFY(writeFileBytes(env.documentsPath("commentaries/reformers/c1/index.compact.json"), "{}"));
        // Three cases: c1 has its file at the new place, "gone" has none anywhere, and the
        // built-in one points to an asset for which no file is written here.
        Json commentaries = Json::array();
        commentaries.push_back(commentary("c1", "Calvin", old + "/commentaries/reformers/c1/index.compact.json").toJson());
        commentaries.push_back(commentary("gone", "Gill", old + "/commentaries/reformers/gone/index.compact.json").toJson());
        CommentaryManifestEntry bundled = commentary("mhc", "Henry", "assets/commentaries/mhc.json");
        bundled.isBundled = true;
        commentaries.push_back(bundled.toJson());
        env.preferences().setString("commentary_manifest", json::dump(commentaries));

        // Both spies are attached before loading, since the signals of interest are given during
        // it.
        QSignalSpy audioChanged(&BibleAudioStorageService::instance(), &BibleAudioStorageService::changed);
        QSignalSpy commentaryChanged(&CommentaryStorageService::instance(), &CommentaryStorageService::changed);
        runToEnd(BibleAudioStorageService::instance().initialize());
        runToEnd(CommentaryStorageService::instance().initialize());
        // The catalogue refresh it started has nothing to change; let it end.
        QTRY_COMPARE(env.readsOf("/rest/v1/commentary_catalog"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(processRequestsAnswered(), 30000);

        QCOMPARE(idsOf(BibleAudioStorageService::instance().manifest()), QStringList({"kjv:genesis"}));
        QCOMPARE(BibleAudioStorageService::instance().manifest().first().dataDir,
                 env.documentsPath("bible-audio/kjv/genesis"));
        // The program's own built-in commentary joins those kept, after them.
        QCOMPARE(idsOf(CommentaryStorageService::instance().manifest()), QStringList({"c1", "mhc", "mhcc"}));
        // The two storages differ here: audio drops exodus and saves without a signal, while
        // commentaries announce their change once.
        QCOMPARE(audioChanged.count(), 0);
        QCOMPARE(commentaryChanged.count(), 1);
        const Json savedAudio = json::parse(*env.preferences().getString("bible_audio_manifest"));
        QCOMPARE(savedAudio.size(), 1u);
        QCOMPARE(QString::fromStdString(savedAudio[0]["dataDir"].get<std::string>()),
                 env.documentsPath("bible-audio/kjv/genesis"));
        // Three were stored, "gone" was dropped and "mhcc" added, which makes three again; the ids
        // above show that they are not the same three.
        QCOMPARE(json::parse(*env.preferences().getString("commentary_manifest")).size(), 3u);
    }

    void catalogueDetailsRefreshInstalledCommentaries()
    {
        InstalledContentEnv env;
        auto &storage = CommentaryStorageService::instance();
        CommentaryManifestEntry local = commentary("local", "Calvin");
        // A portrait inside the documents folder is a local copy and must survive the refresh,
        // while the web address of the other entry is to be replaced by the catalogue's.
        local.portraitPath = env.documentsPath("commentaries/reformers/local/portrait.png");
        local.period = "16th century";
        CommentaryManifestEntry web = commentary("web", "Henry");
        web.portraitPath = "https://old.example.org/henry.png";
        runToEnd(storage.install(local));
        runToEnd(storage.install(web));
        // The values carry spaces on purpose. A period of blanks counts as no value, so "16th
        // century" stays; " 1706 " is stored as "1706" and the source is trimmed likewise.
        env.server().seedRows("commentary_catalog",
                              Json::array({Json{{"id", "local"}, {"author", "Calvin"}, {"category", "reformers"},
                                                {"portrait_url", "https://new.example.org/calvin.png"}, {"period", "   "},
                                                {"source", " Calvin's Commentaries "}},
                                           Json{{"id", "web"}, {"author", "Henry"}, {"category", "puritans"},
                                                {"portrait_url", "https://new.example.org/henry.png"},
                                                {"period", " 1706 "}}}));
        // Created after both installs, so their signals are not in the count.
        QSignalSpy changed(&storage, &CommentaryStorageService::changed);
        runToEnd(storage._hydrateCatalogMeta());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(storage.getEntry("local")->portraitPath, local.portraitPath);
        QCOMPARE(storage.getEntry("local")->period, QStringLiteral("16th century"));
        QCOMPARE(storage.getEntry("local")->source, QStringLiteral("Calvin's Commentaries"));
        QCOMPARE(storage.getEntry("web")->portraitPath, QStringLiteral("https://new.example.org/henry.png"));
        QCOMPARE(storage.getEntry("web")->period, QStringLiteral("1706"));
        QCOMPARE(idsOf(storage.manifest()), QStringList({"local", "web"}));
        // Index 1 is "web", because the saved list follows install order.
        QCOMPARE(json::parse(*env.preferences().getString("commentary_manifest"))[1]["period"], Json("1706"));
        // Nothing new the second time: no save, no notification.
        runToEnd(storage._hydrateCatalogMeta());
        QCOMPARE(changed.count(), 1);
    }

    void uninstallDeletesOnlyInsideItsKindsFolder()
    {
        InstalledContentEnv env(true);
        // Lies in the documents folder itself, above every kind's folder, so removing its parent
        // would take all content with it.
        const QString outside = env.documentsPath("index.compact.json");
        const QString other = env.documentsPath("letters/l1/index.compact.json");
        QVERIFY(writeFileBytes(outside, "precious"));
        QVERIFY(writeFileBytes(other, "{}"));
        // The usual folder of h1, though its entry names another path. It has to survive as well,
        // which shows that uninstalling goes by the stored path and does not guess a folder from
        // the id.
        QVERIFY(writeFileBytes(env.documentsPath("hymnals/h1/index.compact.json"), "{}"));
        auto &hymns = HymnStorageService::instance();
        runToEnd(hymns.install(hymnal("h1", "Hymns", outside)));
        // As text this path starts with the hymnals folder, but it resolves to letters/l1. A check
        // on the prefix alone would let the deletion through, so the path has to be resolved
        // first.
        runToEnd(hymns.install(hymnal("h2", "Escaping", env.documentsPath("hymnals/../letters/l1/index.compact.json"))));
        // Both install reports must be in before the uninstalls, or the final empty list could be
        // reached before a late row arrives.
        QTRY_COMPARE(env.libraryRows(), QStringList({"hymn/h1", "hymn/h2"}));

        runToEnd(hymns.uninstall("h1"));
        runToEnd(hymns.uninstall("h2"));
        QVERIFY(QFile::exists(outside));
        QVERIFY(QFile::exists(other));
        QVERIFY(QFile::exists(env.documentsPath("hymnals/h1/index.compact.json")));
        // Refusing to delete the files does not stop the uninstall: both entries leave the
        // manifest and their rows leave the backend.
        QVERIFY(hymns.manifest().isEmpty());
        QTRY_COMPARE(env.libraryRows(), QStringList());

        // A confession in its own folder goes with the folder, the root stays.
        const QString data = env.documentsPath("confessions/creeds/nicene/index.json");
        QVERIFY(writeFileBytes(data, "{}"));
        runToEnd(ConfessionStorageService::instance().install(ConfessionManifestEntry{
            .id = "nicene", .title = "Nicene Creed", .abbreviation = "NC", .kind = "creed", .dataPath = data, .installedAt = 1}));
        // The contrast to the hymnals above: this path does lie in its kind's folder, so "nicene"
        // is removed whole and only "creeds" above it remains.
        runToEnd(ConfessionStorageService::instance().uninstall("nicene"));
        QVERIFY(!QDir(env.documentsPath("confessions/creeds/nicene")).exists());
        QVERIFY(QDir(env.documentsPath("confessions/creeds")).exists());
    }

    void uninstallOfUnknownIdDoesNothing()
    {
        // Signed in, because a signed-out user would cause no writes in any case and the last
        // check would prove nothing.
        InstalledContentEnv env(true);
        QSignalSpy changed(&BibleAudioStorageService::instance(), &BibleAudioStorageService::changed);
        runToEnd(BibleAudioStorageService::instance().uninstall("kjv", "genesis"));
        // Lets requests under way finish first, so that a write sent by mistake would already be
        // counted.
        QTRY_VERIFY_WITH_TIMEOUT(processRequestsAnswered(), 30000);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(env.libraryWrites(), 0);
    }

    void recordUninstallDeletesOnlyTheNamedRow()
    {
        InstalledContentEnv env(true);
        auto &sync = LibrarySyncService::instance();
        QVERIFY(sync._ready());
        // The third id contains a comma and reads like a further PostgREST condition. It must be
        // stored and matched as plain text; read as a filter, it could reach rows other than its
        // own.
        for (const char *id : {"x", "y", "x,item_id.neq.y"})
            QVERIFY(runToEnd(sync.recordInstall("letter", id)));
        // Shares the id "x" with a letter, so the rows can be told apart only by type and id
        // together.
        QVERIFY(runToEnd(sync.recordInstall("hymn", "x")));
        runToEnd(sync.recordUninstall("letter", "x,item_id.neq.y"));
        // Four rows were written and one is gone. "letter/x" and "letter/y", whose ids both appear
        // inside the removed one, are still there.
        QCOMPARE(env.libraryRows(), QStringList({"hymn/x", "letter/x", "letter/y"}));
        const auto items = runToEnd(sync.fetchInstalled());
        QCOMPARE(items.size(), 3);
        QVERIFY(items.contains(InstalledLibraryItem{"letter", "y"}));
    }

    // Without a user each call ends normally instead of failing: recording an install returns
    // false, removing does nothing, fetching gives an empty list, and no write reaches the server.
    // Callers need not check for a session first.
    void librarySyncIsQuietWhenSignedOut()
    {
        InstalledContentEnv env;
        auto &sync = LibrarySyncService::instance();
        QVERIFY(!sync._ready());
        QVERIFY(!runToEnd(sync.recordInstall("hymn", "x")));
        runToEnd(sync.recordUninstall("hymn", "x"));
        QVERIFY(runToEnd(sync.fetchInstalled()).isEmpty());
        QCOMPARE(env.libraryWrites(), 0);
    }
};

// The class uses Q_OBJECT in a source file, not a header, so the moc output has to be included
// below, after its definition.
LECTORIO_TEST(InstalledStorageTest)
#include "installed_storage_test.moc"
