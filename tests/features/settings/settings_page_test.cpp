/*
 * Drives the settings screen and its pickers with real taps on a composed set of services, a
 * router of empty pages and temporary preferences. SettingsRig supplies these; a test then puts
 * the wanted state into a store, builds the screen and checks what it shows and where a tap leads.
 * Answers that arrive later, such as the admin check or a saved choice, are waited for with the
 * QTRY macros or by draining queued work. Order matters throughout: the environment and stored
 * values have to be in place before the part that reads them is set up.
 */
#include "bootstrap/app_composition.h"
#include "services/settings/reading_preferences_store.h"
#include "features/settings/presentation/screens/settings_screen.h"
#include "features/settings/presentation/widgets/settings_account_card.h"
#include "features/settings/presentation/widgets/settings_interface_section.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "features/settings/presentation/widgets/theme_picker_sheet.h"
#include "features/settings/presentation/widgets/theme_swatch.h"
#include "platform/motion_preference.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "support/scoped_env.h"
#include "shared/state/auth_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/navigation/pager_nav_footer.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/option_sheet.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QStackedWidget>
#include <QTimer>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The tests look at the router's location and not at its pages, so an empty widget will do for
// each route.
RouteEntry plainRoute(const QString &path)
{
    RouteEntry route;
    route.path = path;
    // "/settings/bottom-links" becomes "settings-bottom-links". The root path would leave an empty
    // name, so it gets one of its own.
    route.name = path == QLatin1String("/") ? QStringLiteral("home") : path.mid(1).replace('/', '-');
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    return route;
}

// Holds a route for each place the tests tap their way to; a new tap target needs its path added
// here. "/tour/:tour" is a pattern, which is how "/tour/widgets" is matched. The router starts at
// "/settings", the page under test.
std::unique_ptr<Router> routerOverSettings()
{
    Router::Config config;
    for (const char *path : {"/", "/settings", "/account", "/about", "/admin/billing", "/settings/bottom-links",
                             "/settings/notifications", "/tour/:tour"})
        config.routes.append(plainRoute(QString::fromLatin1(path)));
    auto router = std::make_unique<Router>(std::move(config));
    router->go(QStringLiteral("/settings"));
    return router;
}

// The user id is the same for all sessions made here, so they differ in e-mail and the anonymous
// flag. An empty e-mail with the flag off stands for a signed-in user whose address is not known.
BackendSession sessionFor(const QString &email, bool anonymous = false)
{
    BackendSession session;
    session.accessToken = QStringLiteral("token");
    session.refreshToken = QStringLiteral("refresh");
    // Counted in seconds; one hour ahead, so the session does not expire while a test runs.
    session.expiresAt = QDateTime::currentSecsSinceEpoch() + 3600;
    session.user = BackendUser{QStringLiteral("u-1"), email, anonymous};
    return session;
}

// An admin check that answers when the test says so.
struct PendingAdminCheck {
    // Shared pointers, because a check may still be polling when the test or this struct is gone.
    // The test changes the answer through its own copy of the pointer, and the running check sees
    // it.
    std::shared_ptr<std::optional<bool>> answer = std::make_shared<std::optional<bool>>();
    std::shared_ptr<bool> fails = std::make_shared<bool>(false);
    // Checks that have answered or failed.
    std::shared_ptr<int> settled = std::make_shared<int>(0);

    AdminAccessCheck check() const
    {
        // The lambda is not a coroutine itself. A coroutine lambda reaches its captures through
        // the lambda object, which may be destroyed while it is suspended; wait() takes the
        // pointers by value, so they live in its own frame.
        return [answer = answer, fails = fails, settled = settled]() -> QCoro::Task<bool> {
            return wait(answer, fails, settled);
        };
    }
    static QCoro::Task<bool> wait(std::shared_ptr<std::optional<bool>> answer, std::shared_ptr<bool> fails,
                                  std::shared_ptr<int> settled)
    {
        // Looks again every 5 ms until the test has set an answer or a failure, so a check stays
        // pending for as long as the test wants.
        while (!answer->has_value() && !*fails)
            co_await sleepFor(5ms);
        // Counted before the throw or the return, so the number can go up slightly before the
        // caller has seen the outcome.
        ++*settled;
        // Failure is looked at first and wins over an answer that is set as well. Past this line
        // the answer is known to be there, since the loop ended without a failure.
        if (*fails)
            throw std::runtime_error("admin check failed");
        co_return **answer;
    }
};

// The member order is needed: the temporary preferences exist before the services are composed,
// and the reference is bound after the object it refers to. Destruction runs the other way, so the
// preferences go last.
struct SettingsRig {
    TempPreferences prefs;
    std::unique_ptr<AppServices> composed = composedAppServices();
    AppServices &services = *composed;
    std::unique_ptr<Router> router = routerOverSettings();
};

} // namespace

class SettingsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // State 0 is no session, 1 a guest, 2 signed in without an e-mail and 3 with one. The server
    // column fills the environment variable for the row.
    void accountCardFollowsTheSession_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QString>("opens");
        const QByteArray server = "http://127.0.0.1:9";
        // An address that still has the template's project name counts as no server, so the card
        // explains why sync is off instead of offering a sign-in.
        QTest::newRow("no account server") << 0 << "Sync is off" << "This copy has no account server set up" << "WHY"
                                           << QByteArray("https://YOUR_PROJECT.supabase.co") << "/account";
        QTest::newRow("no session") << 0 << "Sign in to sync your data" << "Access your studies and notes on any device"
                                    << "SIGN IN" << server << "/account";
        QTest::newRow("guest") << 1 << "Sign in to sync your data" << "Access your studies and notes on any device"
                               << "SIGN IN" << server << "/account";
        // Signed in, "Sync & Backup" opens Account too, which leads on to that page.
        QTest::newRow("no e-mail") << 2 << "Sync & Backup" << "Signed in" << "MANAGE" << server << "/account";
        QTest::newRow("e-mail") << 3 << "Sync & Backup" << "ann@example.org" << "MANAGE" << server << "/account";
    }
    void accountCardFollowsTheSession()
    {
        QFETCH(int, state);
        QFETCH(QString, title);
        QFETCH(QString, second);
        QFETCH(QString, pill);
        QFETCH(QByteArray, server);
        QFETCH(QString, opens);
        // Set before the rig composes the services and restored after they are gone, as locals are
        // destroyed in reverse order.
        const ScopedEnv address("SUPABASE_URL", server);
        SettingsRig rig;
        AuthStore &auth = rig.services.authStore();
        // State 0 matches no branch and leaves the store without a session.
        if (state == 1)
            auth.setSessionForTesting(sessionFor(QString(), true));
        else if (state == 2)
            auth.setSessionForTesting(sessionFor(QString()));
        else if (state == 3)
            auth.setSessionForTesting(sessionFor(QStringLiteral("ann@example.org")));
        // The session is already there when the screen is built; a sign-in that comes later has
        // its own test below. The empty last argument means there is no admin check.
        SettingsScreen screen(rig.services, rig.router.get(), {});
        screen.resize(600, 900);
        screen.show();
        SettingsAccountCard *card = screen.accountCard();
        QCOMPARE(card->titleText(), title);
        QCOMPARE(card->secondLine(), second);
        QCOMPARE(card->pillText(), pill);
        tap(card);
        QCOMPARE(rig.router->location(), opens);
    }

    void theCardFollowsASignInWhileShown()
    {
        const ScopedEnv address("SUPABASE_URL", "http://127.0.0.1:9");
        SettingsRig rig;
        SettingsScreen screen(rig.services, rig.router.get(), {});
        QCOMPARE(screen.accountCard()->pillText(), QStringLiteral("SIGN IN"));
        rig.services.authStore().setSessionForTesting(sessionFor(QStringLiteral("ann@example.org")));
        // No wait stands between the sign-in and these checks, so the card must be up to date by
        // the time setSessionForTesting() returns.
        QCOMPARE(screen.accountCard()->secondLine(), QStringLiteral("ann@example.org"));
        QCOMPARE(screen.accountCard()->pillText(), QStringLiteral("MANAGE"));
    }

    void sectionsInPageOrder()
    {
        SettingsRig rig;
        SettingsScreen screen(rig.services, rig.router.get(), {});
        // The admin section is absent from the list because this screen was given no admin check.
        QCOMPARE(screen.sectionTitles(), (QStringList{"[ACCOUNT]", "[WIDGETS]", "[REMINDERS]", "[INTERFACE]", "[ABOUT]"}));
        auto *tour = screen.findChild<FeatureTourButton *>();
        QVERIFY(tour);
        QCOMPARE(tour->toolTip(), QStringLiteral("About Widgets"));
        QCOMPARE(tour->size(), QSize(32, 32));
        screen.resize(600, 900);
        screen.show();
        tap(tour);
        // The screen is not one of the router's pages, so it stays in place and can be tapped
        // again after each navigation. pop() leaves the opened page before the next tap.
        QCOMPARE(rig.router->location(), QStringLiteral("/tour/widgets"));
        rig.router->pop();
        // Rows are found by object name, "SettingsRow:" followed by the title, so changing a title
        // in the screen breaks these lookups.
        auto *feedback = screen.findChild<SettingsRow *>(QStringLiteral("SettingsRow:Feedback & Support"));
        QVERIFY(feedback);
        QCOMPARE(feedback->badge(), std::optional<QString>(QStringLiteral("Contact")));
        QCOMPARE(feedback->subtitle(), std::optional<QString>(QStringLiteral("Bug reports and suggestions")));
        tap(screen.findChild<SettingsRow *>(QStringLiteral("SettingsRow:Daily Reminders")));
        QCOMPARE(rig.router->location(), QStringLiteral("/settings/notifications"));
        rig.router->pop();
        tap(screen.findChild<SettingsRow *>(QStringLiteral("SettingsRow:About Lectorio")));
        QCOMPARE(rig.router->location(), QStringLiteral("/about"));
    }

    void anUnknownThemeShowsTheLightSwatch()
    {
        SettingsRig rig;
        // Stored before initialize(), which is what reads it. The id names no theme, so the
        // section must fall back to the light palette and still draw it as selected.
        rig.prefs.store().setString(QStringLiteral("reading_theme_id"), QStringLiteral("nope"));
        ReadingPreferencesStore &reading = rig.services.readingPreferencesStore();
        runToEnd(reading.initialize());
        SettingsScreen screen(rig.services, rig.router.get(), {});
        SettingsInterfaceSection *section = screen.interfaceSection();
        QCOMPARE(section->themeSwatch()->palette().id, QStringLiteral("light"));
        QCOMPARE(section->themeSwatch()->palette().label, QStringLiteral("Light"));
        QVERIFY(section->themeSwatch()->isSelected());
        QCOMPARE(section->themeSwatch()->size(), QSize(60, 60));
        QVERIFY(!section->themeRow()->showsChevron());
        runToEnd(reading.setThemeId(QStringLiteral("peach")));
        // A valid theme set later must reach the swatch of the screen already built, without
        // building it again.
        QCOMPARE(section->themeSwatch()->palette().id, QStringLiteral("peach"));
    }

    void theBottomBarSwitchIsOffWithoutAChoice()
    {
        SettingsRig rig;
        SettingsScreen screen(rig.services, rig.router.get(), {});
        SettingsInterfaceSection *section = screen.interfaceSection();
        QVERIFY(!section->attachBarRow()->value());
        screen.resize(600, 900);
        screen.show();
        // The tap goes to the switch inside the row. Saving the choice may take a few turns of the
        // event loop, hence the retrying check after it.
        tap(section->attachBarRow()->toggle());
        QTRY_VERIFY(rig.services.navigationPreferencesStore().isBottomBarAttachedToEdge());
        QVERIFY(section->attachBarRow()->value());
        tap(section->bottomLinksRow());
        QCOMPARE(rig.router->location(), QStringLiteral("/settings/bottom-links"));
    }

    void theMenuBarPickerStoresOnlyAChoice()
    {
        SettingsRig rig;
        ReadingPreferencesStore &reading = rig.services.readingPreferencesStore();
        SettingsScreen screen(rig.services, rig.router.get(), {});
        SettingsInterfaceSection *section = screen.interfaceSection();
        QCOMPARE(section->hideMenuRow()->badge(), std::optional<QString>(QStringLiteral("Never")));
        std::optional<HideMenuBarMode> answer;
        std::optional<HideMenuBarMode> offered;
        section->setHideMenuPickerForTesting(
            [&answer, &offered](QPointer<QWidget>, HideMenuBarMode current) -> QCoro::Task<std::optional<HideMenuBarMode>> {
                // Noted in the plain outer lambda, so it is set as soon as the picker is called.
                // The inner coroutine receives the answer as a parameter, which keeps a copy in
                // its own frame.
                offered = current;
                return [](std::optional<HideMenuBarMode> a) -> QCoro::Task<std::optional<HideMenuBarMode>> { co_return a; }(answer);
            });
        runToEnd(section->showHideMenuPicker());
        QCOMPARE(offered, std::optional<HideMenuBarMode>(HideMenuBarMode::never));
        QCOMPARE(reading.hideMenuBar(), HideMenuBarMode::never);
        // After a dismissal the mode still reads as never, but only as the default: the key must
        // not have been written.
        QVERIFY(!rig.prefs.store().contains(QStringLiteral("reading_hide_menu_bar")));
        // The picker captured answer by reference, so the next call returns this value without a
        // new picker being installed.
        answer = HideMenuBarMode::onScroll;
        runToEnd(section->showHideMenuPicker());
        QCOMPARE(reading.hideMenuBar(), HideMenuBarMode::onScroll);
        QCOMPARE(section->hideMenuRow()->badge(), std::optional<QString>(QStringLiteral("On Scroll")));
    }

    void theMenuBarSheetListsTheModesInOrder()
    {
        // Keeps the sheet from still being in motion when the 30 ms timers below fire. The setting
        // belongs to a shared instance, so it is switched back at the end for the tests that
        // follow.
        MotionPreference::instance().setAnimationsDisabled(true);
        QWidget window;
        window.resize(420, 860);
        window.show();
        QStringList labels;
        QString checked;
        // Has to be armed before the picker runs, because runWithin() does not return until the
        // picker has finished. The timer fires inside that wait, reads the open sheet and then
        // closes it.
        QTimer::singleShot(30, &window, [&] {
            auto *list = window.findChild<OptionSheetList *>();
            QVERIFY(list);
            for (QWidget *row : list->rows())
                labels.append(row->findChild<KitText *>()->text());
            checked = list->selectedRow()->findChild<KitText *>()->text();
            window.findChild<ModalSheet *>()->close();
        });
        // The time limit turns a sheet that fails to close into a failed test instead of a hang.
        const std::optional<HideMenuBarMode> dismissed = runWithin(pickHideMenuMode(&window, HideMenuBarMode::always), 10s);
        QCOMPARE(labels, (QStringList{"Never", "On Scroll", "Always"}));
        QCOMPARE(checked, QStringLiteral("Always"));
        // Closing without a tap gives an empty result, not the mode that was ticked. The caller
        // can then tell a dismissal from choosing the same mode again.
        QVERIFY(!dismissed.has_value());
        // Row 1 counts from 0, so this taps "On Scroll", the second label.
        QTimer::singleShot(30, &window, [&] { tap(window.findChild<OptionSheetList *>()->rows().at(1)); });
        QCOMPARE(runWithin(pickHideMenuMode(&window, HideMenuBarMode::never), 10s),
                 std::optional<HideMenuBarMode>(HideMenuBarMode::onScroll));
        MotionPreference::instance().setAnimationsDisabled(false);
    }

    void theAdminRowShowsOnlyForATrueAnswer()
    {
        SettingsRig rig;
        PendingAdminCheck pending;
        SettingsScreen screen(rig.services, rig.router.get(), pending.check());
        // No answer yet counts as no: the section starts hidden and appears once the check says
        // true.
        QVERIFY(screen.adminSection()->isHidden());
        *pending.answer = true;
        QTRY_VERIFY(!screen.adminSection()->isHidden());
        QVERIFY(screen.sectionTitles().contains(QStringLiteral("[ADMIN]")));

        // A change of user asks again, and the earlier answer is not shown meanwhile.
        *pending.answer = std::nullopt;
        // The answer was cleared first; otherwise the new check would find the old true and finish
        // at once. The section has to hide right away, with no wait before the next check.
        rig.services.authStore().setSessionForTesting(sessionFor(QStringLiteral("op@example.org")));
        QVERIFY(screen.adminSection()->isHidden());
        // Read while the second check is still polling, so its failure must raise the count by
        // exactly one.
        const int settledBefore = *pending.settled;
        *pending.fails = true;
        QTRY_COMPARE(*pending.settled, settledBefore + 1);
        // The count rises before the exception reaches the screen. Without this the section could
        // be found hidden simply because the failure had not been handled yet.
        drainQueuedWork();
        QVERIFY(screen.adminSection()->isHidden());

        // The outer lambda is the check; the inner one is a coroutine called on the spot that
        // answers false. It captures nothing, so nothing is left dangling when the lambda object
        // goes.
        SettingsScreen refused(rig.services, rig.router.get(), [] { return []() -> QCoro::Task<bool> { co_return false; }(); });
        drainQueuedWork();
        QVERIFY(refused.adminSection()->isHidden());
        SettingsScreen unchecked(rig.services, rig.router.get(), {});
        QVERIFY(unchecked.adminSection()->isHidden());
    }

    void themePickerPagesAndSelection()
    {
        SettingsRig rig;
        ReadingPreferencesStore &reading = rig.services.readingPreferencesStore();
        ThemePickerSheet sheet(reading, [] {});
        // The sheet is a window of its own here, with no parent layout to apply heightForWidth(),
        // so the test does it.
        sheet.resize(420, sheet.heightForWidth(420));
        sheet.show();
        QCOMPARE(sheet.pageCount(), 4);
        QList<int> sizes;
        for (int page = 0; page < 4; ++page)
            sizes.append(int(sheet.swatchesOnPage(page).size()));
        // Ten swatches fill a page as two rows of five; 35 themes therefore take four pages, with
        // 5 on the last. A theme added to or taken from the list changes these numbers.
        QCOMPARE(sizes, (QList<int>{10, 10, 10, 5}));
        // For 420 wide: 420 - 40 - 48 leaves 332, where 48 is the four gaps of 12 between five
        // cells. A cell is 66.4 wide, two rows with one gap make 144.8, and that rounds to 145.
        QCOMPARE(ThemePickerSheet::pagerHeightFor(420), int(std::lround((420 - 40 - 48) / 5.0 * 2 + 12)));
        QCOMPARE(sheet.pager()->height(), ThemePickerSheet::pagerHeightFor(420));
        QVERIFY(sheet.footer() && sheet.dots());

        const QList<ThemeSwatch *> first = sheet.swatchesOnPage(0);
        QCOMPARE(first[0]->palette().id, BibleThemePalette::all()[0].id);
        // Nothing was stored, so the default theme, peach, carries the ring, and no other swatch
        // on the page does.
        for (ThemeSwatch *swatch : first)
            QCOMPARE(swatch->isSelected(), swatch->palette().id == QStringLiteral("peach"));
        // Cells are square, five to a row, 12 apart.
        QCOMPARE(first[0]->width(), first[0]->height());
        // QRect::right() is the last column inside the cell, one less than x plus width, so 1 more
        // comes off to get the gap. With cells at 0 and 78 and a width of 66, that is 78 - 65 - 1
        // = 12.
        QCOMPARE(first[1]->x() - first[0]->geometry().right() - 1, 12);
        QCOMPARE(first[5]->y(), first[0]->height() + 12);

        // The last page is reached as the user reaches it: the footer's Next, page by page.
        for (int page = 1; page <= 3; ++page) {
            // The footer is asked for again on each round and cast inside the retried condition. A
            // null result ends the condition before the chevron is touched, and the wait goes on.
            PagerNavFooter *footer = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((footer = qobject_cast<PagerNavFooter *>(sheet.footer())) && isShown(footer->nextChevron()),
                                     15000);
            tap(footer->nextChevron());
            // Waits for the page to arrive before the next round looks for the chevron; tapping
            // too early could hit a pager still on its way.
            QTRY_COMPARE(sheet.currentPage(), page);
        }
        ThemeSwatch *last = sheet.swatchesOnPage(3).last();
        // A swatch on a page that is out of view cannot be tapped, so the wait is for it to be
        // shown and not only to exist.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(last), 15000);
        tap(last);
        QTRY_COMPARE(reading.themeId(), last->palette().id);
        QVERIFY(last->isSelected());
        QVERIFY(!sheet.swatchesOnPage(0)[0]->isSelected() || sheet.swatchesOnPage(0)[0] == last);
        // The store moving elsewhere moves the ring too.
        runToEnd(reading.setThemeId(first[2]->palette().id));
        // This swatch is on the first page while the last page is open, so the ring must follow
        // the store on pages out of view as well.
        QVERIFY(first[2]->isSelected());
        QVERIFY(!last->isSelected());
    }
};

LECTORIO_TEST(SettingsPageTest)
#include "settings_page_test.moc"
