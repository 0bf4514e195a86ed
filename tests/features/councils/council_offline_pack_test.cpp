// Saving a council's documents for offline reading through the letters and
// confessions features, against the local backend's catalogues, and the
// dossier button that saves them and asks before removing them.

#include "config/app_paths.h"
#include "services/confessions/downloads/confession_offline_pack_service.h"
#include "features/councils/application/council_offline_pack_service.h"
#include "features/councils/presentation/screens/councils_screen.h"
#include "features/councils/presentation/widgets/council_card.h"
#include "features/councils/presentation/widgets/council_download_button.h"
#include "shared/navigation/router.h"
#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/letters/downloads/downloaded_letters_store.h"
#include "services/letters/downloads/letter_download_service.h"
#include "platform/motion_preference.h"
#include "services/backend/session_vault.h"
#include "services/confessions/confession_library_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/letters/letter_data_service.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "services/session/supabase_service.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "support/file_bytes.h"
#include "support/kit_pointer.h"
#include "support/local_backend_env.h"
#include "services/http/forwarding_proxy.h"
#include "support/queued_work.h"
#include "support/scoped_env.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// These services are single instances for the whole process, so catalogues and downloads from one
// test would otherwise still be there in the next.
void resetCouncilPackServices()
{
    SupabaseService::instance().resetForTesting();
    DownloadedLettersStore::instance().resetForTesting();
    DownloadedLetterAudioStore::instance().resetForTesting();
    LetterStorageService::instance().resetForTesting();
    LetterDataService::instance().resetForTesting();
    ConfessionStorageService::instance().resetForTesting();
    ConfessionCatalogService::instance().resetForTesting();
    ConfessionLibraryService::instance().resetForTesting();
}

// The apostolic letters in the letter catalogue and one creed ("council-creed")
// in the confession catalogue of a local backend.
class CouncilPackDevice final {
public:
    // Members are built in the order of their declaration, so the backend and the temporary folder
    // already exist when these two values are read and when the body uses them.
    CouncilPackDevice() : _previousUrl(qgetenv("SUPABASE_URL")), _previousDocuments(qgetenv("LECTORIO_DOCUMENTS_DIR"))
    {
        // The services are emptied before the environment changes, so nothing loaded under the
        // earlier address or folder is carried over.
        resetCouncilPackServices();
        qputenv("SUPABASE_URL", _backend.server().url().toString().toUtf8());
        qputenv("LECTORIO_DOCUMENTS_DIR", _documents.path().toUtf8());
        runToEnd(SupabaseService::instance().initialize(_backend.config(), std::make_shared<MemorySessionVault>()));
        publishLetters();
        publishCreed();
    }
    // The body runs before the members are destroyed, so the services let go of their state while
    // the server and the folder still exist.
    ~CouncilPackDevice()
    {
        resetCouncilPackServices();
        qputenv("SUPABASE_URL", _previousUrl);
        qputenv("LECTORIO_DOCUMENTS_DIR", _previousDocuments);
    }

    // Leaves SUPABASE_URL pointing at the stopped server, so later requests find nobody listening.
    // The catalogues have been published by then, since the constructor does that.
    void stopServer() { _backend.server().stop(); }

private:
    // Follows the path under which Supabase storage serves public objects. Bucket and name must
    // equal those given to putObject, or the catalogue row points at nothing.
    QString publicUrl(const QString &bucket, const QString &name)
    {
        return _backend.server().url().toString() + QStringLiteral("/storage/v1/object/public/") + bucket + QLatin1Char('/') + name;
    }
    void publishLetters()
    {
        const QByteArray letters =
            readFileBytes(qEnvironmentVariable("LECTORIO_TEST_LETTERS_DIR") + QStringLiteral("/apostolic.compact.json"));
        // A failed check here returns from this helper only. The failure is recorded, but the
        // constructor goes on with an unpublished letter catalogue.
        QVERIFY(!letters.isEmpty());
        _backend.server().putObject(QStringLiteral("letters"), QStringLiteral("apostolic.json"), letters);
        _backend.server().seedRows(QStringLiteral("letter_collection_catalog"),
                                   Json::array({Json{{"id", "apostolic"}, {"author", "The Apostles"}, {"tradition", "Apostolic"},
                                                     {"data_url", publicUrl("letters", "apostolic.json").toStdString()},
                                                     {"sort_order", 1}}}));
    }
    void publishCreed()
    {
        // Starts from a creed that ships with the app and gives it a new id. Under its own id it
        // would already count as offline, and there would be nothing to download.
        Json creed = Json::parse(readFileBytes(assetPath(QStringLiteral("confessions/apostles_creed.json"))).toStdString());
        creed["meta"]["id"] = "council-creed";
        creed["meta"]["title"] = "Council Creed";
        _backend.server().putObject(QStringLiteral("confessions"), QStringLiteral("council-creed.json"),
                                    QByteArray::fromStdString(creed.dump()));
        // The row's id has to match the id written into the creed above, since documents ask for
        // it by that id.
        _backend.server().seedRows(QStringLiteral("confession_catalog"),
                                   Json::array({Json{{"id", "council-creed"}, {"title", "Council Creed"}, {"abbreviation", "CC"},
                                                     {"kind", "creed"}, {"description", "A creed of the test council."},
                                                     {"data_url", publicUrl("confessions", "council-creed.json").toStdString()},
                                                     {"section_count", 1}, {"proof_text_count", 0}, {"version", 1},
                                                     {"sort_order", 1}}}));
    }

    TempPreferences _preferences;
    QTemporaryDir _documents;
    LocalBackendEnv _backend;
    QByteArray _previousUrl;
    QByteArray _previousDocuments;
};

CouncilDocument letterDocument(const QString &id) { return {.title = id, .letterId = id}; }

// The fixed id and name are relied on further down: the id ends the route "/councils/test", and
// the name has to appear in the removal dialog.
Council councilOfDocuments(QList<CouncilDocument> documents)
{
    Council council;
    council.id = QStringLiteral("test");
    council.name = QStringLiteral("Council of Testing");
    council.documents = std::move(documents);
    return council;
}

// Looks through every top-level window, because the dialog need not be inside the test's own one.
// Hidden panels are passed over, and nullptr lets callers keep polling until a dialog appears or
// goes.
AlertDialogPanel *shownCouncilAlert()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (AlertDialogPanel *panel : top->findChildren<AlertDialogPanel *>())
            if (panel->isVisible())
                return panel;
    return nullptr;
}

// The loader below takes no arguments, so the test passes its index through this static object and
// has to fill it before the screen loads.
CouncilIndex &returnTestIndex()
{
    static CouncilIndex index;
    return index;
}

// The static is returned through a reference, so the result is a copy and the original stays
// usable for another load. With nothing awaited, the task completes in one go.
QCoro::Task<CouncilIndex> returnTestIndexTask() { co_return returnTestIndex(); }

std::unique_ptr<Router> packRouter()
{
    Router::Config config;
    for (const char *path : {"/councils", "/councils/:councilId"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        // Every route builds a blank widget: the tests look at the location, not at the page
        // behind it.
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/councils");
    return std::make_unique<Router>(std::move(config));
}

} // namespace

class CouncilOfflinePackTest final : public QObject {
    Q_OBJECT
private slots:
    void aSaveHandlesEachDocumentAndReportsWhatArrived()
    {
        CouncilPackDevice device;
        CouncilOfflinePackService &pack = CouncilOfflinePackService::instance();
        // Five documents cover the cases: a plain letter, one with both ids, a confession, a
        // letter the library lacks, and one that is pending although it has a letter id.
        const Council council = councilOfDocuments(
            {letterDocument(QStringLiteral("kjv-jude")),
             // A letter id wins over a document id, even a built-in one.
             {.title = QStringLiteral("Both"), .documentId = QStringLiteral("apostles-creed"), .letterId = QStringLiteral("kjv-titus")},
             {.kind = CouncilDocumentKind::definition, .title = QStringLiteral("Creed"), .documentId = QStringLiteral("council-creed")},
             letterDocument(QStringLiteral("kjv-nowhere")),
             {.title = QStringLiteral("Pending"), .letterId = QStringLiteral("kjv-philemon"), .pending = true}});
        QVERIFY(ConfessionOfflinePackService::isTextOffline(QStringLiteral("apostles-creed")));
        // Four documents can be asked for and one is pending. None counts as offline although the
        // built-in creed is, because the document naming that creed goes by its letter id.
        QCOMPARE(pack.statusFor(council), (CouncilOfflineStatus{4, 0, 1}));
        QList<double> fractions;
        const CouncilSaveOutcome after = runToEnd(pack.download(council, [&fractions](double f) { fractions.append(f); }));
        // Each of the four documents moves progress on by a quarter, the failing one included, so
        // the run always ends at 1.0. The pending document takes no step.
        QCOMPARE(fractions, (QList<double>{0.25, 0.5, 0.75, 1.0}));
        // The letter missing from the library stays behind, and is said; nothing fails out of the run.
        QCOMPARE(after.status, (CouncilOfflineStatus{4, 3, 1}));
        // The message joins the count of what did arrive with the reason for what did not.
        QCOMPARE(after.failure,
                 QStringLiteral("3 of 4 documents saved for offline. The account server doesn't offer this document."));
        QVERIFY(LetterDownloadService::instance().isTextDownloaded(QStringLiteral("kjv-titus")));
        // Pending wins over the letter id: this letter is never fetched.
        QVERIFY(!LetterDownloadService::instance().isTextDownloaded(QStringLiteral("kjv-philemon")));
        QVERIFY(ConfessionOfflinePackService::isTextInstalled(QStringLiteral("council-creed")));

        // A second run skips what is saved but still counts it.
        fractions.clear();
        // The three saved documents are skipped but still report a step each, hence four fractions
        // again.
        QCOMPARE(runToEnd(pack.download(council, [&fractions](double f) { fractions.append(f); })).status.offline, 3);
        QCOMPARE(fractions.size(), 4);

        runToEnd(pack.remove(council));
        QCOMPARE(pack.statusFor(council), (CouncilOfflineStatus{4, 0, 1}));
        // Removal goes by the same choice of id as saving, so the built-in creed named beside the
        // letter stays.
        QVERIFY(ConfessionOfflinePackService::isTextOffline(QStringLiteral("apostles-creed")));

        fractions.clear();
        const Council empty = councilOfDocuments({});
        const CouncilSaveOutcome none = runToEnd(pack.download(empty, [&fractions](double f) { fractions.append(f); }));
        QCOMPARE(none.status, (CouncilOfflineStatus{}));
        QVERIFY(none.failure.isEmpty());
        // An empty council still reports 1.0 once, so whoever shows the progress sees it finish.
        QCOMPARE(fractions, (QList<double>{1.0}));
    }

    // With the server down or behind a refusing proxy, a save says why nothing arrived.
    void aSaveThatFailsSaysWhy_data()
    {
        QTest::addColumn<bool>("proxied");
        QTest::addColumn<QString>("said");
        QTest::newRow("server down") << false
                                     << "Couldn't reach the account server for this document. Check your connection "
                                        "and try again.";
        QTest::newRow("refused by a proxy") << true << "The network's proxy refused the request for this document.";
    }
    void aSaveThatFailsSaysWhy()
    {
        QFETCH(bool, proxied);
        QFETCH(QString, said);
        CouncilPackDevice device;
        ForwardingProxy proxy(ForwardingProxy::Mode::refusesRequests);
        // Without the proxy the variable is set to nothing, so a proxy configured on the machine
        // running the tests cannot interfere with the "server down" row.
        const QByteArray through = proxied ? proxy.address().toLatin1() : QByteArray();
        const ScopedEnv http("http_proxy", through);
        // Both spellings of the exception list are cleared. An entry for local addresses would let
        // the request pass the proxy by, and the refusal would never happen.
        const ScopedEnv none("no_proxy", {});
        const ScopedEnv noneUpper("NO_PROXY", {});
        // The server keeps running in the proxied row, so the proxy's refusal is the only thing
        // that can fail there.
        if (!proxied)
            device.stopServer();
        // A letter and a confession are saved by different services, yet the user must read the
        // same sentence for the same cause.
        for (const Council &council :
             {councilOfDocuments({letterDocument(QStringLiteral("kjv-jude"))}),
              councilOfDocuments({{.kind = CouncilDocumentKind::definition,
                                   .title = QStringLiteral("Creed"),
                                   .documentId = QStringLiteral("council-creed")}})}) {
            // The progress callback is left empty, so download has to cope without one.
            const CouncilSaveOutcome outcome = runToEnd(CouncilOfflinePackService::instance().download(council, {}));
            QCOMPARE(outcome.status, (CouncilOfflineStatus{1, 0, 0}));
            QCOMPARE(outcome.failure, said);
        }
    }

    void theButtonSavesCountsAndAsksBeforeRemoving()
    {
        CouncilPackDevice device;
        MotionPreference::instance().setAnimationsDisabled(true);
        // The scripted source is in place before the store is created, so the store does not start
        // from the machine's real connection.
        ConnectivityService::instance().setSourceForTesting(
            std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::wifi}));
        ConnectivityStore connectivity;
        drainQueuedWork();
        const Council council = councilOfDocuments({letterDocument(QStringLiteral("kjv-jude")), letterDocument(QStringLiteral("kjv-2john")),
                                                    letterDocument(QStringLiteral("kjv-3john")),
                                                    {.title = QStringLiteral("Creed"), .documentId = QStringLiteral("council-creed")}});
        // Counts calls of the button's callback: one after the save, none after the cancelled
        // removal, and a second after the confirmed one.
        int changes = 0;
        QWidget window;
        auto *button = new CouncilDownloadButton(council, connectivity, [&changes] { ++changes; }, &window);
        window.resize(420, 300);
        // The button is a plain child without a layout, so it needs a size of its own before it
        // can be tapped.
        button->resize(400, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(button->label(), QStringLiteral("Save 4 documents for offline"));
        QStringList seen;
        QTimer watcher;
        // A timer with no delay fires on each pass of the event loop and notes the label whenever
        // it changed. Labels that last only for part of the run, such as the one at the start of
        // saving, would be missed by a look at the end.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (seen.isEmpty() || seen.last() != button->button()->text())
                seen.append(button->button()->text());
        });
        watcher.start(0);
        tap(button->button());
        // Waiting here also runs the event loop, which drives both the save and the timer that
        // watches the label.
        QTRY_COMPARE(changes, 1);
        watcher.stop();
        QVERIFY2(seen.contains(QStringLiteral("Saving 0 of 4\u2026")), qPrintable(seen.join(QLatin1Char('|'))));
        QVERIFY2(seen.contains(QStringLiteral("Saved offline \u00b7 tap to remove")), qPrintable(seen.join(QLatin1Char('|'))));
        QVERIFY(!button->isBusy());
        QCOMPARE(button->label(), QStringLiteral("Saved offline \u00b7 tap to remove"));

        // Removal reaches copies saved elsewhere, so it asks with the council's name first.
        tap(button->button());
        AlertDialogPanel *alert = nullptr;
        // The assignment inside the condition is intended: the check is retried until a panel
        // appears, and the panel found is kept for the lines that follow.
        QTRY_VERIFY((alert = shownCouncilAlert()));
        QVERIFY(alert->body().contains(QStringLiteral("Council of Testing")));
        tap(alert->action(QStringLiteral("Cancel")));
        QTRY_VERIFY(!shownCouncilAlert());
        // Cancelling leaves all four copies in place and reports no change.
        QCOMPARE(CouncilOfflinePackService::instance().statusFor(council).offline, 4);
        QCOMPARE(changes, 1);

        tap(button->button());
        QTRY_VERIFY((alert = shownCouncilAlert()));
        tap(alert->action(QStringLiteral("Remove")));
        QTRY_COMPARE(changes, 2);
        QCOMPARE(CouncilOfflinePackService::instance().statusFor(council).offline, 0);

        // Offline with nothing saved: the button cannot save.
        ConnectivityService::instance().setSourceForTesting(
            std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::none}));
        // A second store is created after the source was switched, so it starts from the offline
        // reading.
        ConnectivityStore offline;
        drainQueuedWork();
        // The confirmed removal above left nothing saved, so there is nothing to remove and no
        // connection to save with, and the button is disabled.
        CouncilDownloadButton stranded(council, offline, {});
        QTRY_COMPARE(stranded.label(), QStringLiteral("Offline \u2014 connect to save"));
        QVERIFY(!stranded.isEnabledNow());
        // The connectivity source and the motion setting belong to the whole process, so they are
        // put back before the next test.
        ConnectivityService::instance().setSourceForTesting(nullptr);
        MotionPreference::instance().setAnimationsDisabled(false);
    }

    void aCardShowsWhatTheDossierSavedOnReturn()
    {
        CouncilPackDevice device;
        Council council = councilOfDocuments({letterDocument(QStringLiteral("kjv-jude")), letterDocument(QStringLiteral("kjv-titus"))});
        council.receptionStance = CouncilReceptionStance::full;
        // The index is filled before the cell is made, since the screen loads it through the cell.
        // The stance set above is what gives the card its "Received" chip.
        returnTestIndex() = CouncilIndex{QStringLiteral("T"), {}, {}, {council}};
        MemoCell<CouncilIndex> cell(&returnTestIndexTask);
        // Declared before the screen, which holds a reference to it, so it is destroyed after the
        // screen.
        std::unique_ptr<Router> router = packRouter();
        CouncilsScreen screen(*router, cell);
        screen.resize(420, 860);
        screen.show();
        QTRY_VERIFY(!screen.isLoading());
        // With nothing saved there is no offline chip at all, not one saying zero.
        QCOMPARE(screen.cards().first()->chipTexts(), (QStringList{"Received", "2 documents"}));
        screen.cards().first()->tap();
        // The route leads to a blank page here, so the save that follows calls the service
        // directly, as a save made while the list is out of view.
        QCOMPARE(router->location(), QStringLiteral("/councils/test"));
        (void)runToEnd(CouncilOfflinePackService::instance().download(council, {}));
        router->pop();
        // Nothing tells the card about the save, so the screen must read the status again on
        // return, and the new chip is added at the end.
        QTRY_COMPARE(screen.cards().first()->chipTexts(), (QStringList{"Received", "2 documents", "2 offline"}));
    }
};

LECTORIO_TEST(CouncilOfflinePackTest)

#include "council_offline_pack_test.moc"
