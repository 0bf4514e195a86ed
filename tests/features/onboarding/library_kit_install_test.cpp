/*
 * Installs whole kits from a local backend into temporary folders, then asks the storage services
 * and the disk what arrived. Each case first redirects the data folder, then starts the content
 * environment, and then seeds the catalogues it needs. The last case takes the server away and
 * expects an empty plan rather than failures.
 */
#include "services/library/starter_kit/library_kit_tier.h"
#include "services/library/starter_kit/library_starter_kit.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "services/library/installed_content_env.h"
#include "kit_catalogue_fixture.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The application-support folder in a temporary place, asset-pack caches emptied.
class KitDataFolder {
public:
    // The old value is saved before the variable is changed. The asset-pack caches are emptied
    // afterwards, so that what they held for the former folder is not used for the new one.
    KitDataFolder() : _previous(qgetenv("LECTORIO_DATA_DIR"))
    {
        qputenv("LECTORIO_DATA_DIR", _dir.path().toUtf8());
        AssetPacks::resetForTesting();
    }
    // The variable goes back first. The temporary folder is removed after this body, when the
    // members are destroyed, and by then nothing is directed to it through the variable.
    ~KitDataFolder()
    {
        qputenv("LECTORIO_DATA_DIR", _previous);
        AssetPacks::resetForTesting();
    }
    [[nodiscard]] QString path() const { return _dir.path(); }

private:
    QTemporaryDir _dir;
    QByteArray _previous;
};

} // namespace

class LibraryKitInstallTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theStarterKitInstallsTheSmallLibrary()
    {
        KitDataFolder data;
        InstalledContentEnv env;
        // The packs are available on the server, so their absence from the starter kit is a matter
        // of the plan and not of a missing download.
        local::seedSampleAssetPacks(env.server());
        seedKitCatalogues(env.server());
        // The spy has to exist before the install, or the signal it counts would be missed.
        QSignalSpy commentaryChanges(&CommentaryStorageService::instance(), &CommentaryStorageService::changed);
        QList<double> progress;
        const KitOutcome outcome = runWithin(
            LibraryStarterKit::install(LibraryKitTier::byId("starter"), [&progress](double f) { progress << f; }), 60s);
        // Three confessions, one hymnal, one letter collection and one commentary make the six
        // tasks.
        QCOMPARE(outcome.tasks, 6);
        QCOMPARE(outcome.failed, 0);
        QCOMPARE(progress.front(), 0.0);
        QCOMPARE(progress.back(), 1.0);
        // Sorted here means never falling; equal neighbours are allowed. The lambda joins the
        // values for the failure message.
        QVERIFY2(std::is_sorted(progress.cbegin(), progress.cend()), qPrintable([&progress] { QStringList t; for (double f : progress) t << QString::number(f); return t.join(" "); }()));

        QStringList confessions;
        for (const auto &entry : ConfessionStorageService::instance().manifest())
            confessions << entry.id;
        QCOMPARE(confessions.size(), 3);
        // Compared as sets, so the order of the manifest does not matter; the size check before it
        // rules out duplicates.
        QCOMPARE(QSet<QString>(confessions.cbegin(), confessions.cend()),
                 (QSet<QString>{"apostles-creed", "nicene-creed", "belgic-confession"}));
        // Of the two hymnals the 400 MiB one is passed over, and of the two letter collections the
        // one without a size.
        QCOMPARE(HymnStorageService::instance().manifest().size(), 1);
        QVERIFY(HymnStorageService::instance().getEntry("pdh"));
        QCOMPARE(LetterStorageService::instance().manifest().size(), 1);
        QVERIFY(LetterStorageService::instance().getEntry("ignatius"));
        QCOMPARE(CommentaryStorageService::instance().manifest().size(), 1);
        QVERIFY(QFile::exists(env.documentsPath("commentaries/Western Theology/scofield/index.compact.json")));
        // The single commentary gives a single change signal.
        QCOMPARE(commentaryChanges.size(), 1);
        // The plates are not part of the starter kit.
        QVERIFY(!QFile::exists(data.path() + "/asset_packs/plates/pack.json"));
    }

    void theEstimateAddsKnownSizesPlatesAndMissingPacks()
    {
        KitDataFolder data;
        InstalledContentEnv env;
        const KitCatalogueFixture seeded = seedKitCatalogues(env.server());
        qint64 missing = 0;
        for (const AssetPack &pack : runToEnd(AssetPacks::missing()))
            missing += pack.sizeBytes;
        // 25520886 is the size of the plate pack, the same amount it takes from a kit's budget.
        // The required packs not yet installed are added on top, and rows without a size add
        // nothing.
        QCOMPARE(runWithin(fetchLibraryTotalSizeBytes(), 30s), std::optional<qint64>(seeded.knownBytes + 25520886 + missing));
    }

    // With no account server the kit plans no pack download that cannot come.
    void unconfiguredTheKitPlansNoPacks()
    {
        KitDataFolder data;
        InstalledContentEnv env;
        // Declared after the environment, so it is undone before the environment is taken down.
        UnconfiguredBackend unconfigured;
        env.setReachable(false);
        // No total at all, rather than 0, when the catalogues cannot be reached.
        QCOMPARE(runWithin(fetchLibraryTotalSizeBytes(), 30s), std::optional<qint64>());
        QList<double> progress;
        const KitOutcome outcome = runWithin(
            LibraryStarterKit::install(LibraryKitTier::byId("standard"), [&progress](double f) { progress << f; }), 60s);
        QCOMPARE(outcome.tasks, 0);
        QCOMPARE(outcome.failed, 0);
        // A plan without tasks still reports completion, so a progress display does not hang.
        QCOMPARE(progress.back(), 1.0);
    }
};

LECTORIO_TEST(LibraryKitInstallTest)
#include "library_kit_install_test.moc"
