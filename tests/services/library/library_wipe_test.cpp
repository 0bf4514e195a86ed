/*
 * Fills a temporary documents folder and the five content storages, calls
 * LocalLibraryWiper::wipeAll, then checks disk, memory, stored manifests and notifications.
 * installEveryKind goes through the real services against content published on the test backend,
 * while writeFileAt supplies files no service here creates. watchEveryStorage must be connected
 * before the wipe, because it records each storage's state at the moment of its change signal.
 * That record is compared with emptiedEverywhere, so the order of the signals counts as well as
 * what they show.
 */
#include "installed_content_env.h"
#include "models/catalog/catalog_entry.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/library/letter_storage_service.h"
#include "services/library/local_library_wiper.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The order matters twice: watchEveryStorage picks keys by position, and emptiedEverywhere lists
// its lines in this order. The first key is the one whose manifest keeps a built-in entry.
const char *const kManifestKeys[] = {"commentary_manifest", "letter_collection_manifest", "hymnal_manifest",
                                     "confession_manifest", "bible_audio_manifest"};

// Creates the parent folders too. A QVERIFY that fails here returns from this helper only: the
// test is marked failed, but its caller runs on.
void writeFileAt(const QString &path, const QByteArray &bytes = "x")
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The ids a stored manifest holds, a built-in one marked; "absent" when not stored.
QString storedIds(const QString &key)
{
    // Reads the preference store and not the service, so the answer is what was saved, whatever
    // the service holds in memory. Two entries might read "[mhcc(built in),scofield]".
    const std::optional<QString> stored = PreferenceStore::instance().getString(key);
    if (!stored)
        return QStringLiteral("absent");
    QStringList ids;
    for (const Json &entry : json::parse(*stored))
        ids << QString::fromStdString(entry.value("id", std::string())) + (entry.value("isBundled", false) ? "(built in)" : "");
    return QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
}

// What each storage's listeners see when it notifies: its manifest's size
// and its stored key, then.
struct WipeWatch {
    QStringList seen;
    int notifications = 0;
};

template <typename Storage>
void watchStorage(QObject *context, Storage *storage, const char *key, std::shared_ptr<WipeWatch> watch)
{
    // The lambda runs when the storage notifies, so a storage that signalled before emptying or
    // saving its manifest would leave its old size or ids in the record. The connection ends with
    // the context object, which matters because the storages are singletons that outlive a test.
    QObject::connect(storage, &Storage::changed, context, [storage, key, watch] {
        ++watch->notifications;
        watch->seen.push_back(
            QStringLiteral("%1 %2 %3")
                .arg(QString::fromLatin1(key))
                .arg(storage->manifest().size())
                .arg(storedIds(QString::fromLatin1(key))));
    });
}

std::shared_ptr<WipeWatch> watchEveryStorage(QObject *context)
{
    auto watch = std::make_shared<WipeWatch>();
    watchStorage(context, &CommentaryStorageService::instance(), kManifestKeys[0], watch);
    watchStorage(context, &LetterStorageService::instance(), kManifestKeys[1], watch);
    watchStorage(context, &HymnStorageService::instance(), kManifestKeys[2], watch);
    watchStorage(context, &ConfessionStorageService::instance(), kManifestKeys[3], watch);
    // The cast makes Storage the port type, so the signal and the manifest are both reached
    // through the port.
    watchStorage(context, static_cast<BibleAudioLibraryPort *>(&BibleAudioStorageService::instance()), kManifestKeys[4],
                 watch);
    return watch;
}

// Every manifest emptied and saved so, but for the program's built-in commentary.
QStringList emptiedEverywhere()
{
    QStringList lines;
    // The commentary line expects size 1 because the built-in entry stays in the manifest; the
    // others expect 0 and an empty list.
    for (const char *key : kManifestKeys)
        lines.push_back(QString::fromLatin1(key) + (key == kManifestKeys[0] ? " 1 [mhcc(built in)]" : " 0 []"));
    return lines;
}

// Scofield's notes as the catalogue offers them, published on the backend.
CatalogEntry scofieldEntry(InstalledContentEnv &env)
{
    // A missing fixture ends the whole run through qFatal, since there is no entry to return
    // without it.
    QFile file(QDir(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY_DIR")).filePath(QStringLiteral("scofield.compact.json")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing commentary fixture %s", qPrintable(file.fileName()));
    return CatalogEntry::fromJson(Json{{"id", "scofield"}, {"author", "C. I. Scofield"}, {"category", "Western Theology"},
                                       {"data_url", env.publish("commentaries", "scofield/index.compact.json", file.readAll())
                                                        .toStdString()}});
}

void installEveryKind(InstalledContentEnv &env)
{
    runToEnd(HymnCollectionCatalogService::instance().downloadAndInstall(HymnalCatalogEntry{
        .id = "pdh",
        .name = "Three Public-Domain Hymns",
        .shortCode = "PDH",
        .dataUrl = env.publish("hymnals", "pdh/index.json", InstalledContentEnv::fixture("hymnal_three_hymns.json"))}));
    runToEnd(LetterCollectionCatalogService::instance().downloadAndInstall(
        LetterCollectionCatalogEntry{.id = "ignatius",
                                     .author = "Ignatius of Antioch",
                                     .dataUrl = env.publish("letters", "ignatius/index.json",
                                                            InstalledContentEnv::fixture("letters_ignatius.json"))}));
    runToEnd(ConfessionStorageService::instance().downloadAndInstall(ConfessionCatalogEntry::fromJson(
        Json{{"id", "wsc"},
             {"title", "Westminster Shorter Catechism"},
             {"kind", "catechism"},
             {"data_url", env.publish("confessions", "wsc/index.json",
                                      InstalledContentEnv::fixture("westminster_shorter_catechism_q1_q2.json"))
                              .toStdString()}})));
    runToEnd(CommentaryCatalogService::instance().downloadAndInstall(scofieldEntry(env)));
    // Loaded documents the wipe must forget too.
    QVERIFY(runToEnd(HymnStorageService::instance().loadInstalledHymnal("pdh")));
    QVERIFY(runToEnd(CommentaryStorageService::instance().loadInstalled("scofield")));
    // The chapter is written by hand and then registered: the entry's dataDir names this folder,
    // and its chapterCount of 1 matches the single file.
    const QString book = env.documentsPath("bible-audio/kjv/genesis");
    writeFileAt(book + "/1.mp3", "ID3");
    runToEnd(BibleAudioStorageService::instance().install(BibleAudioManifestEntry{
        .id = "kjv:genesis", .translation = "kjv", .bookId = "genesis", .chapterCount = 1, .dataDir = book}));
}

} // namespace

class LibraryWipeTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wipeLeavesNothingListedAndNothingOnDisk()
    {
        InstalledContentEnv env;
        installEveryKind(env);
        // The download stores' folders, filled by features not built here.
        for (const char *file : {"letter_audio_downloads/ign-eph.mp3", "hymn_downloads/pdh-1.json",
                                 "hymn_scores/pdh-1.scoremap.json", "confession_audio_downloads/wsc/q1.mp3"})
            writeFileAt(env.documentsPath(file));
        // Sixteen bytes in a folder the wiper does not name; the size is compared after the wipe.
        writeFileAt(env.documentsPath("notes/mine.txt"), "the reader's own");
        QTemporaryDir outside;
        writeFileAt(outside.filePath("kept.json"), "outside");
        // A link inside a library folder leads out of it. Removing the folder has to remove the
        // link without following it, or kept.json would go too.
        QVERIFY(QFile::link(outside.path(), env.documentsPath("letters/linked")));
        // Confirms beforehand that each folder the wiper names is there; otherwise its absence
        // afterwards would prove nothing. A name added to the wiper needs content here as well.
        for (const QString &name : LocalLibraryWiper::folderNames())
            QVERIFY2(QFileInfo(env.documentsPath(name)).isDir(), qPrintable(name));

        QStringList cleared;
        // The first store throws, and the wipe still has to reach the stores, folders and
        // manifests after it.
        LocalLibraryWiper::registerDownloadStore("downloaded letters", [] { throw std::runtime_error("locked"); });
        LocalLibraryWiper::registerDownloadStore("downloaded hymns", [&cleared] { cleared.push_back("hymns"); });
        // Registering under a name already taken replaces the earlier store, so only "hymns again"
        // is expected below.
        LocalLibraryWiper::registerDownloadStore("downloaded hymns", [&cleared] { cleared.push_back("hymns again"); });
        QObject context;
        const auto watch = watchEveryStorage(&context);

        runToEnd(LocalLibraryWiper::wipeAll());

        for (const QString &name : LocalLibraryWiper::folderNames())
            QVERIFY2(!QFileInfo::exists(env.documentsPath(name)), qPrintable(name));
        // A missing file has size 0, so this one comparison covers both presence and content.
        QCOMPARE(QFile(env.documentsPath("notes/mine.txt")).size(), qint64(16));
        QVERIFY(QFile::exists(outside.filePath("kept.json")));
        QCOMPARE(cleared, QStringList({"hymns again"}));
        // Each storage told its listeners once, already empty and saved.
        QCOMPARE(watch->notifications, 5);
        // The lines are in the order the storages notified, which therefore has to be the order of
        // kManifestKeys.
        QCOMPARE(watch->seen, emptiedEverywhere());
        QVERIFY(HymnStorageService::instance().manifest().isEmpty());
        QVERIFY(!runToEnd(HymnStorageService::instance().loadInstalledHymnal("pdh")));
        // Checked before the built-in commentary is loaded again below, while the list of loaded
        // ones should still be empty.
        QVERIFY(CommentaryStorageService::instance().loadedIds().isEmpty());
        QVERIFY(!runToEnd(CommentaryStorageService::instance().loadInstalled("scofield")));
        QVERIFY(runToEnd(CommentaryStorageService::instance().loadInstalled("mhcc")));
        QVERIFY(BibleAudioStorageService::instance().manifest().isEmpty());
    }

    void withoutFoldersOnlyStoresAndManifestsAreCleared()
    {
        InstalledContentEnv env;
        // These entries point at files that do not exist, so the wipe has manifests to clear but
        // no library folder to remove.
        runToEnd(
            HymnStorageService::instance().install(HymnalManifestEntry{.id = "pdh", .dataPath = "/gone/pdh.json"}));
        runToEnd(LetterStorageService::instance().install(
            LetterCollectionManifestEntry{.id = "ignatius", .dataPath = "/gone/ignatius.json"}));
        writeFileAt(env.documentsPath("notes/mine.txt"));
        int cleared = 0;
        LocalLibraryWiper::registerDownloadStore("downloaded hymns", [&cleared] { ++cleared; });
        QObject context;
        const auto watch = watchEveryStorage(&context);

        runToEnd(LocalLibraryWiper::wipeAll());

        QCOMPARE(cleared, 1);
        QCOMPARE(watch->seen, emptiedEverywhere());
        // With only notes left, the wipe is also shown not to create any library folder along the
        // way.
        QCOMPARE(QDir(env.documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"notes"}));
    }

    void linkedLibraryFolderGoesAsALink()
    {
        InstalledContentEnv env;
        QTemporaryDir outside;
        writeFileAt(outside.filePath("pdh/index.compact.json"), "{}");
        const QString link = env.documentsPath("hymnals");
        QVERIFY(QFile::link(outside.path(), link));

        runToEnd(LocalLibraryWiper::wipeAll());

        // Both checks are needed: exists() follows a link and is false for a dangling one, so only
        // isSymLink() shows that the link itself has gone.
        QVERIFY(!QFileInfo(link).isSymLink());
        QVERIFY(!QFileInfo::exists(link));
        QCOMPARE(QFile(outside.filePath("pdh/index.compact.json")).size(), qint64(2));
    }
};

LECTORIO_TEST(LibraryWipeTest)
#include "library_wipe_test.moc"
