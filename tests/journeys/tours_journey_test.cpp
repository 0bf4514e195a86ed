/*
 * Drives one booted window through the widgets, studies, library, topics, devotional and paths
 * tours, as a single Qt Test slot. Each tour follows the same path: reach the page, click its info
 * button, wait for the tour to rest, check location and content, save a shot, close it and check
 * the location returned to. Closing is done by the top bar button, by Escape or by the footer's
 * last button, depending on the tour. The steps share the journey, the window and one tour
 * pointer, so their order matters: each tour starts from the state the previous one left. Static
 * registration at the end makes the journey known by name.
 */
#include "journey_boot.h"

#include "features/devotional/presentation/screens/devotional_screen.h"
#include "features/library/presentation/screens/library_screen.h"
#include "features/onboarding/presentation/screens/feature_tour_screen.h"
#include "features/paths/presentation/widgets/feature_tour_paths_slide.h"
#include "features/onboarding/presentation/widgets/feature_tour_studies_slide.h"
#include "shared/widgets/buttons/feature_tour_hero_button.h"
#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "features/onboarding/presentation/widgets/welcome_devotional_slide.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_libraries_slide.h"
#include "features/onboarding/presentation/widgets/welcome_topics_slide.h"
#include "features/onboarding/presentation/widgets/welcome_widgets_slide.h"
#include "features/paths/presentation/screens/paths_screen.h"
#include "features/paths/presentation/widgets/path_list_tile.h"
#include "features/paths/presentation/widgets/paths_mode_switch.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "features/settings/presentation/screens/settings_screen.h"
#include "features/study/presentation/screens/read_screen.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

#include <QMenu>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The shown page's info button of that tour.
QWidget *tourButtonIn(QWidget *page, FeatureTour tour)
{
    // A null page is accepted, so callers can pass the result of shownWidgetOf straight in while
    // the page is not up yet.
    if (!page)
        return nullptr;
    // The search covers the page's whole subtree. Both conditions matter: a button for another
    // tour must not match, and isVisible() is false for a button whose parent is hidden.
    for (FeatureTourButton *button : page->findChildren<FeatureTourButton *>())
        if (button->tour() == tour && button->isVisible())
            return button;
    return nullptr;
}

// The tour screen shown at rest over the window, or null.
FeatureTourScreen *shownTour(QWidget &window)
{
    // Returns null while pages are still moving even if the screen already exists, which lets
    // callers poll this function and receive a pointer only once it is ready to be clicked.
    FeatureTourScreen *tour = shownWidgetOf<FeatureTourScreen>(window);
    return tour && pagesSettledIn(window) ? tour : nullptr;
}

} // namespace

// The three tours from the info buttons of the pages that carry them, each
// closed back to its page.
class ToursJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Everything runs in one slot because the tours share a booted window. A failing QVERIFY or
    // QCOMPARE returns from the slot, so a failure in an early tour means the later ones are not
    // run.
    void widgetsStudiesAndLibrary()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        // Checked before the next line dereferences it. The unique_ptr lives until the slot
        // returns, including on an early return from a failed check.
        QVERIFY(journey);
        MainWindow &window = journey->window();

        // Account menu → Settings → the WIDGETS header's info button.
        DesktopUtilityMenuButton *account = journey->scaffold()->rail()->accountButton();
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Settings"));
        SettingsScreen *settings = nullptr;
        // The condition is evaluated again on each poll, so the assignment repeats until the
        // screen is found. The inner parentheses are needed: without them the pointer would be
        // assigned the result of the whole && expression.
        QTRY_VERIFY_WITH_TIMEOUT((settings = shownWidgetOf<SettingsScreen>(window)) && pagesSettledIn(window), 20000);
        // Read from the running app instead of written as a literal, then compared after the tour
        // closes to prove that it returns to where it was opened.
        const QString settingsAt = journey->location();
        JOURNEY_CLICK_FOUND(window, [&] { return tourButtonIn(shownWidgetOf<SettingsScreen>(window), FeatureTour::widgets); });
        // Reused for every tour below. Once a tour closes, the old value must not be used until
        // the next shownTour poll assigns it again.
        FeatureTourScreen *tour = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tour = shownTour(window)), 20000);
        QCOMPARE(journey->location(), QStringLiteral("/tour/widgets"));
        QCOMPARE(tour->topBar()->title()->text(), QStringLiteral("About Widgets"));
        auto *widgets = tour->findChild<WelcomeWidgetsSlide *>();
        QVERIFY(widgets && widgets->isVisible());
        // A visible grid can still have no width until layout has run, so this polls instead of
        // checking once.
        QTRY_VERIFY(widgets->grid()->width() > 0);
        QVERIFY(tour->topBar()->closeButton()->isVisible());
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-widgets-1280x800.png")));
        // The same tour in a narrow window.
        window.resize(420, 860);
        // Resizing and layout settle through the event loop, so both widths are polled together.
        // In a window 420 wide the grid must measure exactly 320, leaving 100 for the space beside
        // it.
        QTRY_VERIFY(tour->width() == 420 && widgets->grid()->width() == 320);
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-widgets-420x860.png")));
        // Restores the size that the remaining shots carry in their names. Waiting for the width
        // also keeps the close button from being clicked at its narrow-layout position.
        window.resize(1280, 800);
        QTRY_VERIFY(tour->width() == 1280);
        JOURNEY_CLICK(window, tour->topBar()->closeButton());
        // Waits until no tour screen is left among the window's children, which is stricter than
        // hidden. This keeps the next shownTour poll from picking up the screen just closed.
        QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<FeatureTourScreen *>() && pagesSettledIn(window), 20000);
        QCOMPARE(journey->location(), settingsAt);

        // The Studies tab's info button.
        JOURNEY_CHECK(journey->clickRailEntry(QStringLiteral("Studies")));
        // The button is looked up through a lambda on the page currently shown, so no pointer to a
        // page from an earlier step is kept.
        JOURNEY_CLICK_FOUND(window, [&] { return tourButtonIn(shownWidgetOf<ReadScreen>(window), FeatureTour::studies); });
        QTRY_VERIFY_WITH_TIMEOUT((tour = shownTour(window)), 20000);
        QCOMPARE(journey->location(), QStringLiteral("/tour/studies"));
        QCOMPARE(tour->topBar()->title()->text(), QStringLiteral("About Studies"));
        QVERIFY(tour->findChild<FeatureTourStudiesSlide *>());
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-studies-1280x800.png")));
        // Escape closes a tour, wherever the focus was when it opened.
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<FeatureTourScreen *>() && pagesSettledIn(window), 20000);
        QCOMPARE(journey->location(), QStringLiteral("/studies"));

        // The Library page's info button.
        JOURNEY_CHECK(journey->clickRailEntry(QStringLiteral("Libraries")));
        // The rail entry reads "Libraries", while the page's location is "/library" and the tour's
        // is "/tour/library".
        JOURNEY_CLICK_FOUND(window, [&] { return tourButtonIn(shownWidgetOf<LibraryScreen>(window), FeatureTour::library); });
        QTRY_VERIFY_WITH_TIMEOUT((tour = shownTour(window)), 20000);
        QCOMPARE(journey->location(), QStringLiteral("/tour/library"));
        QCOMPARE(tour->topBar()->title()->text(), QStringLiteral("About Library"));
        auto *libraries = tour->findChild<WelcomeLibrariesSlide *>();
        QVERIFY(libraries && libraries->rows().size() == 5);
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-library-1280x800.png")));
        JOURNEY_CLICK(window, tour->topBar()->closeButton());
        QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<FeatureTourScreen *>() && pagesSettledIn(window), 20000);
        QCOMPARE(journey->location(), QStringLiteral("/library"));

        // The topics hero's round info button: two slides, paged by the footer.
        JOURNEY_CHECK(journey->clickRailEntry(QStringLiteral("Topics")));
        // The hero button is a FeatureTourHeroButton, found by its own type instead of through
        // tourButtonIn. The null check covers polls made before the topics page is shown.
        const auto heroButton = [&window]() -> QWidget * {
            TopicsScreen *topics = shownWidgetOf<TopicsScreen>(window);
            return topics ? topics->findChild<FeatureTourHeroButton *>() : nullptr;
        };
        JOURNEY_CLICK_FOUND(window, heroButton);
        QTRY_VERIFY_WITH_TIMEOUT((tour = shownTour(window)), 20000);
        QCOMPARE(journey->location(), QStringLiteral("/tour/topics"));
        QCOMPARE(tour->topBar()->title()->text(), QStringLiteral("About Topics"));
        // The footer pointer is tested first, since the dots and the button below are reached
        // through it.
        QVERIFY(tour->footer() && tour->footer()->dots()->isVisible());
        QCOMPARE(tour->footer()->button()->text(), QStringLiteral("Next"));
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-topics-1280x800.png")));
        JOURNEY_CLICK(window, tour->footer()->button());
        // Indexes start at 0, so 1 is the second slide. The index alone is not enough: the
        // controller must also have stopped moving before the button is read and clicked again.
        QTRY_VERIFY_WITH_TIMEOUT(tour->currentIndex() == 1 && !tour->pageController()->isMoving(), 20000);
        QCOMPARE(tour->footer()->button()->text(), QStringLiteral("Done"));
        QVERIFY(tour->findChild<FeatureTourTopicsHistorySlide *>()->isVisible());
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-topics-history-1280x800.png")));
        // The same footer button now reads "Done", and clicking it on the last slide closes the
        // tour instead of paging.
        JOURNEY_CLICK(window, tour->footer()->button());
        QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<FeatureTourScreen *>() && pagesSettledIn(window), 20000);
        QCOMPARE(journey->location(), QStringLiteral("/topics"));

        // The Devotional page's info button.
        JOURNEY_CHECK(journey->clickRailEntry(QStringLiteral("Devotional")));
        JOURNEY_CLICK_FOUND(window, [&] { return tourButtonIn(shownWidgetOf<DevotionalScreen>(window), FeatureTour::devotional); });
        QTRY_VERIFY_WITH_TIMEOUT((tour = shownTour(window)), 20000);
        QCOMPARE(journey->location(), QStringLiteral("/tour/devotional"));
        QCOMPARE(tour->topBar()->title()->text(), QStringLiteral("About Devotional"));
        QVERIFY(tour->findChild<WelcomeDevotionalSlide *>());
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-devotional-1280x800.png")));
        JOURNEY_CLICK(window, tour->topBar()->closeButton());
        QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<FeatureTourScreen *>() && pagesSettledIn(window), 20000);
        QCOMPARE(journey->location(), QStringLiteral("/devotional"));

        // The Paths page's info button: a trivia pick, then the catechism tiles.
        JOURNEY_CHECK(journey->clickRailEntry(QStringLiteral("Paths")));
        JOURNEY_CLICK_FOUND(window, [&] { return tourButtonIn(shownWidgetOf<PathsScreen>(window), FeatureTour::paths); });
        QTRY_VERIFY_WITH_TIMEOUT((tour = shownTour(window)), 20000);
        QCOMPARE(journey->location(), QStringLiteral("/tour/paths"));
        auto *paths = tour->findChild<FeatureTourPathsSlide *>();
        QVERIFY(paths);
        // Index 2 is the third card, although its text is "The fourth day". value() gives null
        // when there are fewer than three cards, which the next check catches, where operator[]
        // would be out of range.
        TriviaOptionCard *fourth = paths->question()->optionCards().value(2);
        QVERIFY(fourth && fourth->option() == QStringLiteral("The fourth day"));
        // The card may lie outside the visible part of the slide, so it is scrolled into view
        // before the click.
        QVERIFY(scrollIntoViewOnWindow(window, fourth));
        JOURNEY_CLICK(window, fourth);
        // Compared as an optional: an empty one, meaning nothing picked yet, is unequal to any
        // string, so polling goes on until the pick arrives.
        QTRY_VERIFY(paths->picked() == std::optional<QString>(QStringLiteral("The fourth day")));
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-paths-trivia-1280x800.png")));
        QWidget *catechism = paths->modeSwitch()->segment(PathsMode::catechism);
        QVERIFY(scrollIntoViewOnWindow(window, catechism));
        JOURNEY_CLICK(window, catechism);
        // The mode is tested first, so the tiles are read only after the switch. constFirst()
        // needs a non-empty list.
        QTRY_VERIFY(paths->mode() == PathsMode::catechism && paths->tiles().constFirst()->isVisible());
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-paths-catechism-1280x800.png")));
        JOURNEY_CLICK(window, tour->topBar()->closeButton());
        QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<FeatureTourScreen *>() && pagesSettledIn(window), 20000);
        QCOMPARE(journey->location(), QStringLiteral("/paths"));
        QVERIFY(journey->saveScreen(QStringLiteral("tours")));
    }
};

LECTORIO_JOURNEY_STAGE("tours", ToursJourney)
namespace {
// Initialising this namespace-scope constant is what runs the registration, during static
// initialisation and without any call from this code. The listed name equals the one given to
// saveScreen at the end of the journey.
const bool kToursJourney = registerJourney("tours", {QStringLiteral("tours")});
}
#include "tours_journey_test.moc"
