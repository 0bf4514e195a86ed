/*
 * Exercises the translation text download store, its button and its prompt, partly over HTTP
 * against a local backend and partly on fakes. Tests with a BibleBucket publish objects first and
 * then let a store fetch them; FakeTextFiles and PromptRig stage failures and held downloads
 * instead. The environment variables and the connectivity source belong to the whole process, so
 * the bucket's destructor and the cleanup slot put them back. Downloads are coroutines: runToEnd
 * waits for the end, while a tap or startDetached leaves the work running and the test polls with
 * the QTRY macros.
 */
#include "constants/bible_translations.h"
#include "services/bible/downloads/bible_audio_download_store.h"
#include "services/bible/downloads/bible_download_store.h"
#include "features/reader_core/presentation/translation/translation_text_download_control.h"
#include "local_backend.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/connectivity/connectivity_service.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"
#include "translation_download_fakes.h"
#include "utils/json.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The program's backend and data folder pointed at a local backend and a
// temporary folder; a hand-made two-book translation can be published.
class BibleBucket final {
public:
    // The old values are read in the initializer list because the body overwrites both variables.
    BibleBucket() : _previousUrl(qgetenv("SUPABASE_URL")), _previousData(qgetenv("LECTORIO_DATA_DIR"))
    {
        local::registerDefaultSchema(_server);
        // Port 0 lets the system pick a free port, so the address is known only after start() and
        // the variables are set below it.
        if (!_server.start(0))
            qFatal("the local backend could not listen on loopback");
        qputenv("SUPABASE_URL", _server.url().toString().toUtf8());
        qputenv("LECTORIO_DATA_DIR", _data.path().toUtf8());
    }
    ~BibleBucket()
    {
        // A destructor body runs before the members are destroyed, so the variables stop naming
        // the server and the folder while both still exist.
        qputenv("SUPABASE_URL", _previousUrl);
        qputenv("LECTORIO_DATA_DIR", _previousData);
    }

    // Ruth and Jonah, one chapter of two verses each.
    void publish(const QString &id)
    {
        Json books = Json::array();
        // Ruth gets 8 and Jonah 8 + 24 = 32, their places in the 66-book order.
        int order = 8;
        for (const auto &[bookId, name] : {std::pair{"ruth", "Ruth"}, std::pair{"jonah", "Jonah"}}) {
            books.push_back(Json{{"id", bookId}, {"name", name}, {"testament", "OT"}, {"order", order}, {"chapterCount", 1}});
            order += 24;
            // The name is a plain char pointer here, so it has to become a std::string before a
            // suffix can be added. The verses read "Ruth one", "Ruth two" and so on.
            const Json verses = Json::array({Json{{"number", 1}, {"text", std::string(name) + " one"}},
                                             Json{{"number", 2}, {"text", std::string(name) + " two"}}});
            const Json book{{"id", bookId}, {"name", name}, {"translation", id.toStdString()},
                            {"chapters", Json::array({Json{{"number", 1}, {"verses", verses}}})}};
            // Each book is an object of its own, for example translations/asv/books/ruth.json, so
            // failBook can break one while the index and the other book are still served.
            put(id, QStringLiteral("books/%1.json").arg(QString::fromLatin1(bookId)), QByteArray::fromStdString(book.dump()));
        }
        put(id, "index.json",
            QByteArray::fromStdString(Json{{"id", id.toStdString()}, {"translation", id.toStdString()}, {"books", books}}.dump()));
    }
    void publishParagraphs(const QString &id, const QByteArray &sidecar) { put(id, "paragraphs.json", sidecar); }
    // Makes the backend answer requests for one book with the given HTTP status. The path has to
    // match the one publish() builds, or the failure hits nothing.
    void failBook(const QString &id, const QString &bookId, int status)
    {
        _server.failObject("bibles", QStringLiteral("translations/%1/books/%2.json").arg(id, bookId), status);
    }

private:
    void put(const QString &id, const QString &path, const QByteArray &data)
    {
        _server.putObject("bibles", QStringLiteral("translations/") + id + QLatin1Char('/') + path, data);
    }

    local::LocalBackend _server;
    QTemporaryDir _data;
    QByteArray _previousUrl;
    QByteArray _previousData;
};

// The reference points into the list that editionOnlyTranslations() returns, so that list has to
// outlive the call. With no match the run aborts, as qFatal does not return.
const BibleTranslation &downloadableEditionText()
{
    for (const BibleTranslation &translation : editionOnlyTranslations())
        if (translation.downloadable)
            return translation;
    qFatal("no downloadable edition-only text");
}

BibleAudioCatalogEntry audioEntry(const QString &translation)
{
    // The size is 1.2 × 1024³ = 1288490188.8 rounded up, which the prompt shows as "1.2 GB".
    // Counted in units of 1000³ it would read 1.3, so the prompt test also pins the unit.
    return BibleAudioCatalogEntry{.id = translation + QStringLiteral("-read"), .translation = translation,
                                  .name = translation, .baseUrl = QStringLiteral("http://127.0.0.1:1/audio"),
                                  .fileSizeBytes = qint64(1288490189)};
}

// The ASV's text control with an audio catalogue row, in a shown window.
struct PromptRig {
    // The member order matters. The stores take the fakes declared before them, and the window
    // comes after both stores, so it is destroyed first and deletes its child control while the
    // stores still exist.
    PromptRig() : texts(files), audio(BibleJsonService::instance(), library)
    {
        window.resize(1280, 800);
        control = new TranslationTextDownloadControl(texts, &audio, *translationById("asv"), audioEntry("asv"), &window);
        window.show();
    }
    FakeTextFiles files;
    BibleDownloadStore texts;
    FakeAudioLibrary library;
    BibleAudioDownloadStore audio;
    QWidget window;
    TranslationTextDownloadControl *control;
};

} // namespace

// Qt Test calls the private slots in the order they are declared, and a slot with a _data twin
// once for each row. Every test builds its own store, so download state does not pass from one to
// the next.
class TranslationTextDownloadsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Audio downloads take their book list from the KJV's index.
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData("kjv")); }
    // Runs before each test and each data row, so that no result depends on the network of the
    // machine. A test that needs another connection replaces this source itself.
    void init()
    {
        ConnectivityService::instance().setSourceForTesting(std::make_shared<ScriptedConnectivitySource>());
    }
    // Qt Test calls this even when a check has failed and left the test early, so a scripted
    // source does not reach the next test.
    void cleanup() { ConnectivityService::instance().setSourceForTesting(nullptr); }

    // The side-car of a text not yet downloaded comes from storage, whole.
    void paragraphMarksOfADownloadableTextAreReadFromStorage()
    {
        BibleBucket bucket;
        bucket.publish("drc");
        bucket.publishParagraphs("drc", R"({"format": "bible-paragraphs-v1", "books": {"ruth": {"1": [2]}}})");
        BibleParagraphService &paragraphs = BibleParagraphService::instance();
        // The service is a singleton, so this holds only as long as nothing earlier in the process
        // has loaded "drc". A new test should pick another id.
        QVERIFY(!paragraphs.isLoaded("drc"));
        runToEnd(paragraphs.ensureLoaded("drc"));
        // The side-car lists the verses that begin a paragraph under book and chapter: [2] makes
        // verse 2 a start and leaves verse 1 without a mark.
        QVERIFY(paragraphs.isParagraphStart("ruth", 1, "drc", 2));
        QVERIFY(!paragraphs.isParagraphStart("ruth", 1, "drc", 1));
    }

    void downloadShowsRisingProgressAndEndsDownloaded()
    {
        BibleBucket bucket;
        bucket.publish("asv");
        BibleDownloadStore store;
        runToEnd(store.initialize());
        QVERIFY(!store.isDownloaded("asv"));
        QList<double> seen;
        // Declared after the store and the list, so it is destroyed first and cuts the connection
        // before the lambda's references end.
        QObject context;
        // An idle store reports no progress, so notifications outside the download add nothing to
        // the list.
        connect(&store, &BibleDownloadStore::changed, &context, [&] {
            if (const auto progress = store.progressFor("asv"))
                seen.append(*progress);
        });
        runToEnd(store.download("asv"));

        // Three values are the least that show a step between the 0.0 at the start and the 1.0 at
        // the end.
        QVERIFY2(seen.size() >= 3, qPrintable(QString::number(seen.size())));
        QCOMPARE(seen.first(), 0.0);
        QCOMPARE(seen.last(), 1.0);
        for (qsizetype i = 1; i < seen.size(); ++i)
            QVERIFY(seen[i] > seen[i - 1]);
        QVERIFY(store.isDownloaded("asv"));
        // Progress exists only while a download runs; the last 1.0 gives way to no value, not to a
        // lasting 1.0.
        QCOMPARE(store.progressFor("asv"), std::nullopt);
        QCOMPARE(store.errorFor("asv"), std::nullopt);
        QCOMPARE(store.downloadedCount(), 1);
    }

    void aFailedBookLeavesAnErrorThatTheNextPressClears()
    {
        BibleBucket bucket;
        bucket.publish("asv");
        bucket.failBook("asv", "jonah", 500);
        BibleDownloadStore store;
        runToEnd(store.initialize());
        // Without an audio store and a catalogue entry there is nothing to ask about, so a tap
        // starts the text download with no prompt.
        TranslationTextDownloadControl control(store, nullptr, *translationById("asv"), std::nullopt);
        QCOMPARE(control.toolTip(), QStringLiteral("Download for offline"));
        QCOMPARE(control.iconName(), QStringLiteral("download"));

        tap(&control);
        QVERIFY(control.showsRing());
        QVERIFY(!control.isTappable());
        // The end of progress marks the end of the run, whether it succeeded or failed, so the
        // error is read only after this.
        QTRY_VERIFY_WITH_TIMEOUT(!store.progressFor("asv"), 10000);
        // Ruth arrives and Jonah answers 500, which gives 1 of 2.
        const QString partly = QStringLiteral(
            "The translation download stopped midway: 1 of 2 books arrived. Try again to fetch the rest.");
        QCOMPARE(store.errorFor("asv"), partly);
        QVERIFY(!store.isDownloaded("asv"));
        QCOMPARE(control.toolTip(), partly + QStringLiteral(" Tap to retry."));
        QCOMPARE(control.iconName(), QStringLiteral("error_outline"));

        bucket.publish("asv");
        bucket.failBook("asv", "jonah", 0);
        // The spy is made after the failed run, so it counts only the notifications of the retry.
        QSignalSpy changes(&store, &BibleDownloadStore::changed);
        tap(&control);
        QVERIFY(changes.size() >= 1);
        // The first notification of the retry already carries no error.
        QCOMPARE(store.errorFor("asv"), std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(store.isDownloaded("asv"), 10000);
        QCOMPARE(control.iconName(), QStringLiteral("offline_pin"));
        QCOMPARE(control.toolTip(), QStringLiteral("Downloaded — tap to remove offline copy"));
    }

    // A server that answers it has no such file is no connection fault, nor is its own failure;
    // where some books came, how many did.
    void aFailureSaysWhatWentWrong_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QString>("message");
        // When no book arrives the message depends on the status; once one has arrived the count
        // takes its place. The last two rows share the status 503 and differ only in that.
        const QStringList both{"ruth", "jonah"};
        QTest::newRow("not found") << 404 << both << "The account server doesn't offer this translation.";
        QTest::newRow("gone") << 410 << both << "The account server doesn't offer this translation.";
        QTest::newRow("server error") << 503 << both
                                      << "The account server couldn't send this translation (HTTP 503).";
        QTest::newRow("one book of two")
            << 503 << QStringList{"jonah"}
            << "The translation download stopped midway: 1 of 2 books arrived. Try again to fetch the rest.";
    }
    void aFailureSaysWhatWentWrong()
    {
        QFETCH(int, status);
        QFETCH(QStringList, failing);
        BibleBucket bucket;
        bucket.publish("asv");
        for (const QString &book : failing)
            bucket.failBook("asv", book, status);
        BibleDownloadStore store;
        runToEnd(store.initialize());
        runToEnd(store.download("asv"));
        // QTEST compares with the row's "message" column. A missing error becomes an empty string,
        // which no row expects, so a download that wrongly succeeds fails here.
        QTEST(store.errorFor("asv").value_or(QString()), "message");
        QVERIFY(!store.isDownloaded("asv"));
    }

    void aSecondDownloadWhileOneRunsIsIgnored()
    {
        BibleBucket bucket;
        bucket.publish("asv");
        BibleDownloadStore store;
        QSignalSpy changes(&store, &BibleDownloadStore::changed);
        // The task runs at once up to its first suspension, so the progress of 0.0 is there before
        // the event loop turns.
        startDetached(store.download("asv"));
        QCOMPARE(store.progressFor("asv"), 0.0);
        const qsizetype before = changes.size();
        // The second task is kept so that it can be asked whether it is done. It is ready without
        // ever waiting, and the unchanged signal count shows that it told listeners nothing.
        QCoro::Task<> second = store.download("asv");
        QVERIFY(second.isReady());
        QCOMPARE(changes.size(), before);
        QTRY_VERIFY_WITH_TIMEOUT(store.isDownloaded("asv"), 10000);
    }

    void aDownloadedEditionTextIsFoundAfterARestart()
    {
        BibleBucket bucket;
        const QString id = downloadableEditionText().id;
        bucket.publish(id);
        {
            // The inner scope ends the first store while the bucket, and with it the data folder,
            // lives on. That stands for a restart of the program.
            BibleDownloadStore store;
            runToEnd(store.download(id));
            QVERIFY(store.isDownloaded(id));
        }
        BibleDownloadStore restarted;
        // A new store knows of no copies until initialize() has looked for them, even when the
        // files are there.
        QVERIFY(!restarted.isDownloaded(id));
        runToEnd(restarted.initialize());
        QVERIFY(restarted.isDownloaded(id));
        QCOMPARE(restarted.downloadedCount(), 1);
    }

    void aFailingCheckIsSkippedAndListenersHearOnce()
    {
        FakeTextFiles files;
        const QList<BibleTranslation> &all = downloadableBibleTranslations();
        // With three entries or more, the first, the second and the last are different
        // translations.
        QVERIFY(all.size() >= 3);
        // The first text is present and its check fails, so it must count as not downloaded. The
        // last one being found shows that the scan went on to the end.
        files.failingChecks = {all[0].id};
        files.present = {all[0].id, all[1].id, all.last().id};
        BibleDownloadStore store(files);
        QSignalSpy changes(&store, &BibleDownloadStore::changed);
        runToEnd(store.initialize());
        // Two copies are found, yet the whole scan sends a single notification.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(files.checks, int(all.size()));
        QVERIFY(!store.isDownloaded(all[0].id));
        QVERIFY(store.isDownloaded(all[1].id));
        QVERIFY(store.isDownloaded(all.last().id));
    }

    void aFailedRemovalKeepsTheCopyAndSaysSo()
    {
        FakeTextFiles files;
        files.present = {"asv"};
        files.removalFails = true;
        BibleDownloadStore store(files);
        runToEnd(store.initialize());
        TranslationTextDownloadControl control(store, nullptr, *translationById("asv"), std::nullopt);
        QCOMPARE(control.iconName(), QStringLiteral("offline_pin"));

        // On a downloaded text a tap removes the copy. The control catches the failure and shows
        // it as its tooltip.
        tap(&control);
        QTRY_COMPARE(control.toolTip(), QStringLiteral("Couldn't remove the offline copy."));
        QVERIFY(store.isDownloaded("asv"));
        QVERIFY(files.present.contains("asv"));

        files.removalFails = false;
        tap(&control);
        QTRY_VERIFY(!store.isDownloaded("asv"));
        QVERIFY(!files.present.contains("asv"));
        QCOMPARE(control.toolTip(), QStringLiteral("Download for offline"));
    }

    void theRemovalThrowsToDirectCallers()
    {
        FakeTextFiles files;
        files.present = {"asv"};
        files.removalFails = true;
        BibleDownloadStore store(files);
        runToEnd(store.initialize());
        // The store passes the failure on to whoever awaits the removal; a non-empty text shows
        // that one came out of the task.
        QVERIFY(!failureTextOf(store.removeDownload("asv")).isEmpty());
        QVERIFY(store.isDownloaded("asv"));
    }

    void withNarratedAudioThePromptOffersBoth_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("textStarts");
        // The third action, "Text + audio", has a test of its own below, as it also goes through
        // the connection check.
        QTest::newRow("cancel") << "Cancel" << false;
        QTest::newRow("text only") << "Text only" << true;
    }
    void withNarratedAudioThePromptOffersBoth()
    {
        QFETCH(QString, choice);
        QFETCH(bool, textStarts);
        PromptRig rig;
        tap(rig.control);
        AlertDialogPanel *prompt = shownAlert(&rig.window);
        QVERIFY(prompt);
        QCOMPARE(prompt->title(), QStringLiteral("Download ASV"));
        QCOMPARE(prompt->body(),
                 QStringLiteral("The text downloads for offline reading. This translation also has narrated audio (1.2 GB) — "
                                "much larger, so it is downloaded separately. Add it now?"));
        QCOMPARE(prompt->actionLabels(), (QStringList{"Cancel", "Text only", "Text + audio"}));
        tap(prompt->action(choice));
        // The prompt has to be gone before the next check. In the "cancel" row the text is not
        // downloaded from the start, so that comparison alone would pass at once.
        QTRY_VERIFY(!shownAlert(&rig.window));
        QTRY_COMPARE(rig.texts.isDownloaded("asv"), textStarts);
        QCOMPARE(rig.library.downloadedBooks, QStringList());
    }

    void withAudioInstalledOrRunningTheTextDownloadsAlone_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("installed") << false;
        QTest::newRow("downloading") << true;
    }
    void withAudioInstalledOrRunningTheTextDownloadsAlone()
    {
        QFETCH(bool, running);
        PromptRig rig;
        if (running) {
            // The fake holds this book back until its gate opens, which keeps the audio download
            // running while the control is tapped.
            rig.library.heldBook = "genesis";
            startDetached(rig.audio.downloadTranslation(audioEntry("asv")));
            QTRY_VERIFY(rig.audio.progressFor("asv"));
        } else {
            // One installed book is enough for the control to leave out the prompt.
            rig.library.installBooks("asv", {"ruth"});
        }
        tap(rig.control);
        QVERIFY(!shownAlert(&rig.window));
        QTRY_VERIFY(rig.texts.isDownloaded("asv"));
        // Cancelling comes before the gate opens, so the held download finds itself cancelled when
        // it goes on. Waiting for its progress to end keeps the detached task from outliving the
        // rig. In the "installed" row nothing is running and the wait ends at once.
        rig.audio.cancel("asv");
        rig.library.gate.open();
        QTRY_VERIFY(!rig.audio.progressFor("asv"));
    }

    // The prompt stands for the confirmation, but the connection is still checked.
    void textAndAudioSkipsTheConfirmationButNotTheGate()
    {
        // Replaces the source set by init(), and does so before the tap that leads to the
        // connection check.
        ConnectivityService::instance().setSourceForTesting(
            std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::none}));
        PromptRig rig;
        tap(rig.control);
        AlertDialogPanel *prompt = shownAlert(&rig.window);
        QVERIFY(prompt);
        tap(prompt->action("Text + audio"));
        QTRY_COMPARE(snackText(&rig.window), QStringLiteral("You're offline — connect to the internet to download Bible audio."));
        QVERIFY(!shownAlert(&rig.window));
        // Only the audio is held back by the missing connection; the text, which comes from the
        // fake files here, is stored all the same.
        QVERIFY(rig.texts.isDownloaded("asv"));
        QCOMPARE(rig.audio.progressFor("asv"), std::nullopt);
        QCOMPARE(rig.library.downloadedBooks, QStringList());
    }
};

LECTORIO_TEST(TranslationTextDownloadsTest)
#include "translation_text_downloads_test.moc"
