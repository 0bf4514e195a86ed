/*
 * Checks two things about the reader in a booted desktop window: the header button that shows and
 * hides the books panel, and listening to chapters as one queue of recordings. Router, stores and
 * widgets are the app's own, while the audio platform is a fake that records the queues it is
 * given and lets a test announce a move to another recording. Recordings and the player factory
 * are put in place before the window is created, because the app may ask for them from then on.
 * Both tests use the same window, and each begins by going to its own route.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/listening/application/bible_listen_store.h"
#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible/presentation/widgets/bible_drawer.h"
#include "features/bible/presentation/widgets/bible_drawer/chapter_verse_grid.h"
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "features/bible/presentation/widgets/reader_books_panel_button.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "platform/desktop/media_audio_queue_player.h"
#include "shared/navigation/router.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/online/api_bible_audio_service.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/fake_audio_queue_player.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLayout>
#include <QScrollArea>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

BibleScreen *shownReaderOf(QWidget &window) { return shownWidgetOf<BibleScreen>(window); }

TabScaffold *shownScaffoldOf(QWidget &window) { return shownWidgetOf<TabScaffold>(window); }

// The reader shows this chapter with its rows laid out.
bool readerShows(QWidget &window, const QString &bookId, int chapter)
{
    // The null checks let this be polled while a route change has no reader on show.
    BibleScreen *reader = shownReaderOf(window);
    return reader && reader->bookId() == bookId && reader->chapter() == chapter && reader->scrollView()
           && reader->scrollView()->builtRowCount() > 0;
}

// Psalms 133 to 135 downloaded for the KJV, where the listening looks first.
void installPsalmRecordings()
{
    const QString folder = BibleAudioStorageService::bookDir(QStringLiteral("kjv"), QStringLiteral("psalms"));
    // mkpath also succeeds when the folder is already there, so a repeated run does no harm.
    QDir().mkpath(folder);
    // These three files decide the length of the queue in the listening test: from Psalm 133 on
    // there are three recordings to play.
    for (int psalm = 133; psalm <= 135; ++psalm) {
        QFile file(folder + QStringLiteral("/%1.mp3").arg(psalm));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        // The sox recordings of the test fixtures, 0.4 s a verse.
        QFile recording(qEnvironmentVariable("LECTORIO_TEST_AUDIO") + QStringLiteral("/psalm%1.mp3").arg(psalm));
        // With the variable unset the path shrinks to "/psalm133.mp3". Opening it then fails and
        // stops the process with that path in the message, instead of leaving a silent gap in the
        // queue.
        if (!recording.open(QIODevice::ReadOnly))
            qFatal("missing test recording %s", qPrintable(recording.fileName()));
        // The copy is flushed and closed when the QFile leaves scope at the end of the round.
        file.write(recording.readAll());
    }
}

} // namespace

// The reader's header button for the desktop books panel and the listening
// coordinator, over the real boot past onboarding, with a local backend that
// lists Bible audio for the KJV and the app-wide player on a fake platform.
class ReaderBooksAndListeningScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        _backend = std::make_unique<BootedBackend>();
        _backend->seedAudioCatalogRow(QStringLiteral("kjv-read"), QStringLiteral("kjv"));
        // Earlier classes of this process may have pointed these elsewhere.
        SupabaseService::instance().resetForTesting();
        // The reset comes before installPsalmRecordings(), which asks this service for the folder
        // to fill.
        BibleAudioStorageService::instance().resetForTesting();
        ApiBibleAudioService::instance().resetForTesting();
        installPsalmRecordings();
        // The caller owns the player; _platform only keeps a plain pointer to it for the test. It
        // stays null until the app first asks the factory for a player, and it must not be used
        // once that player is destroyed.
        setMediaAudioQueuePlayerFactoryForTesting([this] {
            auto player = std::make_unique<FakeAudioQueuePlayer>();
            _platform = player.get();
            return player;
        });
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        {
            // The reader's first-visit coachmark is another test's subject.
            auto prefs = PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")));
            // The flag is written before the boot, and the block ends the handle's scope so that
            // the app opens the preferences with the flag already stored.
            prefs->setBool(BibleCoachmarkFlag::kKey, true);
        }
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
    }

    void cleanupTestCase()
    {
        // The window goes first, while the backend and the factory it may still use exist. The
        // factory is emptied next because its lambda captures this object, and the backend is
        // released last.
        _window.reset();
        setMediaAudioQueuePlayerFactoryForTesting({});
        releaseBootedWindow();
        _backend.reset();
        SupabaseService::instance().resetForTesting();
        BibleAudioStorageService::instance().resetForTesting();
    }

    void headerButtonOpensTheBooksPanel()
    {
        MainWindow &window = *_window;
        Router &router = _app->router();
        router.go(QStringLiteral("/bible?book=genesis&chapter=1&translation=kjv"));
        QTRY_VERIFY_WITH_TIMEOUT(readerShows(window, QStringLiteral("genesis"), 1), 10000);
        TabScaffold *scaffold = shownScaffoldOf(window);
        QVERIFY(scaffold && scaffold->desktopLayout());
        // Belongs to the reader now on show. After the jump to John it is fetched again, as the
        // route may have brought another reader widget.
        ReaderBooksPanelButton *button = shownReaderOf(window)->header()->booksButton();
        QTRY_VERIFY(button->isVisible());
        QCOMPARE(button->size(), QSize(44, 44));
        QCOMPARE(button->toolTip(), QStringLiteral("Books of the Bible"));

        tap(button);
        QVERIFY(scaffold->desktopBiblePanelVisible());
        auto *panel = qobject_cast<BibleDrawer *>(scaffold->biblePanel());
        QVERIFY(panel && panel->isVisible());
        QVERIFY(panel->embedded());
        QCOMPARE(button->toolTip(), QStringLiteral("Hide books"));
        QTRY_VERIFY(panel->bookButton(QStringLiteral("john")));
        panel->selectBook(QStringLiteral("john"));
        // John has 21 chapters. The count is polled because the grid is filled after the book has
        // been chosen.
        QTRY_COMPARE(panel->grid()->chapterCount(), 21);
        panel->selectChapter(3);
        // The test clicks verse 16 further down, so the grid must hold more than 16 verses by
        // then.
        QTRY_VERIFY(panel->grid()->verseCount() > 16);
        // The list has made room for the grown grid.
        QWidget *rows = panel->list()->widget()->findChild<QWidget *>(QStringLiteral("DrawerBookRows"));
        // The container must be exactly as high as its layout asks for at the present width. A
        // height left over from before the grid grew would cut off the books below it.
        QTRY_COMPARE(rows->height(), rows->layout()->totalHeightForWidth(rows->width()));
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-books-panel-1280x800.png")));

        // A verse opens the reader there and hides the panel.
        QTest::mouseClick(panel->grid(), Qt::LeftButton, {}, panel->grid()->verseCell(16).center());
        // Compared without waiting: the click itself sets the location, while the chapter's rows
        // are awaited afterwards.
        QCOMPARE(router.location(), QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv"));
        QVERIFY(!scaffold->desktopBiblePanelVisible());
        QVERIFY(!panel->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(readerShows(window, QStringLiteral("john"), 3), 10000);
        button = shownReaderOf(window)->header()->booksButton();
        QCOMPARE(button->toolTip(), QStringLiteral("Books of the Bible"));

        // Opened and closed again from the button.
        tap(button);
        QVERIFY(scaffold->desktopBiblePanelVisible());
        tap(button);
        QVERIFY(!scaffold->desktopBiblePanelVisible());
        QCOMPARE(button->toolTip(), QStringLiteral("Books of the Bible"));

        // The narrow layout has no such button; it is back on a wide window.
        window.resize(1100, 800);
        // At 1100 pixels the desktop layout is given up, at 1280 it returns. A moment with no
        // scaffold on show counts as left, so the null case passes here.
        QTRY_VERIFY(!shownScaffoldOf(window) || !shownScaffoldOf(window)->desktopLayout());
        QTRY_VERIFY(shownReaderOf(window) && !shownReaderOf(window)->header()->booksButton()->isVisible());
        window.resize(1280, 800);
        QTRY_VERIFY(shownReaderOf(window) && shownReaderOf(window)->header()->booksButton()->isVisible());
    }

    // Follows one session: start from the control, move on with the queue, switch off, switch on
    // again, leave the reader. The number of queues handed to the fake platform shows whether a
    // step restarted the playback.
    void listeningFollowsTheQueueAndEndsWithTheReader()
    {
        MainWindow &window = *_window;
        Router &router = _app->router();
        AppServices &services = *window.services();
        HymnAudioPlaybackStore &player = services.hymnAudioPlaybackStore();
        BibleListenStore &listen = services.featureStore<BibleListenStore>();
        router.go(QStringLiteral("/bible?book=psalms&chapter=133&translation=kjv"));
        QTRY_VERIFY_WITH_TIMEOUT(readerShows(window, QStringLiteral("psalms"), 133), 10000);
        QVERIFY(_platform);
        QVERIFY(shownReaderOf(window)->listenCoordinator());

        // The listen control: the chapter on screen and the ones after it, one queue.
        auto *bar = qobject_cast<BibleReaderControlBar *>(shownReaderOf(window)->controlBar());
        QVERIFY(bar);
        QTRY_VERIFY_WITH_TIMEOUT(bar->listenControl() && bar->listenControl()->isVisible(), 10000);
        tap(bar->listenControl());
        QVERIFY(listen.listening());
        QTRY_VERIFY_WITH_TIMEOUT(player.currentTrack() && player.isPlaying(), 10000);
        QCOMPARE(player.currentTrack()->kind, QStringLiteral("bible"));
        // The id names the translation and the book but no chapter, so it fits the entire queue;
        // startChapter tells where the queue began.
        QCOMPARE(player.currentTrack()->id, QStringLiteral("bible:kjv:psalms"));
        QCOMPARE(player.currentTrack()->startChapter, 133);
        QCOMPARE(_platform->sourcesSet.size(), 1);
        const QList<AudioSource> queue = _platform->sourcesSet.constFirst();
        QCOMPARE(queue.size(), 3);
        QVERIFY(queue.first().url.toLocalFile().endsWith(QStringLiteral("/psalms/133.mp3")));

        // The queue moves on: the reader replaces its location, at the top of Psalm 134.
        ReaderScrollView *scroll = shownReaderOf(window)->scrollView();
        // Scrolled halfway down first, so that an offset of 0 in the next chapter proves a jump to
        // the top and not just an untouched position.
        scroll->jumpTo(scroll->maxOffset() / 2);
        // Indexes count from zero: 0 is Psalm 133, so 1 is Psalm 134.
        _platform->emitIndex(1);
        QTRY_COMPARE(router.location(), QStringLiteral("/bible?book=psalms&chapter=134&translation=kjv"));
        QTRY_VERIFY_WITH_TIMEOUT(readerShows(window, QStringLiteral("psalms"), 134), 10000);
        QTRY_COMPARE(shownReaderOf(window)->scrollView()->offset(), 0.0);
        // Arriving where the player already is restarts nothing.
        QCOMPARE(_platform->sourcesSet.size(), 1);
        QVERIFY(listen.listening());
        QTRY_VERIFY(bar->listenControl() && bar->listenControl()->objectName() == QStringLiteral("listen-pill"));
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-listening-psalm-134-1280x800.png")));

        // Listening off stops and clears the Bible track.
        listen.setListening(false);
        QTRY_VERIFY(!player.currentTrack());
        QVERIFY(!player.isPlaying());

        // On again, then leaving the reader does the same.
        listen.setListening(true);
        // The new queue starts at 134 and not at 133, because the reader has moved on and
        // listening begins with the chapter on screen.
        QTRY_VERIFY_WITH_TIMEOUT(player.currentTrack() && player.currentTrack()->startChapter == 134, 10000);
        router.go(QStringLiteral("/settings"));
        QTRY_VERIFY(!player.currentTrack());
    }

private:
    // Members are destroyed in reverse order, so the window would still go before the data folder
    // and the backend if cleanupTestCase had not released them.
    std::unique_ptr<BootedBackend> _backend;
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Not owned here. It comes from bootIntoWindow() and is of no use once the window is gone.
    LectorioApp *_app = nullptr;
    FakeAudioQueuePlayer *_platform = nullptr;
};

LECTORIO_TEST(ReaderBooksAndListeningScreenTest)
#include "reader_books_and_listening_screen_test.moc"
