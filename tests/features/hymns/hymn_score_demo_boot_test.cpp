// The score demo from the real boot: the router sent to "/hymns/score-demo"
// shows the sample hymn in the score player, full screen hides the header and
// the sidebar and widens the zoom, and a corrupt sample map says why.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/hymns/application/hymn_score_map_loader.h"
#include "features/hymns/application/score_player_controller.h"
#include "features/hymns/presentation/screens/hymn_score_demo_screen.h"
#include "features/hymns/presentation/widgets/hymn_score_header.h"
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "features/hymns/presentation/widgets/hymn_score_speed_button.h"
#include "features/hymns/presentation/widgets/hymn_score_stage.h"
#include "features/hymns/presentation/widgets/hymn_score_transport.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "features/hymns/presentation/widgets/pinch_hymn_score_zoom_gesture.h"
#include "platform/desktop/media_audio_queue_player.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/hymns/hymn_data_service.h"
#include "services/library/local_library_wiper.h"
#include "services/session/supabase_service.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/gestures/pinch_tracker.h"
#include "shared/widgets/pills/font_size_badge.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/fake_audio_queue_player.h"
#include "support/file_bytes.h"
#include "support/kit_pointer.h"
#include "support/shown_sheet.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Visibility is judged relative to root, so texts in hidden branches are left out even if root
// itself is not on screen.
QStringList demoTexts(QWidget *root)
{
    QStringList texts;
    for (KitText *text : root->findChildren<KitText *>())
        if (text->isVisibleTo(root))
            texts << text->text();
    return texts;
}

// Plays one complete pinch. The scale multiplies the zoom held when the gesture began, so a pinch
// of 2.0 / 3.0 from 3.0 ends at 2.0.
void pinchTo(PinchTracker &tracker, double scale)
{
    tracker.panZoomStart();
    tracker.panZoomUpdate(scale);
    tracker.panZoomEnd();
}

} // namespace

// Boots the application once and drives its window through all the tests, which therefore depend
// on order: each one that navigates or resizes leaves the window at "/hymns" and 1280 by 800 for
// the next. Sound comes from fake players, so playback moves only when a test emits a duration or
// a position.
class HymnScoreDemoBootTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        _backend = std::make_unique<BootedBackend>();
        SupabaseService::instance().resetForTesting();
        // Installed before the boot so that players made from then on are fakes, whose calls and
        // sources the tests can read.
        setMediaAudioQueuePlayerFactoryForTesting([this] {
            auto player = std::make_unique<FakeAudioQueuePlayer>();
            _players.append(player.get());
            return player;
        });
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        // Written before the window exists, so the boot already finds the coachmark flag set.
        PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")))
            ->setBool(BibleCoachmarkFlag::kKey, true);
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
    }

    void cleanupTestCase()
    {
        // The window goes first, while the backend, the player factory and the preferences its
        // widgets may use are still in place.
        _window.reset();
        // The boot handed the score hooks out; later tests start without them.
        setHymnScoreMapLoader({});
        HymnDataService::instance().setDownloadedHymnSource(nullptr);
        LocalLibraryWiper::resetForTesting();
        setMediaAudioQueuePlayerFactoryForTesting({});
        releaseBootedWindow();
        _backend.reset();
        SupabaseService::instance().resetForTesting();
    }

    void theDemoPlaysTheSampleAndGoesFullScreen()
    {
        MainWindow &window = *_window;
        QTRY_VERIFY(pagesSettledIn(window));
        _app->router().go(QStringLiteral("/hymns/score-demo?autoplay=true"));
        HymnScoreDemoScreen *screen = nullptr;
        // The screen is looked up again at every poll, because it may not exist yet and its player
        // arrives later still. Both must be there before the pointer is used.
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownWidgetOf<HymnScoreDemoScreen>(window)) && screen->player(), 10000);
        HymnScorePlayerNative *player = screen->player();
        QTRY_VERIFY(player->controller()->playing());
        // The cast gives null for any other kind of player, so the next check stops the test
        // before the fake's records are read.
        FakeAudioQueuePlayer *audio = dynamic_cast<FakeAudioQueuePlayer *>(player->controller()->audio());
        QVERIFY(audio);
        // The sample has to be a local file that exists, since the fake player would accept an
        // address leading nowhere.
        QVERIFY(audio->sourcesSet.first().first().url.toLocalFile().endsWith(QStringLiteral("tismid_piano.mp3")));
        QVERIFY(QFile::exists(audio->sourcesSet.first().first().url.toLocalFile()));

        const QStringList texts = demoTexts(screen->header());
        QVERIFY(texts.contains(QStringLiteral("'Tis Midnight, and on Olive's Brow")));
        QVERIFY(texts.contains(
            QStringLiteral("\"’Tis midnight, and on Olive’s brow the star is dimmed that lately shone\"")));
        QVERIFY(texts.contains(QStringLiteral("William B. Tappan · 1822 · Meter L.M.")));

        // Nothing advances by itself with a fake player. Half of 96 s falls in the middle one of
        // three verses, which the header must show as verse 2.
        audio->emitDuration(96'000);
        audio->emitPosition(48'000);
        QCOMPARE(player->header()->verseText(), QStringLiteral("Verse 2 of 3"));
        QVERIFY(player->content()->scoreView());
        QCOMPARE(player->transport()->speedButton()->text(), QStringLiteral("1×"));
        // The lifted system and the scroll come to rest on the sounding system first.
        QTRY_VERIFY(!player->content()->scoreView()->isFollowing() && !player->content()->scoreView()->stage()->isGliding());
        QVERIFY(saveSettledShot(window, QStringLiteral("score-demo-1280x800.png")));

        HymnPreferencesStore &zoom = window.services()->hymnPreferencesStore();
        DesktopSidebarStore &sidebar = window.services()->desktopSidebarStore();
        // Outside full screen the zoom stops at 1.0, so doubling it must leave it there.
        pinchTo(*player->zoomGesture()->tracker(), 2.0);
        QTRY_COMPARE(zoom.scoreZoom(), 1.0);

        // Full screen is one switch with several effects: the screen's own header disappears, the
        // sidebar is forced away and the zoom limit rises.
        tap(player->header()->fullscreenButton());
        QVERIFY(screen->fullscreen());
        QVERIFY(!screen->header()->isVisible());
        QVERIFY(sidebar.forceHidden());
        // The offscreen display is smaller: the window is put back to the 1280 by 800 it would cover.
        window.showNormal();
        window.resize(1280, 800);
        // From 1.0, a pinch of 5.0 is cut to the full-screen limit of 3.0.
        pinchTo(*player->zoomGesture()->tracker(), 5.0);
        QTRY_COMPARE(zoom.scoreZoom(), 3.0);
        // Starts from the clamped 3.0, not from the 5.0 asked for: 3.0 × 2/3 = 2.0. Had the excess
        // been remembered, the result would differ.
        pinchTo(*player->zoomGesture()->tracker(), 2.0 / 3.0);
        QTRY_COMPARE(zoom.scoreZoom(), 2.0);
        QVERIFY(saveSettledShot(window, QStringLiteral("score-demo-fullscreen-1280x800.png")));

        tap(screen->player()->header()->fullscreenButton());
        QVERIFY(!screen->fullscreen());
        // The 2.0 set in full screen is above the normal limit, so leaving brings it down to 1.0
        // without another gesture.
        QTRY_COMPARE(zoom.scoreZoom(), 1.0);
        QVERIFY(!sidebar.forceHidden());
        QTRY_VERIFY(screen->header()->isVisible());
        window.showNormal();
        window.resize(1280, 800);

        // Nothing to go back to: closing lands on the hymns.
        QVERIFY(!_app->router().canPop());
        // The close button is found by object name, so renaming the widget makes this lookup
        // return null.
        tap(screen->header()->findChild<PaintedIconButton *>(QStringLiteral("HymnScoreDemoClose")));
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/hymns"));
    }

    void anyOtherAutoplayWaitsAndTheSpeedSheetOpens()
    {
        MainWindow &window = *_window;
        window.resize(420, 860);
        // Only the exact value "true" starts playback; "yes" must load the sample and leave it
        // waiting.
        _app->router().go(QStringLiteral("/hymns/score-demo?autoplay=yes"));
        HymnScoreDemoScreen *screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownWidgetOf<HymnScoreDemoScreen>(window)) && screen->player(), 10000);
        FakeAudioQueuePlayer *audio = dynamic_cast<FakeAudioQueuePlayer *>(screen->player()->controller()->audio());
        // Waiting for the source first gives the next check its meaning: before loading, "play"
        // would be missing in any case.
        QTRY_COMPARE(audio->sourcesSet.size(), 1);
        QVERIFY(!audio->calls.contains(QStringLiteral("play")));
        QVERIFY(!screen->player()->controller()->playing());

        tap(screen->player()->transport()->speedButton());
        HymnScoreSpeedList *sheet = nullptr;
        QTRY_VERIFY((sheet = shownWidgetOf<HymnScoreSpeedList>(window)));
        QVERIFY(sheet->selectedChip());
        QCOMPARE(sheet->selectedChip()->objectName(), QStringLiteral("1×"));
        QVERIFY(demoTexts(sheet).contains(QStringLiteral("Playback speed")));
        QVERIFY(demoTexts(sheet->selectedChip()).contains(QStringLiteral("Normal")));
        // The sheet content and the ModalSheet around it are looked up separately; a null from
        // either lookup ends at the check below.
        auto *modal = shownSheetContent<HymnScoreSpeedList>() ? sheet->window()->findChild<ModalSheet *>() : nullptr;
        QVERIFY(modal);
        // Waits until the sheet has finished sliding in, so the picture shows it at rest.
        // QRect::bottom() is the last row inside the rectangle, hence the 1: with a height of 860
        // and no gap, the panel ends at 859.
        QTRY_COMPARE(modal->panel()->geometry().bottom(), modal->height() - 1 - modal->bottomGap());
        QVERIFY(saveSettledShot(window, QStringLiteral("score-speed-sheet-420x860.png")));
        // The chip at index 5 is the 1.5 speed. Choosing it must change the rate, close the sheet
        // and relabel the button, so reordering the chips breaks this test.
        tap(sheet->chips().at(5));
        QTRY_COMPARE(screen->player()->controller()->rate(), 1.5);
        QTRY_VERIFY(!shownWidgetOf<HymnScoreSpeedList>(window));
        QCOMPARE(screen->player()->transport()->speedButton()->text(), QStringLiteral("1.5×"));
        // Leaves the demo and restores the size, so the next test does not inherit the narrow
        // layout.
        _app->router().go(QStringLiteral("/hymns"));
        window.resize(1280, 800);
        QTRY_VERIFY(pagesSettledIn(window));
    }

    void aCorruptSampleMapSaysWhy()
    {
        QTemporaryDir assets;
        // The drawing is well-formed and only the map is broken, so the error can be traced to the
        // map.
        QVERIFY(writeFileBytes(assets.filePath(QStringLiteral("hymns/sample/tismid.svg")), "<svg/>"));
        QVERIFY(writeFileBytes(assets.filePath(QStringLiteral("hymns/sample/tismid.scoremap.json")), "{not json"));
        const QByteArray previous = qgetenv("LECTORIO_ASSETS");
        qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
        // Built directly rather than through the router, but it borrows the booted application's
        // router and stores, so it needs the boot to have succeeded.
        HymnScoreDemoScreen screen(true, _app->router(), _window->services()->hymnPreferencesStore(),
                                   _window->services()->desktopSidebarStore());
        QTRY_VERIFY(!screen.errorText().isEmpty());
        // The folder is switched back only once the error has appeared, since loading is still
        // under way after the constructor returns.
        qputenv("LECTORIO_ASSETS", previous);
        // The first line is the general message and the second the loader's reason; both must
        // reach the screen.
        QCOMPARE(screen.errorText(), QStringLiteral("Could not load the sample score.\nsample score-map failed to parse"));
        QVERIFY(!screen.player());
    }

private:
    std::unique_ptr<BootedBackend> _backend;
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Not owned here: the pointer comes from the boot and is not deleted in the clean-up.
    LectorioApp *_app = nullptr;
    QList<QPointer<FakeAudioQueuePlayer>> _players;
};

LECTORIO_TEST(HymnScoreDemoBootTest)
#include "hymn_score_demo_boot_test.moc"
