/*
 * Checks which pack an asset path belongs to, when a pack counts as installed or bundled, and
 * which copy of an asset is loaded. The tests write small files into a temporary data folder (the
 * pack copy) and a fixture assets folder (the built-in copy), then run the asynchronous calls to
 * their end and compare text or failure messages. Installed and bundled answers are cached for the
 * whole process, so the caches are emptied around each test.
 */
#include "services/asset_packs/asset_pack_bundle_probe.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/asset_packs/asset_pack_writes.h"
#include "services/asset_packs/asset_size_limits.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/temp_data_dir.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Turns a missing pack into the text "none", so that the data rows can state a miss like any other
// expected value.
QString packIdFor(const QString &path)
{
    const auto pack = packFor(path);
    return pack ? pack->id : QStringLiteral("none");
}

const QString kIndexAsset = QStringLiteral("assets/lexicons/lexeme_index.json");
const QString kFinderAsset = QStringLiteral("assets/lexicons/finder.json");

} // namespace

class AssetPacksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so no row sees an
    // answer cached by the one before.
    void init()
    {
        AssetPacks::resetForTesting();
        AssetPackBundleProbe::resetForTesting();
    }
    void cleanup() { init(); }

    void catalogue_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pack");
        // This row and the next share a folder but expect different packs, so the file name takes
        // part in the choice as well as the folder.
        QTest::newRow("dictionary") << "assets/lexicons/hebrew-bdb.json" << "lexicon-definitions";
        QTest::newRow("index") << "assets/lexicons/lexeme_index.json" << "lexicon-indexes";
        QTest::newRow("nested dictionary name") << "assets/lexicons/sub/greek-primary.json" << "lexicon-definitions";
        QTest::newRow("tagged text") << "assets/tagged_text/TAGNT_1-john.json" << "tagged-corpus";
        QTest::newRow("plates") << "assets/plates/index.json" << "plates";
        QTest::newRow("translation book list") << "assets/bible/translations/kjv/index.json" << "none";
        // Begins with the same letters as the lexicon folder but has no slash after them;
        // comparing without the slash would wrongly claim it.
        QTest::newRow("prefix without its slash") << "assets/lexiconsX/a.json" << "none";
    }
    void catalogue()
    {
        QFETCH(QString, path);
        QFETCH(QString, pack);
        QCOMPARE(packIdFor(path), pack);
    }

    void idsAreExact()
    {
        // Ids are case-sensitive: "Plates" finds nothing, while "plates" is a pack.
        QVERIFY(!packById(QStringLiteral("Plates")));
        QCOMPARE(packById(QStringLiteral("plates"))->sentinelAsset, QStringLiteral("assets/plates/index.json"));
        QCOMPARE(assetPackCatalogue().size(), 5);
        TempDataDir data;
        QVERIFY(!runToEnd(AssetPacks::isInstalled(QStringLiteral("nope"))));
    }

    // Being installed and being readable are separate: the manifest decides the first, but a pack
    // file that is present is loaded even without one.
    void installedOnlyWithItsManifest()
    {
        TempDataDir data;
        FixtureAssets assets;
        assets.write(QStringLiteral("lexicons/lexeme_index.json"), "built-in index");
        data.writePackFile(QStringLiteral("lexicon-indexes"), kIndexAsset, "pack index");
        // An interrupted download: files, no "pack.json".
        QVERIFY(!runToEnd(AssetPacks::isInstalled(QStringLiteral("lexicon-indexes"))));
        // Both copies exist with different text, so the result shows that the pack's copy wins
        // over the built-in one.
        QCOMPARE(runToEnd(AssetPacks::loadString(kIndexAsset)), QStringLiteral("pack index"));

        data.writePackFile(QStringLiteral("lexicon-indexes"), QStringLiteral("pack.json"), R"({"id":"lexicon-indexes"})");
        // The earlier answer stands until it is invalidated.
        QVERIFY(!runToEnd(AssetPacks::isInstalled(QStringLiteral("lexicon-indexes"))));
        AssetPacks::invalidate(QStringLiteral("lexicon-indexes"));
        QVERIFY(runToEnd(AssetPacks::isInstalled(QStringLiteral("lexicon-indexes"))));
        // The cache holds in the other direction too: with the manifest deleted the pack still
        // counts as installed until invalidate is called.
        QFile::remove(AssetPacks::manifestFile(data.packFolder(QStringLiteral("lexicon-indexes"))));
        QVERIFY(runToEnd(AssetPacks::isInstalled(QStringLiteral("lexicon-indexes"))));
        AssetPacks::invalidate(QStringLiteral("lexicon-indexes"));
        QVERIFY(!runToEnd(AssetPacks::isInstalled(QStringLiteral("lexicon-indexes"))));
    }

    void missingPackFilesFallBackToTheBuiltInAsset()
    {
        TempDataDir data;
        FixtureAssets assets;
        // The pack has a manifest but none of its assets, so the finder below has to come from the
        // built-in folder.
        data.writePackFile(QStringLiteral("lexicon-indexes"), QStringLiteral("pack.json"), "{}");
        assets.write(QStringLiteral("lexicons/finder.json"), "built-in finder");
        assets.write(QStringLiteral("bible/translations/kjv/index.json"), "built-in list");
        QCOMPARE(runToEnd(AssetPacks::loadString(kFinderAsset)), QStringLiteral("built-in finder"));
        // No pack covers this path, as the catalogue rows show, so the built-in copy is its one
        // source.
        QCOMPARE(runToEnd(AssetPacks::loadString(QStringLiteral("assets/bible/translations/kjv/index.json"))),
                 QStringLiteral("built-in list"));
        // Absent from both places: the load fails, and the message must name the asset that was
        // asked for.
        const QString failure = failureTextOf(AssetPacks::loadString(QStringLiteral("assets/lexicons/absent.json")));
        QVERIFY2(failure.contains(QStringLiteral("assets/lexicons/absent.json")), qPrintable(failure));
    }

    // Paths that could leave the pack folder are never read from it.
    void escapingPathsAreNotReadFromThePack_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("parent segments") << "assets/lexicons/../../x.json";
        QTest::newRow("backslash") << "assets/lexicons/..\\..\\x.json";
        QTest::newRow("drive letter") << "assets/lexicons/C:/x.json";
        // The NUL is added as a QChar because a plain C string literal would end there. An
        // interface that stops at the NUL would see "assets/lexicons/keep.json", which exists in
        // the pack.
        QTest::newRow("NUL inside") << QStringLiteral("assets/lexicons/keep.json") + QChar(u'\0') + QStringLiteral("/x.json");
        QTest::newRow("NUL at the end") << QStringLiteral("assets/lexicons/keep.json") + QChar(u'\0');
    }
    void escapingPathsAreNotReadFromThePack()
    {
        QFETCH(QString, path);
        TempDataDir data;
        FixtureAssets assets;
        // The bait for the parent-segment row: from assets/lexicons, two steps up is the pack
        // folder itself, so a plain join of "assets/lexicons/../../x.json" would find this file.
        data.writePackFile(QStringLiteral("lexicon-indexes"), QStringLiteral("x.json"), "outside the lexicons");
        data.writePackFile(QStringLiteral("lexicon-indexes"), QStringLiteral("assets/lexicons/keep.json"), "{}");
        // The rows without ".." get a file at the very path they name, so a refusal cannot be put
        // down to the file merely being absent.
        if (!path.contains(QStringLiteral("..")))
            data.writePackFile(QStringLiteral("lexicon-indexes"), path, "joined as given");
        // Checked at two levels: the pack lookup yields no file, and the full load then fails as
        // well because no built-in copy was written.
        QVERIFY(!runToEnd(AssetPacks::_packFile(path)));
        const QString failure = failureTextOf(AssetPacks::loadString(path));
        QVERIFY2(failure.startsWith(QStringLiteral("Unable to load asset")), qPrintable(failure));
    }

    void linksOutOfThePackAreNotFollowed()
    {
        TempDataDir data;
        FixtureAssets assets;
        QTemporaryDir outside;
        QFile secret(outside.filePath(QStringLiteral("secret.json")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("secret");
        secret.close();
        // Written for its side effect: it creates the assets/lexicons folder in which the link
        // below is placed.
        data.writePackFile(QStringLiteral("lexicon-indexes"), QStringLiteral("assets/lexicons/keep.json"), "{}");
        QVERIFY(QFile::link(secret.fileName(), data.packFolder(QStringLiteral("lexicon-indexes")) + "/" + kFinderAsset));
        assets.write(QStringLiteral("lexicons/finder.json"), "built-in finder");
        // The link's target is readable and holds "secret", so getting the built-in text shows
        // that the link was passed over rather than followed.
        QCOMPARE(runToEnd(AssetPacks::loadString(kFinderAsset)), QStringLiteral("built-in finder"));
    }

    // A file past what its kind can be fails at once (a sparse file: nothing is
    // written to disk), and the installed copy stays where it is.
    void filesPastTheirKindsSizeAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        // Chooses where the file is placed: true for the pack folder, false for the built-in
        // assets.
        QTest::addColumn<bool>("installed");
        QTest::newRow("an installed index") << kFinderAsset << true;
        QTest::newRow("a built-in topic cloud") << "assets/topics/topic_cloud.json" << false;
        QTest::newRow("built-in edition readings") << "assets/readings/john.json" << false;
    }
    void filesPastTheirKindsSizeAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(bool, installed);
        TempDataDir data;
        FixtureAssets assets;
        QString file;
        if (installed) {
            data.writePackFile(QStringLiteral("lexicon-indexes"), path, "{}");
            file = data.packFolder(QStringLiteral("lexicon-indexes")) + QLatin1Char('/') + path;
        } else {
            // The fixture folder stands for "assets/" itself, so that prefix is cut:
            // "assets/topics/topic_cloud.json" is written as "topics/topic_cloud.json". The small
            // content creates the file that is then resized.
            assets.write(path.mid(QStringLiteral("assets/").size()), "{}");
            file = assets.path() + QLatin1Char('/') + path.mid(QStringLiteral("assets/").size());
        }
        QFile oversized(file);
        // One byte over the limit is the smallest size that has to be refused.
        QVERIFY(oversized.resize(assetSizeLimit(path) + 1));
        const QString failure = failureTextOf(AssetPacks::loadString(path));
        QVERIFY2(failure.contains(path) && failure.contains(QStringLiteral("more than such a file can be")), qPrintable(failure));
        QVERIFY(QFileInfo::exists(file));
        // Within the limit it is read.
        QVERIFY(oversized.resize(1024));
        // The file now holds "{}" and 1022 zero bytes. Each byte decodes to one character, which
        // gives 1024; the content is not parsed as JSON here.
        QCOMPARE(runToEnd(AssetPacks::loadString(path)).size(), 1024);
        // A download of such a file is refused before it is written.
        if (!installed)
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, validatePackFile(path, QByteArray(assetSizeLimit(path) + 1, ' ')));
    }

    // A pack counts as bundled when its sentinel asset is among the built-in files, whatever else
    // of it is there.
    void bundledBySentinel()
    {
        const AssetPack indexes = *packById(QStringLiteral("lexicon-indexes"));
        const AssetPack plates = *packById(QStringLiteral("plates"));
        {
            FixtureAssets assets;
            QDir(assets.path()).removeRecursively();
            // No assets folder: the listing fails and is tried again next time.
            QVERIFY(!runToEnd(AssetPackBundleProbe::isBundled(indexes)));
        }
        // The caches are not reset between the two halves, so a remembered failure from the first
        // would make the next check fail.
        FixtureAssets assets;
        assets.write(QStringLiteral("lexicons/lexeme_index.json"), "{}");
        QVERIFY(runToEnd(AssetPackBundleProbe::isBundled(indexes)));
        // Only the index sentinel was written; the plates sentinel, "assets/plates/index.json", is
        // absent.
        QVERIFY(!runToEnd(AssetPackBundleProbe::isBundled(plates)));
    }
};

// The class uses Q_OBJECT inside a source file, so the code moc generates for it has to be
// included after its definition.
LECTORIO_TEST(AssetPacksTest)
#include "asset_packs_test.moc"
