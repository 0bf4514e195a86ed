// The letters library from the real boot: the rail's "Letters" opens the
// landing over the catalogue the local backend serves.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/letters/letters_env.h"
#include "features/letters/presentation/screens/drawer_letters_screen.h"
#include "features/letters/presentation/screens/letter_collection_catalog_screen.h"
#include "features/letters/presentation/screens/letter_reader_screen.h"
#include "features/letters/presentation/screens/letters_by_author_screen.h"
#include "features/letters/presentation/widgets/letter_collection_card.h"
#include "features/letters/presentation/widgets/letters_filters_sheet.h"
#include "features/library/presentation/screens/library_screen.h"
#include "features/library/presentation/widgets/library_browse_card.h"
#include "features/library/presentation/widgets/library_browse_sections.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "features/letters/presentation/widgets/letter_portrait_target.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "shared/widgets/images/lottie_picture.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/navigation/contents/letter_index_rail.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/navigation/page_stack.h"
#include "shared/navigation/router.h"
#include "services/letters/letter_data_service.h"
#include "services/session/supabase_service.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/image_bytes.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Marked test text of another tradition, with dated letters.
QByteArray reformedLettersDocument()
{
    Json letters = Json::array();
    // Three letters are Reformed and one is Roman Catholic, but all four share one writer, which
    // is where the author page's count of 4 comes from. The word "Grace" and the id "ref-1520" are
    // also looked up by the rail test.
    const std::tuple<const char *, const char *, const char *, int> rows[] = {
        {"ref-1520", "A Letter on Grace (marked test text)", "Reformed", 1520},
        {"ref-1540", "A Letter on Prayer (marked test text)", "Reformed", 1540},
        {"ref-1601", "A Letter on Patience (marked test text)", "Reformed", 1601},
        {"rc-1600", "A Pastoral Letter (marked test text)", "Roman Catholic", 1600}};
    for (const auto &[id, title, tradition, year] : rows)
        letters.push_back(Json{{"id", id}, {"title", title}, {"author", "A Test Writer"}, {"tradition", tradition},
                               {"year_written", year}, {"is_public_domain", true}});
    const Json document{{"meta", {{"id", "reformed-test"}, {"author", "A Test Writer"}}}, {"letters", letters}};
    return QByteArray::fromStdString(document.dump());
}

// A portrait of our own, served from the backend's storage for the Reformed collection.
QString publishTestPortrait(local::LocalBackend &server)
{
    QImage image(120, 150, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill is what makes the picture the same on
    // every run.
    image.fill(QColor(0x3b, 0x7d, 0xd8));
    server.putObject(QStringLiteral("letters"), QStringLiteral("portraits/test-writer.png"), encodedImage(image),
                     QStringLiteral("image/png"));
    // The address repeats the bucket and object name given to putObject above. Change them
    // together, or the portrait cannot be fetched and the waits on showsPortrait() time out.
    return server.url().toString() + QStringLiteral("/storage/v1/object/public/letters/portraits/test-writer.png");
}

// Stores each collection's document as a file and then seeds the catalogue rows that point at
// those files. Both tests call it before they boot the window, so the rows and files are in place
// when the app first asks for them.
void publishLetterCollections(BootedBackend &backend)
{
    local::LocalBackend &server = backend.server();
    const QString portrait = publishTestPortrait(server);
    Json rows = Json::array();
    int order = 1;
    for (const auto &[id, document] : {std::pair{QStringLiteral("apostolic"), LettersEnv::apostolicDocument()},
                                       std::pair{QStringLiteral("reformed-test"), reformedLettersDocument()}}) {
        const QString name = id + QStringLiteral(".json");
        server.putObject(QStringLiteral("letters"), name, document);
        const bool reformed = id == QStringLiteral("reformed-test");
        // The letter count is taken from the document itself, so the catalogue row cannot disagree
        // with the file it describes. sort_order follows the list above: 1 for "apostolic", 2 for
        // "reformed-test".
        rows.push_back(Json{{"id", id.toStdString()},
                            {"author", reformed ? "A Test Writer" : "The Apostles"},
                            {"tradition", reformed ? "Reformed" : "Apostolic"},
                            {"letter_count", json::parse(document).at("letters").size()},
                            {"data_url", (server.url().toString() + QStringLiteral("/storage/v1/object/public/letters/")
                                          + name)
                                             .toStdString()},
                            {"sort_order", order++}});
        rows.back()["file_size_bytes"] = document.size();
        // The hand-made collection has no narration; the KJV letters' narration size is not given.
        if (id == QStringLiteral("reformed-test")) {
            // Only this collection is given a portrait. The rail test needs both cases: Titus must
            // fall back to the placeholder, and the "Grace" card must have a picture that can fly.
            rows.back()["portrait_url"] = portrait.toStdString();
            rows.back()["audio_size_bytes"] = 0;
        }
    }
    server.seedRows(QStringLiteral("letter_collection_catalog"), rows);
}

// The first shown card or row of the landing whose texts name the letter.
QWidget *landingCardNaming(QWidget &screen, const QString &word)
{
    // Cards are recognised by object name, so renaming one of these widgets hides it from the
    // search. The word is matched with case, anywhere in one of the card's texts, and null comes
    // back when no card has it.
    const QStringList names{QStringLiteral("LetterOfTheDayCard"), QStringLiteral("LettersTraditionCard"),
                            QStringLiteral("LettersRecentCard"), QStringLiteral("LetterArticleRow"),
                            QStringLiteral("LettersRecentRow")};
    for (QWidget *widget : screen.findChildren<QWidget *>()) {
        // isVisible() is false when an ancestor is hidden, so cards on a covered, hidden page are
        // passed over. A card that is merely scrolled out of sight still counts as visible.
        if (!names.contains(widget->objectName()) || !widget->isVisible())
            continue;
        for (KitText *text : widget->findChildren<KitText *>())
            if (text->text().contains(word))
                return widget;
    }
    return nullptr;
}

// Notes each moving portrait placed on the window's top layer.
class FlightWatch final : public QObject {
public:
    // The count starts when the filter is installed, so the watch has to exist before the tap that
    // starts the flight. Qt drops the filter by itself when the watch is destroyed.
    explicit FlightWatch(QWidget *layer) { layer->installEventFilter(this); }
    int flights = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // ChildAdded would be too early: it is sent while the child is still being constructed,
        // before its object name is set. ChildPolished comes later, when the name can be compared.
        if (event->type() == QEvent::ChildPolished)
            if (auto *child = static_cast<QChildEvent *>(event)->child();
                child->objectName() == QStringLiteral("LetterPortraitFlight"))
                ++flights;
        // False passes the event on, so the watch only observes the layer and does not change how
        // it behaves.
        return false;
    }
};

// Finds a rail entry by its exact label, or returns null. The shown TabScaffold is used without a
// null check, so callers first wait until it is on screen.
DesktopRailItem *railEntry(MainWindow &window, const QString &label)
{
    for (DesktopRailItem *item : shownWidgetOf<TabScaffold>(window)->rail()->items())
        if (item->item().label == label)
            return item;
    return nullptr;
}
} // namespace

// Each test boots the whole app against a backend and a temporary data directory of its own. The
// window lives in an inner block, so it is destroyed before releaseBootedWindow() runs and before
// the directory and the backend go out of scope.
class LettersBootTest final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and cleanup() after it. The services are
    // singletons that outlive a test, so whatever one test left in them would otherwise be there
    // for the next.
    void init()
    {
        SupabaseService::instance().resetForTesting();
        LetterDataService::instance().resetForTesting();
        // Earlier tests may have left a letter as the tab's last place.
        NavLocationMemory::instance().clear();
    }
    // Runs even when a failed check has returned early from the test, so the letter service is
    // reset in that case too.
    void cleanup() { LetterDataService::instance().resetForTesting(); }

    // Defined below the class. Qt Test runs slots in the order they are declared, so this one runs
    // before the rail test.
    void theLibraryOpensTheCatalogueAndTheAuthorsViewAnAuthor();

    // Follows one window through three stages: rail to landing, Titus to the reader with its
    // placeholder, then back and into a letter whose portrait flies. Each stage starts from the
    // page the one before left open, so their order matters.
    void theRailOpensTheLettersLanding()
    {
        BootedBackend backend;
        publishLetterCollections(backend);
        QTemporaryDir data;
        prepareBootedWindow(data, ConnectionKind::wifi);
        // Written before the window boots, so the app starts with the flag already set in its
        // preferences.
        PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            DesktopRailItem *entry = nullptr;
            for (DesktopRailItem *item : shownWidgetOf<TabScaffold>(window)->rail()->items())
                if (item->item().label == QStringLiteral("Letters"))
                    entry = item;
            QVERIFY(entry);
            tap(entry);
            QTRY_COMPARE(app->router().location(), QStringLiteral("/letters"));
            QTRY_VERIFY(shownWidgetOf<DrawerLettersScreen>(window));
            DrawerLettersScreen *screen = shownWidgetOf<DrawerLettersScreen>(window);
            QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 15000);
            QVERIFY(screen->landingShown());
            // The Reformed document holds only 4 letters, so a fifth proves that the apostolic
            // file was loaded as well.
            QVERIFY(screen->library().letters.size() > 4);
            // The page may still be moving after its data has arrived. Once it has settled and
            // pending events are handled, the location is compared again to show that nothing led
            // away from /letters.
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            QCoreApplication::processEvents();
            QCOMPARE(app->router().location(), QStringLiteral("/letters"));
            QVERIFY(saveSettledShot(window, QStringLiteral("letters-from-rail-1280x800.png")));

            // The Titus card opens the reader on its route.
            QWidget *titus = landingCardNaming(*screen, QStringLiteral("Titus"));
            QVERIFY(titus);
            tap(titus);
            QTRY_COMPARE(app->router().location(), QStringLiteral("/letters/kjv-titus"));
            QTRY_VERIFY(shownWidgetOf<LetterReaderScreen>(window));
            LetterReaderScreen *reader = shownWidgetOf<LetterReaderScreen>(window);
            QTRY_VERIFY_WITH_TIMEOUT(reader->isDone(), 15000);
            QVERIFY(reader->data() && reader->data()->body);
            QCOMPARE(reader->anchors().size(), 3);
            QVERIFY(reader->rail());
            QTRY_VERIFY(reader->rail()->card() && reader->rail()->card()->isVisible());
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            QCoreApplication::processEvents();
            QVERIFY(saveSettledShot(window, QStringLiteral("letter-reader-from-letters-1280x800.png")));
            // Titus's author has no portrait: the masthead plays the cross in its place.
            auto *titusPortrait = reader->findChild<LetterPortraitTarget *>();
            QVERIFY(titusPortrait && titusPortrait->isVisible());
            QVERIFY(titusPortrait->avatar()->showsPlaceholder());
            LottiePicture *cross = titusPortrait->avatar()->placeholder();
            // A repeating controller alone could still stand at its first frame, so the next check
            // waits until the animation has really advanced past frame 20.
            QVERIFY(cross->progress()->isRepeating());
            QTRY_VERIFY(cross->frame() > 20);
            QVERIFY(saveSettledShot(window, QStringLiteral("letter-portrait-placeholder-1280x800.png")));

            // Back on the landing, a Reformed card shows its author's portrait, which flies into the masthead.
            app->router().pop();
            QTRY_COMPARE(app->router().location(), QStringLiteral("/letters"));
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            // The screen pointer from before the reader opened is used again, which relies on the
            // landing staying alive beneath the reader until the pop.
            QWidget *grace = landingCardNaming(*screen, QStringLiteral("Grace"));
            QVERIFY(grace);
            auto *mark = grace->findChild<LetterMark *>();
            QVERIFY(mark);
            // The picture is fetched from the backend and arrives some time after the card. The
            // tap has to wait for it, since the flight is expected to start from a portrait
            // already shown.
            QTRY_VERIFY_WITH_TIMEOUT(mark->showsPortrait(), 10000);
            FlightWatch watch(window.findChild<AppRootOverlay *>()->topLayer());
            tap(grace);
            QTRY_COMPARE(app->router().location(), QStringLiteral("/letters/ref-1520"));
            QTRY_VERIFY(shownWidgetOf<LetterReaderScreen>(window));
            // The reader may rebuild its masthead: the target is looked up each time.
            const auto target = [&window]() -> LetterPortraitTarget * {
                // The outer reader variable still refers to the Titus page that was popped, so the
                // shown reader is fetched afresh. The result is null while no reader is shown,
                // which is why later checks test target() before using it.
                LetterReaderScreen *reader = shownWidgetOf<LetterReaderScreen>(window);
                return reader ? reader->findChild<LetterPortraitTarget *>() : nullptr;
            };
            QTRY_VERIFY_WITH_TIMEOUT(target(), 15000);
            QTRY_COMPARE(watch.flights, 1);
            // The end of the flight is checked in three parts: the masthead's own avatar is no
            // longer hidden, the moving copy is gone from the window, and the avatar shows the
            // picture rather than the placeholder.
            QTRY_VERIFY(target() && !target()->avatarHidden());
            QTRY_VERIFY(!window.findChild<QWidget *>(QStringLiteral("LetterPortraitFlight")));
            QTRY_VERIFY(target() && target()->avatar()->showsPortrait());
        }
        releaseBootedWindow();
    }
};

// Reaches the letters by two other ways in the same window: through the library's browse cards to
// the catalogue, then through the landing's filters to one author's page.
void LettersBootTest::theLibraryOpensTheCatalogueAndTheAuthorsViewAnAuthor()
{
    BootedBackend backend;
    publishLetterCollections(backend);
    QTemporaryDir data;
    prepareBootedWindow(data, ConnectionKind::wifi);
    PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
    {
        MainWindow window;
        LectorioApp *app = bootIntoWindow(window);
        QVERIFY(app);
        QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));

        // Libraries → Browse → Letters.
        tap(railEntry(window, QStringLiteral("Libraries")));
        LibraryScreen *library = nullptr;
        // The macro evaluates its expression again on each try, so the assignment inside it leaves
        // the pointer to the screen that finally appeared. The same pattern is used for the
        // catalogue, the filter cell and the author page.
        QTRY_VERIFY((library = shownWidgetOf<LibraryScreen>(window)));
        // The Browse view is chosen by position, as the second button, so a change in the order of
        // the tabs would break this step.
        tap(library->viewSwitch()->buttons().at(1));
        QTRY_VERIFY(library->browseView() && library->browseView()->listsArrived());
        LibraryBrowseCard *letters = nullptr;
        for (LibraryBrowseCard *card : library->browseView()->cards())
            if (card->data().title == QStringLiteral("Letters"))
                letters = card;
        QVERIFY(letters);
        // The card can lie below the visible part of the list. It is scrolled into view, and the
        // pending events are handled, before it is tapped.
        library->scrollArea()->ensureWidgetVisible(letters);
        QCoreApplication::processEvents();
        tap(letters->findChild<InteractiveCard *>());
        QTRY_COMPARE(app->router().location(), QStringLiteral("/letters/catalog"));
        LetterCollectionCatalogScreen *catalog = nullptr;
        // The left side of && assigns first, so isLoading() is asked only once there is a screen.
        QTRY_VERIFY_WITH_TIMEOUT((catalog = shownWidgetOf<LetterCollectionCatalogScreen>(window)) && !catalog->isLoading(),
                                 15000);
        QVERIFY(catalog->card(QStringLiteral("apostolic")));
        QVERIFY(catalog->card(QStringLiteral("reformed-test")));
        QVERIFY(saveSettledShot(window, QStringLiteral("letter-catalog-from-library-1280x800.png")));

        // Letters → filters "Authors" → an author.
        tap(railEntry(window, QStringLiteral("Letters")));
        DrawerLettersScreen *screen = nullptr;
        QTRY_VERIFY((screen = shownWidgetOf<DrawerLettersScreen>(window)));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 15000);
        LettersFiltersSheet *sheet = screen->openFilters();
        QVERIFY(sheet);
        QWidget *authors = nullptr;
        QTRY_VERIFY((authors = sheet->findChild<QWidget *>(QStringLiteral("LettersFilterCell:Authors"))));
        tap(authors);
        QTRY_VERIFY(screen->filter().view == LettersView::authors);
        QWidget *writer = nullptr;
        // The card's object name ends in the author's name as written in the test document, so the
        // two must be changed together.
        QTRY_VERIFY((writer = screen->findChild<QWidget *>(QStringLiteral("LetterAuthorCard:A Test Writer"))));
        // Scrolling and tapping wait until the pages have settled; a card that is still moving
        // could slip from under the pointer.
        QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
        screen->body()->ensureWidgetVisible(writer);
        QCoreApplication::processEvents();
        tap(writer);
        QTRY_COMPARE(app->router().location(), QStringLiteral("/letters/author/a_test_writer"));
        LettersByAuthorScreen *author = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((author = shownWidgetOf<LettersByAuthorScreen>(window)) && !author->isLoading(), 15000);
        // All four test letters count, the Roman Catholic one included: the page gathers by author
        // and not by tradition.
        QCOMPARE(author->authorLetters().size(), 4);
        QCOMPARE(author->countLine(), QStringLiteral("4 letters"));
        // Every row shows the collection's portrait.
        QTRY_VERIFY_WITH_TIMEOUT(author->findChild<LetterMark *>() && author->findChild<LetterMark *>()->showsPortrait(), 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("letters-by-author-from-tab-1280x800.png")));
    }
    releaseBootedWindow();
}

// The classes with Q_OBJECT are defined in a .cpp file, so the moc output has to be included here,
// after the class definition it refers to.
LECTORIO_TEST(LettersBootTest)

#include "letters_boot_test.moc"
