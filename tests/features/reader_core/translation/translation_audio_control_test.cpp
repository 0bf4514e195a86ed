/*
 * Drives the translation audio control, its dialogs and the coroutine behind it against an
 * in-memory library, so no recording is fetched. Taps and direct calls go in; the tests read back
 * the icon, tooltip, dialog and snack bar texts and the fake library's list of requested books.
 * Two singletons are shared: the Bible service, which needs its kjv index loaded before a count of
 * 66 can hold, and the connectivity service, whose source is replaced around each test. Tests that
 * hold a download name the held book first, then open the gate and wait for the progress to clear
 * before the rig is destroyed.
 */
#include "services/bible/downloads/bible_audio_download_store.h"
#include "features/reader_core/presentation/translation/translation_audio_download_control.h"
#include "services/bible/bible_json_service.h"
#include "services/connectivity/connectivity_service.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "translation_download_fakes.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The default size is 1.2 × 1024³ bytes rounded up, which the confirmation shows as "1.2 GB";
// counted in powers of ten it would come out as 1.3. Pass nullopt for a recording whose size is
// unknown.
BibleAudioCatalogEntry kjvRecording(std::optional<qint64> size = qint64(1288490189))
{
    return BibleAudioCatalogEntry{.id = "kjv-read", .translation = "kjv", .name = "KJV read",
                                  .baseUrl = "http://127.0.0.1:1/kjv", .fileSizeBytes = size};
}

// Takes the first `count` ids in index order, so 2 gives Genesis and Exodus and 66 gives the whole
// Bible. It reads the loaded index, so initTestCase must have run; a count above the number of
// books returns them all.
QStringList kjvBookIds(int count)
{
    QStringList ids;
    for (const BibleBookMeta &book : BibleJsonService::instance().getBibleIndex("kjv").books)
        if (ids.size() < count)
            ids.append(book.id);
    return ids;
}

// A window holding one control over a fake library.
struct AudioRig {
    // Without an entry there is no recording to offer, only what is already installed to manage.
    // The spoken name stays "KJV" even when a test passes another translation id.
    explicit AudioRig(std::optional<BibleAudioCatalogEntry> entry = kjvRecording(), QString translation = "kjv")
        : store(BibleJsonService::instance(), library)
    {
        window.resize(1280, 800);
        control = new TranslationAudioDownloadControl(store, "KJV", std::move(translation), std::move(entry), &window);
        // The control's isVisible() can be true only while its window is shown, so the window has
        // to be up before a test checks it.
        window.show();
    }
    // Declaration order matters: the store is built on the library, so the library comes first.
    // The window is declared after both and is destroyed before them, taking the control with it
    // while the store still exists.
    FakeAudioLibrary library;
    BibleAudioDownloadStore store;
    QWidget window;
    // Owned by the window as its child, so the rig must not delete it.
    TranslationAudioDownloadControl *control;
};

} // namespace

class TranslationAudioControlTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Loaded once for the whole class, because the service is a singleton and keeps the index
    // between tests. The totals of 66 and the book order come from it.
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData("kjv")); }
    void init()
    {
        // Every test starts from this source, under which a confirmed download goes ahead. The
        // offline and mobile tests replace it before they start anything.
        ConnectivityService::instance().setSourceForTesting(std::make_shared<ScriptedConnectivitySource>());
    }
    // The service outlives the test, so a source left in place would carry its offline or mobile
    // answer into whatever runs next.
    void cleanup() { ConnectivityService::instance().setSourceForTesting(nullptr); }

    void showsWhatIsInstalled_data()
    {
        QTest::addColumn<int>("installed");
        QTest::addColumn<bool>("withEntry");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tip");
        QTest::newRow("no entry, nothing installed") << 0 << false << "" << "";
        QTest::newRow("nothing installed") << 0 << true << "headphones_outlined" << "Download audio";
        QTest::newRow("part installed") << 30 << true << "headphones_outlined" << "Audio: 30 books downloaded — tap to manage";
        QTest::newRow("part installed, no entry") << 30 << false << "headphones_outlined"
                                                  << "Audio: 30 books downloaded — tap to manage";
        QTest::newRow("all installed") << 66 << true << "headphones" << "Audio downloaded — tap to manage";
    }
    void showsWhatIsInstalled()
    {
        QFETCH(int, installed);
        QFETCH(bool, withEntry);
        QFETCH(QString, icon);
        QFETCH(QString, tip);
        AudioRig rig(withEntry ? std::optional(kjvRecording()) : std::nullopt);
        // Installed after the control was built, so the checks below also prove that it follows
        // the library's change signal and not just its state at construction.
        rig.library.installBooks("kjv", kjvBookIds(installed));
        QCOMPARE(rig.control->iconName(), icon);
        QCOMPARE(rig.control->toolTip(), tip);
        // An empty icon name stands for a hidden control: with no recording to fetch and nothing
        // to manage, a tap would have no purpose.
        QCOMPARE(rig.control->isVisible(), !icon.isEmpty());
        if (installed > 0)
            QCOMPARE(rig.control->iconColour(), AppColors::accent());
    }

    void theManageDialogCountsAndOffersTheRest_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<int>("installed");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("actions");
        const QStringList withRest{"Close", "Remove audio", "Download rest"};
        QTest::newRow("30 of 66") << "kjv" << 30 << "30 of 66 books downloaded for offline listening." << withRest;
        QTest::newRow("all") << "kjv" << 66 << "66 of 66 books downloaded for offline listening."
                             << QStringList{"Close", "Remove audio"};
        // No loaded index: no count to compare with, so never complete.
        QTest::newRow("unloaded index") << "nbla" << 3 << "3 books downloaded for offline listening." << withRest;
    }
    void theManageDialogCountsAndOffersTheRest()
    {
        QFETCH(QString, translation);
        QFETCH(int, installed);
        QFETCH(QString, body);
        QFETCH(QStringList, actions);
        BibleAudioCatalogEntry entry = kjvRecording();
        entry.translation = translation;
        AudioRig rig(entry, translation);
        // The book ids come from the kjv index even for nbla, whose own index is not loaded. Only
        // their number matters for the text.
        rig.library.installBooks(translation, kjvBookIds(installed));
        tap(rig.control);
        AlertDialogPanel *dialog = shownAlert(&rig.window);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("KJV audio"));
        QCOMPARE(dialog->body(), body);
        QCOMPARE(dialog->actionLabels(), actions);
        // Closing must leave the books alone, so the installed count is compared again once the
        // dialog has gone.
        tap(dialog->action("Close"));
        QTRY_VERIFY(!shownAlert(&rig.window));
        QCOMPARE(rig.store.installedBookCount(translation), installed);
    }

    void removeAudioRemovesEveryBook()
    {
        AudioRig rig;
        rig.library.installBooks("kjv", kjvBookIds(30));
        // A book of a second translation shows that removal is limited to the control's own
        // translation and does not empty the library.
        rig.library.installBooks("asv", {"ruth"});
        tap(rig.control);
        AlertDialogPanel *dialog = shownAlert(&rig.window);
        QVERIFY(dialog);
        tap(dialog->action("Remove audio"));
        // Removal goes on after the tap returns, one uninstall per book, so the count is polled
        // until the last of the 30 has gone.
        QTRY_COMPARE(rig.store.installedBookCount("kjv"), 0);
        QCOMPARE(rig.store.installedBookCount("asv"), 1);
        QCOMPARE(rig.control->toolTip(), QStringLiteral("Download audio"));
    }

    void confirmationTexts_data()
    {
        QTest::addColumn<int>("installed");
        QTest::addColumn<bool>("sized");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("go");
        QTest::newRow("none, sized") << 0 << true << "Download KJV audio?"
                                     << "1.2 GB for the whole Bible. Wi-Fi is recommended. You can also download one book "
                                        "at a time from Library → Bible Audio."
                                     << "Download";
        QTest::newRow("none, no size") << 0 << false << "Download KJV audio?"
                                       << "Audio for the whole Bible. Wi-Fi is recommended. You can also download one "
                                          "book at a time from Library → Bible Audio."
                                       << "Download";
        QTest::newRow("some") << 30 << true << "Finish KJV audio?"
                              << "30 books are already downloaded. The rest will be fetched now — Wi-Fi recommended."
                              << "Download rest";
    }
    void confirmationTexts()
    {
        QFETCH(int, installed);
        QFETCH(bool, sized);
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QString, go);
        QWidget window;
        window.resize(1280, 800);
        window.show();
        // Shared with the coroutine, which may still be waiting if a check below fails and leaves
        // this function early. It starts empty, so "not answered yet" differs from an answer of
        // false.
        auto answer = std::make_shared<std::optional<bool>>();
        // The lambda captures nothing and takes its values as parameters. Parameters are kept in
        // the coroutine frame, while captures would live in the temporary lambda, which is gone by
        // the time the dialog is answered.
        startDetached([](QPointer<QWidget> w, int n, bool s, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            *out = co_await confirmTranslationAudioDownload(w, s ? std::optional<qint64>(1288490189) : std::nullopt, n, "KJV");
        }(&window, installed, sized, answer));
        AlertDialogPanel *dialog = shownAlert(&window);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), title);
        QCOMPARE(dialog->body(), body);
        QCOMPARE(dialog->actionLabels(), (QStringList{"Cancel", go}));
        tap(dialog->action(go));
        QTRY_COMPARE(*answer, std::optional<bool>(true));
    }

    // Genesis arrives, Exodus is held: the ring shows it, a tap asks to stop.
    void aRunningDownloadStopsAfterTheBookInHand()
    {
        AudioRig rig;
        // Set before the tap, because the fake compares it only once, as each book begins.
        rig.library.heldBook = "exodus";
        tap(rig.control);
        AlertDialogPanel *confirm = shownAlert(&rig.window);
        QVERIFY(confirm);
        tap(confirm->action("Download"));
        QTRY_VERIFY(rig.control->showsRing());
        // Seeing Exodus here means Genesis is finished (1 of 66) and the download now waits at the
        // gate.
        QTRY_COMPARE(rig.control->toolTip(), QStringLiteral("Downloading audio — Exodus (1/66). Tap to stop."));
        tap(rig.control);
        QCOMPARE(rig.control->toolTip(), QStringLiteral("Stopping after Exodus…"));
        // While a download runs, a tap is the stop request itself, so no manage or confirm dialog
        // may appear.
        QVERIFY(!shownAlert(&rig.window));
        // Opened only now that Exodus is waiting and the stop has been asked for. Opened earlier,
        // the signal would reach nobody; without the stop, the download would go on to the third
        // book.
        rig.library.gate.open();
        QTRY_VERIFY(!rig.store.progressFor("kjv"));
        // The fake notes a book as soon as it is requested, so this list also proves that no book
        // after Exodus was begun.
        QCOMPARE(rig.library.downloadedBooks, (QStringList{"genesis", "exodus"}));
        QTRY_COMPARE(snackText(&rig.window), QStringLiteral("KJV audio download stopped — 2 of 66 books saved."));
        QCOMPARE(rig.control->toolTip(), QStringLiteral("Audio: 2 books downloaded — tap to manage"));
    }

    void aSecondStartWhileOneRunsDoesNothing()
    {
        AudioRig rig;
        rig.library.heldBook = "genesis";
        // With true as the last argument the download starts without a confirmation to answer, so
        // the test needs no tap.
        startDetached(startTranslationAudioDownload(&rig.window, &rig.store, kjvRecording(), "KJV", true));
        QTRY_VERIFY(rig.store.progressFor("kjv"));
        // This call leaves that argument out, so if it got past the running download it would put
        // up the confirmation. A task that is ready straight away returned without waiting for
        // anything.
        QCoro::Task<> second = startTranslationAudioDownload(&rig.window, &rig.store, kjvRecording(), "KJV");
        QVERIFY(second.isReady());
        QVERIFY(!shownAlert(&rig.window));
        QCOMPARE(rig.library.downloadedBooks, QStringList{"genesis"});
        // Cancelled before the gate opens, so that the download ends after Genesis and does not
        // run through the other 65 books. It works on pointers into the rig, so it has to end
        // before the rig does.
        rig.store.cancel("kjv");
        rig.library.gate.open();
        QTRY_VERIFY(!rig.store.progressFor("kjv"));
    }

    void stopAndErrorMessages_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("known");
        QTest::addColumn<QString>("message");
        QTest::newRow("finished") << false << "" << 66 << "KJV audio is ready to listen offline.";
        QTest::newRow("stopped") << true << "" << 66 << "KJV audio download stopped — 12 of 66 books saved.";
        QTest::newRow("stopped, no count") << true << "" << 0 << "KJV audio download stopped — 12 books saved.";
        QTest::newRow("failed") << false << "No books found for this translation." << 66
                                << "No books found for this translation.";
    }
    void stopAndErrorMessages()
    {
        QFETCH(bool, stopped);
        QFETCH(QString, error);
        QFETCH(int, known);
        QFETCH(QString, message);
        // The table uses an empty error and a known count of 0 for "absent", turned into nullopt
        // here. The saved count is 12 in each row; the finished and failed messages do not mention
        // it.
        QCOMPARE(translationAudioOutcomeMessage("KJV", error.isEmpty() ? std::nullopt : std::optional(error), stopped, 12,
                                                known ? std::optional(known) : std::nullopt),
                 message);
    }

    void offlineTheGateRefusesWithoutDownloading()
    {
        // Replaces the source from init() before the rig exists. The connection is judged after
        // the confirmation, so the dialog still appears and the refusal follows the tap on
        // Download.
        ConnectivityService::instance().setSourceForTesting(
            std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::none}));
        AudioRig rig;
        tap(rig.control);
        AlertDialogPanel *confirm = shownAlert(&rig.window);
        QVERIFY(confirm);
        tap(confirm->action("Download"));
        QTRY_COMPARE(snackText(&rig.window), QStringLiteral("You're offline — connect to the internet to download Bible audio."));
        QCOMPARE(rig.library.downloadedBooks, QStringList());
    }

    void onMobileDataTheGateAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("downloads");
        QTest::newRow("cancel") << "Cancel" << false;
        QTest::newRow("anyway") << "Download anyway" << true;
    }
    void onMobileDataTheGateAsks()
    {
        QFETCH(QString, answer);
        QFETCH(bool, downloads);
        ConnectivityService::instance().setSourceForTesting(
            std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::mobile}));
        AudioRig rig;
        // Holds the first book so that an accepted download is still in progress when the checks
        // look at it.
        rig.library.heldBook = "genesis";
        // Ends at once when the answer starts nothing; a download keeps it waiting.
        auto ended = std::make_shared<bool>(false);
        startDetached([](QCoro::Task<> start, std::shared_ptr<bool> ended) -> QCoro::Task<> {
            co_await std::move(start);
            *ended = true;
        }(startTranslationAudioDownload(&rig.window, &rig.store, kjvRecording(), "KJV", true), ended));
        AlertDialogPanel *ask = nullptr;
        // The assignment is meant: the macro evaluates it again on each poll, and `ask` keeps the
        // panel that ended the wait.
        QTRY_VERIFY((ask = shownAlert(&rig.window)));
        QCOMPARE(ask->title(), QStringLiteral("Download over mobile data?"));
        tap(ask->action(answer));
        QTRY_VERIFY(!shownAlert(&rig.window));
        // Either sign settles the question: the coroutine ended, as after Cancel, or the store
        // reports progress. Checking progress alone straight away could look before the answer had
        // taken effect.
        QTRY_VERIFY(*ended || rig.store.progressFor("kjv"));
        QCOMPARE(bool(rig.store.progressFor("kjv")), downloads);
        // Cleans up for both rows. After Cancel nothing runs and the wait below ends at once;
        // otherwise the held book finishes and the download stops there.
        rig.store.cancel("kjv");
        rig.library.gate.open();
        QTRY_VERIFY(!rig.store.progressFor("kjv"));
    }
};

LECTORIO_TEST(TranslationAudioControlTest)
#include "translation_audio_control_test.moc"
