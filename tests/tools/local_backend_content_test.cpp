#include "content_folder.h"
#include "local_backend.h"
#include "support/test_registry.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using local::Json;

namespace {

QString contentFolder() { return qEnvironmentVariable("LECTORIO_CONTENT"); }

struct ContentServer {
    ContentServer()
    {
        local::registerDefaultSchema(server);
        if (!server.start(0))
            qFatal("the local backend could not listen on loopback");
    }

    QStringList column(const QString &sql)
    {
        QStringList values;
        for (const auto &row : server.database().query(sql))
            values.push_back(std::get<QString>(row.front()));
        return values;
    }
    qint64 count(const QString &table)
    {
        return std::get<qint64>(server.database().query(QStringLiteral("SELECT COUNT(*) FROM ") + table).front().front());
    }

    QByteArray fetch(const QString &url)
    {
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(url)));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(10'000);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return status == 200 ? body : QByteArray();
    }

    local::LocalBackend server;
    QNetworkAccessManager network;
};

const QStringList kEmptyCatalogues{QStringLiteral("letter_collection_catalog"), QStringLiteral("bible_audio_catalog"),
                                   QStringLiteral("confession_catalog")};

} // namespace

// The hand-run server's --content: what the build imported, offered in the catalogues.
class LocalBackendContentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theBuildsContentFillsItsCataloguesAndNothingElse()
    {
        ContentServer content;
        QCOMPARE(local::publishContentFolder(content.server, contentFolder()),
                 (QStringList{"commentaries: scofield, tdavid", "translations: rv1909, sblgnt, wlc",
                              "asset packs: tagged-corpus", "hymnals: sample"}));
        QCOMPARE(content.column(QStringLiteral("SELECT id FROM commentary_catalog ORDER BY id")),
                 (QStringList{"scofield", "tdavid"}));
        QCOMPARE(content.column(QStringLiteral("SELECT name FROM hymnal_catalog")), QStringList{"Sample Hymns"});
        QCOMPARE(content.column(QStringLiteral("SELECT status FROM hymn_catalog")), QStringList(5, "approved"));
        for (const QString &table : kEmptyCatalogues)
            QVERIFY2(content.count(table) == 0, qPrintable(table));

        // A second start publishes over the first: no row twice.
        local::publishContentFolder(content.server, contentFolder());
        QCOMPARE(content.count(QStringLiteral("commentary_catalog")), 2);
        QCOMPARE(content.count(QStringLiteral("hymnal_catalog")), 1);
        QCOMPARE(content.count(QStringLiteral("hymn_catalog")), 5);
    }

    void everyOfferedFileIsServed()
    {
        ContentServer content;
        // Given relative to the working folder, as run.sh gives it.
        local::publishContentFolder(content.server, QDir::current().relativeFilePath(contentFolder()));
        const QString base = content.server.url().toString() + QStringLiteral("/storage/v1/object/public/");

        const Json john = Json::parse(content.fetch(base + "bibles/translations/rv1909/books/john.json").toStdString());
        const auto verse = john["chapters"][2]["verses"][15]["text"].get<std::string>();
        QVERIFY2(QString::fromStdString(verse).startsWith(QStringLiteral("Porque de tal manera amó Dios al mundo")),
                 verse.c_str());

        const Json greek = Json::parse(content.fetch(base + "bibles/translations/sblgnt/books/john.json").toStdString());
        QVERIFY(QString::fromStdString(greek["chapters"][2]["verses"][15]["text"].get<std::string>())
                    .startsWith(QStringLiteral("Οὕτως γὰρ ἠγάπησεν ὁ θεὸς τὸν κόσμον")));

        // The tagged text pack: its list names every book's file, each served.
        const Json files = Json::parse(content.fetch(base + "asset-packs/tagged-corpus/files.json").toStdString());
        QCOMPARE(files["files"].size(), std::size_t(66));
        const Json genesis = Json::parse(
            content.fetch(base + "asset-packs/tagged-corpus/assets/tagged_text/TAHOT_genesis.json").toStdString());
        QCOMPARE(genesis["1"]["1"][1][1].get<std::string>(), "H1254");

        const QString hymnalUrl = content.column(QStringLiteral("SELECT data_url FROM hymnal_catalog")).front();
        const Json hymnal = Json::parse(content.fetch(hymnalUrl).toStdString());
        QCOMPARE(hymnal["hymns"].size(), std::size_t(5));
        // The words are the engraved syllables joined into words and lines.
        QMap<QString, QString> firstStanzas;
        for (const Json &hymn : hymnal["hymns"])
            firstStanzas.insert(QString::fromStdString(hymn["id"].get<std::string>()),
                                QString::fromStdString(hymn["lyrics"].get<std::string>()).section(QStringLiteral("\n\n"), 0, 0));
        QCOMPARE(firstStanzas.value(QStringLiteral("old-hundredth")),
                 QStringLiteral("All people that on earth do dwell,\nSing to the Lord with cheerful voice;\n"
                                "Him serve with fear, his praise forth tell;\nCome ye before him and rejoice."));
        // Lines follow the hymn's metre (11.12.12.10 here), not its punctuation.
        QCOMPARE(firstStanzas.value(QStringLiteral("holy-holy-holy")).section(QLatin1Char('\n'), 0, 1),
                 QStringLiteral("Holy, holy, holy! Lord God Almighty!\nEarly in the morning our song shall rise to thee;"));

        for (const auto &row : content.server.database().query(
                 QStringLiteral("SELECT id, score_svg_url, score_map_url, audio_url_piano, audio_url_organ FROM hymn_catalog"))) {
            const QString id = std::get<QString>(row[0]);
            QVERIFY2(content.fetch(std::get<QString>(row[1])).contains("<svg"), qPrintable(id));
            QVERIFY2(Json::parse(content.fetch(std::get<QString>(row[2])).toStdString(), nullptr, false).is_object(),
                     qPrintable(id));
            for (int recording : {3, 4})
                QVERIFY2(content.fetch(std::get<QString>(row[recording])).size() > 10'000, qPrintable(id));
        }
    }

    void anEmptyFolderOffersNothingAndAMissingOneIsRefused()
    {
        ContentServer content;
        QTemporaryDir empty;
        QCOMPARE(local::publishContentFolder(content.server, empty.path()), QStringList());
        for (const QString &table : kEmptyCatalogues + QStringList{"commentary_catalog", "hymnal_catalog", "hymn_catalog"})
            QVERIFY2(content.count(table) == 0, qPrintable(table));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 local::publishContentFolder(content.server, empty.filePath(QStringLiteral("none"))));
    }
};

LECTORIO_TEST(LocalBackendContentTest)
#include "local_backend_content_test.moc"
