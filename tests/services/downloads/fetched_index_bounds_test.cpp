#include "services/asset_packs/asset_pack_env.h"
#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/asset_packs/installed_asset_pack_service.h"
#include "services/bible/bible_file_bound.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/online/remote_bible_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Stated at 8,000,000 bytes: its list may reach 8,000,000 + 800,000 bytes.
const QString kPack = QStringLiteral("bounded-list");
const QString kPackFile = QStringLiteral("assets/bounded-list/a.json");
constexpr qint64 kPackListBound = 8'800'000;
// Downloadable, and so read from the server.
const QString kTranslation = QStringLiteral("asv");

enum class Fetch { packList, bibleIndex };
enum class Hostility { oversizedBody, oversizedValue, tooManyEntries, brokenJson };

// A JSON array of `count` zeros, two bytes a value.
QByteArray zeros(qint64 count)
{
    QByteArray text(2 * count + 1, '0');
    text[0] = '[';
    for (qint64 i = 1; i < count; ++i)
        text[2 * i] = ',';
    text[2 * count] = ']';
    return text;
}

// What the server answers for the fetch, past its bound in one way, and the words the failure must hold.
QPair<QByteArray, QString> hostileAnswer(Fetch fetch, Hostility hostility)
{
    const bool list = fetch == Fetch::packList;
    const QByteArray key = list ? "files" : "books";
    switch (hostility) {
    case Hostility::oversizedBody: {
        const qint64 bound = list ? kPackListBound : kMaxBibleFileBytes;
        return {"{\"" + key + "\":[],\"pad\":\"" + QByteArray(bound, 'x') + "\"}",
                QStringLiteral("more than %1 bytes").arg(bound)};
    }
    case Hostility::oversizedValue: {
        const QByteArray name(100'000, 'a');
        if (list)
            return {"{\"files\":[\"assets/bounded-list/" + name + ".json\"]}",
                    QStringLiteral("a listed path is longer than")};
        return {"{\"books\":[{\"id\":\"" + name + "\"}]}", QStringLiteral("unsafe book id")};
    }
    case Hostility::tooManyEntries:
        return {"{\"" + key + "\":" + zeros(kMaxAnswerValues) + "}",
                QStringLiteral("more than %1 values").arg(kMaxAnswerValues)};
    case Hostility::brokenJson:
        return {"{\"" + key + "\":[", QStringLiteral("malformed JSON")};
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Fetch)
Q_DECLARE_METATYPE(Hostility)

class FetchedIndexBoundsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        addAssetPackForTesting({.id = kPack,
                                .title = QStringLiteral("Bounded list"),
                                .assetPrefix = QStringLiteral("assets/bounded-list/"),
                                .sizeBytes = 8'000'000});
    }

    // A pack's file list and a translation's index are held to the bounds of a backend
    // answer: one past them in any way fails, naming the document, before anything of it
    // is used, and writes nothing; an installed pack stays as it was.
    void aHostileIndexIsRefusedAndWritesNothing_data()
    {
        QTest::addColumn<Fetch>("fetch");
        QTest::addColumn<Hostility>("hostility");
        const QList<QPair<const char *, Fetch>> fetches{{"pack list", Fetch::packList},
                                                       {"bible index", Fetch::bibleIndex}};
        const QList<QPair<const char *, Hostility>> kinds{{"oversized body", Hostility::oversizedBody},
                                                         {"oversized value", Hostility::oversizedValue},
                                                         {"too many entries", Hostility::tooManyEntries},
                                                         {"broken JSON", Hostility::brokenJson}};
        for (const auto &[fetchName, fetch] : fetches)
            for (const auto &[kindName, kind] : kinds)
                QTest::addRow("%s, %s", fetchName, kindName) << fetch << kind;
    }
    void aHostileIndexIsRefusedAndWritesNothing()
    {
        QFETCH(Fetch, fetch);
        QFETCH(Hostility, hostility);
        AssetPackEnv env;
        const auto [answer, reason] = hostileAnswer(fetch, hostility);
        if (fetch == Fetch::packList) {
            env.publish(kPack, QStringLiteral("files.json"), answer);
            const QString expected = QStringLiteral("asset pack %1/files.json cannot be read: ").arg(kPack);
            const AssetPack pack = *packById(kPack);
            const QString failure = failureTextOf(AssetPackDownloader::instance().download(pack, {}));
            QVERIFY2(failure.startsWith(expected) && failure.contains(reason), qPrintable(failure.left(300)));
            QVERIFY(env.localFiles().isEmpty());
            const QString offered = failureTextOf(installedAssetPackService()->offer(pack));
            QVERIFY2(offered.startsWith(expected) && offered.contains(reason), qPrintable(offered.left(300)));

            // An installed copy is kept in use, unchanged.
            env.install(kPack, {kPackFile}, 1);
            AssetPackEnv::resetCaches();
            const QStringList installed = env.localFiles();
            QVERIFY(runToEnd(AssetPackDownloader::instance().download(pack, {})));
            QCOMPARE(env.localFiles(), installed);
            QCOMPARE(runToEnd(AssetPacks::installedVersion(kPack)), std::optional<qint64>(1));
            return;
        }
        env.server().putObject(QStringLiteral("bibles"), QStringLiteral("translations/asv/index.json"), answer);
        const QString expected = QStringLiteral("bible pack %1/index.json cannot be read: ").arg(kTranslation);
        auto &remote = RemoteBibleService::instance();
        const QString failure = failureTextOf(remote.download(kTranslation, {}));
        QVERIFY2(failure.startsWith(expected) && failure.contains(reason), qPrintable(failure.left(300)));
        QVERIFY(!remote.isDownloaded(kTranslation));
        QVERIFY(!QDir(RemoteBibleService::localDir(kTranslation)).exists());
        QCOMPARE(env.localFiles(), QStringList());
        // Read without a download, as the reader streams a translation, it fails the same way.
        const QString streamed = failureTextOf(BibleJsonService::instance().loadBibleData(kTranslation));
        QVERIFY2(streamed.startsWith(expected) && streamed.contains(reason), qPrintable(streamed.left(300)));
        QVERIFY(!BibleJsonService::instance().isBibleLoaded(kTranslation));
    }
};

LECTORIO_TEST(FetchedIndexBoundsTest)
#include "fetched_index_bounds_test.moc"
