/*
 * Exercises the whole life of an asset pack: download, update, refusal of bad lists and files,
 * removal, and the questions asked about installed packs. AssetPackEnv supplies a server with
 * published packs and a local root folder, and records which files were read, so a test can prove
 * what was not fetched. A download reads "files.json" first, checks the list, fetches the absent
 * files and writes "pack.json" last; a pack without that manifest is not installed.
 * AssetPackChanges signals when installed content changes, and AssetPackStore is checked on top of
 * the same service.
 */
#include "asset_pack_env.h"
#include "services/asset_packs/asset_pack_changes.h"
#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/asset_packs/asset_size_limits.h"
#include "services/asset_packs/installed_asset_pack_service.h"
#include "shared/state/asset_pack_store.h"
#include "support/odd_data_file.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kDefinitions = QStringLiteral("lexicon-definitions");
const QString kGreek = QStringLiteral("assets/lexicons/greek-primary.json");
const QString kHebrew = QStringLiteral("assets/lexicons/hebrew-bdb.json");
const QString kBackup = QStringLiteral("assets/lexicons/greek-backup.json");

// The id has to be one that packById knows, since its result is dereferenced directly.
AssetPack packCalled(const QString &id) { return *packById(id); }

QStringList idsOf(const QList<AssetPack> &packs)
{
    QStringList ids;
    for (const AssetPack &pack : packs)
        ids.push_back(pack.id);
    return ids;
}

// Downloads the pack, keeping every reported fraction.
bool downloadRecording(const QString &packId, QList<double> *fractions)
{
    // Returns the download's own answer; the fractions are appended in the order of the reports,
    // so a test can compare the whole sequence.
    return runToEnd(AssetPackDownloader::instance().download(
        packCalled(packId), [fractions](double fraction) { fractions->push_back(fraction); }));
}

QString downloadFailure(const QString &packId)
{
    // Gives the error text of a download that is expected to fail. No progress callback is passed,
    // which the downloader accepts.
    return failureTextOf(AssetPackDownloader::instance().download(packCalled(packId), {}));
}

Json manifestOf(AssetPackEnv &env, const QString &packId)
{
    return json::parse(env.readLocal(packId, QStringLiteral("pack.json")));
}

} // namespace

class AssetPackDownloaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An installed pack that is current, or whose list cannot be reached,
    // is left alone and reported done once.
    void currentInstalledPackFetchesNothing_data()
    {
        // The rows set the installed version against the published one; an update needs a higher
        // published number. A list without a version counts as version 1, so it is no update for a
        // pack installed at 1.
        QTest::addColumn<int>("installed");
        QTest::addColumn<int>("published"); // 0: the list answers 404; -1: no "version"
        QTest::newRow("same version") << 3 << 3;
        QTest::newRow("older list") << 3 << 2;
        QTest::newRow("list without version at 1") << 1 << -1;
        QTest::newRow("list unreachable") << 1 << 0;
    }
    void currentInstalledPackFetchesNothing()
    {
        QFETCH(int, installed);
        QFETCH(int, published);
        AssetPackEnv env;
        env.install(kDefinitions, {kGreek}, installed);
        // The extra file is really available on the server, so its absence afterwards shows that
        // the downloader chose not to fetch it.
        env.publish(kDefinitions, kBackup, "{}");
        if (published == 0)
            env.failRemote(kDefinitions, QStringLiteral("files.json"), 404);
        else
            env.publishList(kDefinitions, published, {kGreek, kBackup});
        const QByteArray manifestBefore = env.readLocal(kDefinitions, QStringLiteral("pack.json"));
        QSignalSpy changes(&AssetPackChanges::instance(), &AssetPackChanges::changed);
        QList<double> fractions;
        QVERIFY(downloadRecording(kDefinitions, &fractions));
        // One report of 1.0 and a single read of the list: the pack is done as soon as the
        // versions are compared.
        QCOMPARE(fractions, QList<double>{1.0});
        QCOMPARE(env.takeReads(kDefinitions), QStringList{"files.json"});
        QCOMPARE(env.readLocal(kDefinitions, QStringLiteral("pack.json")), manifestBefore);
        QVERIFY(!QFile::exists(env.localFile(kDefinitions, kBackup)));
        QCOMPARE(changes.count(), 0);
    }

    // Follows one pack through a first install and an update.
    void newPackInstallsThenUpdatesWithOnlyTheAddedFile()
    {
        AssetPackEnv env;
        local::seedSampleAssetPacks(env.server(), 1);
        QList<double> fractions;
        QVERIFY(downloadRecording(kDefinitions, &fractions));
        // The manifest counts as a step of its own. Two files and the manifest make three steps,
        // hence 1/3, 2/3 and 1.
        QCOMPARE(fractions, (QList<double>{1.0 / 3, 2.0 / 3, 1.0}));
        QCOMPARE(env.takeReads(kDefinitions), (QStringList{"files.json", kGreek, kHebrew}));
        QVERIFY(runToEnd(AssetPacks::isInstalled(kDefinitions)));
        QCOMPARE(runToEnd(AssetPacks::installedVersion(kDefinitions)), std::optional<qint64>(1));

        // Version 2 adds one file; what is on the device stays as it is.
        local::seedSampleAssetPacks(env.server(), 2);
        // The changed content marks the local file: if the update fetched it again, the marker
        // would be gone.
        env.writeLocal(kDefinitions, kGreek, "{\"kept\":true}");
        // A leftover temporary manifest must neither stop the update nor remain after it.
        env.writeLocal(kDefinitions, QStringLiteral("pack.json.tmp"), "left by a crash");
        QSignalSpy changes(&AssetPackChanges::instance(), &AssetPackChanges::changed);
        fractions.clear();
        QVERIFY(downloadRecording(kDefinitions, &fractions));
        QCOMPARE(env.takeReads(kDefinitions), (QStringList{"files.json", kBackup}));
        // Three files and the manifest make four steps. The two files already present are reported
        // as well, so progress starts at 0.25 although only one file is fetched.
        QCOMPARE(fractions, (QList<double>{0.25, 0.5, 0.75, 1.0}));
        QCOMPARE(env.readLocal(kDefinitions, kGreek), QByteArray("{\"kept\":true}"));
        QVERIFY(!env.readLocal(kDefinitions, kBackup).isEmpty());
        const Json manifest = manifestOf(env, kDefinitions);
        // The manifest names all files of the new version in the order of the list, not just the
        // one that was added.
        QCOMPARE(QString::fromStdString(manifest.dump()),
                 QStringLiteral("{\"id\":\"lexicon-definitions\",\"version\":2,\"files\":[\"%1\",\"%2\",\"%3\"]}")
                     .arg(kGreek, kHebrew, kBackup));
        QVERIFY(!QFile::exists(env.localFile(kDefinitions, QStringLiteral("pack.json.tmp"))));
        // The update as a whole signals once, not once per file.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(runToEnd(AssetPacks::installedVersion(kDefinitions)), std::optional<qint64>(2));
    }

    void listWithoutVersionInstallsAsVersionOne()
    {
        AssetPackEnv env;
        env.publish(kDefinitions, kGreek, "{}");
        // A version of -1 publishes the list without a "version" field.
        env.publishList(kDefinitions, -1, {kGreek});
        QVERIFY(runToEnd(AssetPackDownloader::instance().download(packCalled(kDefinitions), {})));
        QCOMPARE(manifestOf(env, kDefinitions).at("version").get<int>(), 1);
    }

    // A refused file fails the pack after the earlier files landed; nothing
    // is left at its path and the next attempt fetches only what is absent.
    void refusedFileKeepsTheEarlierOnes_data()
    {
        // The greek file is listed first and is good in each row; the second file is the one
        // refused. In the malformed UTF-8 row the byte C3 opens a two-byte sequence, but 28 cannot
        // continue it.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body"); // empty with a .json path: answers 404
        QTest::addColumn<QString>("error");
        QTest::newRow("missing file") << kHebrew << QByteArray()
                                      << "asset pack fetch failed (404) lexicon-definitions/" + kHebrew;
        QTest::newRow("malformed UTF-8") << kHebrew << QByteArray("{\"a\":\"\xC3\x28\"}") << "UTF-8";
        QTest::newRow("invalid JSON") << kHebrew << QByteArray("{\"a\":") << "";
        QTest::newRow("empty non-JSON file") << QStringLiteral("assets/lexicons/hebrew-bdb.bin") << QByteArray()
                                             << "empty payload";
    }
    void refusedFileKeepsTheEarlierOnes()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        AssetPackEnv env;
        env.publish(kDefinitions, kGreek, "{}");
        env.publishList(kDefinitions, 1, {kGreek, path});
        // An empty body means 404 only for a .json path. The .bin row really publishes an empty
        // file, so that the download succeeds and the content check has to refuse it.
        if (path.endsWith(".json") && body.isEmpty())
            env.failRemote(kDefinitions, path, 404);
        else
            env.publish(kDefinitions, path, body);

        const QString failure = downloadFailure(kDefinitions);
        QVERIFY2(!failure.isEmpty() && failure.contains(error), qPrintable(failure));
        // The greek file is all that remains: no manifest, no temporary file and nothing at the
        // refused path.
        QCOMPARE(env.localFiles(), QStringList{"asset_packs/lexicon-definitions/" + kGreek});
        QVERIFY(!runToEnd(AssetPacks::isInstalled(kDefinitions)));
        // Being partly downloaded, the pack is still missing, and it is listed once.
        QCOMPARE(idsOf(runToEnd(AssetPacks::missing())).count(kDefinitions), 1);

        // Status 0 takes the failure away again, so the path can answer with the body published
        // next.
        env.failRemote(kDefinitions, path, 0);
        env.publish(kDefinitions, path, "{\"fixed\":1}");
        (void)env.takeReads(kDefinitions);
        QVERIFY(runToEnd(AssetPackDownloader::instance().download(packCalled(kDefinitions), {})));
        // The greek file is not among the reads: the second attempt builds on what the first one
        // left.
        QCOMPARE(env.takeReads(kDefinitions), (QStringList{"files.json", path}));
        QVERIFY(runToEnd(AssetPacks::isInstalled(kDefinitions)));
    }

    void unusableListsFailANewPack_data()
    {
        // With no installed copy to fall back on, a list that cannot be used has to fail the
        // download, unlike the unreachable list of an installed pack, which is reported as done.
        QTest::addColumn<QByteArray>("list"); // empty: "files.json" answers 404
        QTest::addColumn<QString>("error");
        QTest::newRow("empty list") << QByteArray("{\"version\":1,\"files\":[]}")
                                    << "asset pack lexicon-definitions published an empty file list";
        QTest::newRow("unreachable list") << QByteArray()
                                          << "asset pack fetch failed (404) lexicon-definitions/files.json";
        QTest::newRow("files not a list") << QByteArray("{\"files\":\"a.json\"}") << "files";
    }
    void unusableListsFailANewPack()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, error);
        AssetPackEnv env;
        if (list.isEmpty())
            env.failRemote(kDefinitions, QStringLiteral("files.json"), 404);
        else
            env.publish(kDefinitions, QStringLiteral("files.json"), list);
        const QString failure = downloadFailure(kDefinitions);
        QVERIFY2(failure.contains(error), qPrintable(failure));
        // The failure comes before anything is written, so not even a manifest is left.
        QVERIFY(env.localFiles().isEmpty());
    }

    // A list naming a path outside the pack fails it before any file is fetched.
    void unsafeListedPathsWriteNothing_data()
    {
        // The rows cover ways to leave the pack: climbing with "..", also after a correct prefix,
        // absolute paths, and separators or drive letters of another platform. A well-formed path
        // under another pack's prefix and an empty segment are refused as well.
        QTest::addColumn<QString>("path");
        QTest::newRow("parent segments") << "../../x.json";
        QTest::newRow("parents after the prefix") << "assets/lexicons/../../../x.json";
        QTest::newRow("absolute") << "/tmp/lectorio-pack-escape.json";
        QTest::newRow("backslashes") << "assets\\lexicons\\x.json";
        QTest::newRow("drive letter") << "C:x";
        QTest::newRow("another pack's prefix") << "assets/plates/x.json";
        QTest::newRow("empty segment") << "assets/lexicons//x.json";
    }
    void unsafeListedPathsWriteNothing()
    {
        QFETCH(QString, path);
        AssetPackEnv env;
        env.publish(kDefinitions, kGreek, "{}");
        // The good file stands before the bad one. That it is not fetched either shows that the
        // whole list is checked before the first file.
        env.publishList(kDefinitions, 1, {kGreek, path});
        const QString failure = downloadFailure(kDefinitions);
        QVERIFY2(failure.contains(QStringLiteral("outside the pack")), qPrintable(failure));
        QCOMPARE(env.takeReads(kDefinitions), QStringList{"files.json"});
        QVERIFY(env.localFiles().isEmpty());
        // The absolute row names this path, which lies outside the root that localFiles looks at,
        // so it needs a check of its own.
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/lectorio-pack-escape.json")));
    }

    // A pack's files stay within its stated size (with its margin) and a sane
    // number: a list past either fails, keeps nothing of the attempt and
    // leaves an installed copy in use.
    void aListPastTheStatedSizeFails_data()
    {
        // The bound is 100,000 + 65,536 = 165,536 bytes. Three files of 40,000 make 120,000 and
        // fit; twenty make 800,000 and one of 300,000 is too large by itself. The 5000 small files
        // would fit by size and are refused for their number.
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("fileBytes");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("error"); // empty: it installs
        QTest::newRow("within the size") << 3 << 40'000 << false << QString();
        QTest::newRow("20 files past the size") << 20 << 40'000 << false << "larger than its stated size";
        QTest::newRow("one file past the size") << 1 << 300'000 << false << "larger than its stated size";
        QTest::newRow("an update past the size") << 20 << 40'000 << true << "larger than its stated size";
        QTest::newRow("5000 files") << 5000 << 2 << false << "lists 5000 files";
    }
    void aListPastTheStatedSizeFails()
    {
        QFETCH(int, files);
        QFETCH(int, fileBytes);
        QFETCH(bool, installed);
        QFETCH(QString, error);
        // The pack is added to the catalogue just for this test, so its stated size is known
        // exactly and does not depend on a real pack.
        const QString id = QStringLiteral("bounded-pack");
        // Stated at 100,000 bytes: its bound is 100,000 + 64 KiB.
        addAssetPackForTesting({.id = id,
                                .title = QStringLiteral("Bounded"),
                                .assetPrefix = QStringLiteral("assets/bounded/"),
                                .sizeBytes = 100'000});
        AssetPackEnv env;
        const QString kept = QStringLiteral("assets/bounded/kept.json");
        if (installed)
            env.install(id, {kept}, 1);
        // Taken after the optional install, so the comparison at the end covers both cases: an
        // empty folder stays empty, and an installed copy keeps exactly its files.
        const QStringList before = env.localFiles();
        QStringList listed;
        // The JSON around the filler takes 8 bytes, so the body is fileBytes long: 39,992 letters
        // and 8 bytes make 40,000.
        const QByteArray body = "{\"a\":\"" + QByteArray(fileBytes - 8, 'x') + "\"}";
        for (int i = 0; i < files; ++i) {
            listed.append(QStringLiteral("assets/bounded/f%1.json").arg(i));
            // The list of 5000 is refused by its length, so its files need not exist on the
            // server.
            if (files < 100)
                env.publish(id, listed.last(), body);
        }
        // An update lists the kept file too, so the new version differs only by the files added to
        // it.
        env.publishList(id, 2, installed ? QStringList{kept} + listed : listed);
        const QString failure = failureTextOf(AssetPackDownloader::instance().download(*packById(id), {}));
        if (error.isEmpty()) {
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QCOMPARE(runToEnd(AssetPacks::installedVersion(id)), std::optional<qint64>(2));
            return;
        }
        QVERIFY2(failure.contains(error), qPrintable(failure));
        // Files fetched before the bound was passed are removed again, unlike after a single
        // refused file, where the earlier ones stay for the next attempt.
        QCOMPARE(env.localFiles(), before);
        QCOMPARE(runToEnd(AssetPacks::isInstalled(id)), installed);
        // The installed copy still answers with version 1: its manifest was not replaced by that
        // of the failed update.
        if (installed)
            QCOMPARE(runToEnd(AssetPacks::installedVersion(id)), std::optional<qint64>(1));
    }

    void linkedFolderInsideThePackIsNotWrittenThrough()
    {
        AssetPackEnv env;
        QTemporaryDir outside;
        // Only "assets" is made as a real folder. "assets/lexicons" then becomes a link to a
        // folder elsewhere, so the listed path looks correct but leads out of the pack.
        QDir().mkpath(env.localFile(kDefinitions, QStringLiteral("assets")));
        QVERIFY(QFile::link(outside.path(), env.localFile(kDefinitions, QStringLiteral("assets/lexicons"))));
        env.publish(kDefinitions, kGreek, "{}");
        env.publishList(kDefinitions, 1, {kGreek});
        // The list itself passes the checks on names here; the refusal rests on where the path
        // leads on disk. Without it the greek file would land in the linked folder.
        QVERIFY(downloadFailure(kDefinitions).contains(QStringLiteral("outside the pack")));
        QVERIFY(QDir(outside.path()).isEmpty());
    }

    // Removal is tried with ids that are not packs, with an ordinary pack and with a pack folder
    // that is a link.
    void removeDeletesOnlyThePackFolder()
    {
        AssetPackEnv env;
        env.install(kDefinitions, {kGreek}, 1);
        env.install(QStringLiteral("tagged-corpus"), {QStringLiteral("assets/tagged_text/a.json")}, 1);
        // The file in this folder stands for data that does not belong to the packs and must
        // survive the removal of the link.
        QTemporaryDir outside;
        QFile keep(outside.filePath(QStringLiteral("keep.json")));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        // The link below needs its parent folder to exist.
        QDir().mkpath(env.root() + QStringLiteral("/asset_packs"));
        QVERIFY(QFile::link(outside.path(), env.packFolder(QStringLiteral("plates"))));
        // The pack is seen as installed before the removal, so the false answer afterwards shows a
        // real change and not a pack that was never recognised.
        QVERIFY(runToEnd(AssetPacks::isInstalled(kDefinitions)));
        QSignalSpy changes(&AssetPackChanges::instance(), &AssetPackChanges::changed);

        // Neither an unknown id nor one made of path segments is in the catalogue. Both calls do
        // nothing and signal nothing; the second, taken as a path, would mean the folder of all
        // packs.
        runToEnd(AssetPacks::remove(QStringLiteral("unknown")));
        runToEnd(AssetPacks::remove(QStringLiteral("../asset_packs")));
        QCOMPARE(changes.count(), 0);
        QVERIFY(QFile::exists(env.localFile(kDefinitions, kGreek)));

        runToEnd(AssetPacks::remove(kDefinitions));
        QCOMPARE(changes.count(), 1);
        QVERIFY(!QFileInfo::exists(env.packFolder(kDefinitions)));
        QVERIFY(!runToEnd(AssetPacks::isInstalled(kDefinitions)));
        // A neighbouring pack is not affected by the removal.
        QVERIFY(runToEnd(AssetPacks::isInstalled(QStringLiteral("tagged-corpus"))));

        // A pack folder that is a link goes as a link; what it points at stays.
        runToEnd(AssetPacks::remove(QStringLiteral("plates")));
        QVERIFY(!QFileInfo(env.packFolder(QStringLiteral("plates"))).isSymLink());
        QVERIFY(QFile::exists(keep.fileName()));
    }

    // Missing means needed but not present, stale means installed at a version below the one the
    // catalogue expects.
    void missingAndStaleFollowTheCatalogue()
    {
        AssetPackEnv env;
        // Shipped inside the application, never installed.
        env.assets().write(QStringLiteral("lexicons/lexeme_index.json"), "{}");
        env.install(QStringLiteral("word-study-sources"), {QStringLiteral("assets/bible/sources/a.usfm")}, 1);
        env.install(QStringLiteral("tagged-corpus"), {QStringLiteral("assets/tagged_text/a.json")}, 1);
        // The lexicon indexes are not missing because their file ships with the application, which
        // leaves the definitions as the only pack to fetch.
        QCOMPARE(idsOf(runToEnd(AssetPacks::missing())), QStringList{kDefinitions});
        // Both packs are installed at version 1 and both are stale. They are answered in another
        // order than they were installed here.
        QCOMPARE(idsOf(runToEnd(AssetPacks::stale())), (QStringList{"tagged-corpus", "word-study-sources"}));
        // Plates is optional: never missing, never stale.
        env.install(QStringLiteral("plates"), {QStringLiteral("assets/plates/index.json")}, 1);
        AssetPacks::invalidate(QStringLiteral("plates"));
        QVERIFY(!idsOf(runToEnd(AssetPacks::stale())).contains(QStringLiteral("plates")));
        QVERIFY(!idsOf(runToEnd(AssetPacks::missing())).contains(QStringLiteral("plates")));
    }

    void installedVersionNeedsAnIntegerManifest_data()
    {
        // Only a whole JSON number in an object is a version. Text such as "4" is not converted
        // and 4.5 is not rounded; both give no version, as does a manifest that cannot be parsed.
        // A readable manifest under an id outside the catalogue does not count either.
        QTest::addColumn<QString>("packId");
        QTest::addColumn<QByteArray>("manifest"); // empty: no "pack.json"
        QTest::addColumn<int>("version");         // -1: none
        QTest::newRow("integer") << kDefinitions << QByteArray("{\"id\":\"x\",\"version\":4,\"files\":[]}") << 4;
        QTest::newRow("unknown pack") << "nope" << QByteArray("{\"version\":4}") << -1;
        QTest::newRow("no manifest") << kDefinitions << QByteArray() << -1;
        QTest::newRow("not JSON") << kDefinitions << QByteArray("{version") << -1;
        QTest::newRow("not an object") << kDefinitions << QByteArray("[4]") << -1;
        QTest::newRow("text version") << kDefinitions << QByteArray("{\"version\":\"4\"}") << -1;
        QTest::newRow("fraction") << kDefinitions << QByteArray("{\"version\":4.5}") << -1;
        QTest::newRow("no version") << kDefinitions << QByteArray("{\"id\":\"x\"}") << -1;
    }
    void installedVersionNeedsAnIntegerManifest()
    {
        QFETCH(QString, packId);
        QFETCH(QByteArray, manifest);
        QFETCH(int, version);
        AssetPackEnv env;
        // Only the manifest is written, without files, because the version is read from it alone.
        if (!manifest.isEmpty())
            env.writeLocal(packId, QStringLiteral("pack.json"), manifest);
        const std::optional<qint64> expected = version < 0 ? std::nullopt : std::optional<qint64>(version);
        QCOMPARE(runToEnd(AssetPacks::installedVersion(packId)), expected);
    }

    // A manifest that is no manifest-sized regular file is no manifest; a FIFO is never waited on.
    void installedVersionNeedsARegularManifest_data()
    {
        // The rows come from a shared helper; the size limit passed in is the same one used to
        // build the file in the test.
        addOddDataFileRows(kMaxPackManifestBytes);
    }
    void installedVersionNeedsARegularManifest()
    {
        QFETCH(OddDataFile, kind);
        AssetPackEnv env;
        const QString manifest = env.localFile(kDefinitions, QStringLiteral("pack.json"));
        // Declared outside the block so that the comparison runs after the odd file object has
        // been destroyed.
        std::optional<qint64> version;
        {
            const OddDataFileAt odd(kind, manifest, kMaxPackManifestBytes, "{\"id\":\"x\",\"version\":4,\"files\":[]}");
            // Confirms that the odd entry could be made at all; otherwise an absent manifest would
            // also give no version and the test would prove nothing.
            QVERIFY(odd.made());
            version = runToEnd(AssetPacks::installedVersion(kDefinitions));
        }
        QCOMPARE(version, std::nullopt);
        // A refused manifest is not deleted from its path.
        QVERIFY(QFileInfo::exists(manifest));
    }

    // Several sources may hold the same path: shared.json is in two packs, and the greek file is
    // both in a pack and built in.
    void listFilesJoinsPacksAndBuiltInAssets()
    {
        AssetPackEnv env;
        env.install(QStringLiteral("lexicon-indexes"),
                    {QStringLiteral("assets/lexicons/lexeme_index.json"), QStringLiteral("assets/lexicons/shared.json")}, 1);
        env.install(kDefinitions, {kGreek, QStringLiteral("assets/lexicons/shared.json")}, 1);
        env.install(QStringLiteral("tagged-corpus"), {QStringLiteral("assets/tagged_text/a.json")}, 1);
        env.assets().write(QStringLiteral("lexicons/finder.json"), "{}");
        env.assets().write(QStringLiteral("lexicons/greek-primary.json"), "{}");
        env.assets().write(QStringLiteral("canon.json"), "{}");
        // The answer is sorted and names each path once, whatever number of sources has it. The
        // prefix keeps out canon.json and the tagged text, which the wider prefix below brings in.
        QCOMPARE(runToEnd(AssetPacks::listFiles(QStringLiteral("assets/lexicons/"))),
                 (QStringList{"assets/lexicons/finder.json", kGreek, "assets/lexicons/lexeme_index.json",
                              "assets/lexicons/shared.json"}));
        QCOMPARE(runToEnd(AssetPacks::listFiles(QStringLiteral("assets/"))),
                 (QStringList{"assets/canon.json", "assets/lexicons/finder.json", kGreek,
                              "assets/lexicons/lexeme_index.json", "assets/lexicons/shared.json",
                              "assets/tagged_text/a.json"}));
        // For a file that is both built in and installed, the path of the installed copy is given.
        // A file that is only built in has no installed path, so the finder answers none.
        QCOMPARE(runToEnd(AssetPacks::installedFile(kGreek)), std::optional<QString>(env.localFile(kDefinitions, kGreek)));
        QCOMPARE(runToEnd(AssetPacks::installedFile(QStringLiteral("assets/lexicons/finder.json"))),
                 std::optional<QString>());
    }

    // Two missing packs and one stale one, the second failing: the run goes
    // on, reports (k + p) / n with its pack and answers the failed pack,
    // which the store then lists as failed.
    void downloadMissingGoesOnPastAFailedPack()
    {
        AssetPackEnv env;
        // Supplies the lexicon indexes as a built-in file, so they are not counted as a missing
        // pack and the run covers three packs.
        env.assets().write(QStringLiteral("lexicons/lexeme_index.json"), "{}");
        const QString source = QStringLiteral("assets/bible/sources/a.usfm");
        const QString added = QStringLiteral("assets/bible/sources/b.usfm");
        env.install(QStringLiteral("word-study-sources"), {source}, 1);
        env.publish(QStringLiteral("word-study-sources"), added, "\\id JHN");
        env.publishList(QStringLiteral("word-study-sources"), 2, {source, added});
        local::seedSampleAssetPacks(env.server(), 1);
        // The greek file of the definitions can be fetched and the hebrew one answers 503, so this
        // pack fails halfway and not at its list.
        env.failRemote(kDefinitions, kHebrew, 503);

        QList<QPair<double, QString>> reports;
        const QList<AssetPack> failed = runToEnd(AssetPackDownloader::instance().downloadMissing(
            [&reports](double fraction, const AssetPack &pack) { reports.push_back({fraction, pack.id}); }));
        QCOMPARE(idsOf(failed), QStringList{kDefinitions});
        // Here n is 3, k the number of packs before the current one and p its own fraction. The
        // tagged corpus has one file and the manifest, so p is 1/2 and then 1. The definitions
        // stop after one step of three: (1 + 1/3) / 3, about 0.444. The word study pack moves on
        // to k = 2, so the failed pack counts as passed and the run still ends at 1.0.
        const QList<QPair<double, QString>> expected{
            {0.5 / 3, "tagged-corpus"},           {1.0 / 3, "tagged-corpus"},
            {(1 + 1.0 / 3) / 3, kDefinitions},    {(2 + 1.0 / 3) / 3, "word-study-sources"},
            {(2 + 2.0 / 3) / 3, "word-study-sources"}, {1.0, "word-study-sources"}};
        QCOMPARE(reports.size(), expected.size());
        for (qsizetype i = 0; i < reports.size(); ++i) {
            // The fractions are sums and quotients of doubles, so they are compared with a
            // tolerance and not bit for bit.
            QVERIFY2(qFuzzyCompare(reports[i].first, expected[i].first), qPrintable(QString::number(i)));
            QCOMPARE(reports[i].second, expected[i].second);
        }
        QVERIFY(runToEnd(AssetPacks::isInstalled(QStringLiteral("tagged-corpus"))));
        QCOMPARE(runToEnd(AssetPacks::installedVersion(QStringLiteral("word-study-sources"))), std::optional<qint64>(2));

        // The second run goes through the store. The other two packs are now current, and the
        // definitions fail again because the 503 is still set.
        AssetPackStore store(installedAssetPackService());
        runToEnd(store.downloadMissing());
        QCOMPARE(store.failedIds(), QSet<QString>{kDefinitions});
        QVERIFY(store.isOfflineReady(QStringLiteral("tagged-corpus")));
        // A failed pack must not leave the store in its downloading state.
        QVERIFY(!store.downloading());
    }

    void plateTextComesFromTheBucket()
    {
        AssetPackEnv env;
        local::seedSampleAssetPacks(env.server());
        // The text is read directly from the server by its asset path, without installing the
        // plates pack first.
        const QString text = runToEnd(AssetPackDownloader::instance().fetchString(QStringLiteral("assets/plates/index.json")));
        QVERIFY(json::parseObject(text).contains("plates"));
        // The message names the pack id followed by the full asset path, which is why "plates"
        // appears twice.
        QCOMPARE(failureTextOf(AssetPackDownloader::instance().fetchString(QStringLiteral("assets/plates/none.json"))),
                 QStringLiteral("asset pack fetch failed (404) plates/assets/plates/none.json"));
    }
};

LECTORIO_TEST(AssetPackDownloaderTest)
#include "asset_pack_downloader_test.moc"
