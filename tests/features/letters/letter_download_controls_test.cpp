/*
 * Checks the controls through which letters and their narration are downloaded, counted and
 * removed. Most tests put records into the singleton stores, or run the narration installer
 * against a local server, and then read the widget's label, icon or visibility. The stores' change
 * signals are what link the two, so a check straight after runToEnd also shows that the widget
 * updated without a further turn. Network faults are produced for real, with a stopped server,
 * truncated answers or a refusing proxy, and scope objects put the surroundings back when a test
 * ends.
 */
#include "bootstrap/app_composition.h"
#include "features/auth/application/letter_narration_reset.h"
#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/letters/downloads/downloaded_letters_store.h"
#include "services/letters/downloads/letter_audio_download_service.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/letters/presentation/widgets/letter_collection_card_inputs.h"
#include "features/letters/presentation/widgets/letter_download_button.h"
#include "features/letters/presentation/widgets/letter_narration_download_button.h"
#include "features/letters/presentation/widgets/letters_downloads_card.h"
#include "features/letters/presentation/widgets/letters_downloads_sheet.h"
#include "features/letters/application/letter_collection_audio.h"
#include "letters_env.h"
#include "services/http/forwarding_proxy.h"
#include "support/loopback_http_server.h"
#include "support/pointed_backend.h"
#include "support/scoped_env.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/connectivity/connectivity_service.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Size and time are chosen by the caller, independent of the letter's real content, so that a test
// can fix the totals and the sort order it expects.
DownloadedLetter savedFixtureLetter(const QString &id, qint64 sizeBytes, qint64 downloadedAtMs)
{
    return DownloadedLetter{.raw = LettersEnv::apostolicLetter(id), .sizeBytes = sizeBytes, .downloadedAtMs = downloadedAtMs};
}

// The connectivity the controls read, switched by the test.
struct ScriptedNetwork {
    ScriptedNetwork() : source(std::make_shared<ScriptedConnectivitySource>())
    {
        // The source is swapped before the store is built, so the store's first check already goes
        // to the script and not to the machine's network.
        ConnectivityService::instance().setSourceForTesting(source);
        store = std::make_unique<ConnectivityStore>();
        // Waits for that first check, so that a test's own deliveries come after it.
        QTRY_VERIFY(source->checks > 0);
    }
    // The service is a singleton and outlives the test, so the scripted source is taken out of it
    // again here.
    ~ScriptedNetwork() { ConnectivityService::instance().setSourceForTesting(nullptr); }

    std::shared_ptr<ScriptedConnectivitySource> source;
    std::unique_ptr<ConnectivityStore> store;
};

// Collections of 10 and 15 letters' worth of narration records.
void putNarrationRecords(int count)
{
    // Ids run from body-0 upwards, so a second call overwrites the first records instead of adding
    // to them: 5 and then 30 leaves 30 records, not 35.
    for (int i = 0; i < count; ++i)
        runToEnd(DownloadedLetterAudioStore::instance().put(DownloadedLetterAudio{.id = QStringLiteral("body-%1").arg(i)}));
}

// The clips of the letter whose folder is `first` come whole; every other answer announces more
// than it sends and closes, as a server killed midway.
HttpAnswer cutOffAfter(const QString &first, const HttpRequest &request)
{
    if (request.path.contains(first))
        return HttpAnswer{.body = LettersEnv::clipBytes(), .headers = {{"Content-Type", "audio/mpeg"}}};
    // The header promises 65536 bytes and at most 200 follow, so the client can tell that the clip
    // is incomplete.
    return HttpAnswer{.body = LettersEnv::clipBytes().left(200),
                      .headers = {{"Content-Type", "audio/mpeg"}, {"Content-Length", "65536"}},
                      .withoutLength = true};
}

} // namespace

class LetterDownloadControlsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theButtonFollowsTheStoresAndTheNetwork()
    {
        LettersEnv env;
        ScriptedNetwork network;
        QWidget host;
        // Both buttons get the letter's id. They are children of the host, which deletes them.
        auto *text = new LetterDownloadButton(QStringLiteral("kjv-jude"), LetterDownloadPart::text, *network.store, &host);
        auto *audio = new LetterDownloadButton(QStringLiteral("kjv-jude"), LetterDownloadPart::audio, *network.store, &host);
        host.show();
        QCOMPARE(text->iconName(), QStringLiteral("arrow_circle_down_outlined"));
        QCOMPARE(text->tip(), QStringLiteral("Download text for offline"));
        QCOMPARE(audio->iconName(), QStringLiteral("headphones_outlined"));
        QCOMPARE(audio->tip(), QStringLiteral("Download narration"));

        runToEnd(DownloadedLettersStore::instance().put(savedFixtureLetter(QStringLiteral("kjv-jude"), 10, 1)));
        // Neither button was touched: the new icon comes from the store's change alone.
        QCOMPARE(text->iconName(), QStringLiteral("check_circle"));
        QCOMPARE(text->tip(), QStringLiteral("Text downloaded · tap to remove"));
        // The narration is filed under the saved body's own id.
        runToEnd(DownloadedLetterAudioStore::instance().put(DownloadedLetterAudio{.id = QStringLiteral("jude-body")}));
        QCOMPARE(audio->iconName(), QStringLiteral("headphones"));
        QCOMPARE(audio->tip(), QStringLiteral("Narration downloaded · tap to remove"));

        // The narration is deleted but the text stays saved, so the two buttons differ when the
        // network goes. A download that cannot start is hidden, while removing saved text works
        // offline and stays visible.
        runToEnd(LetterAudioDownloadService::instance().deleteAudio(QStringLiteral("jude-body")));
        network.source->deliver({ConnectionKind::none});
        QTRY_VERIFY(!network.store->isOnline());
        QVERIFY(audio->isHidden());
        QVERIFY(!text->isHidden());
        network.source->deliver({ConnectionKind::wifi});
        QTRY_VERIFY(!audio->isHidden());
    }

    void aFailingNarrationDownloadClearsTheSpinnerAndSaysSo()
    {
        LettersEnv env;
        ScriptedNetwork network;
        // The letter itself can be found on the server but no clips are published, so the download
        // fails for want of narration and not for want of the letter.
        env.publishCatalogCollection(QStringLiteral("apostolic"), LettersEnv::apostolicDocument());
        QWidget window;
        window.resize(600, 400);
        auto *audio = new LetterDownloadButton(QStringLiteral("kjv-philemon"), LetterDownloadPart::audio, *network.store, &window);
        window.show();
        audio->press();
        // Busy is set within the press itself, before the event loop runs, so a second press finds
        // the button already at work.
        QVERIFY(audio->isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(!audio->isBusy(), 20000);
        QCOMPARE(audio->iconName(), QStringLiteral("headphones_outlined"));
        QTRY_VERIFY(SnackBar::shownOver(&window));
        QCOMPARE(SnackBar::shownOver(&window)->message(), QStringLiteral("No narration has been recorded for this letter."));

        // A letter the library lacks stays unsaved, silently.
        auto *text = new LetterDownloadButton(QStringLiteral("kjv-romans"), LetterDownloadPart::text, *network.store, &window);
        text->press();
        QTRY_VERIFY_WITH_TIMEOUT(!text->isBusy(), 20000);
        QCOMPARE(text->iconName(), QStringLiteral("arrow_circle_down_outlined"));

        // The same button is pressed again once clips exist, which shows that the earlier failure
        // left nothing behind that blocks a retry.
        env.publishNarration(LettersEnv::apostolicBody(QStringLiteral("kjv-philemon")));
        audio->press();
        QTRY_VERIFY_WITH_TIMEOUT(!audio->isBusy(), 20000);
        QCOMPARE(audio->iconName(), QStringLiteral("headphones"));
    }

    void theCardAndSheetSumTheSavedLetters()
    {
        LettersEnv env;
        Router router(Router::Config{});
        QWidget window;
        window.resize(420, 860);
        auto *card = new LettersDownloadsCard(router, &window);
        window.show();
        // With nothing saved the card takes no room. It appears with the first letter, without
        // being rebuilt.
        QVERIFY(card->isHidden());
        runToEnd(DownloadedLettersStore::instance().put(savedFixtureLetter(QStringLiteral("kjv-jude"), 2000, 1)));
        QVERIFY(!card->isHidden());
        QCOMPARE(card->summary(), QStringLiteral("1 letter · 2 KB · available offline"));

        LettersDownloadsSheetView sheet({});
        QCOMPARE(sheet.summary(), QStringLiteral("1 letter · 2 KB"));
        runToEnd(DownloadedLettersStore::instance().put(savedFixtureLetter(QStringLiteral("kjv-titus"), 3000, 2)));
        // Newest first: titus was saved at time 2 and jude at time 1.
        QCOMPARE(sheet.listedIds(), QStringList({"kjv-titus", "kjv-jude"}));
        // The sizes add up, 2000 + 3000 = 5000 bytes, and the noun turns to its plural.
        QCOMPARE(card->summary(), QStringLiteral("2 letters · 5 KB · available offline"));

        // The sheet's remove takes the narration first, then the text.
        QVERIFY(QDir().mkpath(env.audioFolder(QStringLiteral("jude-body"))));
        // The folder above and this record stand in for a finished narration download, so the
        // removal has both a file side and a store side to clear.
        runToEnd(DownloadedLetterAudioStore::instance().put(DownloadedLetterAudio{.id = QStringLiteral("jude-body")}));
        sheet.removeLetter(QStringLiteral("kjv-jude"));
        QTRY_COMPARE(sheet.listedIds(), QStringList({"kjv-titus"}));
        // Checked without waiting. The narration goes before the text, so once the letter has left
        // the list its narration must already be gone.
        QVERIFY(!DownloadedLetterAudioStore::instance().isDownloaded(QStringLiteral("jude-body")));
        QVERIFY(!QFileInfo::exists(env.audioFolder(QStringLiteral("jude-body"))));
    }

    void theNarrationButtonCountsTheMissingLetters()
    {
        LettersEnv env;
        LetterNarrationInstallController controller;
        putNarrationRecords(5);
        // 25 installed letters less 5 narrated ones leaves 20 missing.
        LetterNarrationDownloadButton button(controller, 10 + 15);
        QCOMPARE(button.label(), QStringLiteral("Download narration (20 letters)"));
        button.setInstalledLetters(6);
        // 6 - 5 = 1. The label keeps its plural for a single letter.
        QCOMPARE(button.label(), QStringLiteral("Download narration (1 letters)"));
        // More records than installed letters, as 30 against 25. The difference would be -5, but
        // the missing count stops at 0 and the button hides.
        putNarrationRecords(30);
        button.setInstalledLetters(25);
        QVERIFY(button.isHidden());
        QCOMPARE(button.missingLetters(), 0);
        // With no letters installed there is nothing to narrate, so the button stays hidden here
        // too.
        button.setInstalledLetters(0);
        QVERIFY(button.isHidden());
    }

    void theNarrationButtonFollowsARun()
    {
        LettersEnv env;
        for (const QString &id : {"a", "b", "c"}) {
            // A collection with no letters needs no download, so the run steps through three
            // collections without any request.
            const QByteArray document = json::dumpUtf8(Json{{"letters", Json::array()}});
            env.installCollection(id, document, 1);
        }
        LetterNarrationInstallController controller;
        // The two labels count different things: before and after a run it is letters, here the 3
        // passed in, and during a run it is collections.
        LetterNarrationDownloadButton button(controller, 3);
        QStringList labels;
        // Connected after the button is built. Qt calls slots in the order they were connected, so
        // the button has its new label before the lambda reads it.
        connect(&controller, &LetterNarrationInstallController::changed, this, [&] {
            if (labels.isEmpty() || labels.back() != button.label())
                labels.push_back(button.label());
        });
        runToEnd(controller.run());
        // The last label offers the same 3 letters again, because the run stored no narration
        // records.
        QCOMPARE(labels, QStringList({"Downloading narration — 0 of 3…", "Downloading narration — 1 of 3…",
                                      "Downloading narration — 2 of 3…", "Downloading narration — 3 of 3…",
                                      "Download narration (3 letters)"}));
    }

    // A run that does not fetch every letter says so under the button, with how many arrived and
    // why the rest did not: the server down, answers cut off after the first letter, a proxy refusing
    // every request.
    void aNarrationRunThatFailsSaysSo_data()
    {
        // Qt Test calls this function first and then runs the test of the same name once per row,
        // with `fault` choosing the branch.
        QTest::addColumn<QString>("fault");
        QTest::newRow("server down") << "down";
        QTest::newRow("cut off midway") << "midway";
        QTest::newRow("refused by a proxy") << "proxy";
    }
    void aNarrationRunThatFailsSaysSo()
    {
        QFETCH(QString, fault);
        LettersEnv env;
        const QString dataPath = env.installCollection(QStringLiteral("apostolic"), LettersEnv::apostolicDocument());
        const QList<LetterBody> bodies = LetterCollectionAudio::_bodiesIn(dataPath);
        // The midway case needs one letter that arrives and at least one that does not.
        QVERIFY(bodies.size() >= 2);
        for (const LetterBody &body : bodies)
            env.publishNarration(body);
        const int letters = int(bodies.size());
        LetterNarrationInstallController controller;
        LetterNarrationDownloadButton button(controller, letters);
        ForwardingProxy proxy(ForwardingProxy::Mode::refusesRequests);
        // Empty unless the chosen fault needs them. They are declared out here so that what a
        // branch creates lasts through the run, and they are destroyed in reverse order: the
        // backend is pointed back before the cutting server goes.
        std::optional<ScopedEnv> proxied;
        std::optional<ScopedEnv> unbypassed;
        std::optional<LoopbackHttpServer> cutting;
        std::optional<PointedBackend> pointed;
        QString said;
        if (fault == QLatin1String("down")) {
            // Stopped after the clips were published, so the lack of a connection is the sole
            // reason for the failure.
            env.server().stop();
            said = QStringLiteral("Couldn't reach the account server for the narration. Check your connection and try "
                                  "again.");
        } else if (fault == QLatin1String("midway")) {
            // The slashes on both sides make the match cover a whole path segment, so no other
            // letter whose id merely contains this one is let through.
            cutting.emplace([first = QLatin1Char('/') + bodies[0].id + QLatin1Char('/')](const HttpRequest &request) {
                return cutOffAfter(first, request);
            });
            // Requests now go to the cutting server in place of the environment's own. The
            // collection is already installed, so the run can read its letters from disk.
            pointed.emplace(QUrl(cutting->url(QString())));
            said = QStringLiteral("The narration download stopped midway: 1 of %1 letters arrived. Try again to fetch "
                                  "the rest.")
                       .arg(letters);
        } else {
            proxied.emplace("http_proxy", proxy.address().toLatin1());
            // Emptied because the backend is on this machine, and a no_proxy list set outside the
            // test could let its requests go round the proxy.
            unbypassed.emplace("no_proxy", QByteArray());
            said = QStringLiteral("The network's proxy refused the request for the narration.");
        }
        runToEnd(controller.run());
        QCOMPARE(controller.outcome(), said);
        QCOMPARE(button.outcome(), said);
        // In the midway case the first letter is stored and stays stored: with 5 letters, 4 are
        // still missing. In the other two cases none arrived.
        QCOMPARE(button.missingLetters(), fault == QLatin1String("midway") ? letters - 1 : letters);
    }

    // Account deletion resets the container's narration installer.
    void accountDeletionResetsTheNarrationInstaller()
    {
        LettersEnv env;
        {
            // The inner scope destroys the container before the second reset below, which must
            // then find no controller to call.
            AppServices services;
            composeAppServices(services);
            LetterNarrationInstallController &controller = services.featureStore<LetterNarrationInstallController>();
            // The container hands out one shared controller. The reset could otherwise act on a
            // different object from the one checked here.
            QCOMPARE(&services.featureStore<LetterNarrationInstallController>(), &controller);
            runToEnd(controller.run());
            QCOMPARE(controller.state(), BulkInstallState::done);
            // Called without the controller: composeAppServices has connected this function to the
            // container's instance.
            resetLetterNarration();
            QCOMPARE(controller.state(), BulkInstallState::idle);
            // The run that ended done is fully undone, down to the progress, which returns to 0.
            QCOMPARE(controller.progress(), 0.0);
        }
        // A container gone leaves nothing behind to reset.
        resetLetterNarration();
        // Clears the global callback so that it does not carry over into the tests that follow.
        setLetterNarrationReset({});
    }

    void theCollectionCardFollowsItsInputs()
    {
        int removed = 0;
        int installs = 0;
        int narration = 0;
        int narrationRemoved = 0;
        // The audio size of 0 contradicts the installed narration state on purpose. The card must
        // go by the size and show unavailable.
        LetterCollectionCardInputs card{.entry = LetterCollectionCatalogEntry{.id = QStringLiteral("apostolic"),
                                                                             .tradition = QStringLiteral("Apostolic"),
                                                                             .period = QStringLiteral("1st century"),
                                                                             .fileSizeBytes = 2048,
                                                                             .audioSizeBytes = 0,
                                                                             .letterCount = 5},
                                        .onInstall = [&installs] { ++installs; },
                                        .narrationState = LibraryPartState::installed,
                                        .onNarration = [&narration] { ++narration; },
                                        .onRemoveNarration = [&narrationRemoved] { ++narrationRemoved; }};
        QCOMPARE(card.textState(), LibraryPartState::available);
        QCOMPARE(card.shownNarrationState(), LibraryPartState::unavailable);
        QCOMPARE(card.openActionLabel(), QStringLiteral("Read letters"));
        QCOMPARE(card.metaLine(), QStringLiteral("Apostolic · 1st century · 5 letters"));
        QCOMPARE(card.sizeLine(), QStringLiteral("2.0 KB text · no narration"));
        // The first pair of brackets fetches the callback that suits the current state, the second
        // calls it.
        card.textAction()();
        card.narrationAction()();
        QCOMPARE(installs, 1);
        // The shown state is unavailable, so the action is onNarration and not onRemoveNarration,
        // in spite of the installed state passed in.
        QCOMPARE(narration, 1);
        QVERIFY(!card.showsRemoveControl());

        // Without a known size the installed narration state counts again, which is why the second
        // round of actions removes narration where the first asked for it.
        card.entry.audioSizeBytes.reset();
        card.installed = true;
        // The install callback is emptied to show that an installed card no longer uses it: the
        // text action is now onRemove.
        card.onInstall = {};
        card.onRemove = [&removed] { ++removed; };
        QCOMPARE(card.openActionLabel(), QStringLiteral("Read & listen"));
        QCOMPARE(card.textState(), LibraryPartState::installed);
        QVERIFY(card.showsRemoveControl());
        card.textAction()();
        card.narrationAction()();
        QCOMPARE(removed, 1);
        QCOMPARE(narrationRemoved, 1);
        // A removal in progress outranks installed: the text turns busy and the remove control
        // goes, although onRemove is still set.
        card.removing = true;
        QCOMPARE(card.textState(), LibraryPartState::busy);
        QVERIFY(!card.showsRemoveControl());
    }
};

LECTORIO_TEST(LetterDownloadControlsTest)
#include "letter_download_controls_test.moc"
