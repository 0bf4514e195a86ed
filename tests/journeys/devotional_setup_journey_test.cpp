/*
 * Boots the program once and drives two onboarding screens in it with clicks on the real window.
 * Each test slot builds its screen, lays it over the router's pages and walks it page by page,
 * waiting for each move to end before the next click. Results are then read back from the
 * program's own stores: reminders in the first slot, the devotional profile and the router's
 * location in the second. Both slots share one booted program, so what the first leaves in the
 * stores is still there for the second.
 */
#include "journey_boot.h"

#include "services/devotional/progress/devotional_profile_store.h"
#include "services/onboarding/onboarding_slide_keys.h"
#include "features/onboarding/presentation/screens/devotional_setup_screen.h"
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "features/onboarding/presentation/widgets/devotional_setup_footer.h"
#include "features/onboarding/presentation/widgets/devotional_setup_option_card.h"
#include "features/onboarding/presentation/widgets/devotional_setup_question.h"
#include "features/onboarding/presentation/widgets/notification_setup_parts.h"
#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_notifications_slide.h"
#include "services/settings/reminder_preferences_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/navigation/router_view.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/sheets/reminder_time_picker.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QTimeEdit>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Lays a screen over the booted program's pages, below its overlay, where
// dialogs and snack bars open; gone when the journey step ends.
std::unique_ptr<QWidget> showOverPages(LectorioApp &app, QWidget *screen)
{
    QWidget *pages = app.routerView();
    screen->setParent(pages);
    screen->setGeometry(pages->rect());
    // Reparenting hides a widget, and a child added to a visible parent stays hidden until shown,
    // so show() has to follow setParent().
    screen->show();
    screen->raise();
    // The pages are now the screen's parent, yet the pointer may still delete it: a QWidget leaves
    // its parent when destroyed. This holds only while the pages outlive the pointer, as they do
    // for a local in a test slot.
    return std::unique_ptr<QWidget>(screen);
}

} // namespace

// No control of the program leads to "/personalize" (it is redirected on) nor
// to the notifications slide (the carousel's keys leave it out): the journey
// builds each from the booted program, the set-up screen from its route, and
// then works them with clicks on the window.
class DevotionalSetupJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A failed initTestCase makes Qt Test skip the test slots, which is why they use _journey
    // without a null check.
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun())); }

    void cleanupTestCase() { _journey.reset(); }

    void theNotificationsSlideTurnsRemindersOn()
    {
        MainWindow &window = _journey->window();
        auto *app = qobject_cast<LectorioApp *>(window.centralWidget());
        QVERIFY(app);
        ReminderPreferencesStore &reminders = app->services().reminderPreferencesStore();
        QVERIFY(!reminders.hymnEnabled());
        auto *welcome = new WelcomeScreen(app->services(), &app->router(), {.slideKeys = _slideKeys(false, true)});
        // Held from here on, so a check that fails and returns early still takes the screen off
        // the shared window.
        const std::unique_ptr<QWidget> shown = showOverPages(*app, welcome);
        QVERIFY(welcome->notificationsSlide());
        const int notifications = int(welcome->slideKeys().indexOf(QStringLiteral("notifications")));
        QCOMPARE(notifications, 2);
        while (welcome->currentPage() < notifications) {
            // The page is noted before the click, since currentPage() changes while waiting. From
            // page 0 the loop clicks twice, 0 to 1 and 1 to 2; a click that doesn't advance fails
            // the wait and leaves the slot instead of looping forever.
            const int from = welcome->currentPage();
            JOURNEY_CLICK(window, welcome->footer()->button());
            QTRY_VERIFY_WITH_TIMEOUT(welcome->currentPage() == from + 1 && !welcome->pageController()->isMoving(), 20000);
        }
        WelcomeNotificationsSlide *slide = welcome->notificationsSlide();
        JOURNEY_CLICK(window, slide->card(QStringLiteral("hymn")));
        // Waits for the permission request to end as well, because the next check reads the master
        // switch just once.
        QTRY_VERIFY_WITH_TIMEOUT(reminders.hymnEnabled() && !slide->isRequestingPermission(), 20000);
        // The scheduler never grants notifications here, so the master switch stays off.
        QVERIFY(!reminders.remindersEnabled());
        JOURNEY_CLICK(window, slide->card(QStringLiteral("votd")));
        QTRY_VERIFY_WITH_TIMEOUT(reminders.votdEnabled(), 20000);

        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return slide->timeRow(QStringLiteral("votd")); });
        ReminderTimePickerPanel *picker = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((picker = window.findChild<ReminderTimePickerPanel *>()) && picker->isVisible(), 20000);
        picker->timeEdit()->setTime(QTime(21, 30));
        JOURNEY_CLICK(window, picker->confirmButton());
        // Times are stored as minutes after midnight: 21:30 is 21 * 60 + 30 = 1290.
        QTRY_COMPARE_WITH_TIMEOUT(reminders.votdMinutes(), 1290, 20000);
        // findChild also finds hidden widgets, so this passes only once the picker is deleted, not
        // merely closed.
        QTRY_VERIFY(!window.findChild<ReminderTimePickerPanel *>());
        QCOMPARE(slide->timeRow(QStringLiteral("votd"))->minutes(), 1290);
        QVERIFY(saveSettledShot(window, QStringLiteral("journey-welcome-notifications-1280x800.png")));

        // Off again: the last choice off turns the master switch off too.
        JOURNEY_CLICK(window, slide->card(QStringLiteral("votd")));
        JOURNEY_CLICK(window, slide->card(QStringLiteral("hymn")));
        QTRY_VERIFY_WITH_TIMEOUT(!reminders.votdEnabled() && !reminders.hymnEnabled(), 20000);
        QVERIFY(!reminders.remindersEnabled());
    }

    void theSetUpScreenStoresTheAnswers()
    {
        MainWindow &window = _journey->window();
        auto *app = qobject_cast<LectorioApp *>(window.centralWidget());
        Router &router = app->router();
        // Leaving for "/topics" first gives the final check for "/bible" its meaning: the location
        // has to change for it to pass.
        JOURNEY_CHECK(_journey->clickRailEntry(QStringLiteral("Topics")));
        QTRY_COMPARE_WITH_TIMEOUT(_journey->location(), QStringLiteral("/topics"), 20000);
        // The route is there, but every way to it leads elsewhere.
        QCOMPARE(router.resolve(QStringLiteral("/personalize")).state.matchedLocation, QStringLiteral("/bible"));
        // Taking the entry by name and calling its builder directly goes around the redirect that
        // resolve() has just shown.
        const RouteEntry *route = router.routeNamed(QStringLiteral("personalize"));
        QVERIFY(route && route->build);
        auto *setup = qobject_cast<DevotionalSetupScreen *>(route->build(parseLocation(QStringLiteral("/personalize")), router));
        QVERIFY2(setup, "the personalize route builds no set-up screen");
        const std::unique_ptr<QWidget> shown = showOverPages(*app, setup);

        // Returns a bool instead of using QTRY_VERIFY inside, as that macro's return would leave
        // only the lambda. Callers wrap it in QVERIFY to end the slot.
        const auto settledOn = [&](int page) {
            return QTest::qWaitFor([&] { return setup->currentPage() == page && !setup->pageController()->isMoving(); },
                                   20000);
        };
        // "Exploring / curious", then on.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return setup->question(0)->cards().value(0); });
        QTRY_VERIFY(setup->question(0)->cards()[0]->isSelected());
        JOURNEY_CLICK(window, setup->footer()->button());
        QVERIFY(settledOn(1));
        // The second question is passed without choosing a card.
        JOURNEY_CLICK(window, setup->footer()->button());
        QVERIFY(settledOn(2));
        // "A short passage" leaves the last page two ways to choose.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return setup->question(2)->cards().value(1); });
        JOURNEY_CLICK(window, setup->footer()->button());
        QVERIFY(settledOn(3));
        QCOMPARE(setup->question(3)->cards().size(), 2);
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return setup->question(3)->cards().value(1); });
        QCOMPARE(setup->footer()->button()->text(), QStringLiteral("Start my journey"));
        QVERIFY(saveSettledShot(window, QStringLiteral("journey-devotional-setup-1280x800.png")));
        JOURNEY_CLICK(window, setup->footer()->button());

        // Saved, then on to "/welcome", which a user past onboarding meets as the reader.
        DevotionalProfileStore &profiles = app->services().devotionalProfileStore();
        // The save shows as skipped turning false. The comparisons below read the profile once, so
        // they have to come after this wait. They match the clicks: first card of question 0 gives
        // seeker, second of question 2 gives passage, second of question 3 gives shuffle.
        QTRY_VERIFY_WITH_TIMEOUT(!profiles.profile().skipped, 20000);
        QCOMPARE(profiles.profile().faithStage, FaithStage::seeker);
        QCOMPARE(profiles.profile().depth, DevotionalDepth::passage);
        QCOMPARE(profiles.profile().readingMode, ScriptureReadingMode::shuffle);
        QTRY_COMPARE_WITH_TIMEOUT(_journey->location(), QStringLiteral("/bible"), 20000);
    }

private:
    std::unique_ptr<Journey> _journey;
};

// The same string stands in the journey's stage list below, so the two change together.
LECTORIO_JOURNEY_STAGE("devotional-setup", DevotionalSetupJourney)

namespace {
// Kept for its initialiser, which registers the journey during static initialisation; the value
// itself isn't read here.
const bool kDevotionalSetupJourney = registerJourney("devotional-setup", {QStringLiteral("devotional-setup")});
}
#include "devotional_setup_journey_test.moc"
