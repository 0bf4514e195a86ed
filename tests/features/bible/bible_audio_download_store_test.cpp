/*
 * Downloads, stops, fails and removes whole translations of Bible audio through
 * BibleAudioDownloadStore, from a test backend down to the files on disk. The texts loaded once at
 * the start decide which books a download goes through: two have four short books, the KJV has all
 * 66, and one translation is left unloaded on purpose. A case publishes recordings on the backend,
 * runs downloadTranslation to its end, then reads the storage manifest, the files and the store's
 * error. Progress exists only during a run, so it is caught by handlers on the changed signal, and
 * some of these handlers also call back into the store mid-download.
 */
#include "features/listening/bible_audio_backend.h"
#include "services/bible/downloads/bible_audio_download_store.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/bible_json_service.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A text index holding only these KJV books, in the order given.
QByteArray kjvSubsetIndex(const QString &id, const QStringList &bookIds)
{
    Json books = Json::array();
    for (const QString &bookId : bookIds) {
        // The result is dereferenced unchecked, so the KJV must be loaded already and must know
        // every id passed in. The copied order value is what still gives the canonical place of a
        // book when the index lists it elsewhere.
        const BibleBookMeta book = *BibleJsonService::instance().getBookMeta(bookId, "kjv");
        books.push_back(Json{{"id", book.id.toStdString()},
                             {"name", book.name.toStdString()},
                             {"testament", book.testament.toStdString()},
                             {"order", book.order},
                             {"chapterCount", book.chapterCount}});
    }
    return QByteArray::fromStdString(Json{{"id", id.toStdString()}, {"translation", id.toStdString()}, {"books", books}}.dump());
}

// The two names play different parts: id is the folder read from the backend, such as
// bible-audio/gnv-read, while translation is the folder and manifest key the books are installed
// under, such as bible-audio/geneva.
BibleAudioCatalogEntry recording(BibleAudioBackend &backend, const QString &id, const QString &translation)
{
    return BibleAudioCatalogEntry{.id = id, .translation = translation, .name = id, .baseUrl = backend.baseUrl(id)};
}

QStringList installedBooks(const QString &translation)
{
    // Entries keep the manifest's order, which the cases expect to be sorted by book id and not
    // canonical: 2-john, jonah, jude, ruth.
    QStringList books;
    for (const BibleAudioManifestEntry &entry : BibleAudioStorageService::instance().manifest())
        if (entry.translation == translation)
            books.push_back(entry.bookId);
    return books;
}

// Every progress the store published for a translation, in order.
class ProgressLog final {
public:
    // Nothing is replayed, so the log must be created before the download starts. Signals without
    // progress are skipped, and so are repeats of the last value, since changed also fires for
    // other reasons; the last progress thus stays readable after the run.
    ProgressLog(BibleAudioDownloadStore &store, const QString &translation)
    {
        QObject::connect(&store, &BibleAudioDownloadStore::changed, &_context, [this, &store, translation] {
            if (const auto progress = store.progressFor(translation))
                if (_seen.isEmpty() || _seen.last() != *progress)
                    _seen.push_back(*progress);
        });
    }
    [[nodiscard]] const QList<BibleAudioDownloadProgress> &seen() const { return _seen; }
    [[nodiscard]] QStringList bookNames() const
    {
        // Progress is published several times within a book, so runs of one name are folded into
        // one entry, and the nameless progress at the start is left out. The values "", Ruth,
        // Ruth, Jonah give Ruth, Jonah.
        QStringList names;
        for (const BibleAudioDownloadProgress &progress : _seen)
            if (!progress.bookName.isEmpty() && (names.isEmpty() || names.last() != progress.bookName))
                names.push_back(progress.bookName);
        return names;
    }

private:
    // Receiver of the connection: when the log is destroyed this object goes too, which
    // disconnects the lambda before it could use a dangling this.
    QObject _context;
    QList<BibleAudioDownloadProgress> _seen;
};

// The same four books as the geneva text, here in canonical order. Ruth has four chapters and the
// others one each, which keeps a full download small.
const QStringList kShortBooks{"ruth", "2-john", "3-john", "jude"};

} // namespace

class BibleAudioDownloadStoreTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        auto &text = BibleJsonService::instance();
        // The KJV has to come first, because the two smaller indexes written below are built from
        // its book data.
        runToEnd(text.loadBibleData("kjv"));
        for (const QString &book : {"ruth", "jonah", "2-john", "3-john", "jude", "genesis", "exodus", "leviticus"})
            (void)runToEnd(text.getChapterVerseCounts(book, "kjv"));
        // Two texts of four short books each, listed out of canonical order.
        FixtureAssets assets;
        assets.write("bible/translations/geneva/index.json", kjvSubsetIndex("geneva", {"jude", "ruth", "3-john", "2-john"}));
        assets.write("bible/translations/rv/index.json", kjvSubsetIndex("rv", {"ruth", "jonah", "2-john", "jude"}));
        // Both texts are loaded while the fixture files are still in scope. The cases use them
        // after that object is gone, relying on what the service keeps in memory.
        runToEnd(text.loadBibleData("geneva"));
        runToEnd(text.loadBibleData("rv"));
    }

    void downloadsBookByBookWithProgress()
    {
        BibleAudioBackend backend;
        for (const QString &book : {"ruth", "jonah", "2-john", "jude"})
            backend.publishBook("rv-read", book);
        BibleAudioDownloadStore store{BibleJsonService::instance()};
        ProgressLog log(store, "rv");
        runToEnd(store.downloadTranslation(recording(backend, "rv-read", "rv")));

        // Jonah has four chapters: two of them done is half of the second book.
        const BibleAudioDownloadProgress halfway{.fraction = 0.375, .booksDone = 1, .bookTotal = 4, .bookName = "Jonah"};
        // The fraction is (1 + 2/4) / 4 = 0.375: one finished book plus two of Jonah's four
        // chapters, over four books. Books weigh the same whatever their number of chapters.
        QVERIFY2(log.seen().contains(halfway), "no progress at half of the second book");
        // The first value published is all defaults, before any book is named or counted.
        QCOMPARE(log.seen().first(), BibleAudioDownloadProgress{});
        QCOMPARE(log.bookNames(), QStringList({"Ruth", "Jonah", "2 John", "Jude"}));
        for (qsizetype i = 1; i < log.seen().size(); ++i)
            QVERIFY(log.seen().at(i).fraction >= log.seen().at(i - 1).fraction);
        // No progress left means no download is running; it is removed at the end instead of
        // staying at a full fraction.
        QCOMPARE(store.progressFor("rv"), std::nullopt);
        QCOMPARE(store.errorFor("rv"), std::nullopt);
        QCOMPARE(installedBooks("rv"), QStringList({"2-john", "jonah", "jude", "ruth"}));
        QCOMPARE(store.installedBookCount("rv"), 4);
        QCOMPARE(store.knownBookCount("rv"), 4);
        // Installed files lie under the translation "rv", not under the recording's id "rv-read".
        const QString ruth = backend.documentsPath("bible-audio/rv/ruth");
        QCOMPARE(QFile(ruth + "/4.mp3").size(), BibleAudioBackend::toneMp3(4).size());
        QFile timing(ruth + "/1.timing.json");
        QVERIFY(timing.open(QIODevice::ReadOnly));
        QCOMPARE(timing.readAll(), BibleAudioBackend::timingFor(22));
    }

    void secondStartWhileRunningChangesNothing()
    {
        BibleAudioBackend backend;
        for (const QString &book : kShortBooks)
            backend.publishBook("gnv-read", book);
        BibleAudioDownloadStore store{BibleJsonService::instance()};
        ProgressLog log(store, "geneva");
        const BibleAudioCatalogEntry entry = recording(backend, "gnv-read", "geneva");
        std::optional<BibleAudioDownloadProgress> before;
        int signalsBefore = 0;
        int signalsAfter = 0;
        QSignalSpy spy(&store, &BibleAudioDownloadStore::changed);
        QObject context;
        connect(&store, &BibleAudioDownloadStore::changed, &context, [&] {
            const auto progress = store.progressFor("geneva");
            // Acts once, at the first signal showing one book done, so the second start falls in
            // the middle of the run.
            if (before || !progress || progress->booksDone != 1)
                return;
            // Set before the second start, so that a changed signal raised by that call would
            // return at the check above instead of recursing.
            before = progress;
            signalsBefore = int(spy.size());
            startDetached(store.downloadTranslation(entry));
            // Only signals raised during the call itself fall between the two counts. The count of
            // reads further down covers what a second download might do later.
            signalsAfter = int(spy.size());
            QCOMPARE(store.progressFor("geneva"), before);
        });
        runToEnd(store.downloadTranslation(entry));
        // Shows that the handler really ran. Without it both counts would still be 0 and the next
        // comparison would pass with nothing tested.
        QVERIFY(before);
        QCOMPARE(signalsAfter, signalsBefore);
        QCOMPARE(store.errorFor("geneva"), std::nullopt);
        // The text index lists them out of order; they come in canonical order.
        QCOMPARE(log.bookNames(), QStringList({"Ruth", "2 John", "3 John", "Jude"}));
        // Each chapter was fetched once: the second start did not run a download.
        QStringList reads = backend.takeReads();
        QCOMPARE(reads.count("bible-audio/gnv-read/ruth/1.mp3"), 1);
        QCOMPARE(installedBooks("geneva").size(), 4);
    }

    void stopLetsTheRunningBookFinish()
    {
        BibleAudioBackend backend;
        // Numbers is published too, so its absence at the end comes from the stop and not from a
        // missing recording.
        for (const QString &book : {"genesis", "exodus", "leviticus", "numbers"})
            backend.publishBook("kjv-read", book);
        BibleAudioDownloadStore store{BibleJsonService::instance()};
        QObject context;
        bool stoppedWhileRunning = false;
        connect(&store, &BibleAudioDownloadStore::changed, &context, [&] {
            const auto progress = store.progressFor("kjv");
            // booksDone stays at 2 while the third book downloads, so the isStopping check keeps
            // later signals from cancelling again.
            if (progress && progress->booksDone == 2 && !store.isStopping("kjv")) {
                // The total comes from the text's 66 books, not from the four that the backend
                // offers.
                QCOMPARE(progress->bookTotal, 66);
                store.cancel("kjv");
                // Kept in a flag because the stopping state is cleared once the run ends, as
                // checked below.
                stoppedWhileRunning = store.isStopping("kjv");
            }
        });
        runToEnd(store.downloadTranslation(recording(backend, "kjv-read", "kjv")));
        QVERIFY(stoppedWhileRunning);
        // The stop was asked for with Genesis and Exodus done. Leviticus is still completed, to
        // its 27th chapter, and Numbers is never requested.
        QCOMPARE(installedBooks("kjv"), QStringList({"exodus", "genesis", "leviticus"}));
        // The entry is dereferenced unchecked; the comparison just above returns from the test
        // first if Leviticus was not installed.
        QCOMPARE(BibleAudioStorageService::instance().getEntry("kjv", "leviticus")->chapterCount, 27);
        QVERIFY(QFile::exists(backend.documentsPath("bible-audio/kjv/leviticus/27.mp3")));
        QCOMPARE(store.errorFor("kjv"), std::nullopt);
        QCOMPARE(store.progressFor("kjv"), std::nullopt);
        QVERIFY(!store.isStopping("kjv"));
        QVERIFY(!backend.takeReads().contains("bible-audio/kjv-read/numbers/1.mp3"));
    }

    // With nothing published all four books fail, yet the text is its own and not "4 of 4". A book
    // the server refuses and a book with no recording both count as one failure and give the same
    // message.
    void errorTexts_data()
    {
        QTest::addColumn<QStringList>("published");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("error");
        QTest::newRow("no files yet") << QStringList() << QString() << "No audio was available to download yet.";
        QTest::newRow("one book refused") << kShortBooks << "3-john"
                                          << "1 of 4 books could not be downloaded — check your connection.";
        QTest::newRow("one book not recorded") << QStringList({"ruth", "2-john", "jude"}) << QString()
                                               << "1 of 4 books could not be downloaded — check your connection.";
    }

    void errorTexts()
    {
        QFETCH(QStringList, published);
        QFETCH(QString, failing);
        QFETCH(QString, error);
        BibleAudioBackend backend;
        for (const QString &book : published)
            backend.publishBook("gnv-read", book);
        // The book is published first and then made to answer 500, so this row tests a refusal and
        // not a missing file.
        if (!failing.isEmpty())
            backend.failBook("gnv-read", failing, 500);
        BibleAudioDownloadStore store{BibleJsonService::instance()};
        runToEnd(store.downloadTranslation(recording(backend, "gnv-read", "geneva")));
        QCOMPARE(store.errorFor("geneva"), error);
        QCOMPARE(store.progressFor("geneva"), std::nullopt);
        QStringList expected = published;
        // A failing book does not end the run: Jude comes after 3 John and must still be
        // installed. Sorting then matches the manifest's order, so ruth, 2-john, jude becomes
        // 2-john, jude, ruth.
        expected.removeAll(failing);
        expected.sort();
        QCOMPARE(installedBooks("geneva"), expected);

        // A new start clears the old error; clearError notifies only when there is one.
        QSignalSpy spy(&store, &BibleAudioDownloadStore::changed);
        store.clearError("geneva");
        // The spy was created after the download, so it counts only the signals from clearError:
        // one for the first call and none for the second.
        QCOMPARE(spy.size(), 1);
        store.clearError("geneva");
        QCOMPARE(spy.size(), 1);
        QCOMPARE(store.errorFor("geneva"), std::nullopt);
    }

    // No asv text was loaded at the start, so its own book count is unknown and the KJV's 66 books
    // are used.
    void textNotOnTheDeviceDownloadsByTheKjvBooks()
    {
        BibleAudioBackend backend;
        BibleAudioDownloadStore store{BibleJsonService::instance()};
        ProgressLog log(store, "asv");
        QObject context;
        connect(&store, &BibleAudioDownloadStore::changed, &context, [&] {
            const auto progress = store.progressFor("asv");
            // Nothing is published for asv, so Genesis fails and still brings booksDone to 1: the
            // count is of books dealt with, not of books stored. The stop then lets Exodus be
            // tried and spares the other 64.
            if (progress && progress->booksDone == 1 && !store.isStopping("asv"))
                store.cancel("asv");
        });
        runToEnd(store.downloadTranslation(recording(backend, "asv-read", "asv")));
        QCOMPARE(store.knownBookCount("asv"), std::nullopt);
        QCOMPARE(log.bookNames(), QStringList({"Genesis", "Exodus"}));
        QCOMPARE(log.seen().last().bookTotal, 66);
        // Stopped: no error, even though nothing was stored.
        QCOMPARE(store.errorFor("asv"), std::nullopt);
    }

    void cancelWhenIdleNotifiesNobody()
    {
        BibleAudioBackend backend;
        BibleAudioDownloadStore store{BibleJsonService::instance()};
        QSignalSpy spy(&store, &BibleAudioDownloadStore::changed);
        // With no download running there is nothing to stop, so the call must neither signal nor
        // leave a stopping state behind.
        store.cancel("kjv");
        QCOMPARE(spy.size(), 0);
        QVERIFY(!store.isStopping("kjv"));
    }

    void removeTranslationUninstallsEveryBookThenNotifies()
    {
        BibleAudioBackend backend;
        for (const QString &book : kShortBooks)
            backend.publishBook("gnv-read", book);
        backend.publishBook("kjv-read", "ruth");
        BibleAudioDownloadStore store{BibleJsonService::instance()};
        runToEnd(store.downloadTranslation(recording(backend, "gnv-read", "geneva")));
        // Installed through the storage service, past the store under test. It is the same book id
        // in another translation, there to show that removal goes by translation; the 4 returned
        // matches Ruth's four chapters.
        QCOMPARE(runToEnd(BibleAudioStorageService::instance().downloadAndInstallBook(
                     recording(backend, "kjv-read", "kjv"), "ruth", {})),
                 4);
        QCOMPARE(store.installedBookCount("geneva"), 4);

        QStringList atEachNotice;
        QObject context;
        // Connected after the downloads, so only notices from the removal are recorded, each with
        // the count as it stands at that moment.
        connect(&store, &BibleAudioDownloadStore::changed, &context,
                [&] { atEachNotice.push_back(QString::number(store.installedBookCount("geneva"))); });
        runToEnd(store.removeTranslation("geneva"));
        // Four books give five notices. The first already reads 3, so each signal follows the
        // manifest update, and one more comes at the end with the count still 0.
        QCOMPARE(atEachNotice, QStringList({"3", "2", "1", "0", "0"}));
        QCOMPARE(installedBooks("geneva"), QStringList());
        QCOMPARE(installedBooks("kjv"), QStringList({"ruth"}));
        QVERIFY(!QDir(backend.documentsPath("bible-audio/geneva/ruth")).exists());
        QVERIFY(QFile::exists(backend.documentsPath("bible-audio/kjv/ruth/1.mp3")));
    }
};

LECTORIO_TEST(BibleAudioDownloadStoreTest)
#include "bible_audio_download_store_test.moc"
