/*
 * Runs the narration downloads, the record store and the offline packs against a local HTTP server
 * and a folder of documents, both supplied by the ConfessionsEnv that each test builds first.
 * Files are put in the server's bucket, a service is driven through its coroutine until it ends or
 * its time runs out, and the result is read from three places: the returned value, the files on
 * disk and the stored preference. NarrationRequests adds a fourth, the requests that reached the
 * bucket, which is how a test proves that something was not fetched. The services are singletons,
 * so the environment must exist before they are used.
 */
#include "confessions_env.h"
#include "services/confessions/downloads/confession_audio_download_service.h"
#include "services/confessions/downloads/confession_offline_pack_service.h"
#include "services/confessions/downloads/downloaded_confession_audio_store.h"
#include "platform/preference_store.h"
#include "services/confessions/confession_library_service.h"
#include "services/library/confession_storage_service.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

ConfessionAudioDownloadService &narration() { return ConfessionAudioDownloadService::instance(); }

// Lists the files with paths relative to the folder, hidden ones included, so that a leftover of
// any name shows up in an exact comparison. QDirIterator promises no order, hence the sort. A
// folder that does not exist gives an empty list.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.push_back(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Every request the server sees for the narration bucket, as "METHOD name".
struct NarrationRequests {
    explicit NarrationRequests(ConfessionsEnv &env)
    {
        // The observer holds its own reference to the list, not a pointer to this struct. The
        // environment is declared before the struct in each test and so outlives it, and a late
        // request still has a list to write to.
        auto seen = log;
        env.server().setRequestObserver([seen](const local::HttpRequest &request) {
            const QString marker = QStringLiteral("/confession-audio/");
            // Cuts the path after the bucket's name:
            // /storage/v1/object/public/confession-audio/doc/doc-1.mp3 fetched with GET is logged
            // as "GET doc/doc-1.mp3". A path without the marker is not logged, so requests for
            // catalogue or text never disturb the counts.
            const qsizetype at = request.path.indexOf(marker);
            if (at >= 0)
                seen->push_back(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path.mid(at + marker.size()));
        });
    }
    // Empties the log as it reads it, so each call reports only what came since the one before. A
    // test calls it and drops the result to discard the requests of a preparing step.
    QStringList take()
    {
        QStringList out = *log;
        log->clear();
        return out;
    }
    // The initializer runs before the constructor's body, which copies this pointer into the
    // observer.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
};

// Runs one download to its end and gives its record, or nothing when it failed. The fixed 77 is
// the time the record must carry, which a later test compares with downloadedAtMs. The progress
// list is written through a raw pointer, so it has to live as long as the download runs.
std::optional<DownloadedConfessionAudio> downloadNarration(const ConfessionDocument &document, QList<double> *progress = nullptr)
{
    ConfessionAudioDownloadService::Progress onProgress = [progress](double fraction) {
        if (progress)
            progress->push_back(fraction);
    };
    return runWithin(narration().download(document, 77, onProgress), 20s);
}

} // namespace

class ConfessionNarrationTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Without the preference for modern narration the addresses are built from the ids alone, one
    // for each section in order, and the server is not asked whether the files exist.
    void queueWithoutModernPreferenceMakesNoRequest()
    {
        ConfessionsEnv env;
        NarrationRequests requests(env);
        const ConfessionDocument document = markedTestDocument(QStringLiteral("doc"), 3, true);
        const ConfessionAudioQueue queue = runWithin(narration().resolveQueue(document, false), 10s);
        QVERIFY(!queue.modern);
        const QString base = env.server().url().toString() + QStringLiteral("/storage/v1/object/public/confession-audio/");
        QCOMPARE(queue.urls, QStringList({base + "doc/doc-1.mp3", base + "doc/doc-2.mp3", base + "doc/doc-3.mp3"}));
        QVERIFY(requests.take().isEmpty());

        // Here modern is preferred, but a document without sections has no first file to probe, so
        // the queue is empty and the server is still not asked.
        const ConfessionAudioQueue empty = runWithin(narration().resolveQueue(markedTestDocument("none", 0), true), 10s);
        QVERIFY(!empty.modern);
        QVERIFY(empty.urls.isEmpty());
        QVERIFY(requests.take().isEmpty());
    }

    // One HEAD request for the first section's modern file decides for the whole queue. Once the
    // document is downloaded its record answers instead, and the queue holds local paths.
    void modernPreferenceProbesOnceUnlessTheRecordSaysSo()
    {
        ConfessionsEnv env;
        NarrationRequests requests(env);
        const ConfessionDocument document = markedTestDocument(QStringLiteral("doc"), 2, true);
        env.publishNarration(document, true);
        ConfessionAudioQueue queue = runWithin(narration().resolveQueue(document, true), 10s);
        QVERIFY(queue.modern);
        // The second entry is the one checked because it was never probed: it is modern only on
        // the strength of the first.
        QVERIFY(queue.urls[1].endsWith(QLatin1String("/confession-audio/doc/modern/doc-2.mp3")));
        QCOMPARE(requests.take(), QStringList({"HEAD doc/modern/doc-1.mp3"}));

        QVERIFY(downloadNarration(document));
        // Drops the requests of the download itself, so that the last check sees only those of the
        // queue.
        requests.take();
        queue = runWithin(narration().resolveQueue(document, true), 10s);
        QVERIFY(queue.modern);
        QCOMPARE(queue.urls, QStringList({env.narrationPath("doc/modern/doc-1.mp3"), env.narrationPath("doc/modern/doc-2.mp3")}));
        QVERIFY(requests.take().isEmpty());
    }

    // A download is taken up again file by file: what arrived stays on disk, and the record is
    // written only when no file is missing.
    void aFailedFileKeepsTheOthersAndTheNextAttemptFetchesOnlyIt()
    {
        ConfessionsEnv env;
        NarrationRequests requests(env);
        const ConfessionDocument document = markedTestDocument(QStringLiteral("doc"), 3);
        env.publishNarration(document);
        env.server().failObject(ConfessionAudioDownloadService::kBucket, QStringLiteral("doc/doc-2.mp3"), 404);
        QList<double> progress;
        QCOMPARE(downloadNarration(document, &progress), std::nullopt);
        // Progress counts files dealt with, not files obtained. The second of three fails, yet the
        // steps are 1/3, 2/3 and 1, so a final 1.0 does not mean success; only the returned record
        // does.
        QCOMPARE(progress, QList<double>({1.0 / 3, 2.0 / 3, 1.0}));
        QCOMPARE(filesBelow(env.narrationPath(QString())), QStringList({"doc/doc-1.mp3", "doc/doc-3.mp3"}));
        // With one file missing there must be no record at all, neither in the store nor under its
        // preference key. Otherwise the document would pass for complete.
        QVERIFY(!DownloadedConfessionAudioStore::instance().isDownloaded("doc"));
        QCOMPARE(env.preferences().getString(DownloadedConfessionAudioStore::kKey), std::nullopt);

        // A status of 0 lifts the failure, and the object published earlier is served again.
        env.server().failObject(ConfessionAudioDownloadService::kBucket, QStringLiteral("doc/doc-2.mp3"), 0);
        requests.take();
        progress.clear();
        const std::optional<DownloadedConfessionAudio> record = downloadNarration(document, &progress);
        QVERIFY(record);
        QCOMPARE(requests.take(), QStringList({"GET doc/doc-2.mp3"}));
        // Files already on disk count as steps too, so there are three steps for a single request.
        QCOMPARE(progress.size(), 3);
        QCOMPARE(progress.last(), 1.0);
        // The size covers all three files, the two kept from the first attempt included, and not
        // just the bytes fetched this time.
        QCOMPARE(record->sizeBytes, 3 * ConfessionsEnv::recordingBytes().size());
        QCOMPARE(record->title, document.meta.title);
        QCOMPARE(record->downloadedAtMs, 77);
        QVERIFY(!record->hasModern);
        QVERIFY(DownloadedConfessionAudioStore::instance().isDownloaded("doc"));
        // No file with the .part suffix may stay beside the finished one.
        QVERIFY(!QFileInfo::exists(env.narrationPath("doc/doc-2.mp3.part")));

        // A downloaded document that lost one file: that entry alone goes to the server.
        QVERIFY(QFile::remove(env.narrationPath("doc/doc-3.mp3")));
        // The record still stands, but each file is looked up on its own, so the queue mixes two
        // local paths with one address on the server.
        const ConfessionAudioQueue queue = runWithin(narration().resolveQueue(document, false), 10s);
        QCOMPARE(queue.urls[0], env.narrationPath("doc/doc-1.mp3"));
        QCOMPARE(queue.urls[1], env.narrationPath("doc/doc-2.mp3"));
        QVERIFY(queue.urls[2].endsWith(QLatin1String("/confession-audio/doc/doc-3.mp3")));
    }

    // Two calls for the same document share one transfer and one record.
    void aSecondDownloadJoinsTheRunningOne()
    {
        ConfessionsEnv env;
        NarrationRequests requests(env);
        const ConfessionDocument document = markedTestDocument(QStringLiteral("doc"), 2);
        env.publishNarration(document);
        // The coroutine takes the document by value, so its frame owns the copy while it is
        // suspended. A QCoro task starts when it is called, so the first download is already under
        // way when the second is asked for.
        auto both = [](ConfessionDocument doc) -> QCoro::Task<int> {
            QCoro::Task<std::optional<DownloadedConfessionAudio>> first = narration().download(doc, 1);
            QCoro::Task<std::optional<DownloadedConfessionAudio>> second = narration().download(doc, 2);
            const auto a = co_await std::move(first);
            const auto b = co_await std::move(second);
            // Yields 2 only if both calls gave a record and both records carry the same time. The
            // calls passed 1 and 2, so a second download of its own would have a different time
            // and lower the sum to 1.
            co_return int(a.has_value()) + int(b.has_value() && b->downloadedAtMs == a->downloadedAtMs);
        };
        QCOMPARE(runWithin(both(document), 20s), 2);
        QCOMPARE(requests.take(), QStringList({"GET doc/doc-1.mp3", "GET doc/doc-2.mp3"}));
        // The entry for a running download has to be gone once it ends, or a later call would
        // still find the document busy.
        QVERIFY(!narration().isDownloading("doc"));
    }

    // The rows try each id in turn, first the document's and then the section's: a step up, a
    // separator inside the id, a drive prefix and a device name. The other id of the row is always
    // harmless.
    void idsThatLeaveTheirFolderGetNoFileAndNoDownload_data()
    {
        QTest::addColumn<QString>("documentId");
        QTest::addColumn<QString>("sectionId");
        QTest::newRow("parent document") << ".." << "s1";
        QTest::newRow("nested document") << "a/b" << "s1";
        QTest::newRow("drive document") << "c:x" << "s1";
        QTest::newRow("parent section") << "doc" << "..";
        QTest::newRow("nested section") << "doc" << "../../x";
        // A device name would open the device on Windows: not fetched even when the bucket holds it.
        QTest::newRow("device document") << "NUL" << "s1";
        QTest::newRow("device section") << "doc" << "com3";
    }

    // An id that cannot be a plain file name gets no local path and no download, but it still gets
    // a public address, so the queue keeps its entry for the section.
    void idsThatLeaveTheirFolderGetNoFileAndNoDownload()
    {
        QFETCH(QString, documentId);
        QFETCH(QString, sectionId);
        ConfessionsEnv env;
        ConfessionDocument document = markedTestDocument(QStringLiteral("doc"), 1);
        document.meta.id = documentId;
        document.chapters[0].sections[0].id = sectionId;
        env.server().putObject(ConfessionAudioDownloadService::kBucket, QStringLiteral("x.mp3"), "x");
        // Where both ids are free of slashes the bucket really holds the file. The download then
        // fails because of the id and not because the object is missing.
        if (!documentId.contains(QLatin1Char('/')) && !sectionId.contains(QLatin1Char('/')))
            env.server().putObject(ConfessionAudioDownloadService::kBucket, documentId + '/' + sectionId + ".mp3", "x");
        QCOMPARE(downloadNarration(document), std::nullopt);
        QCOMPARE(runWithin(narration().localPathIfExists(documentId, sectionId, false), 5s), std::nullopt);
        // Puts a record for the id, so the document counts as downloaded. The queue must still
        // answer with an address and not with a path built from that id.
        runWithin(DownloadedConfessionAudioStore::instance().put({.id = documentId}), 5s);
        const ConfessionAudioQueue queue = runWithin(narration().resolveQueue(document, false), 10s);
        QCOMPARE(queue.urls.size(), 1);
        QVERIFY(queue.urls[0].startsWith(QLatin1String("http://")));
        QCOMPARE(queue.urls[0], ConfessionAudioDownloadService::publicAddress(documentId, sectionId, false));
        // A slash inside an id must not reach the address as it stands, where it would read as one
        // more folder.
        QVERIFY(!queue.urls[0].contains(QLatin1String("a/b")));
        // Looks below the whole documents folder and not only the narration folder, so a file
        // written one level too high would be found as well.
        QCOMPARE(filesBelow(env.documentsPath(QString())), QStringList());
    }

    // Taken from the narration folder, "../keep" would be a neighbour and ".." the documents
    // folder itself. Both calls must leave every file alone, while "doc" goes with its modern
    // subfolder.
    void deleteRemovesOnlyAFolderInsideTheNarrationFolder()
    {
        ConfessionsEnv env;
        QVERIFY(writeFileBytes(env.documentsPath("keep/a.mp3"), "x"));
        QVERIFY(writeFileBytes(env.narrationPath("doc/modern/a.mp3"), "x"));
        runWithin(narration().deleteAudio(QStringLiteral("../keep")), 5s);
        runWithin(narration().deleteAudio(QStringLiteral("..")), 5s);
        QCOMPARE(filesBelow(env.documentsPath(QString())), QStringList({"confession_audio_downloads/doc/modern/a.mp3", "keep/a.mp3"}));
        runWithin(narration().deleteAudio(QStringLiteral("doc")), 5s);
        QCOMPARE(filesBelow(env.documentsPath(QString())), QStringList({"keep/a.mp3"}));
    }

    // One bad element costs only itself. The records around it are read, and the bad one is set
    // aside under a second key before any write can drop it.
    void theStoreReadsOnPastAnUnreadableElement()
    {
        ConfessionsEnv env;
        env.preferences().setString(DownloadedConfessionAudioStore::kKey,
                                    QStringLiteral(R"([{"id":"a"}, 7, {"id":"b","hasModern":true}])"));
        DownloadedConfessionAudioStore &store = DownloadedConfessionAudioStore::instance();
        runWithin(store.initialize(), 5s);
        QCOMPARE(store.records().size(), 2);
        // Fields absent from the JSON take the defaults of the struct, so a record with only an id
        // equals one built with only an id.
        QCOMPARE(*store.byId("a"), (DownloadedConfessionAudio{.id = "a"}));
        QVERIFY(store.byId("b")->hasModern);
        QCOMPARE(env.preferences().getString(DownloadedConfessionAudioStore::kKey + QStringLiteral("_unreadable")),
                 QStringLiteral("[7]"));

        QSignalSpy changed(&store, &DownloadedConfessionAudioStore::changed);
        // Removing an id that has no record neither signals nor writes. The stored text keeps its
        // old form, the 7 and the missing fields included, which shows that it was not written
        // again.
        runWithin(store.remove(QStringLiteral("unknown")), 5s);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(env.preferences().getString(DownloadedConfessionAudioStore::kKey),
                 QStringLiteral(R"([{"id":"a"}, 7, {"id":"b","hasModern":true}])"));
        // Replaces the record with the same id at its old place and writes the whole list anew.
        // The 7 is gone from the main key, and b now has all its fields spelled out.
        runWithin(store.put({.id = "a", .title = "A", .sizeBytes = 5}), 5s);
        QCOMPARE(env.preferences().getString(DownloadedConfessionAudioStore::kKey),
                 QStringLiteral(R"([{"id":"a","title":"A","hasModern":false,"sizeBytes":5,"downloadedAtMs":0},)"
                                R"({"id":"b","title":"","hasModern":true,"sizeBytes":0,"downloadedAtMs":0}])"));
        // Clearing removes the key itself; an empty array is not left behind.
        runWithin(store.clear(), 5s);
        QVERIFY(store.records().isEmpty());
        QCOMPARE(env.preferences().getString(DownloadedConfessionAudioStore::kKey), std::nullopt);
    }
};

// Tests the service that joins a document's text and its narration, which are installed and
// removed separately.
class ConfessionOfflinePackTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Offline and installed are different answers: a built-in text can be read offline without
    // having been installed, as apostles-creed shows.
    void onlyBuiltInsWithSectionsAreOfflineText()
    {
        ConfessionsEnv env;
        QVERIFY(ConfessionOfflinePackService::isTextOffline("apostles-creed"));
        QVERIFY(ConfessionOfflinePackService::isTextOffline("westminster-shorter-catechism"));
        QVERIFY(!ConfessionOfflinePackService::isTextOffline("nicene-creed"));
        QVERIFY(!ConfessionOfflinePackService::isTextOffline("test-remote"));
        QVERIFY(!ConfessionOfflinePackService::isTextInstalled("apostles-creed"));
        // Every built-in marked with text holds sections, and no other does.
        for (const BuiltInConfession &entry : builtInConfessions()) {
            const ConfessionDocument document = runWithin(ConfessionLibraryService::instance().loadDocument(entry.id), 10s);
            QCOMPARE(entry.hasText, !document.sections().isEmpty());
        }
    }

    // Only the id is passed, and the text is there afterwards along with the narration. Either
    // part can then be removed without touching the other.
    void narrationOfACatalogueDocumentInstallsItsTextFirst()
    {
        ConfessionsEnv env;
        const ConfessionDocument document = markedTestDocument(QStringLiteral("test-remote"), 2);
        env.publishCatalog({document});
        env.publishNarration(document);
        QList<double> progress;
        ConfessionOfflinePackService::Progress onProgress = [&progress](double f) { progress.push_back(f); };
        QVERIFY(runWithin(ConfessionOfflinePackService::instance().downloadAudioOnly("test-remote", onProgress), 20s));
        QVERIFY(ConfessionOfflinePackService::isTextInstalled("test-remote"));
        QVERIFY(ConfessionOfflinePackService::isAudioDownloaded("test-remote"));
        // Two sections make two steps, 0.5 and 1.0. Installing the text adds no step of its own.
        QCOMPARE(progress, QList<double>({0.5, 1.0}));

        runWithin(ConfessionOfflinePackService::instance().removeText("test-remote"), 5s);
        QVERIFY(!ConfessionOfflinePackService::isTextInstalled("test-remote"));
        QVERIFY(ConfessionOfflinePackService::isAudioDownloaded("test-remote"));
        runWithin(ConfessionOfflinePackService::instance().removeAudio("test-remote"), 5s);
        QVERIFY(!ConfessionOfflinePackService::isAudioDownloaded("test-remote"));
        // The folder goes too, not just the record and the files in it.
        QVERIFY(!QFileInfo::exists(env.narrationPath("test-remote")));
    }

    // With no text to be had the narration is not tried either: both calls report false, and the
    // bucket sees no request.
    void aDocumentNeitherBuiltInNorCataloguedCannotGoOffline()
    {
        ConfessionsEnv env;
        NarrationRequests requests(env);
        QVERIFY(!runWithin(ConfessionOfflinePackService::instance().ensureTextInstalled("nowhere"), 10s));
        QVERIFY(!runWithin(ConfessionOfflinePackService::instance().downloadAudioOnly("nowhere"), 10s));
        QVERIFY(requests.take().isEmpty());
        // Removing only built-in text does nothing.
        runWithin(ConfessionOfflinePackService::instance().removeText("apostles-creed"), 5s);
        QVERIFY(ConfessionOfflinePackService::isTextOffline("apostles-creed"));
    }
};

LECTORIO_TEST(ConfessionNarrationTest)
LECTORIO_TEST(ConfessionOfflinePackTest)

#include "confession_offline_test.moc"
