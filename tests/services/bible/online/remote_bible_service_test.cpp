/*
 * Runs the remote Bible service and the code that reads through it against a local server and a
 * temporary data folder, so requests and files are real. BibleStorage provides both: a test
 * publishes a translation, makes chosen files fail, lets RemoteBibleService or BibleJsonService
 * work, then compares the server's record of reads with what lies on disk. The services are shared
 * instances that outlive a test, while the storage is made anew in each one, so it must exist
 * before the first service call. An installed index.json marks a translation as downloaded, and
 * the install, failure and clean-up checks turn on that.
 */
#include "support/local_backend_env.h"
#include "services/bible/bible_book_table.h"
#include "services/bible/bible_file_bound.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/online/hosted_translations.h"
#include "services/bible/online/remote_bible_service.h"
#include "support/odd_data_file.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// One chapter with one verse, whose text names the book: jude gives "In jude". The translation is
// part of the bytes too, so a comparison can tell two copies of the same book apart.
QByteArray bookFile(const char *bookId, const char *translation)
{
    Json book{{"id", bookId}, {"name", bookId}, {"translation", translation},
              {"chapters", Json::array({Json{{"number", 1},
                                             {"verses", Json::array({Json{{"number", 1},
                                                                          {"text", std::string("In ") + bookId}}})}}})}};
    return QByteArray::fromStdString(book.dump());
}

// The server keeps a translation below translations/, a level the device folder does not have; see
// localFile. An empty path gives the translation's prefix with its closing slash, which takeReads
// relies on.
QString objectName(const QString &translation, const QString &path)
{
    return QStringLiteral("translations/") + translation + QLatin1Char('/') + path;
}

// A file that cannot be opened reads as empty, so a comparison with non-empty bytes fails for a
// missing file too.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's backend and data folder pointed at a local backend and a
// temporary folder while it lives.
class BibleStorage final {
public:
    // Members are built in the order they are declared, so the server and the folder exist before
    // this body asks for their locations. The variables belong to the whole process, hence the old
    // values are kept for the destructor.
    BibleStorage() : _previousUrl(qgetenv("SUPABASE_URL")), _previousData(qgetenv("LECTORIO_DATA_DIR"))
    {
        qputenv("SUPABASE_URL", _env.server().url().toString().toUtf8());
        qputenv("LECTORIO_DATA_DIR", _data.path().toUtf8());
    }
    // Runs before the members are destroyed, so the variables stop naming the server and the
    // folder while both still exist.
    ~BibleStorage()
    {
        qputenv("SUPABASE_URL", _previousUrl);
        qputenv("LECTORIO_DATA_DIR", _previousData);
    }

    // All 66 books, and tagged text for the first two.
    QByteArray publish(const QString &translation)
    {
        Json books = Json::array();
        const std::string name = translation.toStdString();
        int tagged = 0;
        for (const BibleBookEntry &entry : bibleBookTable()) {
            books.push_back(Json{{"id", entry.id}, {"name", entry.name}});
            put(translation, QStringLiteral("books/%1.json").arg(entry.id), bookFile(entry.id, name.c_str()));
            // The other 64 books stay without tagged text, so a download of a published
            // translation meets missing tagged files and must still succeed.
            if (tagged++ < 2)
                put(translation, QStringLiteral("tagged/%1.json").arg(entry.id), R"({"words": []})");
        }
        const QByteArray index =
            QByteArray::fromStdString(Json{{"id", name}, {"translation", name}, {"books", books}}.dump());
        // The same bytes are stored and returned, so a test can check an installed index byte for
        // byte.
        put(translation, "index.json", index);
        return index;
    }

    void put(const QString &translation, const QString &path, const QByteArray &data)
    {
        _env.server().putObject("bibles", objectName(translation, path), data);
    }
    // A status of 0 lifts an earlier failure, and the object put before is served again.
    void fail(const QString &translation, const QString &path, int status)
    {
        _env.server().failObject("bibles", objectName(translation, path), status);
    }
    // The files read from storage since the last call, relative to the translation.
    QStringList takeReads(const QString &translation)
    {
        QStringList reads;
        // For asv the prefix is bibles/translations/asv/, and what follows it, such as
        // books/jude.json, is what the caller gets. A read outside the prefix keeps its full name,
        // so it shows up as a mismatch instead of vanishing. Taking the reads empties the record
        // for other translations as well.
        const QString prefix = QStringLiteral("bibles/") + objectName(translation, {});
        for (const QString &read : _env.server().takePublicReads())
            reads.push_back(read.startsWith(prefix) ? read.mid(prefix.size()) : read);
        return reads;
    }
    // An empty path gives the translation's own folder.
    [[nodiscard]] QString localFile(const QString &translation, const QString &path) const
    {
        return _data.filePath(QStringLiteral("bibles/") + translation + QLatin1Char('/') + path);
    }
    [[nodiscard]] QStringList leftovers() const
    {
        QStringList found;
        QDirIterator it(_data.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The last condition finds names with something added after the extension, such as
            // jude.json.a1b2, the form QSaveFile gives its temporary files.
            if (path.endsWith(".part") || path.endsWith(".tmp") || path.contains(".json."))
                found.push_back(path);
        }
        return found;
    }

private:
    LocalBackendEnv _env;
    QTemporaryDir _data;
    QByteArray _previousUrl;
    QByteArray _previousData;
};

// A download asks for the tagged text of all 66 books, whether or not the server has it.
QStringList taggedPaths()
{
    QStringList paths;
    for (const BibleBookEntry &entry : bibleBookTable())
        paths.push_back(QStringLiteral("tagged/%1.json").arg(entry.id));
    return paths;
}

} // namespace

class RemoteBibleServiceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The download is asked for in upper case and looked up in lower case. With the index
    // installed last, a folder that holds one also holds the books it lists.
    void downloadReportsProgressAndInstallsIndexLast()
    {
        BibleStorage storage;
        const QByteArray index = storage.publish("asv");
        auto &remote = RemoteBibleService::instance();
        QVERIFY(!remote.isDownloaded("asv"));
        QList<double> progress;
        runToEnd(remote.download("ASV", [&](double fraction) { progress.push_back(fraction); }));

        // 66 books and the index make 67 steps, so the first report is 1/67 and the last 67/67.
        QCOMPARE(progress.size(), 67);
        QCOMPARE(progress.first(), 1.0 / 67.0);
        QCOMPARE(progress.last(), 1.0);
        // Each report must be larger than the one before, and 1.0 may come with the last one
        // alone, since it tells the caller that the index is in place.
        for (qsizetype i = 0; i + 1 < progress.size(); ++i)
            QVERIFY2(progress[i] < 1.0 && (i == 0 || progress[i] > progress[i - 1]), qPrintable(QString::number(i)));
        QVERIFY(remote.isDownloaded("asv"));
        QCOMPARE(readFile(storage.localFile("asv", "index.json")), index);
        QCOMPARE(readFile(storage.localFile("asv", "books/jude.json")), bookFile("jude", "asv"));
        QVERIFY(QFile::exists(storage.localFile("asv", "tagged/genesis.json")));
        // Leviticus is the third book, so the server has no tagged file for it. The miss is passed
        // over: it neither fails the download nor leaves a file behind.
        QVERIFY(!QFile::exists(storage.localFile("asv", "tagged/leviticus.json")));
        QCOMPARE(storage.leftovers(), QStringList());
        QCOMPARE(RemoteBibleService::taggedDir("asv"), storage.localFile("asv", "tagged"));

        // Once downloaded, text is read from the device only.
        storage.takeReads("asv");
        auto &text = BibleJsonService::instance();
        runToEnd(text.loadBibleData("asv"));
        QCOMPARE(text.getBibleIndex("asv").books.size(), 66);
        QCOMPARE(runToEnd(text.getVerse("jude", 1, 1, "asv")), QStringLiteral("In jude"));
        QCOMPARE(storage.takeReads("asv"), QStringList());

        // A second download takes the index from the device and writes it again.
        QList<double> again;
        runToEnd(remote.download("asv", [&](double fraction) { again.push_back(fraction); }));
        const QStringList reads = storage.takeReads("asv");
        QVERIFY2(!reads.contains("index.json"), qPrintable(reads.join(' ')));
        // Books already kept are not read again. Reads of tagged files are allowed here and not
        // checked.
        QCOMPARE(reads.filter("books/"), QStringList());
        QCOMPARE(again.last(), 1.0);
        QCOMPARE(readFile(storage.localFile("asv", "index.json")), index);

        remote.removeDownload("asv");
        QVERIFY(!remote.isDownloaded("asv"));
        QVERIFY(!QDir(storage.localFile("asv", {})).exists());
        // Removing a translation that is already gone must do nothing.
        remote.removeDownload("asv");
    }

    // A kept book that is no book-sized regular file is fetched anew, as a missing one is, and
    // left where it is; a FIFO is never waited on.
    void keptFileThatIsNoRegularFileIsFetchedAnew_data()
    {
        addOddDataFileRows(kMaxBibleFileBytes);
    }
    void keptFileThatIsNoRegularFileIsFetchedAnew()
    {
        QFETCH(OddDataFile, kind);
        QFETCH(QString, problem);
        BibleStorage storage;
        storage.put("asv", "books/jude.json", bookFile("jude", "asv"));
        const QString kept = storage.localFile("asv", "books/jude.json");
        // Must be set before the fetch: Qt Test matches messages as they come, and fails the test
        // if an expected one does not arrive. That makes the warning, with its path and reason,
        // part of what is tested.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("[RemoteBible] not reading the kept file: " + kept + ' ' + problem));
        QString fetched;
        {
            // The content offered for the kept file names its translation "kept" and the server's
            // copy says "asv", so the comparison below shows which one was returned.
            const OddDataFileAt odd(kind, kept, kMaxBibleFileBytes, bookFile("jude", "kept"));
            QVERIFY(odd.made());
            fetched = runToEnd(RemoteBibleService::instance().fetchBookJson("ASV", "jude"));
        }
        QCOMPARE(fetched.toUtf8(), bookFile("jude", "asv"));
        QCOMPARE(storage.takeReads("asv"), QStringList{"books/jude.json"});
        QVERIFY(QFileInfo::exists(kept));
    }

    // Links planted at the names a download writes, to files not there yet, are replaced,
    // never written through.
    void aDownloadNeverWritesThroughALink()
    {
        BibleStorage storage;
        const QByteArray index = storage.publish("asv");
        QTemporaryDir elsewhere;
        QVERIFY(QDir().mkpath(storage.localFile("asv", "books")));
        // QFile::link is called on the target and takes the link's name second. The targets do not
        // exist, so a write through a link would create a file in elsewhere, and the empty listing
        // below rules that out.
        for (const QString &name : {QStringLiteral("index.json"), QStringLiteral("books/jude.json")})
            QVERIFY(QFile::link(elsewhere.filePath(QFileInfo(name).fileName()), storage.localFile("asv", name)));

        runToEnd(RemoteBibleService::instance().download("asv", {}));
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        for (const QString &name : {QStringLiteral("index.json"), QStringLiteral("books/jude.json")})
            QVERIFY2(!QFileInfo(storage.localFile("asv", name)).isSymLink(), qPrintable(name));
        QCOMPARE(readFile(storage.localFile("asv", "index.json")), index);
        QCOMPARE(readFile(storage.localFile("asv", "books/jude.json")), bookFile("jude", "asv"));
        QCOMPARE(storage.leftovers(), QStringList());
        RemoteBibleService::instance().removeDownload("asv");
    }

    void failedBookLeavesTranslationUninstalledAndIsFetchedAlone()
    {
        BibleStorage storage;
        storage.publish("drc");
        storage.fail("drc", "books/psalms.json", 500);
        auto &remote = RemoteBibleService::instance();
        QList<double> progress;
        // The failure text gives the status, then translation and path without the translations/
        // level used on the server.
        QCOMPARE(failureTextOf(remote.download("drc", [&](double fraction) { progress.push_back(fraction); })),
                 QStringLiteral("bible pack fetch failed (500) drc/books/psalms.json"));
        QVERIFY(!remote.isDownloaded("drc"));
        QVERIFY(!QFile::exists(storage.localFile("drc", "index.json")));
        QVERIFY(!QFile::exists(storage.localFile("drc", "books/psalms.json")));
        // Proverbs comes after Psalms, so its presence shows that one failed book does not keep
        // later ones from being fetched.
        QVERIFY(QFile::exists(storage.localFile("drc", "books/proverbs.json")));
        // 65 of the 66 books arrived and the index step was not reached, so the reports stop short
        // of 1.0.
        QCOMPARE(progress.size(), 65);
        QVERIFY(!progress.contains(1.0));
        QCOMPARE(storage.leftovers(), QStringList());

        storage.fail("drc", "books/psalms.json", 0);
        storage.takeReads("drc");
        runToEnd(remote.download("drc", {}));
        QVERIFY(remote.isDownloaded("drc"));
        const QStringList reads = storage.takeReads("drc");
        // The 65 kept books are not asked for again: the retry reads the index, Psalms and 66
        // tagged paths, 68 files in all.
        QStringList expected = QStringList{"index.json", "books/psalms.json"} + taggedPaths();
        // Sets are compared because the order of the reads is left open; the size check then rules
        // out a file read twice.
        QCOMPARE(QSet<QString>(reads.begin(), reads.end()), QSet<QString>(expected.begin(), expected.end()));
        QCOMPARE(reads.size(), expected.size());
        remote.removeDownload("drc");
    }

    // A download the program did not live to finish leaves books without an
    // index; the next start takes them away and keeps finished ones.
    void theNextStartRemovesUnfinishedDownloads()
    {
        BibleStorage storage;
        storage.publish("drc");
        storage.publish("asv");
        storage.fail("drc", "books/psalms.json", 500);
        auto &remote = RemoteBibleService::instance();
        // Leaves drc with 65 books and no index, the state a program stopped halfway would leave.
        QVERIFY(!failureTextOf(remote.download("drc", {})).isEmpty());
        runToEnd(remote.download("asv", {}));
        QVERIFY(QFile::exists(storage.localFile("drc", "books/proverbs.json")));
        // A folder with nothing in it has no index either, so it counts as unfinished.
        QVERIFY(QDir().mkpath(storage.localFile("empty", {})));

        RemoteBibleService::removeUnfinishedDownloads();
        QVERIFY(!QDir(storage.localFile("drc", {})).exists());
        QVERIFY(!QDir(storage.localFile("empty", {})).exists());
        QVERIFY(remote.isDownloaded("asv"));
        QCOMPARE(readFile(storage.localFile("asv", "books/genesis.json")), bookFile("genesis", "asv"));
        remote.removeDownload("asv");
    }

    // Loading reads the index and no book. A book is fetched when a verse of it is first asked for
    // and then answered from memory, under an id that ignores case. No other test loads this
    // translation through the shared BibleJsonService, whose memory would otherwise hide the
    // reads.
    void undownloadedTranslationStreamsEachBookOnce()
    {
        BibleStorage storage;
        storage.publish("vulgcc");
        auto &text = BibleJsonService::instance();
        runToEnd(text.loadBibleData("vulgcc"));
        QCOMPARE(storage.takeReads("vulgcc"), QStringList{"index.json"});
        QCOMPARE(runToEnd(text.getVerse("ruth", 1, 1, "vulgcc")), QStringLiteral("In ruth"));
        QCOMPARE(runToEnd(text.getVerse("ruth", 1, 1, "VULGCC")), QStringLiteral("In ruth"));
        QCOMPARE(storage.takeReads("vulgcc"), QStringList{"books/ruth.json"});
        // Nothing streamed is kept on the device.
        QVERIFY(!QDir(storage.localFile("vulgcc", {})).exists());
    }

    void storageMissReportsThePath()
    {
        BibleStorage storage;
        const QString failure = failureTextOf(RemoteBibleService::instance().fetchBookJson("tyndale", "jude"));
        QCOMPARE(failure, QStringLiteral("bible pack fetch failed (404) tyndale/books/jude.json"));
        // A book id that would lead out of the books folder must fail too; the wording of that
        // failure is left open.
        QVERIFY(!failureTextOf(RemoteBibleService::instance().fetchBookJson("tyndale", "../index")).isEmpty());
    }

    // Offered are the translations whose index the server holds or the device
    // kept; one whose index fails or is missing is not, whatever the app's list says.
    void hostedTranslationsAreThoseWhoseIndexReads()
    {
        BibleStorage storage;
        storage.publish("rv1909");
        storage.publish("brenton");
        // A book without an index, and below it an index that answers 500, both keep a translation
        // out of the list.
        storage.put("vulgcc", "books/ruth.json", bookFile("ruth", "vulgcc"));
        storage.fail("wlc", "index.json", 500);
        QVERIFY(QDir().mkpath(storage.localFile("asv", {})));
        QFile kept(storage.localFile("asv", "index.json"));
        // The server has no asv and this index lists no books, so a kept index is enough by itself
        // for the translation to be offered.
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write(R"({"books": []})") > 0);
        kept.close();

        QStringList hosted;
        for (const BibleTranslation &translation : runToEnd(hostedBibleTranslations()))
            hosted.push_back(translation.id);
        QStringList expected;
        // Walking the catalogue to build the expected list also fixes the order of the result.
        for (const BibleTranslation &translation : downloadableBibleTranslations())
            if (QStringList{"rv1909", "brenton", "asv"}.contains(translation.id))
                expected.push_back(translation.id);
        QCOMPARE(hosted, expected);
        // If the catalogue lost one of the three ids, both lists would shrink alike and still
        // match; the count catches that.
        QCOMPARE(hosted.size(), 3);
    }
};

// A Q_OBJECT class in a .cpp file needs its moc output included after the class, or the build
// fails.
LECTORIO_TEST(RemoteBibleServiceTest)
#include "remote_bible_service_test.moc"
