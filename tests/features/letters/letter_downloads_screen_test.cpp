/*
 * Boots the app over a local backend that serves the letters fixture, then drives the
 * saved-letters sheet, the per-letter download buttons and the bulk narration button.
 * BootedLetters fills the backend, prepares preferences and boots, in that order, and the tests
 * reach the stores through the window's services. ControlsStage lays the buttons over the running
 * app so that they can be pressed and photographed. Much of the state sits in process-wide
 * singletons, so cleanup has to reset them between tests.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/letters/downloads/downloaded_letters_store.h"
#include "services/letters/downloads/letter_audio_download_service.h"
#include "features/letters/application/letter_download_sizes.h"
#include "services/letters/downloads/letter_download_service.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/letters/presentation/widgets/letter_download_button.h"
#include "features/letters/presentation/widgets/letter_narration_download_button.h"
#include "features/letters/presentation/widgets/letters_downloads_sheet.h"
#include "letters_env.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/letters/letter_data_service.h"
#include "services/library/letter_storage_service.h"
#include "services/library/local_library_wiper.h"
#include "services/session/supabase_service.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/file_bytes.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A panel over the routes that stands in for the screens that will place the controls.
class ControlsStage final : public QWidget {
public:
    // The parent must not be null: its rectangle gives the first size, and the event filter
    // installed on it keeps the stage covering it later, since no layout manages the stage itself.
    explicit ControlsStage(QWidget *parent) : QWidget(parent)
    {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
        _column = new QVBoxLayout(this);
        _column->setContentsMargins(48, 40, 48, 40);
        _column->setSpacing(14);
    }
    void addHeading(const QString &text)
    {
        _column->addWidget(new KitText(text, {.font = kitFont(18, 700), .colour = &AppColors::text}, this));
    }
    void addRow(const QString &label, QWidget *control)
    {
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        // Stretch 1 on the label against 0 on the control gives the label the spare width, so the
        // controls line up at the right edge.
        row->addWidget(new KitText(label, {.font = kitFont(14), .colour = &AppColors::textSecondary, .wrap = false}, this), 1);
        row->addWidget(control, 0, Qt::AlignVCenter);
        _column->addLayout(row);
    }
    void addWide(QWidget *control) { _column->addWidget(control); }
    // Call this after the last row. The stretch takes up the remaining height and keeps the rows
    // at the top, and a widget added later would land beneath it.
    void finish() { _column->addStretch(1); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::scaffold()); }
    // Returning false lets the parent go on to handle its own resize event.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

private:
    QVBoxLayout *_column;
};

// Builds a saved letter without a download. The size comes from dumping the same JSON, the measure
// the download service itself records, so totals shown by the sheet are realistic.
DownloadedLetter savedWithItsSize(const QString &id, qint64 downloadedAtMs)
{
    const Json raw = LettersEnv::apostolicLetter(id);
    return DownloadedLetter{.raw = raw, .sizeBytes = qint64(raw.dump().size()), .downloadedAtMs = downloadedAtMs};
}

// Puts up the three things a download needs: the collection document, the catalogue row pointing
// to it, and a clip object for each narration path. The paths come from the audio service's own
// _clips, so the objects served match the ones it asks for.
void publishApostolic(BootedBackend &backend)
{
    const QByteArray document = LettersEnv::apostolicDocument();
    backend.server().putObject(QStringLiteral("letters"), QStringLiteral("apostolic.json"), document);
    Json row = Json::object();
    row["id"] = "apostolic";
    row["author"] = "The Apostles";
    row["tradition"] = "Apostolic";
    // This has to name the same bucket and object as the putObject call above, or the catalogue
    // would lead to a document that is not there.
    row["data_url"] = backend.server().url().toString() + QStringLiteral("/storage/v1/object/public/letters/apostolic.json");
    row["sort_order"] = 1;
    backend.server().seedRows(QStringLiteral("letter_collection_catalog"), Json::array({row}));
    const Json parsed = json::parse(document);
    for (const Json &letter : parsed.at("letters"))
        for (const LetterClip &clip : LetterAudioDownloadService::_clips(LetterBody::fromJson(letter.at("body"))))
            backend.server().putObject(LetterAudioDownloadService::kBucket, clip.path, LettersEnv::clipBytes(),
                                       QStringLiteral("audio/mpeg"));
}

// Writes the collection to the documents folder and registers it as installed, which the bulk
// narration run needs. The folder is read from the environment, so call this only once
// LECTORIO_DOCUMENTS_DIR is set.
void installApostolic()
{
    const QString folder = qEnvironmentVariable("LECTORIO_DOCUMENTS_DIR") + QStringLiteral("/letters/apostolic");
    const QString path = folder + QStringLiteral("/index.compact.json");
    QDir().mkpath(folder);
    const QByteArray document = LettersEnv::apostolicDocument();
    QVERIFY(writeFileBytes(path, document));
    runToEnd(LetterStorageService::instance().install(LetterCollectionManifestEntry{
        .id = QStringLiteral("apostolic"), .author = QStringLiteral("The Apostles"), .tradition = QStringLiteral("Apostolic"),
        .dataPath = path, .letterCount = 5, .installedAt = 1, .fileSizeBytes = document.size()}));
}

// The real boot over a local backend serving the KJV letters and their narration.
struct BootedLetters {
    explicit BootedLetters(QSize size = {1280, 800})
    {
        // The backend is filled before the app boots, so the catalogue and clips are there from
        // the first request.
        publishApostolic(backend);
        prepareBootedWindow(data, ConnectionKind::wifi);
        {
            // The inner block lets go of this preferences handle before the boot begins, with the
            // coachmark flag already written.
            auto prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
            prefs->setBool(BibleCoachmarkFlag::kKey, true);
        }
        app = bootIntoWindow(window, size);
    }
    // Members are destroyed in reverse order, so the window goes first, while the backend and the
    // data folder still exist.
    QTemporaryDir data;
    BootedBackend backend;
    MainWindow window;
    // Stays null until bootIntoWindow returns, and each test checks it before going on.
    LectorioApp *app = nullptr;
};

// True once the sheet's panel rests at its final place. QRect::bottom() is the last row inside the
// rectangle, hence the + 1: with a height of 860 and no gap, a panel at y 360 that is 500 high has
// bottom 859, and 859 + 1 + 0 equals 860.
bool sheetSettled(QWidget &window)
{
    auto *sheet = window.findChild<ModalSheet *>();
    return sheet && sheet->isVisible() && sheet->panel()->geometry().bottom() + 1 + sheet->bottomGap() == sheet->height();
}

} // namespace

// The saved-letter controls over the real boot, with the KJV letters of the
// test fixtures served by a local backend.
class LetterDownloadsScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function, when the test's local BootedLetters is already
    // destroyed. What remains is the state of the singletons, which would otherwise carry over
    // into the next boot.
    void cleanup()
    {
        releaseBootedWindow();
        DownloadedLettersStore::instance().resetForTesting();
        DownloadedLetterAudioStore::instance().resetForTesting();
        LetterStorageService::instance().resetForTesting();
        // The removal hook is static and is cleared by a call of its own, with an empty callback.
        LetterStorageService::setNarrationRemoval({});
        LetterDataService::instance().resetForTesting();
        LocalLibraryWiper::resetForTesting();
        // Each test boots against a backend of its own.
        SupabaseService::instance().resetForTesting();
    }

    void theDownloadsSheetListsTheSavedLetters()
    {
        BootedLetters booted({420, 860});
        QVERIFY(booted.app);
        MainWindow &window = booted.window;
        LectorioApp *app = booted.app;
        DownloadedLettersStore &store = window.services()->downloadedLettersStore();
        // Titus is given the earlier time and is stored first, so the expected order below,
        // Philemon then Titus, shows that the sheet lists the newest download first.
        runToEnd(store.put(savedWithItsSize(QStringLiteral("kjv-titus"), 1000)));
        runToEnd(store.put(savedWithItsSize(QStringLiteral("kjv-philemon"), 2000)));
        startDetached(showLettersDownloadsSheet(app, app->router()));
        // Waiting for the sheet to stop sliding keeps the screenshot from catching it half way.
        QTRY_VERIFY(sheetSettled(window));
        auto *view = window.findChild<LettersDownloadsSheetView *>();
        QVERIFY(view);
        QCOMPARE(view->listedIds(), QStringList({"kjv-philemon", "kjv-titus"}));
        QCOMPARE(view->summary(), QStringLiteral("2 letters · ") + formatLetterDownloadBytes(store.totalSizeBytes()));
        QVERIFY(saveSettledShot(window, QStringLiteral("letter-downloads-sheet-420x860.png")));

        // A tap on a saved letter closes the sheet and opens its reader.
        view->openLetter(QStringLiteral("kjv-titus"));
        QTRY_COMPARE(app->router().location(), QStringLiteral("/letters/kjv-titus"));
        QTRY_VERIFY(!window.findChild<ModalSheet *>());
    }

    void theDownloadButtonsInEachState()
    {
        BootedLetters booted;
        QVERIFY(booted.app);
        MainWindow &window = booted.window;
        LectorioApp *app = booted.app;
        AppServices &services = *window.services();
        // Jude's text goes in before its narration because the saved text is what gives the
        // service the body id jude-body.
        runToEnd(services.downloadedLettersStore().put(savedWithItsSize(QStringLiteral("kjv-jude"), 1)));
        QVERIFY(runToEnd(LetterDownloadService::instance().downloadAudio(QStringLiteral("kjv-jude"), 2)));
        ConnectivityStore &network = services.connectivityStore();

        // The top layer puts the stage above the routes, and as its parent the layer also deletes
        // it.
        auto *stage = new ControlsStage(app->overlay()->topLayer());
        stage->addHeading(QStringLiteral("Saved letter controls"));
        stage->addRow(QStringLiteral("Titus — text, not saved"),
                      new LetterDownloadButton(QStringLiteral("kjv-titus"), LetterDownloadPart::text, network, stage));
        stage->addRow(QStringLiteral("Jude — text, saved"),
                      new LetterDownloadButton(QStringLiteral("kjv-jude"), LetterDownloadPart::text, network, stage));
        stage->addRow(QStringLiteral("Titus — narration, not saved"),
                      new LetterDownloadButton(QStringLiteral("kjv-titus"), LetterDownloadPart::audio, network, stage));
        stage->addRow(QStringLiteral("Jude — narration, saved"),
                      new LetterDownloadButton(QStringLiteral("kjv-jude"), LetterDownloadPart::audio, network, stage));
        // Kept in a variable because the test presses this one and follows it from busy to saved.
        auto *saving = new LetterDownloadButton(QStringLiteral("kjv-2john"), LetterDownloadPart::audio, network, stage);
        stage->addRow(QStringLiteral("2 John — narration, saving"), saving);
        stage->finish();
        stage->show();
        stage->raise();
        // The stage follows its parent by resize events, so its final size may come only after
        // some turns of the event loop.
        QTRY_COMPARE(stage->size(), window.centralWidget()->size());
        saving->press();
        // No event loop turn lies between press() and this check, so the button has to be busy by
        // the time press() returns.
        QVERIFY(saving->isBusy());
        QVERIFY(saveSettledShot(window, QStringLiteral("letter-download-buttons-1280x800.png")));
        // The 20 seconds replace the default limit of five, since a whole narration is fetched
        // here.
        QTRY_VERIFY_WITH_TIMEOUT(!saving->isBusy(), 20000);
        QCOMPARE(saving->iconName(), QStringLiteral("headphones"));
    }

    void theNarrationButtonIdleAndRunning()
    {
        BootedLetters booted;
        QVERIFY(booted.app);
        MainWindow &window = booted.window;
        LectorioApp *app = booted.app;
        installApostolic();
        // A second controller that is never run keeps its button at the offer, while the shared
        // one from the feature store moves the other button through the download.
        LetterNarrationInstallController idle;
        LetterNarrationInstallController &controller =
            window.services()->featureStore<LetterNarrationInstallController>();
        auto *stage = new ControlsStage(app->overlay()->topLayer());
        stage->addHeading(QStringLiteral("Narration of the installed collections"));
        auto *offer = new LetterNarrationDownloadButton(idle, 5, stage);
        stage->addWide(offer);
        auto *running = new LetterNarrationDownloadButton(controller, 5, stage);
        stage->addWide(running);
        stage->finish();
        stage->show();
        stage->raise();
        QTRY_COMPARE(stage->size(), window.centralWidget()->size());
        QCOMPARE(offer->label(), QStringLiteral("Download narration (5 letters)"));
        // Shot once the run is under way, from inside its own progress report.
        QString runningLabel;
        bool saved = false;
        // The handler acts once, on the first report at 30 percent or more while still
        // downloading. The label is stored before the shot is taken, so a further signal arriving
        // during the shot finds it non-empty and returns. Checks on both values wait until the run
        // is over, because a failed QCOMPARE in here would leave only the lambda.
        connect(&controller, &LetterNarrationInstallController::changed, this, [&] {
            if (!runningLabel.isEmpty() || controller.progress() < 0.3
                || controller.state() != BulkInstallState::downloading)
                return;
            runningLabel = running->label();
            saved = saveSettledShot(window, QStringLiteral("letter-narration-button-1280x800.png"));
        });
        startDetached(controller.run());
        // Checked straight after the start, so the controller has to enter its running state
        // before its first suspension.
        QVERIFY(running->isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(controller.state(), BulkInstallState::done, 30000);
        QVERIFY(saved);
        // The count is of collections, not letters: one is installed, and it is still unfinished
        // at the time of the shot, hence 0 of 1 although it holds five letters.
        QCOMPARE(runningLabel, QStringLiteral("Downloading narration — 0 of 1…"));
        QVERIFY(running->isHidden());
        // One entry for each of the five letters in the collection.
        QCOMPARE(DownloadedLetterAudioStore::instance().count(), 5);
    }
};

LECTORIO_TEST(LetterDownloadsScreenTest)
#include "letter_downloads_screen_test.moc"
