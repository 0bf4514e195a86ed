// Over the real boot with the public-domain test hymnals: the picker reached
// from a passage's note through the insert sheet's "Hymns" row, and the
// downloads sheet and the card pieces, each saved as a screenshot.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/hymns/application/hymn_download_service.h"
#include "features/hymns/application/hymn_score_map_loader.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/presentation/screens/hymn_picker_screen.h"
#include "features/hymns/presentation/widgets/hymn_card_pieces.h"
#include "features/hymns/presentation/widgets/hymn_download_button.h"
#include "features/hymns/presentation/widgets/hymn_downloads_sheet.h"
#include "features/study/presentation/widgets/note_icon_button.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/note_ref_pickers.h"
#include "features/study/presentation/widgets/note_ref_typeahead.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "platform/desktop/media_audio_queue_player.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_test_support.h"
#include "services/library/local_library_wiper.h"
#include "services/session/supabase_service.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/fake_audio_queue_player.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/tradition_colors.h"

#include <QBoxLayout>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A page-coloured host for pieces shown outside a screen.
std::unique_ptr<QWidget> screensHost(QSize size)
{
    auto host = std::make_unique<QWidget>();
    QPalette palette = host->palette();
    // The colour goes in as the Window role, which setAutoFillBackground() below makes the widget
    // paint; without that call the role would not fill the host.
    palette.setColor(QPalette::Window, AppColors::background());
    host->setPalette(palette);
    host->setAutoFillBackground(true);
    host->resize(size);
    return host;
}

// Returns a cell without a parent; the caller must put it in a layout, which then gives it one.
// The piece and its caption belong to the cell.
QWidget *labelled(const QString &label, QWidget *piece)
{
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Left alignment keeps the piece at its own size, where the column would otherwise stretch it
    // to the caption's width.
    column->addWidget(piece, 0, Qt::AlignLeft);
    column->addWidget(new KitText(label, {.font = kitFont(11), .colour = &AppColors::textMuted, .wrap = false}));
    return cell;
}

// Copies just the four fields the tests use from the first row with this id. An unknown id means
// the test data is wrong, so the program stops there and no caller has to handle an empty hymn.
Hymn hymnOfRows(const QList<Json> &rows, const QString &id)
{
    for (const Json &row : rows)
        if (json::toQString(row["id"]) == id) {
            Hymn hymn;
            hymn.id = id;
            hymn.title = json::toQString(row["title"]);
            hymn.author = json::optionalString(row, "author");
            hymn.meter = json::optionalString(row, "meter");
            return hymn;
        }
    qFatal("no test hymn %s", qPrintable(id));
}

} // namespace

// The tests share one booted app, made once before them and taken down once after, so each puts
// back what it changed: the route, the saved hymns or the playing track.
class HymnPlaybackScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        _backend = std::make_unique<BootedBackend>();
        SupabaseService::instance().resetForTesting();
        // Set before the boot, so that the app's services get the fake player and no real audio
        // device is needed.
        setMediaAudioQueuePlayerFactoryForTesting([this] {
            auto player = std::make_unique<FakeAudioQueuePlayer>();
            _platform = player.get();
            return player;
        });
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        // Written before the window is created and the app booted, so the flag is already set when
        // the first page is built.
        PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")))
            ->setBool(BibleCoachmarkFlag::kKey, true);
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
        // The hymnals go in after the boot, into the running app; their rows are kept so that the
        // tests can look hymns up by id.
        _rows = installPublicDomainHymnals(_backend->server(), qEnvironmentVariable("LECTORIO_DOCUMENTS_DIR"));
        QCOMPARE(_rows.size(), 60);
    }

    void cleanupTestCase()
    {
        // The window goes first, while the backend, the hooks and the player factory that it may
        // still use are in place.
        _window.reset();
        // The boot handed the score hooks out; later tests start without them.
        setHymnScoreMapLoader({});
        HymnDataService::instance().setDownloadedHymnSource(nullptr);
        LocalLibraryWiper::resetForTesting();
        // The factory's lambda captures this object, so it must not be left installed once the
        // object is gone.
        setMediaAudioQueuePlayerFactoryForTesting({});
        releaseBootedWindow();
        _backend.reset();
        SupabaseService::instance().resetForTesting();
    }

    void aNotesInsertSheetPicksAHymn()
    {
        MainWindow &window = *_window;
        Router &router = _app->router();
        // Where the reader's "Add note" leads for John 3:16.
        router.push(QStringLiteral("/add-note?passageId=john_3_16"));
        NoteInlineEditor *editor = nullptr;
        // The assignment sits inside the condition because the macro evaluates it on each try, so
        // editor ends up pointing at the widget that is finally shown.
        QTRY_VERIFY_WITH_TIMEOUT((editor = shownWidgetOf<NoteInlineEditor>(window)), 10000);
        // The page has to come to rest first, so that the click lands on a toolbar that is no
        // longer moving or being replaced.
        QTRY_VERIFY(pagesSettledIn(window));
        editor->toolButton(QStringLiteral("Insert"))->click();
        InsertReferenceSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = shownWidgetOf<InsertReferenceSheet>(window)));
        QVERIFY(sheet->row(QStringLiteral("Hymns"))->isEnabled());
        sheet->row(QStringLiteral("Hymns"))->click();
        HymnPickerScreen *picker = nullptr;
        // The pointer is tested first, so isLoading() is not called before a picker is there.
        QTRY_VERIFY_WITH_TIMEOUT((picker = shownWidgetOf<HymnPickerScreen>(window)) && !picker->isLoading(), 10000);
        QTRY_VERIFY(pagesSettledIn(window));
        // The insert sheet steps aside for the picker.
        QVERIFY(!sheet->isVisible());
        QCOMPARE(picker->shownIds().size(), 25);
        QCOMPARE(picker->findChild<KitText *>(QStringLiteral("HymnPickerPrompt"))->text(),
                 QStringLiteral("Insert into a note"));
        // The title is searched for by its text among the picker's labels; one visible match is
        // enough.
        bool titled = false;
        for (const KitText *text : picker->findChildren<KitText *>())
            titled |= text->text() == QStringLiteral("Pick a Hymn") && text->isVisible();
        QVERIFY(titled);
        QVERIFY(saveSettledShot(window, QStringLiteral("hymn-picker-1280x800.png")));

        // Takes whichever hymn is listed first and reads its title from the installed rows, so the
        // test does not depend on the list's order.
        const Hymn first = hymnOfRows(_rows, picker->shownIds().first());
        tap(picker->findChild<QWidget *>(QStringLiteral("HymnPickerCard:") + first.id));
        QTRY_VERIFY(router.location().startsWith(QStringLiteral("/add-note")));
        // The title is looked for in the note's stored delta, not on the screen, and is polled
        // because it may arrive after the picker has closed.
        QTRY_VERIFY(json::dump(editor->textEdit()->delta()).contains(first.title));
        // Leaves the note, so the next test does not start on the editor's page.
        router.go(QStringLiteral("/bible"));
    }

    void theDownloadsSheet()
    {
        DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
        // The last three arguments are the saved version, the size in bytes and the time of the
        // save in milliseconds.
        const auto saved = [](const QString &id, const QString &title, const QString &author, QStringList traditions,
                              int version, qint64 bytes, qint64 at) {
            DownloadedHymn record;
            record.id = id;
            record.title = title;
            record.author = author;
            record.traditions = std::move(traditions);
            record.version = version;
            record.sizeBytes = bytes;
            record.downloadedAtMs = at;
            return record;
        };
        // The catalogue has version 1 of both: the older save is offered an update.
        runWithin(store.put(saved("pd-o-god-our-help-in-ages-past", "O God, Our Help in Ages Past", "Isaac Watts",
                                  {"reformed"}, 0, qint64(2.5 * 1048576), 1)),
                  5s);
        runWithin(store.put(saved("pd-amazing-grace", "Amazing Grace", "John Newton", {"anglican"}, 1,
                                  qint64(1.8 * 1048576), 2)),
                  5s);
        auto host = screensHost({420, 860});
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        HymnAudioPlaybackStore &player = _window->services()->hymnAudioPlaybackStore();
        // Held and not waited for: the test carries on beside the task and finds the open sheet
        // under the host.
        QCoro::Task<> showing = showHymnDownloadsSheet(host.get(), player, &_app->router());
        HymnDownloadsSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = host->findChild<HymnDownloadsSheet *>()));
        // Which hymns have an update is known only once the catalogue's versions are in, so the
        // update button and the label below depend on this wait.
        QTRY_VERIFY_WITH_TIMEOUT(sheet->versionsLoaded(), 20000);
        QTRY_VERIFY(sheet->findChild<QWidget *>(QStringLiteral("HymnUpdateAll")));
        // 2.5 and 1.8 times 1048576 bytes add up to 4.3 times that, so a megabyte is counted here
        // as 1048576 bytes.
        QCOMPARE(sheet->summary(), QStringLiteral("2 hymns · 4.3 MB"));
        QCOMPARE(sheet->findChild<KitText *>(QStringLiteral("HymnDownloadMeta:pd-o-god-our-help-in-ages-past"))->text(),
                 QStringLiteral("Isaac Watts · 2.5 MB · Update available"));
        // Fully risen before the picture.
        QTRY_VERIFY(host->findChild<ModalSheet *>()->panel()->geometry().bottom() + 1
                    + host->findChild<ModalSheet *>()->bottomGap() == host->height());
        // The wait above adds one because QRect::bottom() is top + height - 1: a panel 460 high at
        // 400 gives 859, and 860 is the host's height when the gap is zero.
        QVERIFY(saveSettledShot(*host, QStringLiteral("hymn-downloads-sheet-420x860.png")));
        // The store is one instance for the whole program, so these records would otherwise still
        // be there for the next test, which saves "pd-amazing-grace" itself.
        runWithin(store.remove(QStringLiteral("pd-o-god-our-help-in-ages-past")), 5s);
        runWithin(store.remove(QStringLiteral("pd-amazing-grace")), 5s);
        // Destroys the sheet along with the host while the task and the player it was given still
        // exist.
        host.reset();
    }

    void theCardPieces()
    {
        HymnAudioPlaybackStore &player = _window->services()->hymnAudioPlaybackStore();
        ConnectivityStore &network = _window->services()->connectivityStore();
        Router *router = &_app->router();
        auto host = screensHost({800, 600});
        auto *column = new QVBoxLayout(host.get());
        column->setContentsMargins(32, 28, 32, 28);
        column->setSpacing(22);
        // Each call adds a line to the column, which owns it from then on; the pointer is captured
        // by value, so the lambda keeps no reference to the local variable.
        const auto row = [column] {
            auto *line = new QHBoxLayout;
            line->setSpacing(28);
            column->addLayout(line);
            return line;
        };
        const Hymn ourHelp = hymnOfRows(_rows, QStringLiteral("pd-o-god-our-help-in-ages-past"));
        const Hymn holy = hymnOfRows(_rows, QStringLiteral("pd-holy-holy-holy-lord-god-almighty"));
        const Hymn balm = hymnOfRows(_rows, QStringLiteral("pd-there-is-a-balm-in-gilead"));
        // Played before the buttons are built, so that the second one has a current track to
        // match. The lambda is called on the spot just to fill in the track.
        QVERIFY(runWithin(player.playTrack([&] {
                              HymnTrack track;
                              track.id = holy.id;
                              track.hymnId = holy.id;
                              track.title = holy.title;
                              track.kind = QStringLiteral("hymn");
                              track.audioUri = QStringLiteral("https://example.org/holy.mp3");
                              return track;
                          }()),
                          10s));
        QHBoxLayout *buttons = row();
        buttons->addWidget(labelled(QStringLiteral("Play"), new HymnCardPlayButton(ourHelp, {"reformed"}, AppColors::primary(),
                                                                               44, player, router)));
        buttons->addWidget(labelled(QStringLiteral("Pause (playing)"),
                                    new HymnCardPlayButton(holy, {"anglican"}, AppColors::primary(), 44, player, router)));
        // Kept by name because it is pressed only once the host is shown; until then it looks like
        // the first button.
        auto *busy = new HymnCardPlayButton(balm, {"african_american"}, AppColors::primary(), 44, player, router);
        buttons->addWidget(labelled(QStringLiteral("Starting"), busy));
        buttons->addStretch(1);

        QHBoxLayout *thumbs = row();
        thumbs->addWidget(labelled(QStringLiteral("No tradition"), new HymnLeadingThumb(QStringLiteral("Unknown"), {}, 48)));
        // No name is given, so each of these thumbs has only its tradition to go by.
        for (const QString &tradition : {QStringLiteral("reformed"), QStringLiteral("lutheran"), QStringLiteral("methodist")})
            thumbs->addWidget(labelled(tradition, new HymnLeadingThumb(std::nullopt, {tradition}, 48)));
        thumbs->addStretch(1);

        QHBoxLayout *chips = row();
        chips->addWidget(new HymnTopicChipRow({"trinity", "love", "not-a-topic", "prayer", "love", "grace"}), 1);
        auto *traditions = new QWidget;
        auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, traditions);
        // The name is copied because replace() edits in place; the label reads "african american"
        // while the colour is still looked up under "african_american".
        for (const QString &tradition : kPublicDomainTraditions)
            wrap->addWidget(new HymnTraditionChip(QString(tradition).replace('_', ' '), traditionColor(tradition)));
        column->addWidget(traditions);

        DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
        DownloadedHymn older;
        older.id = QStringLiteral("pd-amazing-grace");
        older.version = 1;
        DownloadedHymn current;
        current.id = QStringLiteral("pd-abide-with-me");
        current.version = 1;
        runWithin(store.put(older), 5s);
        runWithin(store.put(current), 5s);
        QHBoxLayout *downloads = row();
        // The number after the empty list is the catalogue's version. A saved 1 against 2 offers
        // an update, 1 against 1 counts as downloaded, and a hymn with no saved record offers the
        // download.
        downloads->addWidget(labelled(QStringLiteral("Update available"),
                                      new HymnDownloadButton(older.id, {}, 2, 26, network, nullptr)));
        downloads->addWidget(labelled(QStringLiteral("Downloaded"),
                                      new HymnDownloadButton(current.id, {}, 1, 26, network, nullptr)));
        downloads->addWidget(labelled(QStringLiteral("Download for offline"),
                                      new HymnDownloadButton(holy.id, {}, 1, 26, network, nullptr)));
        auto *downloading = new HymnDownloadButton(ourHelp.id, {}, 1, 26, network, nullptr);
        downloads->addWidget(labelled(QStringLiteral("Downloading"), downloading));
        downloads->addStretch(1);
        column->addStretch(1);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        // Both presses come last, just before the picture, so that it catches the two buttons
        // still at work.
        busy->press();
        QVERIFY(busy->isBusy());
        downloading->press();
        QVERIFY(downloading->isBusy());
        QVERIFY(saveSettledShot(*host, QStringLiteral("hymn-card-pieces-800x600.png")));
        // Both tasks must be over before the host is destroyed and the records are removed;
        // otherwise a late download could be saved after the cleaning up.
        QTRY_VERIFY_WITH_TIMEOUT(!busy->isBusy() && !downloading->isBusy(), 20000);
        QVERIFY(store.byId(ourHelp.id));
        // The player is shared by the whole app, so it is left without a track for whatever runs
        // next.
        runWithin(player.stopAndClear(), 5s);
        runWithin(store.remove(older.id), 5s);
        runWithin(store.remove(current.id), 5s);
        // This hymn was really downloaded, so it is deleted through the service; the two above
        // were only records put in the store by hand.
        runWithin(HymnDownloadService::instance().deleteHymn(ourHelp.id), 5s);
    }

private:
    std::unique_ptr<BootedBackend> _backend;
    // Declared before the window so that the folder, which is deleted along with this object,
    // outlives it.
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Not owned here, and not to be used once cleanupTestCase has reset the window.
    LectorioApp *_app = nullptr;
    FakeAudioQueuePlayer *_platform = nullptr;
    QList<Json> _rows;
};

LECTORIO_TEST(HymnPlaybackScreensTest)

#include "hymn_playback_screens_test.moc"
