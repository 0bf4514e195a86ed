/*
 * Drives AssetPackStore against a service held in memory, where installs, failures and delays are
 * set by hand. A test fills the fake's sets, gives it to a store, runs one of the store's tasks
 * and then compares the store's state with the fake's call counters. runToEnd waits for a task to
 * finish, while startDetached leaves it running so that the store can be looked at halfway. The
 * last test gives the store no service and checks what it reports by itself.
 */
#include "shared/state/asset_pack_store.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// An asset-pack service in memory; each answer waits one turn of the event
// loop, as a real one would.
class FakeAssetPackService final : public AssetPackService {
public:
    // Downloads and removals change this set; the bundled one is only read. A pack in either set
    // counts as present when the fake looks for missing ones.
    QSet<QString> installed;
    QSet<QString> bundled;
    QSet<QString> failing;    // download() throws for these
    bool downloaderThrows = false;
    bool readThrows = false;    // isInstalled() throws: the device cannot be read
    // A test sets this above zero to keep a download open long enough to look at the store while
    // it runs.
    std::chrono::milliseconds downloadTime = 0ms;
    // Counts calls, not packs: one downloadMissing() that installs four packs adds 1.
    int downloads = 0;
    // Goes up once for each pack asked about, so an unchanged number shows that the store did not
    // read again.
    int installedQueries = 0;

    QList<AssetPack> packs() const override { return assetPackCatalogue(); }
    QCoro::Task<bool> isInstalled(QString id) override
    {
        // Counted before the wait, so a query shows up as soon as it has started.
        ++installedQueries;
        co_await nextTurn();
        if (readThrows)
            throw std::runtime_error("device unreadable");
        co_return installed.contains(id);
    }
    QCoro::Task<bool> isBundled(QString id) override
    {
        co_await nextTurn();
        co_return bundled.contains(id);
    }
    QCoro::Task<> remove(QString id) override
    {
        co_await nextTurn();
        installed.remove(id);
    }
    // A failing pack reports 0.5 and then throws; 1.0 is reported only after the pack is in the
    // installed set.
    QCoro::Task<bool> download(AssetPack pack, Progress progress) override
    {
        ++downloads;
        progress(0.5);
        co_await sleepFor(downloadTime);
        if (failing.contains(pack.id))
            throw std::runtime_error("HTTP 500");
        installed.insert(pack.id);
        progress(1.0);
        co_return true;
    }
    // Has two ways to fail: packs that fail one by one come back in the list while the rest are
    // installed, and a failure of the whole run is thrown.
    QCoro::Task<QList<AssetPack>> downloadMissing(OverallProgress progress) override
    {
        ++downloads;
        co_await sleepFor(downloadTime);
        // Thrown before the loop, so no pack has been installed and no progress reported.
        if (downloaderThrows)
            throw std::runtime_error("catalogue unreachable");
        QList<AssetPack> failed;
        const QList<AssetPack> all = packs();
        for (int i = 0; i < all.size(); ++i) {
            const AssetPack &pack = all[i];
            // Optional packs are passed over, so plates arrives only through download().
            if (pack.optional || installed.contains(pack.id) || bundled.contains(pack.id))
                continue;
            // The fraction is the position in the whole catalogue, skipped packs included. In a
            // catalogue of five the third pack gives 2/5 = 0.4, and the last gives 0.8, so 1.0 is
            // never reported from here.
            progress(double(i) / all.size(), pack);
            if (failing.contains(pack.id))
                failed.push_back(pack);
            else
                installed.insert(pack.id);
        }
        co_return failed;
    }
};

// Must name every pack the catalogue does not mark optional. A required pack left out here would
// still be missing in the test that bundles this list and expects a complete store.
const QStringList kRequiredPacks{"tagged-corpus", "lexicon-indexes", "lexicon-definitions", "word-study-sources"};

// An unknown id gives an empty pack, not an error, so a mistyped id shows up only in later checks.
AssetPack packNamed(const QString &id)
{
    for (const AssetPack &pack : assetPackCatalogue())
        if (pack.id == id)
            return pack;
    return {};
}

// Holds bare pointers, so the store and the answer must outlive the task. The answer stays empty
// until the download has ended, which lets a test tell running from refused.
QCoro::Task<> downloadOneInto(AssetPackStore *store, AssetPack pack, std::optional<bool> *answer)
{
    *answer = co_await store->downloadOne(std::move(pack));
}

} // namespace

class AssetPackStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shippedRequiredPacksAreCompleteWithoutDownloading()
    {
        auto service = std::make_shared<FakeAssetPackService>();
        service->bundled = QSet<QString>(kRequiredPacks.begin(), kRequiredPacks.end());
        AssetPackStore store(service);
        runToEnd(store.downloadMissing());
        QVERIFY(store.loaded());
        QVERIFY(store.complete());
        QVERIFY(store.missing().isEmpty());
        // Both download calls of the fake raise this count, so zero means that the store found
        // nothing missing and never asked for a download.
        QCOMPARE(service->downloads, 0);
        QVERIFY(!store.downloading());
        // The optional pack is absent but never missing.
        QVERIFY(!store.isOfflineReady("plates"));
    }

    void missingListsRequiredPacksInCatalogueOrder()
    {
        auto service = std::make_shared<FakeAssetPackService>();
        service->installed = {"lexicon-indexes"};
        service->bundled = {"word-study-sources"};
        AssetPackStore store(service);
        runToEnd(store.refresh());
        QStringList ids;
        for (const AssetPack &pack : store.missing())
            ids << pack.id;
        // Of the four required packs, lexicon-indexes is installed and word-study-sources is
        // bundled, which leaves these two. The list comparison also checks their order.
        QCOMPARE(ids, QStringList({"tagged-corpus", "lexicon-definitions"}));
        QVERIFY(!store.complete());
        QVERIFY(store.isInstalled("lexicon-indexes") && store.isBundled("word-study-sources"));

        runToEnd(store.downloadMissing());
        QVERIFY(store.complete());
        // The fake's own reports stop short of 1.0, so the store has to set the full value when
        // the run ends.
        QCOMPARE(store.progress(), 1.0);
        QVERIFY(!store.currentPack());
        QVERIFY(!store.isInstalled("plates"));
    }

    void oneDownloadAtATime()
    {
        auto service = std::make_shared<FakeAssetPackService>();
        service->downloadTime = 50ms;
        AssetPackStore store(service);
        QSignalSpy changed(&store, &AssetPackStore::changed);
        startDetached(store.downloadMissing());
        QTRY_VERIFY(store.downloading());
        // The fake would install plates without trouble, so false here means that the store
        // refused the request because another download was running.
        QCOMPARE(runToEnd(store.downloadOne(packNamed("plates"))), false);
        QTRY_VERIFY(!store.downloading());
        // A second request that reached the service would have made this 2.
        QCOMPARE(service->downloads, 1);
        // The store reads what is installed again after the download ends.
        QTRY_VERIFY(store.complete());
        QVERIFY(!store.isInstalled("plates"));
    }

    void aFailedPackIsMarkedUntilItsNextDownload()
    {
        auto service = std::make_shared<FakeAssetPackService>();
        service->failing = {"plates"};
        AssetPackStore store(service);
        runToEnd(store.refresh());
        // The service throws here, and the store turns that into a false answer and a mark on the
        // pack; the exception does not reach the caller.
        QCOMPARE(runToEnd(store.downloadOne(packNamed("plates"))), false);
        QVERIFY(store.didFail("plates"));
        QVERIFY(!store.downloading());
        QVERIFY(!store.currentPack());

        service->failing.clear();
        service->downloadTime = 50ms;
        std::optional<bool> answer;
        // The task runs up to its first wait as soon as it is called, so the checks that follow
        // see the store in the middle of the 50 ms download.
        auto running = downloadOneInto(&store, packNamed("plates"), &answer);
        // The mark goes as the new attempt starts.
        QVERIFY(!store.didFail("plates"));
        QCOMPARE(store.currentPack(), std::optional<AssetPack>(packNamed("plates")));
        // This wait also keeps the store and the answer alive until the task that points to them
        // has finished.
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, true);
        QVERIFY(store.isInstalled("plates"));
        QCOMPARE(runToEnd(store.downloadOne(packNamed("plates"))), true); // installed already
    }

    void failedPacksOfTheDownloaderAreMarked()
    {
        auto service = std::make_shared<FakeAssetPackService>();
        service->failing = {"lexicon-definitions"};
        AssetPackStore store(service);
        runToEnd(store.downloadMissing());
        // The downloader ended normally and installed the other required packs. Only the one in
        // its returned list is marked, and that one alone keeps the store incomplete.
        QCOMPARE(store.failedIds(), QSet<QString>({"lexicon-definitions"}));
        QVERIFY(!store.complete());
    }

    // What waits for the device's packs hears the answer, whether the read
    // worked or not: the store counts as answered when it says it changed.
    void theStoreAnswersWhenItsReadEnds_data()
    {
        QTest::addColumn<bool>("readThrows");
        QTest::newRow("read") << false;
        QTest::newRow("read failed") << true;
    }
    void theStoreAnswersWhenItsReadEnds()
    {
        QFETCH(bool, readThrows);
        auto service = std::make_shared<FakeAssetPackService>();
        service->readThrows = readThrows;
        service->installed = {"lexicon-indexes"};
        AssetPackStore store(service);
        QVERIFY(!store.answered());
        QList<bool> answeredWhenChanged;
        // Notes the state at the moment of each signal, since a check after the run could not tell
        // which came first.
        connect(&store, &AssetPackStore::changed, this, [&] { answeredWhenChanged.append(store.answered()); });
        int ended = 0;
        connect(&store, &AssetPackStore::refreshEnded, this, [&ended] { ++ended; });
        runToEnd(store.ensureAnswered());
        QVERIFY(store.answered());
        // A failed read makes the store answered but not loaded, so answered() alone does not mean
        // that the pack lists can be relied on.
        QCOMPARE(store.loaded(), !readThrows);
        QCOMPARE(store.isInstalled(QStringLiteral("lexicon-indexes")), !readThrows);
        // Exactly one entry, and it is true: a signal sent before the answer would add false, and
        // a repeated signal would add a second entry.
        QCOMPARE(answeredWhenChanged, QList<bool>{true});
        QCOMPARE(ended, 1);
        // Answered, it asks nothing more.
        const int queries = service->installedQueries;
        runToEnd(store.ensureAnswered());
        QCOMPARE(service->installedQueries, queries);
    }

    void aSecondRefreshReturnsAtOnce()
    {
        auto service = std::make_shared<FakeAssetPackService>();
        AssetPackStore store(service);
        startDetached(store.refresh());
        QVERIFY(store.refreshing());
        // Taken while the first refresh waits for the service; the same number afterwards shows
        // that the second call asked nothing.
        const int queries = service->installedQueries;
        runToEnd(store.refresh());
        QVERIFY(store.refreshing()); // the first is still running
        QCOMPARE(service->installedQueries, queries);
        QTRY_VERIFY(store.loaded());
        QVERIFY(!store.refreshing());
    }

    // A downloader that gives up as a whole must not leave the store busy.
    void throwingDownloaderLeavesTheStoreIdle()
    {
        auto service = std::make_shared<FakeAssetPackService>();
        service->downloaderThrows = true;
        AssetPackStore store(service);
        runToEnd(store.downloadMissing());
        QVERIFY(!store.downloading());
        QVERIFY(!store.currentPack());
        // A thrown error names no pack, so the store marks every required pack that was still
        // missing, here all four. The optional plates stays unmarked.
        QCOMPARE(store.failedIds(), QSet<QString>(kRequiredPacks.begin(), kRequiredPacks.end()));
        // Later downloads are accepted again.
        service->downloaderThrows = false;
        // A run that succeeds must also clear the marks left by the failed one.
        runToEnd(store.downloadMissing());
        QVERIFY(store.complete());
        QVERIFY(store.failedIds().isEmpty());
    }

    void removeRefreshes()
    {
        auto service = std::make_shared<FakeAssetPackService>();
        service->installed = {"plates"};
        AssetPackStore store(service);
        runToEnd(store.ensureLoaded());
        QVERIFY(store.isInstalled("plates"));
        // The test calls no refresh of its own afterwards, so remove() must bring the store up to
        // date before it ends.
        runToEnd(store.remove(packNamed("plates")));
        QVERIFY(!store.isInstalled("plates"));
    }

    void programStoreReportsPacksUnavailable()
    {
        AssetPackStore store;
        runToEnd(store.refresh());
        // The build ships the tagged Hebrew and Greek text, the word-study sources and the lexicon
        // indexes; only the dictionaries must come from a download.
        QCOMPARE(store.missing().size(), 1);
        QCOMPARE(store.missing().constFirst().id, QStringLiteral("lexicon-definitions"));
        QVERIFY(store.isBundled(kTaggedCorpusPackId) && store.isOfflineReady(kTaggedCorpusPackId));
        // The tests' program has no account server: nothing is fetched, so nothing fails.
        QVERIFY(!store.canDownload());
        // Unlike a download that fails, one that cannot be tried answers false and leaves no mark
        // on the pack.
        QCOMPARE(runToEnd(store.downloadOne(packNamed("plates"))), false);
        QVERIFY(!store.didFail("plates"));
        runToEnd(store.downloadMissing());
        QVERIFY(!store.downloading());
        QVERIFY(store.failedIds().isEmpty());
    }
};

LECTORIO_TEST(AssetPackStoreTest)

#include "asset_pack_store_test.moc"
