// Saving single hymns for offline play: the files and record a download
// writes, updates, removal and joined downloads; the download button's
// states; and the downloads sheet with its sizes, update marks and rows.

#include "features/hymns/application/downloaded_hymns_store.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/application/hymn_download_bytes.h"
#include "features/hymns/application/hymn_download_service.h"
#include "features/hymns/presentation/widgets/hymn_download_button.h"
#include "features/hymns/presentation/widgets/hymn_downloads_sheet.h"
#include "hymn_score_catalog_env.h"
#include "services/downloads/unavailable_reason.h"
#include "services/hymns/hymn_data_service.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/text/kit_text.h"
#include "support/fake_audio_queue_player.h"
#include "support/file_bytes.h"
#include "services/http/forwarding_proxy.h"
#include "support/kit_pointer.h"
#include "support/loopback_http_server.h"
#include "support/scoped_env.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A catalogue row of the hymn with a piano and an organ recording and a score.
void seedRecordedRow(HymnScoreCatalogEnv &env, const QString &hymnId, Json extra = Json::object())
{
    // The bodies have different lengths, 3000 bytes for the piano, 2000 for the organ and 6 for
    // the SVG, so a size sum in a test shows which files were counted. What publish returns goes
    // straight into the row's URL columns.
    const QString piano = env.content().publish("hymnals", "recordings/" + hymnId + "/piano.mp3", QByteArray(3000, 'p'));
    const QString organ = env.content().publish("hymnals", "recordings/" + hymnId + "/organ.mp3", QByteArray(2000, 'o'));
    const QString svg = env.content().publish("hymnals", "scores/" + hymnId + ".svg", "<svg/>");
    const QString map = env.content().publish("hymnals", "scores/" + hymnId + ".map.json", smallScoreMap().toUtf8());
    Json columns{{"audio_url_piano", piano}, {"audio_url_organ", organ}, {"score_svg_url", svg},
                 {"score_map_url", map},     {"author", "Isaac Watts"},  {"hymnal_tradition", "unknown"},
                 {"hymnal_short_code", "TST"}};
    // Merged last, so a test can add a column such as version or replace a default: passing
    // score_svg_url points the row at another file while the score published above goes unused.
    columns.update(extra);
    env.seedRow(hymnId, columns);
}

// Waits for the download for up to 20 seconds and hands back its record. An empty optional means
// there was nothing to save; a failure comes out as an exception, which downloadFailure turns into
// text. The progress list is borrowed by the callback and written to while the download runs, so
// it has to outlive the call.
std::optional<DownloadedHymn> downloadHymn(const QString &hymnId, QList<double> *progress = nullptr,
                                           QStringList traditions = {})
{
    return runWithin(HymnDownloadService::instance().download(hymnId, 1000, traditions,
                                                              [progress](double fraction) {
                                                                  if (progress)
                                                                      progress->append(fraction);
                                                              }),
                     20s);
}

// What the user is told of a download that fails; empty when it does not.
QString downloadFailure(const QString &hymnId)
{
    // Catching everything and passing on std::current_exception() keeps the exception's own type,
    // which failureSentence can then inspect. A download that returns no record without throwing
    // also gives an empty string here, so an empty answer doesn't prove that a hymn was saved.
    try {
        (void)downloadHymn(hymnId);
    } catch (...) {
        return failureSentence(std::current_exception(), QStringLiteral("this hymn"));
    }
    return {};
}

// The names come sorted, so they can be compared with a fixed list whatever order the files were
// written in. A folder that doesn't exist gives an empty list, which is how a failed download that
// wrote nothing appears.
QStringList hymnFiles(HymnScoreCatalogEnv &env, const QString &hymnId)
{
    return QDir(env.content().documentsPath("hymn_downloads/" + hymnId)).entryList(QDir::Files, QDir::Name);
}

// Builds a record alone and writes no files, which is enough for the button and sheet tests, since
// they read the store. The version and the time are the parts that matter there: one decides the
// update mark, the other the place in the list.
DownloadedHymn savedHymn(const QString &id, const QString &title, qint64 bytes, int version, qint64 at)
{
    DownloadedHymn saved;
    saved.id = id;
    saved.title = title;
    saved.author = QStringLiteral("Isaac Watts");
    saved.sizeBytes = bytes;
    saved.version = version;
    saved.downloadedAtMs = at;
    saved.kind = QStringLiteral("chorale");
    return saved;
}

} // namespace

// The download service and the downloaded hymns store are reached through instance(), so the tests
// share those objects. Each test that uses them therefore builds a HymnScoreCatalogEnv first and
// does its seeding before it starts a download or makes a widget. A slot whose name ends in _data
// supplies the rows for the slot of the same name, which Qt Test runs once for each row.
class HymnDownloadsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDownloadWritesItsFilesAndRecord()
    {
        HymnScoreCatalogEnv env;
        seedRecordedRow(env, "our-help");
        (void)env.content().takeReads();
        QList<double> progress;
        const std::optional<DownloadedHymn> saved = downloadHymn("our-help", &progress);
        QVERIFY(saved);
        // Progress counts three steps for four files: two recordings and one score, whose SVG and
        // map together make a single step.
        QCOMPARE(progress, QList<double>({1.0 / 3, 2.0 / 3, 1.0}));
        QCOMPARE(hymnFiles(env, "our-help"), QStringList({"organ.mp3", "piano.mp3", "score.map.json", "score.svg"}));
        // An instrument is a pair with its label first. The piano leads here, although organ.mp3
        // comes first in the sorted folder listing.
        QCOMPARE(saved->instruments.size(), 2);
        QCOMPARE(saved->instruments.at(0).first, QStringLiteral("Piano"));
        QVERIFY(saved->traditions.isEmpty());
        QCOMPARE(saved->version, 1);
        QCOMPARE(saved->author, std::optional<QString>("Isaac Watts"));
        // The recordings give 3000 + 2000, "<svg/>" gives 6, and the map adds its length in UTF-8
        // bytes, not in characters.
        QCOMPARE(saved->sizeBytes, 3000 + 2000 + 6 + smallScoreMap().toUtf8().size());
        // The record handed back has to equal the stored one, so a caller can use it without
        // reading the store again.
        QCOMPARE(DownloadedHymnsStore::instance().byId("our-help"), saved);
        QVERIFY(env.content().leftovers().isEmpty());
    }

    void updatingKeepsRecordingsAndFetchesTheScoreAgain()
    {
        HymnScoreCatalogEnv env;
        // A third recording of 500 bytes, which the folder prepared below doesn't hold, so the
        // update has something new to fetch.
        const QString choir = env.content().publish("hymnals", "recordings/our-help/choir.mp3", QByteArray(500, 'c'));
        seedRecordedRow(env, "our-help", Json{{"version", 3}, {"title", "O God, Our Help"}, {"audio_url_choir", choir}});
        // What an earlier download left: the piano recording and an older score.
        const QString folder = env.content().documentsPath("hymn_downloads/our-help");
        // The files are written without putting a record in the store, so it is the piano's file
        // on disk that spares it a second fetch.
        QVERIFY(writeFileBytes(folder + "/piano.mp3", "kept piano"));
        QVERIFY(writeFileBytes(folder + "/score.svg", "<svg>old</svg>"));
        (void)env.content().takeReads();
        const std::optional<DownloadedHymn> updated = downloadHymn("our-help", nullptr, {"reformed"});
        QVERIFY(updated);
        // Sorted because the order in which the files are fetched is no part of what is checked.
        QStringList reads = env.content().takeReads();
        reads.sort();
        // The piano is absent because its file was already there. The choir and organ are fetched
        // because they were missing, and both score files are fetched even though an SVG was
        // present, since a new version may have changed the score.
        QCOMPARE(reads, QStringList({"hymnals/recordings/our-help/choir.mp3", "hymnals/recordings/our-help/organ.mp3",
                                     "hymnals/scores/our-help.map.json", "hymnals/scores/our-help.svg"}));
        QCOMPARE(readFileBytes(folder + "/piano.mp3"), QByteArray("kept piano"));
        QCOMPARE(readFileBytes(folder + "/score.svg"), QByteArray("<svg/>"));
        QCOMPARE(updated->version, 3);
        QCOMPARE(updated->title, QStringLiteral("O God, Our Help"));
        QCOMPARE(updated->traditions, QStringList{"reformed"});
        QCOMPARE(updated->instruments.size(), 3);
        // The column audio_url_choir is listed under the label "Acappella", and it comes ahead of
        // the piano.
        QCOMPARE(updated->instruments.first().first, QStringLiteral("Acappella"));
        // The kept piano counts with the 10 bytes of "kept piano" that are on disk, not with the
        // 3000 the server would send: 500 + 10 + 2000 + 6, plus the map.
        QCOMPARE(updated->sizeBytes, 500 + 10 + 2000 + 6 + smallScoreMap().toUtf8().size());
    }

    // A fresh download whose score answers are no score keeps the score saved before.
    void aBadScoreKeepsTheSavedOne_data()
    {
        // Each row spoils one half of the score and leaves the other sound: an HTML page in place
        // of the SVG beside a good map, then a good SVG beside a map cut to its first 20 bytes.
        // Either must be enough to turn down the pair.
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<QByteArray>("map");
        QTest::newRow("an error page for the SVG") << QByteArray("<html><body>Service Unavailable</body></html>")
                                                   << smallScoreMap().toUtf8();
        QTest::newRow("a map cut short") << QByteArray("<svg/>") << smallScoreMap().toUtf8().left(20);
    }
    void aBadScoreKeepsTheSavedOne()
    {
        QFETCH(QByteArray, svg);
        QFETCH(QByteArray, map);
        HymnScoreCatalogEnv env;
        const QString folder = env.content().documentsPath("hymn_downloads/our-help");
        // The saved map is made with another argument than the one the server offers in the first
        // row, so the later comparison can tell which of the two is on disk.
        const QByteArray savedMap = smallScoreMap(2).toUtf8();
        QVERIFY(writeFileBytes(folder + "/score.svg", "<svg>saved</svg>"));
        QVERIFY(writeFileBytes(folder + "/score.map.json", savedMap));
        // These two columns replace the sound score addresses that seedRecordedRow fills in, while
        // the recordings stay as they are and download normally.
        seedRecordedRow(env, "our-help",
                        Json{{"score_svg_url", env.content().publish("hymnals", "scores/bad.svg", svg)},
                             {"score_map_url", env.content().publish("hymnals", "scores/bad.map.json", map)}});
        const std::optional<DownloadedHymn> updated = downloadHymn("our-help");
        QVERIFY(updated);
        // Both saved files have to survive, also the one whose new counterpart was sound. A
        // drawing beside a map from another version would put the cursor in the wrong places, so
        // the score is replaced as a pair or not at all.
        QCOMPARE(readFileBytes(folder + "/score.svg"), QByteArray("<svg>saved</svg>"));
        QCOMPARE(readFileBytes(folder + "/score.map.json"), savedMap);
        QCOMPARE(updated->scoreSvgPath, std::optional<QString>(folder + "/score.svg"));
        QCOMPARE(updated->scoreMapPath, std::optional<QString>(folder + "/score.map.json"));
        // The size counts the score that was kept: "<svg>saved</svg>" is 16 bytes, and savedMap
        // stands in the sum instead of the map that was offered.
        QCOMPARE(updated->sizeBytes, 3000 + 2000 + 16 + savedMap.size());
        QCOMPARE(hymnFiles(env, "our-help"), QStringList({"organ.mp3", "piano.mp3", "score.map.json", "score.svg"}));

        // Without a score saved before, the hymn is saved without one.
        runWithin(HymnDownloadService::instance().deleteHymn("our-help"), 5s);
        // The deletion has taken the saved score along with the recordings, so the same bad
        // answers now meet an empty folder. The download still succeeds, because a score is
        // optional beside the recordings.
        const std::optional<DownloadedHymn> fresh = downloadHymn("our-help");
        QVERIFY(fresh);
        // Both paths stay unset in both rows, and the sound half of the pair is not left in the
        // folder either.
        QCOMPARE(fresh->scoreSvgPath, std::nullopt);
        QCOMPARE(fresh->scoreMapPath, std::nullopt);
        QCOMPARE(hymnFiles(env, "our-help"), QStringList({"organ.mp3", "piano.mp3"}));
    }

    void nothingToSaveAndRemoval()
    {
        HymnScoreCatalogEnv env;
        // A confession narration's id has no catalogue row: the download says the server lacks it.
        QCOMPARE(downloadFailure("confession-westminster"), QStringLiteral("The account server doesn't offer this hymn."));
        // A failed download must leave no record, or the hymn would be listed as saved without any
        // files to play.
        QVERIFY(!DownloadedHymnsStore::instance().byId("confession-westminster"));
        // Recordings outside http and https are not fetched.
        env.seedRow("local", Json{{"audio_url_piano", "file:///etc/hosts"}});
        // The row exists but has no recording that may be fetched, so the answer is an empty
        // optional and not an exception. An exception would leave downloadHymn and fail the test.
        QVERIFY(!downloadHymn("local"));

        seedRecordedRow(env, "our-help");
        QVERIFY(downloadHymn("our-help"));
        // A file that no download wrote. Removal has to take the whole folder, because deleting
        // just the files named in the record would leave this one and the folder behind.
        QVERIFY(writeFileBytes(env.content().documentsPath("hymn_downloads/our-help/notes.txt"), "kept by nobody"));
        runWithin(HymnDownloadService::instance().deleteHymn("our-help"), 5s);
        QVERIFY(!QFileInfo::exists(env.content().documentsPath("hymn_downloads/our-help")));
        QVERIFY(!DownloadedHymnsStore::instance().byId("our-help"));
    }

    // A download that fails says why, and keeps no record; what arrived stays for the next try.
    void aFailedDownloadSaysWhy_data()
    {
        // The fault column picks the setup in the test body, said is the full sentence the user
        // gets, and kept lists the files that remain in the hymn's folder.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("server down") << "down"
                                     << "Couldn't reach the account server for this hymn. Check your connection and "
                                        "try again."
                                     << QStringList();
        QTest::newRow("refused by a proxy") << "proxy" << "The network's proxy refused the request for this hymn."
                                            << QStringList();
        // The organ sends 200 of the 65536 bytes it announced, so it counts as not arrived and
        // leaves no organ.mp3 behind. The whole piano file stays, and the sentence reports 1 of 2.
        QTest::newRow("cut off midway") << "midway"
                                        << "The hymn download stopped midway: 1 of 2 recordings arrived. Try again "
                                           "to fetch the rest."
                                        << QStringList({"piano.mp3"});
    }
    void aFailedDownloadSaysWhy()
    {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        QFETCH(QStringList, kept);
        HymnScoreCatalogEnv env;
        // The piano's recording comes whole; the organ's announces more than it sends, and closes.
        LoopbackHttpServer cutting([](const HttpRequest &request) {
            if (request.path.contains(QStringLiteral("piano")))
                return HttpAnswer{.body = QByteArray(3000, 'p'), .headers = {{"Content-Type", "audio/mpeg"}}};
            return HttpAnswer{.body = QByteArray(200, 'o'),
                              .headers = {{"Content-Type", "audio/mpeg"}, {"Content-Length", "65536"}},
                              .withoutLength = true};
        });
        // The midway row names two recordings and no score, so that the count in the message
        // depends on the recordings alone. The other faults use the full row.
        if (fault == QLatin1String("midway"))
            env.seedRow("our-help", Json{{"audio_url_piano", cutting.url(QStringLiteral("/piano.mp3")).toStdString()},
                                         {"audio_url_organ", cutting.url(QStringLiteral("/organ.mp3")).toStdString()}});
        else
            seedRecordedRow(env, "our-help");
        // The proxy is built for every row, but http_proxy names it just in the proxy row; in the
        // others the variable is blank and requests go straight to the server.
        ForwardingProxy proxy(ForwardingProxy::Mode::refusesRequests);
        const QByteArray through = fault == QLatin1String("proxy") ? proxy.address().toLatin1() : QByteArray();
        const ScopedEnv http("http_proxy", through);
        // A no_proxy setting on the machine could exempt loopback addresses, and the request would
        // then bypass the proxy. Both spellings are blanked because HTTP clients may read either
        // one.
        const ScopedEnv none("no_proxy", {});
        const ScopedEnv noneUpper("NO_PROXY", {});
        // Stopped after the row is seeded, so that the download is what meets the outage and not
        // the setup.
        if (fault == QLatin1String("down"))
            env.content().server().stop();
        QCOMPARE(downloadFailure("our-help"), said);
        QVERIFY(!DownloadedHymnsStore::instance().byId("our-help"));
        // Checked together with the missing record: after the midway fault piano.mp3 is on disk,
        // yet the hymn doesn't count as downloaded.
        QCOMPARE(hymnFiles(env, "our-help"), kept);
    }

    void twoDownloadsOfOneHymnShareTheFetches()
    {
        HymnScoreCatalogEnv env;
        seedRecordedRow(env, "our-help");
        (void)env.content().takeReads();
        std::optional<DownloadedHymn> first, second;
        int done = 0;
        // A coroutine lambda reads its captures through the lambda object, also after it resumes.
        // It is therefore a named local that lives on while both tasks run, and the results go
        // through a pointer to variables of the test.
        const auto run = [&done](std::optional<DownloadedHymn> *into) -> QCoro::Task<> {
            QCoro::Task<std::optional<DownloadedHymn>> downloading =
                HymnDownloadService::instance().download("our-help", 1000, {});
            *into = co_await std::move(downloading);
            ++done;
        };
        // A QCoro task starts when it is called, so the second request arrives while the first is
        // still under way. Holding both tasks in locals keeps them until the end of the test.
        QCoro::Task<> a = run(&first);
        QCoro::Task<> b = run(&second);
        // The wait runs the event loop, which both downloads need in order to finish, and gives
        // them up to 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(done, 2, 20000);
        // Equality alone would also hold for two empty answers, so the first one is checked to
        // hold a record.
        QVERIFY(first && first == second);
        QStringList reads = env.content().takeReads();
        reads.sort();
        // Four reads and not eight: the second caller received the first one's result without
        // fetching anything itself.
        QCOMPARE(reads, QStringList({"hymnals/recordings/our-help/organ.mp3", "hymnals/recordings/our-help/piano.mp3",
                                     "hymnals/scores/our-help.map.json", "hymnals/scores/our-help.svg"}));
    }

    void theButtonsStates()
    {
        HymnScoreCatalogEnv env;
        // Set before the ConnectivityStore is built, so the buttons made with it start out online.
        env.setOnline(true);
        ConnectivityStore network;
        DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
        runWithin(store.put(savedHymn("old", "Old", 10, 1, 1)), 5s);
        runWithin(store.put(savedHymn("current", "Current", 10, 2, 2)), 5s);
        QWidget page;
        page.resize(300, 300);
        // The page is the parent and owns the button, so nothing here deletes it. The version is
        // the catalogue's, and an empty one stands for a hymn whose version isn't known.
        const auto button = [&](const QString &id, std::optional<int> version) {
            auto *made = new HymnDownloadButton(id, {}, version, 22, network, &page);
            return made;
        };
        // The state follows from the stored version against the one given here: 1 against 2 offers
        // an update, 2 against 2 offers removal, and a hymn without a record offers the download.
        HymnDownloadButton *old = button("old", 2);
        HymnDownloadButton *current = button("current", 2);
        HymnDownloadButton *fresh = button("fresh", std::nullopt);
        page.show();
        QCOMPARE(old->tip(), QStringLiteral("Update available · tap to update"));
        QCOMPARE(current->tip(), QStringLiteral("Downloaded · tap to remove"));
        QCOMPARE(fresh->tip(), QStringLiteral("Download for offline"));
        QCOMPARE(fresh->size(), QSize(34, 34));
        // Offline, a hymn not saved offers nothing; a saved one stays.
        env.setOnline(false);
        // A second store, built after the connection is gone. The earlier buttons keep the first
        // one.
        ConnectivityStore offline;
        auto *unsaved = new HymnDownloadButton("fresh", {}, std::nullopt, 22, offline, &page);
        auto *kept = new HymnDownloadButton("current", {}, 2, 22, offline, &page);
        QTRY_VERIFY(unsaved->isHidden());
        // Qt leaves a child hidden when it is added to a page that is already showing, so the
        // saved hymn's button must have been shown for this to hold.
        QVERIFY(!kept->isHidden());

        // Pressing the button of an up-to-date hymn asks before it removes anything.
        current->press();
        AlertDialogPanel *alert = nullptr;
        // The assignment inside the condition is intended: the macro repeats it until the dialog
        // exists and leaves the pointer in alert for the checks below.
        QTRY_VERIFY((alert = page.window()->findChild<AlertDialogPanel *>()));
        QCOMPARE(alert->title(), QStringLiteral("Remove download?"));
        QCOMPARE(alert->body(),
                 QStringLiteral("This hymn will no longer play offline. You can download it again anytime."));
        tap(alert->action(QStringLiteral("Cancel")));
        // Waiting for the dialog to go means that the answer has been handled before the store is
        // checked for the record.
        QTRY_VERIFY(!page.window()->findChild<AlertDialogPanel *>());
        QVERIFY(store.byId("current"));
    }

    void aFailedDownloadReturnsTheButtonToIdle()
    {
        HymnScoreCatalogEnv env;
        env.setOnline(true);
        ConnectivityStore network;
        QWidget page;
        // This id has no catalogue row, so the download is certain to fail while the network
        // counts as online.
        auto *button = new HymnDownloadButton("confession-westminster", {}, std::nullopt, 22, network, &page);
        page.show();
        button->press();
        // Busy has to hold directly after the press, before the event loop runs again, so that a
        // second press can't start another download.
        QVERIFY(button->isBusy());
        // The failure must end the busy state as a success would; otherwise the button would spin
        // on and the user couldn't try again.
        QTRY_VERIFY_WITH_TIMEOUT(!button->isBusy(), 20000);
        QCOMPARE(button->tip(), QStringLiteral("Download for offline"));
    }

    void sizesAndKinds()
    {
        // Zero is given in MB, not KB. Small sizes are in KB, 2.5 MB keeps one decimal and 15 MB
        // has none; 50 * 1024 is 51200 bytes and gives "50 KB".
        QCOMPARE(formatHymnBytes(0), QStringLiteral("0 MB"));
        QCOMPARE(formatHymnBytes(50 * 1024), QStringLiteral("50 KB"));
        QCOMPARE(formatHymnBytes(qint64(2.5 * 1048576)), QStringLiteral("2.5 MB"));
        QCOMPARE(formatHymnBytes(15 * 1048576), QStringLiteral("15 MB"));
        // One hymn takes the singular; the sheet test below covers "0 hymns" and "3 hymns".
        QCOMPARE(savedHymnsSummary(1, qint64(2.5 * 1048576)), QStringLiteral("1 hymn · 2.5 MB"));
        DownloadedHymn psalm = savedHymn("p", "Psalm", 1, 4, 1);
        psalm.kind = QStringLiteral("psalm");
        // The stored kind is plain text. "psalm" maps to its own value, while the "chorale" that
        // savedHymn writes becomes an ordinary hymn.
        QCOMPARE(hymnFromDownload(psalm).kind, HymnKind::psalm);
        QCOMPARE(hymnFromDownload(savedHymn("c", "Chorale", 1, 4, 1)).kind, HymnKind::hymn);
        QCOMPARE(hymnFromDownload(psalm).version, 4);
    }

    void theSheetListsMarksAndUpdates()
    {
        HymnScoreCatalogEnv env;
        // Declared ahead of the player and the sheet, so it is destroyed after them and the folder
        // exists for as long as they may use it.
        QTemporaryDir artwork;
        HymnAudioPlaybackStore player(std::make_unique<FakeAudioQueuePlayer>(), &env.content().preferences(),
                                      artwork.path());
        // The catalogue holds version 2 of "our-help" and version 1 of "watts"; "gone" is no longer listed.
        HymnDataService::instance().resetForTesting();
        seedRecordedRow(env, "our-help", Json{{"version", 2}});
        seedRecordedRow(env, "watts", Json{{"version", 1}});
        DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
        {
            // The empty sheet has a scope of its own and is gone before any record is stored, so
            // it can't react to the records added next.
            HymnDownloadsSheet empty(player, nullptr);
            QCOMPARE(empty.summary(), QStringLiteral("0 hymns · 0 MB"));
            QVERIFY(empty.findChildren<KitText *>().size() > 0);
            bool said = false;
            for (const KitText *text : empty.findChildren<KitText *>())
                said |= text->text()
                        == QStringLiteral("No downloads yet. Tap the download icon on a hymn to save it for offline playback.");
            QVERIFY(said);
        }
        runWithin(store.put(savedHymn("our-help", "Our Help", qint64(2.5 * 1048576), 1, 2)), 5s);
        runWithin(store.put(savedHymn("watts", "Watts", 1048576, 1, 1)), 5s);
        runWithin(store.put(savedHymn("gone", "Gone", 1048576, 1, 3)), 5s);
        // The stored times are 2 for "our-help", 1 for "watts" and 3 for "gone", so "gone" is the
        // newest until the update below.
        HymnDownloadsSheet sheet(player, nullptr);
        sheet.resize(420, 600);
        sheet.show();
        // The update marks compare saved versions with the catalogue's, so checking them before
        // those have arrived would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(sheet.versionsLoaded(), 20000);
        // 2.5 + 1 + 1 MB over the three saved hymns, including the one that the catalogue no
        // longer lists.
        QCOMPARE(sheet.summary(), QStringLiteral("3 hymns · 4.5 MB"));
        QTRY_VERIFY(sheet.findChild<QWidget *>("HymnUpdateAll"));
        // Saved version 1 is behind the catalogue's 2 for "our-help" and equal to it for "watts".
        // "gone" has no catalogue version to compare with, which counts as no update.
        QVERIFY(sheet.hasUpdate(*store.byId("our-help")));
        QVERIFY(!sheet.hasUpdate(*store.byId("watts")));
        QVERIFY(!sheet.hasUpdate(*store.byId("gone")));
        // The object names end in the hymn's id, which lets findChild pick the widget of one row.
        QCOMPARE(sheet.findChild<KitText *>("HymnDownloadMeta:our-help")->text(),
                 QStringLiteral("Isaac Watts · 2.5 MB · Update available"));
        QCOMPARE(sheet.findChild<KitText *>("HymnDownloadMeta:watts")->text(), QStringLiteral("Isaac Watts · 1.0 MB"));
        QVERIFY(!sheet.findChild<QWidget *>("HymnUpdate:watts"));

        QWidget *sync = sheet.findChild<QWidget *>("HymnUpdate:our-help");
        QVERIFY(sync);
        tap(sync);
        // Checked straight after the tap, while the download is still running.
        QVERIFY(sheet.isUpdating("our-help"));
        // A second press meets the spinner, not the button.
        QTRY_VERIFY(sheet.findChild<QWidget *>("HymnUpdating:our-help"));
        QTRY_VERIFY(!sheet.findChild<QWidget *>("HymnUpdate:our-help"));
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.isUpdating("our-help"), 20000);
        // The update replaces the record's version, which clears the mark. No other saved hymn is
        // behind, so the button for updating all goes too.
        QCOMPARE(store.byId("our-help")->version, 2);
        QTRY_VERIFY(!sheet.findChild<QWidget *>("HymnUpdateAll"));
        // The update also renews the download time, which moves "our-help" from behind "gone" to
        // the front of the list.
        QCOMPARE(store.all().first().id, QStringLiteral("our-help"));

        // No dialog is answered here, unlike with the download button: the tap on the sheet
        // removes the record by itself, and it works for a hymn that has left the catalogue.
        tap(sheet.findChild<QWidget *>("HymnRemoveDownload:gone"));
        QTRY_VERIFY(!store.byId("gone"));
    }
};

// The .moc file is included below because a Q_OBJECT class defined in a source file needs its
// generated code in that same file.
LECTORIO_TEST(HymnDownloadsTest)

#include "hymn_downloads_test.moc"
