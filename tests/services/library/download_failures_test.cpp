// Every download of the libraries, with the server down, cut off midway or
// refused by a proxy on the way: what the user is told, how many parts came,
// and that no part file is left behind while what arrived whole is kept for
// the next try.

#include "config/app_paths.h"
#include "features/councils/application/council_offline_pack_service.h"
#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/hymns/application/hymn_download_service.h"
#include "features/letters/application/letter_collection_audio.h"
#include "features/onboarding/presentation/widgets/library_setup_views.h"
#include "installed_content_env.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/asset_packs/installed_asset_pack_service.h"
#include "services/bible/downloads/bible_download_store.h"
#include "services/downloads/unavailable_reason.h"
#include "services/http/forwarding_proxy.h"
#include "services/library/starter_kit/library_kit_tier.h"
#include "services/library/starter_kit/library_starter_kit.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "support/file_bytes.h"
#include "support/loopback_http_server.h"
#include "support/pointed_backend.h"
#include "support/run_task.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// How each row's download is made to fail. serverDown stops the local server once the fixtures are
// in place, killedMidway sends file requests to the cutting server, and refusingProxy leaves both
// servers running and puts a refusing proxy in front through the environment.
enum class Fault { serverDown, killedMidway, refusingProxy };

// Put between the cutting server's address and the bucket, so its addresses carry a storage path
// in front of the name. cutOffAnswer therefore matches paths by their end or by a part of them,
// not as a whole.
const QString kStorage = QStringLiteral("/storage/v1/object/public/");

QByteArray jsonBytes(const Json &value) { return QByteArray::fromStdString(value.dump()); }

// The translation "asv": Ruth and Jonah, one chapter each.
QByteArray translationIndex()
{
    Json books = Json::array();
    // The cutting server sends ruth whole and cuts jonah, so a midway failure comes to 1 of 2
    // books.
    for (const char *id : {"ruth", "jonah"})
        books.push_back(Json{{"id", id}, {"name", id}, {"testament", "OT"}, {"order", 8}, {"chapterCount", 1}});
    return jsonBytes(Json{{"id", "asv"}, {"translation", "asv"}, {"books", books}});
}

QByteArray translationBook(const char *id)
{
    return jsonBytes(Json{{"id", id},
                          {"name", id},
                          {"translation", "asv"},
                          {"chapters", Json::array({Json{{"number", 1},
                                                         {"verses", Json::array({Json{{"number", 1}, {"text", "One"}}})}}})}});
}

// The list's own path starts at the bucket, while the two plates are named as the list holds them,
// relative to the pack's folder. Publishing a plate therefore puts "plates/" in front, which gives
// plates/assets/plates/first.json.
const QString kPlatesList = QStringLiteral("plates/files.json");
const QString kPlateFirst = QStringLiteral("assets/plates/first.json");
const QString kPlateSecond = QStringLiteral("assets/plates/second.json");

QByteArray platesList() { return jsonBytes(Json{{"version", 1}, {"files", Json::array({kPlateFirst.toStdString(), kPlateSecond.toStdString()})}}); }

QByteArray narrationClip()
{
    // Both servers send this same recording, so a narration that arrives is real audio whichever
    // of them it came from.
    return readFileBytes(qEnvironmentVariable("LECTORIO_TEST_LETTERS_DIR") + QStringLiteral("/clip_a.mp3"));
}

// The server a download is cut off by: each download's first part comes whole, the
// rest announces more than it sends and closes.
HttpAnswer cutOffAnswer(const HttpRequest &request)
{
    const QString &path = request.path;
    // Comes before the path checks, so even a file that a GET receives whole answers 404 to a
    // HEAD. A caller asking ahead learns no size, and the cut shows only in the GET itself.
    if (request.method == "HEAD")
        return HttpAnswer{.status = 404};
    if (path.endsWith(QStringLiteral("asv/index.json")))
        return HttpAnswer{.body = translationIndex()};
    if (path.endsWith(QStringLiteral("asv/books/ruth.json")))
        return HttpAnswer{.body = translationBook("ruth")};
    if (path.endsWith(kPlatesList))
        return HttpAnswer{.body = platesList()};
    if (path.endsWith(kPlateFirst))
        return HttpAnswer{.body = jsonBytes(Json{{"plates", Json::array()}})};
    // "/first/" is the folder of the first letter's clip, as in first/s1.1.mp3, and "piano" is the
    // first hymn recording. The second letter and the organ match nothing here and fall through to
    // the cut.
    if (path.contains(QStringLiteral("/first/")) || path.contains(QStringLiteral("piano")))
        return HttpAnswer{.body = narrationClip(), .headers = {{"Content-Type", "audio/mpeg"}}};
    // Anything not matched above is cut: 200 bytes are sent where the header promises 65536, so
    // the client is left 65336 bytes short. withoutLength goes with the hand-written
    // Content-Length; a length taken from the body would make the answer look complete.
    return HttpAnswer{.body = QByteArray(200, 'x'),
                      .headers = {{"Content-Type", "application/octet-stream"}, {"Content-Length", "65536"}},
                      .withoutLength = true};
}

// What one test row works with: both servers, a data folder of its own and the fault. The download
// functions below publish their fixtures first, then call pointStorage where the backend itself
// must be redirected, then bringDown, and only then start the download.
struct Rig {
    InstalledContentEnv env;
    LoopbackHttpServer cutting{&cutOffAnswer};
    // The test names this folder in LECTORIO_DATA_DIR, so what the stores write there can be
    // listed afterwards and goes away with the rig.
    QTemporaryDir data;
    // Set by the test when it builds the rig; the three helpers below and hymn() branch on it.
    Fault fault;

    // Where the download's files are fetched from: the cutting server, or the local backend.
    [[nodiscard]] QString fileUrl(const QString &bucket, const QString &name)
    {
        // For a cut, "hymnals" and "pdh/index.json" become the cutting server's address followed
        // by /storage/v1/object/public/hymnals/pdh/index.json. Only the address is made here; the
        // file need not have been published.
        return fault == Fault::killedMidway ? cutting.url(kStorage + bucket + QLatin1Char('/') + name)
                                            : env.publicUrl(bucket, name);
    }
    // The backend's storage pointed at the cutting server when the fault is a cut.
    void pointStorage(std::optional<PointedBackend> &pointed)
    {
        // The caller owns the optional, so the redirection lasts until the caller returns. With
        // the other two faults it stays empty and the backend is left as it was.
        if (fault == Fault::killedMidway)
            pointed.emplace(QUrl(cutting.url(QString())));
    }
    void bringDown()
    {
        // Has to follow the publishing and seeding, which need the running server. For a cut the
        // local server stays up, so catalogue rows still arrive and only the files fail.
        if (fault == Fault::serverDown)
            env.server().stop();
    }
};

// Files under the folder whose names mark an unfinished write.
QStringList partFiles(const QString &folder)
{
    QStringList found;
    // Hidden files are included because a temporary file may have a name that starts with a dot.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        // The pattern catches the six random characters that Qt's temporary and save files add
        // after a dot, as in ruth.json.aB3xYz. "first.json" has only four after its dot and
        // passes, but a finished file with a six-character extension would be counted as a
        // leftover.
        if (name.endsWith(QLatin1String(".part")) || name.endsWith(QLatin1String(".tmp"))
            || name.contains(QRegularExpression(QStringLiteral(R"(\.[A-Za-z0-9]{6}$)"))))
            found.append(name);
    }
    return found;
}

// What one download left behind: the sentence shown to the user and the names of the files found
// on disk. Downloads whose rows expect no kept files may leave the second part empty.
struct Said {
    QString words;
    // The parts kept whole for the next try.
    QStringList kept;
};

QStringList filesIn(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    // The iterator promises no order, so the names are sorted to give the same list on each run.
    // They come without their folders, and a folder that does not exist gives an empty list.
    names.sort();
    return names;
}

Said translation(Rig &rig)
{
    // Published on the local server whatever the fault, so a failure comes from the fault and not
    // from a missing fixture.
    rig.env.publish(QStringLiteral("bibles"), QStringLiteral("translations/asv/index.json"), translationIndex());
    for (const char *book : {"ruth", "jonah"})
        rig.env.publish(QStringLiteral("bibles"), QStringLiteral("translations/asv/books/%1.json").arg(QLatin1String(book)),
                        translationBook(book));
    // Declared before the store, so it is destroyed after it and the store works against one
    // backend for its whole life.
    std::optional<PointedBackend> pointed;
    rig.pointStorage(pointed);
    rig.bringDown();
    BibleDownloadStore store;
    runToEnd(store.initialize());
    runToEnd(store.download(QStringLiteral("asv")));
    // The marker matches none of the expected sentences, so a download that succeeds against
    // expectation fails the comparison with a readable word.
    if (store.isDownloaded(QStringLiteral("asv")))
        return {QStringLiteral("(downloaded)"), {}};
    // Reads the translation's own folder under the rig's data folder. After a cut ruth.json must
    // be in it, since that book came whole before jonah broke off.
    return {store.errorFor(QStringLiteral("asv")).value_or(QString()),
            filesIn(rig.data.filePath(QStringLiteral("bibles/asv")))};
}

Said illustrations(Rig &rig)
{
    rig.env.server().putObject(QStringLiteral("asset-packs"), kPlatesList, platesList());
    rig.env.server().putObject(QStringLiteral("asset-packs"), QStringLiteral("plates/") + kPlateFirst,
                               jsonBytes(Json{{"plates", Json::array()}}));
    rig.env.server().putObject(QStringLiteral("asset-packs"), QStringLiteral("plates/") + kPlateSecond,
                               jsonBytes(Json{{"plates", Json::array()}}));
    std::optional<PointedBackend> pointed;
    rig.pointStorage(pointed);
    rig.bringDown();
    // The rows run in one process, so the shared pack state is reset before the store is built on
    // it. Otherwise a row could start from what an earlier one left.
    AssetPacks::resetForTesting();
    AssetPackStore store(installedAssetPackService());
    runToEnd(store.refresh());
    const AssetPack plates = *packById(QStringLiteral("plates"));
    if (runToEnd(store.downloadOne(plates)))
        return {QStringLiteral("(downloaded)"), {}};
    // The words are taken from the card's view, so the test sees the sentence as the card puts it
    // together, closing remark included. The whole data folder is listed, as the caller only looks
    // for certain names in it.
    return {assetPackCardView(store, plates, QString()).body, filesIn(rig.data.path())};
}

// Two letters; the second's narration does not come.
Said narration(Rig &rig)
{
    // Each letter has one section of one paragraph and so needs one clip, s1.1.mp3 in the folder
    // of its id. That makes the letters countable: one clip arriving of two reads as 1 of 2.
    Json letters = Json::array();
    for (const char *id : {"first", "second"})
        letters.push_back(Json{{"body", Json{{"id", id},
                                            {"title", id},
                                            {"author", "A"},
                                            {"sections", Json::array({Json{{"id", "s1"}, {"paragraphs", {"One."}}}})}}}});
    const QString path = rig.env.documentsPath(QStringLiteral("letters.json"));
    // Gives its own marker, so a disk problem is not mistaken for a wrong sentence about the
    // download.
    if (!writeFileBytes(path, jsonBytes(Json{{"letters", letters}})))
        return {QStringLiteral("(no data file)"), {}};
    rig.env.server().putObject(QStringLiteral("letter-audio"), QStringLiteral("first/s1.1.mp3"), narrationClip(),
                               QStringLiteral("audio/mpeg"));
    rig.env.server().putObject(QStringLiteral("letter-audio"), QStringLiteral("second/s1.1.mp3"), narrationClip(),
                               QStringLiteral("audio/mpeg"));
    std::optional<PointedBackend> pointed;
    rig.pointStorage(pointed);
    rig.bringDown();
    LetterBundleReport report;
    // The run fills the report through the pointer. runToEnd waits for the task to finish, so a
    // local variable lives long enough.
    runToEnd(LetterCollectionAudio::bundleCollectionAudio(path, {}, {.report = &report}));
    return {report.sentence(), {}};
}

// A hymn of a piano and an organ recording; the organ's does not come.
Said hymn(Rig &rig)
{
    // The store is a single shared instance, so it is reset before the run to forget earlier rows
    // and again after it, to leave nothing for the next one.
    DownloadedHymnsStore::instance().resetForTesting();
    // The catalogue row holds full addresses for the recordings, so for a cut the addresses
    // themselves lead to the cutting server and pointStorage is not needed. The row is still read
    // from the local server.
    const QString piano = rig.fault == Fault::killedMidway
                              ? rig.cutting.url(QStringLiteral("/piano.mp3"))
                              : rig.env.publish(QStringLiteral("hymnals"), QStringLiteral("our-help/piano.mp3"),
                                                QByteArray(3000, 'p'));
    const QString organ = rig.fault == Fault::killedMidway
                              ? rig.cutting.url(QStringLiteral("/organ.mp3"))
                              : rig.env.publish(QStringLiteral("hymnals"), QStringLiteral("our-help/organ.mp3"),
                                                QByteArray(2000, 'o'));
    rig.env.server().seedRows(QStringLiteral("hymn_catalog"),
                              Json::array({Json{{"id", "our-help"},
                                                {"title", "Our Help"},
                                                {"status", "approved"},
                                                {"audio_url_piano", piano.toStdString()},
                                                {"audio_url_organ", organ.toStdString()}}}));
    rig.bringDown();
    QString words = QStringLiteral("(downloaded)");
    // This download reports failure by throwing, unlike the stores above, which keep an error to
    // be asked for. The handler turns whatever was thrown into the user's sentence.
    try {
        (void)runToEnd(HymnDownloadService::instance().download(QStringLiteral("our-help"), 1000, {}, {}));
    } catch (...) {
        words = failureSentence(std::current_exception(), QStringLiteral("this hymn"));
    }
    DownloadedHymnsStore::instance().resetForTesting();
    // After a cut the piano recording must still be here, while the organ's broken file must not
    // be.
    return {words, filesIn(rig.env.documentsPath(QStringLiteral("hymn_downloads/our-help")))};
}

// A council of one creed whose text does not come.
Said councilDocument(Rig &rig)
{
    // Starts from the creed in the program's assets, so the document is well formed and only the
    // transfer can fail. Its id is changed to match the catalogue row and the council's document
    // below.
    Json creed = Json::parse(readFileBytes(assetPath(QStringLiteral("confessions/apostles_creed.json")))
                                 .toStdString());
    creed["meta"]["id"] = "council-creed";
    rig.env.server().putObject(QStringLiteral("confessions"), QStringLiteral("council-creed.json"), jsonBytes(creed));
    rig.env.server().seedRows(QStringLiteral("confession_catalog"),
                              Json::array({Json{{"id", "council-creed"},
                                                {"title", "Council Creed"},
                                                {"kind", "creed"},
                                                {"data_url", rig.fileUrl(QStringLiteral("confessions"),
                                                                         QStringLiteral("council-creed.json"))
                                                                 .toStdString()},
                                                {"version", 1}}}));
    // No pointStorage here: the row's data_url already leads to the cutting server for a cut, and
    // the row itself has to come from the local one.
    rig.bringDown();
    Council council;
    council.id = QStringLiteral("test");
    council.name = QStringLiteral("Council of Testing");
    council.documents = {{.kind = CouncilDocumentKind::definition,
                          .title = QStringLiteral("Creed"),
                          .documentId = QStringLiteral("council-creed")}};
    const CouncilSaveOutcome outcome = runToEnd(CouncilOfflinePackService::instance().download(council, {}));
    // The outcome carries the sentence instead of throwing. With a single document there are no
    // parts to count, so the row for a cut expects "stopped midway" and no numbers.
    return {outcome.failure, {}};
}

// The set-up's smallest kit over a hymnal whose file does not come.
Said kit(Rig &rig)
{
    // The hymnal's file is not published, since with each of the three faults it must not arrive.
    // For a cut its path ends in pdh/index.json, which cutOffAnswer does not know and so breaks
    // off.
    rig.env.server().seedRows(
        QStringLiteral("hymnal_catalog"),
        Json::array({Json{{"id", "pdh"},
                          {"name", "Hymns"},
                          {"short_code", "PDH"},
                          {"tradition", "Protestant"},
                          {"data_url", rig.fileUrl(QStringLiteral("hymnals"), QStringLiteral("pdh/index.json")).toStdString()},
                          {"hymn_count", 3}}}));
    rig.bringDown();
    // As the set-up's controller takes it: a run that throws installed nothing, for its failure's reason.
    KitOutcome outcome;
    try {
        outcome = runToEnd(LibraryStarterKit::install(LibraryKitTier::all().front(), {}));
    } catch (...) {
        outcome.reason = unavailableReasonOf(std::current_exception());
    }
    const LibrarySetupOutcome setup{.failedTasks = outcome.failed, .tasks = outcome.tasks, .reason = outcome.reason};
    // A kit with some tasks done gets the "ready" text, one with none done the "nothing arrived"
    // text. With 3 tasks, 1 failure takes the first path and 3 failures the second.
    if (outcome.tasks == 0 || outcome.failed == outcome.tasks)
        return {nothingArrivedText(outcome.reason), {}};
    return {libraryReadyText(setup), {}};
}

using Download = Said (*)(Rig &);

// The keys are the names used in the test's rows. An unknown name would give a null function
// pointer that the test then calls, so a new row needs its entry here too.
const QHash<QString, Download> kDownloads{
    {QStringLiteral("narration"), &narration},     {QStringLiteral("hymn"), &hymn},
    {QStringLiteral("council document"), &councilDocument}, {QStringLiteral("translation"), &translation},
    {QStringLiteral("illustrations"), &illustrations},       {QStringLiteral("kit"), &kit},
};

} // namespace

// Lets the enum be stored in a test data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Fault)

class DownloadFailuresTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Six downloads with three faults each make 18 rows.
    void everyDownloadSaysHowItEnded_data()
    {
        QTest::addColumn<QString>("download");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("kept");
        // These two sentences are spelled out here, so a change of wording in the program fails
        // the test.
        const auto down = [](const QString &what) {
            return QStringLiteral("Couldn't reach the account server for %1. Check your connection and try again.")
                .arg(what);
        };
        const auto proxy = [](const QString &what) {
            return QStringLiteral("The network's proxy refused the request for %1.").arg(what);
        };
        // Built by the program's own shortfallSentence, so these rows fix the names and counts but
        // not the wording. The arguments change order on the way: the parts' name comes last here
        // and second there.
        const auto partly = [](const QString &what, int arrived, int total, const QString &parts) {
            return shortfallSentence(what, parts, arrived, total);
        };
        const QString keepsWorking = QStringLiteral(" Everything else in the app keeps working without it.");
        const QString nothingAdded = QStringLiteral(" Nothing was added; you can add content anytime in Library.");
        // One download's expected sentence for each fault. Only the cut can leave finished parts,
        // so only it has a list of kept files.
        struct Row {
            QString download;
            QString down;
            QString midway;
            QString proxy;
            QStringList keptMidway;
        };
        const QList<Row> rows{
            {QStringLiteral("narration"), down(QStringLiteral("the narration")),
             partly(QStringLiteral("narration"), 1, 2, QStringLiteral("letters")),
             proxy(QStringLiteral("the narration")), {}},
            {QStringLiteral("hymn"), down(QStringLiteral("this hymn")),
             partly(QStringLiteral("hymn"), 1, 2, QStringLiteral("recordings")), proxy(QStringLiteral("this hymn")),
             {QStringLiteral("piano.mp3")}},
            {QStringLiteral("council document"), down(QStringLiteral("this document")),
             QStringLiteral("The download of this document stopped midway. Try again to fetch the rest."),
             proxy(QStringLiteral("this document")), {}},
            {QStringLiteral("translation"), down(QStringLiteral("this translation")),
             partly(QStringLiteral("translation"), 1, 2, QStringLiteral("books")),
             proxy(QStringLiteral("this translation")), {QStringLiteral("ruth.json")}},
            {QStringLiteral("illustrations"), down(QStringLiteral("Bible illustrations")) + keepsWorking,
             partly(QStringLiteral("Bible illustrations"), 1, 2, QStringLiteral("files")) + keepsWorking,
             proxy(QStringLiteral("Bible illustrations")) + keepsWorking, {QStringLiteral("first.json")}},
            {QStringLiteral("kit"), down(QStringLiteral("the library")) + nothingAdded,
             QStringLiteral("The download of the library stopped midway. Try again to fetch the rest.") + nothingAdded,
             proxy(QStringLiteral("the library")) + nothingAdded, {}},
        };
        for (const Row &row : rows) {
            // The values must follow the order and types of the columns above: download, fault,
            // words, kept.
            QTest::newRow(qPrintable(row.download + QStringLiteral(", server down")))
                << row.download << Fault::serverDown << row.down << QStringList();
            QTest::newRow(qPrintable(row.download + QStringLiteral(", killed midway")))
                << row.download << Fault::killedMidway << row.midway << row.keptMidway;
            QTest::newRow(qPrintable(row.download + QStringLiteral(", refused by a proxy")))
                << row.download << Fault::refusingProxy << row.proxy << QStringList();
        }
    }
    void everyDownloadSaysHowItEnded()
    {
        QFETCH(QString, download);
        QFETCH(Fault, fault);
        QFETCH(QStringList, kept);
        Rig rig{.fault = fault};
        // Declared after the rig because it needs the folder's path, and so undone before that
        // folder is removed.
        const ScopedEnv data("LECTORIO_DATA_DIR", rig.data.path().toUtf8());
        ForwardingProxy proxy(ForwardingProxy::Mode::refusesRequests);
        // The proxy object exists in each row, but its address is used only when the fault is the
        // proxy.
        const QByteArray proxied = fault == Fault::refusingProxy ? proxy.address().toLatin1() : QByteArray();
        const ScopedEnv http("http_proxy", proxied);
        const ScopedEnv https("https_proxy", proxied);
        // Both servers are local, and an exception list inherited from the surrounding environment
        // could lead requests for local addresses past the proxy. Programs read either spelling,
        // so both are overridden.
        const ScopedEnv none("no_proxy", {});
        const ScopedEnv noneUpper("NO_PROXY", {});
        const Said said = kDownloads.value(download)(rig);
        QTEST(said.words, "words");
        // An empty list checks nothing. A filled one asks only that each name is present, since
        // other files, such as an index, may lie beside the kept parts.
        if (!kept.isEmpty())
            for (const QString &file : kept)
                QVERIFY2(said.kept.contains(file), qPrintable(said.kept.join(QLatin1Char(' '))));
        QCOMPARE(partFiles(rig.data.path()), QStringList());
        QCOMPARE(rig.env.leftovers(), QStringList());
        // Shows that requests really reached the proxy, so the refusal in the sentence came from
        // it.
        if (fault == Fault::refusingProxy)
            QVERIFY(!proxy.requests().isEmpty());
    }
};

LECTORIO_TEST(DownloadFailuresTest)

#include "download_failures_test.moc"
