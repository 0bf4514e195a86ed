// The Library tab from the real boot: the rail's "Libraries" opens it on
// "Installed", and the "Lexicon" card of "Browse" opens the lexicon data.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/auth/presentation/screens/drawer_sync_backup_screen.h"
#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"
#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "features/commentaries/presentation/widgets/catalog_filter_bar.h"
#include "features/library/presentation/screens/bible_audio_catalog_screen.h"
#include "features/library/presentation/screens/lexicon_data_catalog_screen.h"
#include "features/library/presentation/screens/library_screen.h"
#include "features/library/presentation/widgets/bible_audio_book_row.h"
#include "features/library/presentation/widgets/bible_audio_catalog_list.h"
#include "shared/app/app_services.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "features/library/presentation/widgets/library_browse_card.h"
#include "features/library/presentation/widgets/library_browse_sections.h"
#include "features/library/presentation/widgets/library_installed_view.h"
#include "features/library/presentation/widgets/library_lexicon_section.h"
#include "features/library/presentation/widgets/library_restore_prompt.h"
#include "shared/navigation/page_stack.h"
#include "shared/navigation/router.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/library_sync_service.h"
#include "services/library/mhcc_fixture.h"
#include "services/session/supabase_service.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/local_backend_env.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QScrollArea>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Returns false if the pages have not settled within ten seconds, so the caller's QVERIFY fails
// instead of a half-built page being saved.
bool saveLibraryBootShot(QWidget &window, const QString &name)
{
    if (!QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000))
        return false;
    // Sections built in the turn that met the last wait lay out a turn later: the shot shows them settled.
    for (int turn = 0; turn < 3; ++turn) {
        // Processing events can build widgets that post new layout requests, and one layout can
        // trigger another further down. The requests are therefore delivered explicitly, to all
        // receivers, and the pair is repeated.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    return saveSettledShot(window, name);
}

// Boots with the Bible coachmark seen and taps the rail's "Libraries".
LibraryScreen *openLibraryFromTheRail(MainWindow &window, LectorioApp *&app)
{
    // The app is handed back through the reference parameter, since callers need its router as
    // well as the screen. It is assigned before any check, so it can be null, or set while the
    // function still returns null. Callers have to test the returned screen before they use
    // either.
    app = bootIntoWindow(window);
    if (!app || !QTest::qWaitFor([&window] { return shownWidgetOf<TabScaffold>(window) != nullptr; }))
        return nullptr;
    DesktopRailItem *entry = nullptr;
    for (DesktopRailItem *item : shownWidgetOf<TabScaffold>(window)->rail()->items())
        if (item->item().label == QStringLiteral("Libraries"))
            entry = item;
    // A rail without that label ends here with null, which the caller reports, instead of a tap on
    // a null item.
    if (!entry)
        return nullptr;
    tap(entry);
    // The route change is not finished when the tap returns, so the screen is waited for and then
    // looked up afresh. It belongs to the window, and the pointer must not be used after the
    // window's block ends.
    if (!QTest::qWaitFor([&window] { return shownWidgetOf<LibraryScreen>(window) != nullptr; }))
        return nullptr;
    return shownWidgetOf<LibraryScreen>(window);
}

// Dereferences the browse view without a check, so the tests first wait for the view to exist and
// its lists to have arrived. Null if no card has that title.
LibraryBrowseCard *browseCardTitled(LibraryScreen &screen, const QString &title)
{
    for (LibraryBrowseCard *card : screen.browseView()->cards())
        if (card->data().title == title)
            return card;
    return nullptr;
}

// Presses the browse card's pressable face, as a pointer would.
bool tapBrowseCard(LibraryScreen &screen, LibraryBrowseCard *card)
{
    // Accepting null lets a test pass the result of a title lookup straight in: a missing card
    // then fails the same QVERIFY as a failed press.
    if (!card)
        return false;
    // A card below the fold can't be tapped. Scrolling moves it into view, and the events are
    // processed before its position is used.
    screen.scrollArea()->ensureWidgetVisible(card);
    QCoreApplication::processEvents();
    // The tap goes to the interactive child, not to the card around it. It is waited for until
    // shown, for up to 15 seconds, and a card without such a child counts as a failure.
    auto *face = card->findChild<InteractiveCard *>();
    if (!face || !QTest::qWaitFor([face] { return isShown(face); }, 15000))
        return false;
    tap(face);
    return true;
}

// A boot on Wi-Fi with the Bible coachmark already seen.
void prepareLibraryBoot(const QTemporaryDir &data)
{
    // Each boot is a fresh run: the tabs remember their last page for a run only, and the Library tab would
    // otherwise reopen on the page an earlier test left it on, over the Library screen the test presses.
    NavLocationMemory::instance().clear();
    // Has to run before the MainWindow is created: the flag is then already stored in the test's
    // own directory when the app boots, and the coachmark does not cover the page the test wants
    // to press.
    prepareBootedWindow(data, ConnectionKind::wifi);
    auto prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
    prefs->setBool(BibleCoachmarkFlag::kKey, true);
}

// The Concise Commentary published and installed, with two more works offered beside it.
void seedCommentaryCatalogue(BootedBackend &backend)
{
    // The bytes are stored under the bucket and path that the public URL below spells out. The two
    // must stay in step, because installing the work downloads from that URL.
    backend.server().putObject(QStringLiteral("commentaries"), QStringLiteral("mhcc/index.compact.json"), mhccIndexBytes(),
                               QStringLiteral("application/octet-stream"));
    const QString url =
        backend.server().url().toString() + QStringLiteral("/storage/v1/object/public/commentaries/mhcc/index.compact.json");
    // Only the first row points at the local server. The other two have placeholder addresses, so
    // they can be listed and offered but are not meant to be downloaded by a test. Their periods,
    // 1909 and 1869-1885, also matter: they provide two of the three century chips.
    backend.server().seedRows(
        "commentary_catalog",
        Json::array({mhccCatalogRow(url),
                     Json{{"id", "scofield"}, {"author", "C. I. Scofield"}, {"category", "Dispensational"},
                          {"period", "1909"}, {"description", "The notes of the Scofield Reference Bible."},
                          {"data_url", "https://example.org/scofield.json"}, {"file_size_bytes", 3'400'000}},
                     Json{{"id", "treasury-of-david"}, {"author", "Charles Spurgeon"}, {"category", "Baptists"},
                          {"period", "1869-1885"}, {"description", "The Treasury of David: an exposition of the Psalms."},
                          {"data_url", "https://example.org/treasury.json"}, {"file_size_bytes", 5'100'000}}}));
}

} // namespace

// QTest calls init before each test function, so the shared service starts out reset. In the tests
// the window lives in an inner block: it is destroyed before releaseBootedWindow runs, while the
// backend and the temporary directory, declared outside, still exist. Pointers to screens and
// widgets are valid only inside that block.
class LibraryBootTest final : public QObject {
    Q_OBJECT
private slots:
    // Every test boots against its own backend.
    void init() { SupabaseService::instance().resetForTesting(); }

    // Goes through both views of the Library screen: Installed, where it opens, and Browse, whose
    // Lexicon card leads on to the catalogue.
    void fromTheRailToTheLexicon()
    {
        BootedBackend backend;
        QTemporaryDir data;
        prepareLibraryBoot(data);
        {
            MainWindow window;
            LectorioApp *app = nullptr;
            LibraryScreen *screen = openLibraryFromTheRail(window, app);
            QVERIFY(screen);
            QCOMPARE(app->router().location(), QStringLiteral("/library"));
            QCOMPARE(screen->view(), LibraryScreen::View::installed);
            QVERIFY(screen->viewSwitch()->buttons().at(0)->isSelected());
            // The selected state is set at once, but the fill is animated. Waiting for 1.0 keeps
            // the picture from showing the switch halfway.
            QTRY_COMPARE(screen->viewSwitch()->buttons().at(0)->selectionFill(), 1.0);
            // The note begins as a checking message and is replaced when the check is done. The
            // view itself may not exist yet either, so the null test comes first and the whole
            // condition is retried.
            QTRY_VERIFY(screen->installedView() && screen->installedView()->lexiconSection()->noteText()
                                                       != QStringLiteral("Checking this device…"));
            QVERIFY(saveLibraryBootShot(window, "library-from-rail-1280x800.png"));

            // Button 0 is Installed and button 1 is Browse; the other tests rely on the same
            // order.
            tap(screen->viewSwitch()->buttons().at(1));
            QTRY_VERIFY(screen->browseView() && screen->browseView()->listsArrived());
            // The card is looked up only once the asset pack store has loaded and is no longer
            // refreshing, so no pending update from it arrives between the lookup and the press.
            QTRY_VERIFY(window.services()->assetPackStore().loaded() && !window.services()->assetPackStore().refreshing());
            QCoreApplication::processEvents();
            // Takes the last card by position, and the title check that follows pins down that
            // Lexicon is indeed last. The other tests find their card by title instead.
            LibraryBrowseCard *lexicon = screen->browseView()->cards().last();
            QCOMPARE(lexicon->data().title, QStringLiteral("Lexicon"));
            QVERIFY(tapBrowseCard(*screen, lexicon));
            QTRY_COMPARE(app->router().location(), QStringLiteral("/library/lexicon"));
            QTRY_VERIFY(shownWidgetOf<LexiconDataCatalogScreen>(window));
            QCOMPARE(shownWidgetOf<LexiconDataCatalogScreen>(window)->header()->title(), QStringLiteral("Lexicon"));
            QVERIFY(saveLibraryBootShot(window, "library-lexicon-from-browse-1280x800.png"));
        }
        releaseBootedWindow();
    }

    void fromBrowseToTheBibleAudioCatalogue()
    {
        BootedBackend backend;
        // Seeded before the boot, so the catalogue already has its row when the app first asks for
        // it.
        backend.seedAudioCatalogRow(QStringLiteral("kjv-read"), QStringLiteral("kjv"));
        QTemporaryDir data;
        prepareLibraryBoot(data);
        {
            MainWindow window;
            LectorioApp *app = nullptr;
            LibraryScreen *screen = openLibraryFromTheRail(window, app);
            QVERIFY(screen);
            tap(screen->viewSwitch()->buttons().at(1));
            QTRY_VERIFY(screen->browseView() && screen->browseView()->listsArrived());
            QVERIFY(tapBrowseCard(*screen, browseCardTitled(*screen, QStringLiteral("Bible Audio"))));
            QTRY_COMPARE(app->router().location(), QStringLiteral("/bible-audio/catalog"));
            QTRY_VERIFY(shownWidgetOf<BibleAudioCatalogScreen>(window));
            BibleAudioCatalogScreen *catalog = shownWidgetOf<BibleAudioCatalogScreen>(window);
            // The screen can be there before its list, so the list is waited for separately before
            // a header is taken from it.
            QTRY_VERIFY(catalog->list());
            BibleAudioTranslationHeader *header = catalog->list()->header(QStringLiteral("kjv"));
            QVERIFY(header);
            // The count is already complete while the group is closed; the 66 rows are expected
            // only after the header has been tapped.
            QCOMPARE(header->countText(), QStringLiteral("66 books"));
            tap(header);
            QTRY_COMPARE(catalog->list()->rows(QStringLiteral("kjv")).size(), 66);
            // The chevron turns with an animation, and 1.0 is its end, so the picture shows the
            // group fully open.
            QTRY_COMPARE(header->chevronTurn(), 1.0);
            QVERIFY(saveLibraryBootShot(window, "bible-audio-from-library-1280x800.png"));
        }
        releaseBootedWindow();
    }

    void fromBrowseToTheCommentaryCatalogue()
    {
        BootedBackend backend;
        seedCommentaryCatalogue(backend);
        QTemporaryDir data;
        prepareLibraryBoot(data);
        {
            MainWindow window;
            LectorioApp *app = nullptr;
            LibraryScreen *screen = openLibraryFromTheRail(window, app);
            QVERIFY(screen);
            // Must be the same address that the seeding built, since the bytes are stored under
            // exactly that path.
            const QString url = backend.server().url().toString()
                                + QStringLiteral("/storage/v1/object/public/commentaries/mhcc/index.compact.json");
            // Runs the install to its end before the catalogue is opened, so that the page finds
            // the work installed and shows its badge.
            runToEnd(CommentaryCatalogService::instance().downloadAndInstall(mhccEntry(url)));
            // Pressing needs a button that is actually on screen, so this waits up to 15 seconds
            // after the install instead of tapping at once.
            QTRY_VERIFY_WITH_TIMEOUT(isShown(screen->viewSwitch()->buttons().at(1)), 15000);
            tap(screen->viewSwitch()->buttons().at(1));
            QTRY_VERIFY(screen->browseView() && screen->browseView()->listsArrived());
            QVERIFY(tapBrowseCard(*screen, browseCardTitled(*screen, QStringLiteral("Commentaries"))));
            QTRY_COMPARE(app->router().location(), QStringLiteral("/commentaries/catalog"));
            CommentaryCatalogScreen *catalog = nullptr;
            // The assignment sits inside the condition on purpose: each retry looks the screen up
            // again, and loading() is asked only if one was found. The doubled parentheses keep
            // the assignment grouped within the macro.
            QTRY_VERIFY((catalog = shownWidgetOf<CommentaryCatalogScreen>(window)) && !catalog->loading());
            QCOMPARE(catalog->cards().size(), 3);
            // The installed work has a badge, while the two that were only seeded offer a
            // download.
            QVERIFY(catalog->card(QStringLiteral("mhcc"))->installedBadge());
            QCOMPARE(catalog->card(QStringLiteral("scofield"))->actionLabel(), QStringLiteral("Download"));
            QCOMPARE(catalog->card(QStringLiteral("treasury-of-david"))->actionLabel(), QStringLiteral("Download"));
            QVERIFY(catalog->filterBar()->chipRowShown());
            QVERIFY(catalog->downloadAll()->isShown());
            QVERIFY(saveLibraryBootShot(window, "commentary-catalog-1280x800.png"));

            window.resize(420, 860);
            // The screen is looked up again after the resize, so nothing depends on the pointer
            // from the wide layout still being the right one.
            QTRY_VERIFY((catalog = shownWidgetOf<CommentaryCatalogScreen>(window)) != nullptr);
            const QList<SelectableChip *> centuries = catalog->filterBar()->centuryChips();
            // One chip per seeded century: 1869-1885 is the 19th and 1909 the 20th, which leaves
            // the 18th, the earliest and so the first chip, to the Concise Commentary.
            QCOMPARE(centuries.size(), 3);
            QCOMPARE(centuries.first()->label(), QStringLiteral("18th century"));
            tap(centuries.first());
            // The chips are fetched anew after the tap, not read from the list taken before it,
            // because filtering may rebuild the row.
            QTRY_VERIFY(catalog->filterBar()->centuryChips().first()->isSelected());
            // One work of the three belongs to the chosen century, which shows that the chip
            // filters the cards and is not merely highlighted.
            QCOMPARE(catalog->cards().size(), 1);
            QVERIFY(saveLibraryBootShot(window, "commentary-catalog-420x860.png"));
        }
        releaseBootedWindow();
    }

    void restoreLibraryFromSyncAndBackup()
    {
        BootedBackend backend;
        // The scofield row has no file size, while the letter collection has 2'400'000 bytes. The
        // amount in the offer further down depends on both.
        backend.server().seedRows("commentary_catalog",
                                  Json::array({mhccCatalogRow(QStringLiteral("https://example.org/mhcc.json")),
                                               Json{{"id", "scofield"}, {"author", "C. I. Scofield"},
                                                    {"category", "Western Theology"},
                                                    {"data_url", "https://example.org/scofield.json"}}}));
        backend.server().seedRows("letter_collection_catalog",
                                  Json::array({Json{{"id", "ignatius"},
                                                    {"author", "Ignatius of Antioch"},
                                                    {"data_url", "https://example.org/ignatius.json"},
                                                    {"file_size_bytes", 2'400'000}}}));
        QTemporaryDir data;
        prepareLibraryBoot(data);
        {
            MainWindow window;
            // Boots straight into the narrow size, which is also the size of the picture, so no
            // resize is needed later.
            LectorioApp *app = bootIntoWindow(window, {420, 860});
            QVERIFY(app);

            (void)runToEnd(SupabaseService::instance().client().auth().signUp(QStringLiteral("reader@example.org"),
                                                                              LocalBackendEnv::kPassword));
            // The sign-up has to come first, so the three installs are recorded with an account
            // signed in. Each result is checked, because a record that failed would otherwise only
            // show up as a wrong number in the offer.
            QVERIFY(runToEnd(
                LibrarySyncService::instance().recordInstall(QStringLiteral("commentary"), QStringLiteral("mhcc"))));
            QVERIFY(runToEnd(
                LibrarySyncService::instance().recordInstall(QStringLiteral("commentary"), QStringLiteral("scofield"))));
            QVERIFY(runToEnd(
                LibrarySyncService::instance().recordInstall(QStringLiteral("letter"), QStringLiteral("ignatius"))));
            // The Concise Commentary is built in here, so only the other two are offered.
            app->router().push(QStringLiteral("/sync-backup"));
            QTRY_VERIFY(shownWidgetOf<DrawerSyncBackupScreen>(window));
            DrawerSyncBackupScreen *sync = shownWidgetOf<DrawerSyncBackupScreen>(window);
            // The action is looked for only after the screen reports a connection, and it is
            // waited for as well, since action() gives null until the button exists.
            QTRY_VERIFY(sync->connected());
            QTRY_VERIFY(sync->action(QStringLiteral("Restore Library")));
            tap(sync->action(QStringLiteral("Restore Library")));
            LibraryRestoreSheet *sheet = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((sheet = window.findChild<LibraryRestoreSheet *>()) != nullptr, 10000);
            // Three installs were recorded and the built-in one is left out, which makes 2 items.
            // Only the letters have a known size: 2,400,000 / 1,048,576 is 2.29, shown as ~2.3 MB.
            // The work without a size still counts as an item but adds nothing to the sum.
            QCOMPARE(
                sheet->offerText(),
                QStringLiteral("You previously downloaded 2 items (~2.3 MB) on another device. Re-download them now?"));
            ModalSheet *modal = window.findChild<ModalSheet *>();
            QVERIFY(modal);
            // The sheet has come to rest when its lower edge plus the gap reaches the bottom of
            // the modal. QRect::bottom() is the last row inside the rectangle, hence the + 1: in a
            // modal 860 high with no gap, a resting panel has its bottom at 859.
            QTRY_VERIFY(modal->panel()->geometry().bottom() + 1 + modal->bottomGap() == modal->height());
            QCoreApplication::processEvents();
            QVERIFY(saveSettledShot(window, "restore-from-drawer-420x860.png"));
            tap(sheet->action(QStringLiteral("Later")));
            // Waits until the sheet is really gone, so the dismissal is complete before the block
            // ends and the window is destroyed.
            QTRY_VERIFY(!window.findChild<LibraryRestoreSheet *>());
        }
        releaseBootedWindow();
    }
};

LECTORIO_TEST(LibraryBootTest)

#include "library_boot_test.moc"
