/*
 * Publishes a built content folder into a running local backend, then checks the catalogue rows
 * and the files served over HTTP. ContentServer joins the server with a network client, so a test
 * can query the database directly and then fetch the URLs its rows hold. Each test makes its own
 * ContentServer and publishes before it queries or fetches. The folder comes from the environment
 * variable LECTORIO_CONTENT, and the test of spoken audio reads LECTORIO_ASSETS as well.
 */
#include "content_folder.h"
#include "local_backend.h"
#include "spoken_audio.h"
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

// The ids, titles and counts expected below belong to one sample build, so pointing this variable
// at another content folder makes the tests fail.
QString contentFolder() { return qEnvironmentVariable("LECTORIO_CONTENT"); }

struct ContentServer {
    ContentServer()
    {
        // The schema is registered before the server starts, so no request can arrive ahead of it.
        local::registerDefaultSchema(server);
        // Port 0 lets the system pick a free port, so two servers can run side by side, as the
        // audio test needs. A failure here ends the whole run, not just one test.
        if (!server.start(0))
            qFatal("the local backend could not listen on loopback");
    }

    // Returns the first column of each row in the order of the query. That column must be text:
    // std::get throws on a value of another type.
    QStringList column(const QString &sql)
    {
        QStringList values;
        for (const auto &row : server.database().query(sql))
            values.push_back(std::get<QString>(row.front()));
        return values;
    }
    qint64 count(const QString &table)
    {
        // The table name is joined into the SQL, since a name cannot be a bound parameter, so pass
        // only fixed names. COUNT(*) gives one row with one integer even for an empty table, which
        // makes both front() calls valid.
        return std::get<qint64>(server.database().query(QStringLiteral("SELECT COUNT(*) FROM ") + table).front().front());
    }

    // Returns the body for status 200 and an empty array for everything else, be it an error
    // status, a failed connection or no answer within ten seconds. Tests therefore use an empty
    // result to mean "not served"; a 200 with an empty body would look the same.
    QByteArray fetch(const QString &url)
    {
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(url)));
        // The spy is connected before isFinished is asked, with no event loop running in between,
        // so the signal cannot be missed. Waiting on a reply that had already finished would use
        // up the full ten seconds.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(10'000);
        // Without an HTTP answer the attribute is invalid and toInt turns it into 0, which then
        // counts as not served.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return status == 200 ? body : QByteArray();
    }

    // Declared before network, so it is destroyed after it: the client and its replies are gone
    // before the server is.
    local::LocalBackend server;
    QNetworkAccessManager network;
};

// Without a place to keep spoken recordings, no Bible audio is offered.
const QStringList kEmptyCatalogues{QStringLiteral("bible_audio_catalog")};

// Puts fetched bytes into a file, because the duration is measured from a path. The file closes on
// return, so its contents are flushed before the caller measures them. An empty path means that
// opening or writing failed.
QString savedAs(const QByteArray &bytes, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

// The hand-run server's --content: what the build imported, offered in the catalogues.
class LocalBackendContentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theBuildsContentFillsItsCataloguesAndNothingElse()
    {
        ContentServer content;
        // The result has one line for each kind of content published, and the whole list is
        // compared, so a kind or id added to the sample build has to be added here too. No speech
        // folder is passed, hence there is no line for Bible audio.
        QCOMPARE(local::publishContentFolder(content.server, contentFolder()),
                 (QStringList{"commentaries: scofield, tdavid", "translations: rv1909, sblgnt, wlc",
                              "asset packs: tagged-corpus", "hymnals: sample", "confessions: nicene-creed",
                              "letters: sample"}));
        QCOMPARE(content.column(QStringLiteral("SELECT id FROM commentary_catalog ORDER BY id")),
                 (QStringList{"scofield", "tdavid"}));
        QCOMPARE(content.column(QStringLiteral("SELECT name FROM hymnal_catalog")), QStringList{"Sample Hymns"});
        // QStringList(5, "approved") is a list of five equal strings, so this checks the number of
        // hymns as well as their status.
        QCOMPARE(content.column(QStringLiteral("SELECT status FROM hymn_catalog")), QStringList(5, "approved"));
        for (const QString &table : kEmptyCatalogues)
            QVERIFY2(content.count(table) == 0, qPrintable(table));

        // A second start publishes over the first: no row twice.
        local::publishContentFolder(content.server, contentFolder());
        // Had the second publish merely added its rows, there would be 4 commentaries here and 10
        // hymns below.
        QCOMPARE(content.count(QStringLiteral("commentary_catalog")), 2);
        QCOMPARE(content.count(QStringLiteral("hymnal_catalog")), 1);
        QCOMPARE(content.count(QStringLiteral("hymn_catalog")), 5);
        QCOMPARE(content.count(QStringLiteral("confession_catalog")), 1);
        QCOMPARE(content.count(QStringLiteral("letter_collection_catalog")), 1);
        QCOMPARE(content.count(QStringLiteral("letters_catalog")), 5);
    }

    // The sample collection's letters are in the letter catalogue a topic scan counts and reads.
    void theSampleLettersAreCatalogued()
    {
        ContentServer content;
        local::publishContentFolder(content.server, contentFolder());
        const auto rows = content.server.database().query(QStringLiteral(
            "SELECT title, author, tradition, status, year_written FROM letters_catalog WHERE id = 'kjv-philemon'"));
        // A failed QCOMPARE leaves the slot, so a letter missing from the catalogue stops the test
        // here, before rows[0] is read.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(std::get<QString>(rows[0][0]), QStringLiteral("The Epistle of Paul to Philemon"));
        QCOMPARE(std::get<QString>(rows[0][1]), QStringLiteral("Paul the Apostle"));
        QCOMPARE(std::get<QString>(rows[0][2]), QStringLiteral("Apostolic"));
        QCOMPARE(std::get<QString>(rows[0][3]), QStringLiteral("approved"));
        // Columns keep the order of the SELECT. Integers are held as qint64 and text as QString,
        // and std::get throws if asked for the wrong one.
        QCOMPARE(std::get<qint64>(rows[0][4]), 61);
    }

    // A downloaded creed has its text, and the sample letters say they are a sample.
    void theCreedAndTheSampleLettersAreServedWhole()
    {
        ContentServer content;
        local::publishContentFolder(content.server, contentFolder());
        const auto creed = content.server.database().query(
            QStringLiteral("SELECT title, kind, data_url, section_count, proof_text_count, audio_size_bytes "
                           "FROM confession_catalog WHERE id = 'nicene-creed'"));
        QCOMPARE(creed.size(), 1);
        QCOMPARE(std::get<QString>(creed[0][0]), QStringLiteral("Nicene Creed"));
        QCOMPARE(std::get<QString>(creed[0][1]), QStringLiteral("creed"));
        QCOMPARE(std::get<qint64>(creed[0][3]), 4);
        QVERIFY(std::get<qint64>(creed[0][4]) > 0);
        // A failed fetch gives an empty body, which Json::parse rejects with an exception, so a
        // document that is not served cannot pass unnoticed.
        const Json document = Json::parse(content.fetch(std::get<QString>(creed[0][2])).toStdString());
        QVERIFY(QString::fromStdString(document["chapters"][0]["sections"][0]["text"].get<std::string>())
                    .startsWith(QStringLiteral("I believe in one God the Father Almighty")));

        const auto letters = content.server.database().query(
            QStringLiteral("SELECT author, data_url, letter_count FROM letter_collection_catalog WHERE id = 'sample'"));
        QCOMPARE(letters.size(), 1);
        QVERIFY(std::get<QString>(letters[0][0]).startsWith(QStringLiteral("Sample Letters")));
        QCOMPARE(std::get<qint64>(letters[0][2]), 5);
        const Json collection = Json::parse(content.fetch(std::get<QString>(letters[0][1])).toStdString());
        // The served file must hold as many letters as the row's letter_count promises, five in
        // both.
        QCOMPARE(collection["letters"].size(), std::size_t(5));
        // Without a place for spoken recordings, a letter has no narration.
        QVERIFY(content.fetch(content.server.url().toString()
                              + QStringLiteral("/storage/v1/object/public/letter-audio/kjv-philemon/s1.1.mp3"))
                    .isEmpty());
    }

    // Spoken verse by verse, a chapter plays for as long as its timings say, and is made once.
    void aSpokenChapterLastsAsLongAsItsTimings()
    {
        ContentServer content;
        // A new temporary folder, so no recording kept from an earlier run can answer for this
        // one.
        QTemporaryDir speech;
        // The third argument gives the assets folder and the folder where speech is kept. With it
        // the result gains a last line and bible_audio_catalog gets rows, where the other tests
        // expect none.
        QCOMPARE(local::publishContentFolder(content.server, contentFolder(),
                                             {qEnvironmentVariable("LECTORIO_ASSETS"), speech.path()})
                     .last(),
                 QStringLiteral("bible audio: kjv, web"));
        QCOMPARE(content.column(QStringLiteral("SELECT translation FROM bible_audio_catalog ORDER BY sort_order")),
                 (QStringList{"kjv", "web"}));
        const QString base = content.column(QStringLiteral("SELECT base_url FROM bible_audio_catalog WHERE translation = 'kjv'")).front();
        const QByteArray mp3 = content.fetch(base + QStringLiteral("/psalms/117.mp3"));
        const Json timing = Json::parse(content.fetch(base + QStringLiteral("/psalms/117.timing.json")).toStdString());
        QCOMPARE(timing["format"].get<std::string>(), "bible-verse-timing-v1");
        QCOMPARE(timing["verses"].size(), std::size_t(2));
        qint64 previousEnd = 0;
        for (const Json &span : timing["verses"]) {
            // The spans must join without gap or overlap: the first verse starts at 0, and if it
            // ended at 4200 the second would have to start at 4200.
            QCOMPARE(span["startMs"].get<qint64>(), previousEnd);
            // A spoken verse of Psalm 117 takes a few seconds.
            QVERIFY2(span["endMs"].get<qint64>() - span["startMs"].get<qint64>() > 1000, span.dump().c_str());
            previousEnd = span["endMs"].get<qint64>();
        }
        // Array places count from 0 but "v" is the verse number, so place 1 holds verse 2.
        QCOMPARE(timing["verses"][1]["v"].get<int>(), 2);
        // The bytes that came over HTTP are measured, not the file in the speech folder, so the
        // timing is held against what a listener would play.
        const qint64 measured = local::measuredDurationMs(savedAs(mp3, speech.filePath(QStringLiteral("served.mp3"))));
        QCOMPARE(timing["durationMs"].get<qint64>(), measured);
        // The encoder pads the end by less than a tenth of a second.
        QVERIFY2(measured >= previousEnd && measured - previousEnd < 100,
                 qPrintable(QStringLiteral("%1 ms played, %2 ms timed").arg(measured).arg(previousEnd)));

        // Kept on disk: a server started again on the same folder serves the same bytes without speaking.
        QVERIFY(QFile::exists(speech.filePath(QStringLiteral("bible-audio/kjv/psalms/117.mp3"))));
        ContentServer again;
        local::publishContentFolder(again.server, contentFolder(), {qEnvironmentVariable("LECTORIO_ASSETS"), speech.path()});
        // The first server is still running and this one has its own port, so the base URL is read
        // from its own catalogue instead of being reused.
        const QString againBase = again.column(QStringLiteral("SELECT base_url FROM bible_audio_catalog WHERE translation = 'kjv'")).front();
        QCOMPARE(again.fetch(againBase + QStringLiteral("/psalms/117.mp3")), mp3);

        // Only chapters the translation has are spoken.
        for (const QString &missing : {QStringLiteral("/psalms/151.mp3"), QStringLiteral("/tobit/1.mp3"),
                                       QStringLiteral("/psalms/117.wav"), QStringLiteral("/../psalms/117.mp3")})
            QVERIFY2(content.fetch(base + missing).isEmpty(), qPrintable(missing));

        // A letter's paragraph is spoken as its narration clip.
        const QByteArray clip = content.fetch(content.server.url().toString()
                                              + QStringLiteral("/storage/v1/object/public/letter-audio/kjv-philemon/s1.1.mp3"));
        // The same path gives an empty body in theCreedAndTheSampleLettersAreServedWhole, where no
        // speech folder is passed.
        QVERIFY(local::measuredDurationMs(savedAs(clip, speech.filePath(QStringLiteral("clip.mp3")))) > 2000);
    }

    // Fetches files of several kinds and looks inside them. The addresses of Bible books and the
    // tagged pack are built from the public storage path, while those of the hymnal and its hymns
    // are taken from the catalogue rows, which tests the rows too.
    void everyOfferedFileIsServed()
    {
        ContentServer content;
        // Given relative to the working folder, as run.sh gives it.
        local::publishContentFolder(content.server, QDir::current().relativeFilePath(contentFolder()));
        const QString base = content.server.url().toString() + QStringLiteral("/storage/v1/object/public/");

        const Json john = Json::parse(content.fetch(base + "bibles/translations/rv1909/books/john.json").toStdString());
        // Chapters and verses are arrays counted from 0, so [2] and [15] mean John 3:16.
        const auto verse = john["chapters"][2]["verses"][15]["text"].get<std::string>();
        QVERIFY2(QString::fromStdString(verse).startsWith(QStringLiteral("Porque de tal manera amó Dios al mundo")),
                 verse.c_str());

        const Json greek = Json::parse(content.fetch(base + "bibles/translations/sblgnt/books/john.json").toStdString());
        QVERIFY(QString::fromStdString(greek["chapters"][2]["verses"][15]["text"].get<std::string>())
                    .startsWith(QStringLiteral("Οὕτως γὰρ ἠγάπησεν ὁ θεὸς τὸν κόσμον")));

        // The tagged text pack: its list names every book's file and the testaments' counts, each served.
        const Json files = Json::parse(content.fetch(base + "asset-packs/tagged-corpus/files.json").toStdString());
        // Sixty-six books and the one file of counts make 67.
        QCOMPARE(files["files"].size(), std::size_t(67));
        const Json genesis = Json::parse(
            content.fetch(base + "asset-packs/tagged-corpus/assets/tagged_text/TAHOT_genesis.json").toStdString());
        // Chapter and verse are object keys here, hence the strings, while words and their fields
        // are arrays counted from 0. This reads the second field of the second word of Genesis
        // 1:1, its Strong's number.
        QCOMPARE(genesis["1"]["1"][1][1].get<std::string>(), "H1254");
        const Json counts = Json::parse(
            content.fetch(base + "asset-packs/tagged-corpus/assets/tagged_text/lemma_counts.json").toStdString());
        // Looks up the number just read from Genesis, so the text and the counts must write their
        // keys alike.
        QVERIFY(counts["TAHOT"]["lemmas"]["H1254"].get<int>() > 0);

        const QString hymnalUrl = content.column(QStringLiteral("SELECT data_url FROM hymnal_catalog")).front();
        const Json hymnal = Json::parse(content.fetch(hymnalUrl).toStdString());
        QCOMPARE(hymnal["hymns"].size(), std::size_t(5));
        // The words are the engraved syllables joined into words and lines.
        QMap<QString, QString> firstStanzas;
        // Section 0 to 0 keeps what stands before the first blank line: "a\nb\n\nc" gives "a\nb".
        // A hymn missing from the map later reads as an empty string and fails its comparison.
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
            // The last two arguments turn parse exceptions off. Empty or broken text then gives a
            // discarded value, for which is_object is false, so the check fails with the hymn's id
            // instead of throwing.
            QVERIFY2(Json::parse(content.fetch(std::get<QString>(row[2])).toStdString(), nullptr, false).is_object(),
                     qPrintable(id));
            // Columns 3 and 4 of the SELECT are the piano and organ recordings. A failed fetch
            // counts 0 bytes, and the limit also rules out a very short file.
            for (int recording : {3, 4})
                QVERIFY2(content.fetch(std::get<QString>(row[recording])).size() > 10'000, qPrintable(id));
        }
    }

    void anEmptyFolderOffersNothingAndAMissingOneIsRefused()
    {
        ContentServer content;
        QTemporaryDir empty;
        // An empty folder is valid input: nothing is thrown and the list of published kinds is
        // empty.
        QCOMPARE(local::publishContentFolder(content.server, empty.path()), QStringList());
        for (const QString &table : kEmptyCatalogues + QStringList{"commentary_catalog", "hymnal_catalog", "hymn_catalog"})
            QVERIFY2(content.count(table) == 0, qPrintable(table));
        // filePath only builds a path and creates nothing, so "none" does not exist inside the new
        // folder. An exception derived from std::runtime_error passes as well.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 local::publishContentFolder(content.server, empty.filePath(QStringLiteral("none"))));
    }
};

LECTORIO_TEST(LocalBackendContentTest)
#include "local_backend_content_test.moc"
