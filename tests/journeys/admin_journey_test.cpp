/*
 * Drives the application window through the admin dashboard, once as an operator and once as an
 * ordinary reader. Both journeys sign up the operator, put that account's id into admin_allowlist,
 * then boot and sign in on the window. The last request the backend received for admin-billing
 * shows what the interface asked for, and the widgets show what became of the answer. The
 * operator's journey is one long chain: the 24-hour window, the opened rows and the window size
 * left by one step are relied on by later ones, so its steps cannot be reordered freely.
 */
#include "journey_boot.h"
#include "journey_orb.h"

#include "features/admin/presentation/screens/admin_billing_screen.h"
#include "features/admin/presentation/widgets/admin_billing_body.h"
#include "features/admin/presentation/widgets/admin_billing_vendor_card.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_bible_card.h"
#include "features/admin/presentation/widgets/admin_devotional_card.h"
#include "features/admin/presentation/widgets/admin_feature_cards.h"
#include "features/admin/presentation/widgets/admin_include_my_toggle.h"
#include "features/admin/presentation/widgets/admin_insights_card.h"
#include "features/admin/presentation/widgets/admin_paths_card.h"
#include "features/admin/presentation/widgets/admin_metrics_section.h"
#include "features/admin/presentation/widgets/admin_onboarding_card.h"
#include "features/admin/presentation/widgets/admin_onboarding_funnel_rows.h"
#include "features/admin/presentation/widgets/admin_usage_section.h"
#include "features/admin/presentation/widgets/supadata_usage_card.h"
#include "shared/app/app_services.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "features/admin/presentation/widgets/admin_window_picker.h"
#include "features/auth/presentation/screens/sign_in_screen.h"
#include "features/auth/presentation/widgets/auth_text_field.h"
#include "features/settings/presentation/screens/settings_screen.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "shared/navigation/admin_gate_screen.h"
#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_window.h"
#include "support/kit_texts.h"
#include "support/test_registry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QMenu>
#include <QSignalSpy>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Used by both journeys as the allowlisted account. In the refusal journey it is signed up but
// does not sign in, so the allowlist holds a row that does not match the reader.
const QString kOperatorEmail = QStringLiteral("operator@example.org");

// The dashboard is long: the wheel turns on, a burst at a time, until the control is in view.
bool reachOnDashboard(MainWindow &window, QWidget *control)
{
    // Eight bursts at most: a control that stays out of reach ends in false, which the callers
    // turn into a test failure, instead of an endless loop.
    for (int burst = 0; burst < 8; ++burst)
        if (scrollIntoViewOnWindow(window, control))
            return true;
    return false;
}

// Scrolls down a card until its top stands near the top of the page: the wheel
// stops once a text of the card, or of the cards below it within scope, some
// 650 pixels below the card's top comes into view.
bool reachCardTop(MainWindow &window, QWidget *card, QWidget *scope = nullptr)
{
    // Stays null when no text qualifies, and the function then returns false without turning the
    // wheel.
    QWidget *mark = nullptr;
    // Starting at -1 rules out texts above the card, which a wider scope can contain: one ending
    // 40 pixels above the card's top has y = -40 and is not taken.
    int markY = -1;
    // Both this and each text's position are measured in window coordinates, so their difference
    // does not depend on how far the page is scrolled at the moment.
    const int top = card->mapTo(&window, QPoint()).y();
    for (KitText *text : (scope ? scope : card)->findChildren<KitText *>()) {
        // The bottom edge of the text, relative to the card's top. With the card at 900, a text
        // ending at 1500 gives 600 and qualifies, while one ending at 1560 gives 660 and is passed
        // over.
        const int y = text->mapTo(&window, QPoint(0, text->height())).y() - top;
        // isVisibleTo is true for a text that is merely scrolled out of view and false for one
        // that is hidden, so the mark can lie below the visible part of the page. The largest y
        // under 650 wins.
        if (text->isVisibleTo(&window) && y < 650 && y > markY) {
            mark = text;
            markY = y;
        }
    }
    return mark && reachOnDashboard(window, mark);
}

} // namespace

// An operator on the allowlist finds the dashboard under Settings and passes its gate.
class AdminJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theOperatorOpensTheDashboardFromSettings()
    {
        // Written to the data path before the Journey on that same path is created and booted.
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        // The sign-up has to come before the seeding because the allowlist row is keyed by the
        // user id it yields, not by the email.
        const QString operatorId = journey.backend().signedUpClient(kOperatorEmail)->auth().currentUserId();
        // The nested braces make an array of one object with one field, that is, a single row.
        journey.backend().server().seedRows(QStringLiteral("admin_allowlist"),
                                            Json::array({{{"user_id", operatorId.toStdString()}}}));
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.accountButton(), 30000);
        JOURNEY_CHECK(journey.signInOnWindow(kOperatorEmail, LocalBackendEnv::kPassword));
        QTRY_VERIFY_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/bible")), 20000);

        DesktopUtilityMenuButton *account = nullptr;
        // The inner parentheses let the macro assign and test in one expression: each try looks
        // the widget up again, and the pointer from the successful try is kept for the steps
        // below.
        QTRY_VERIFY((account = journey.accountButton()));
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Settings"));
        SettingsScreen *settings = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((settings = shownWidgetOf<SettingsScreen>(window)), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(settings->adminSection()->isVisible(), 20000);
        QVERIFY(settings->sectionTitles().join(QLatin1Char(' ')).contains(QStringLiteral("ADMIN")));
        // The comparison is on the whole request, so it also shows that Settings asked only who
        // the account is and that no report has been requested since.
        QCOMPARE(journey.backend().server().lastFunctionRequest(QStringLiteral("admin-billing")),
                 (Json{{"action", "whoami"}}));
        // With no object name given, findChild returns the first SettingsRow it meets in the
        // section.
        SettingsRow *dashboard = settings->adminSection()->findChild<SettingsRow *>();
        QVERIFY(dashboard);
        QVERIFY(scrollIntoViewOnWindow(window, dashboard));
        QVERIFY(journey.saveScreen(QStringLiteral("settings-admin-row")));

        JOURNEY_CLICK(window, dashboard);
        QTRY_COMPARE_WITH_TIMEOUT(journey.location(), QStringLiteral("/admin/billing"), 10000);
        AdminGateScreen *gate = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((gate = shownWidgetOf<AdminGateScreen>(window)), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(gate->granted(), 10000);
        QVERIFY(journey.saveScreen(QStringLiteral("admin")));

        // Behind the gate: the thirty-day report, then another window chosen by its chip.
        AdminBillingScreen *board = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((board = shownWidgetOf<AdminBillingScreen>(window)), 10000);
        // shownState is not a report body in every state, so the cast gives null until the report
        // is on display, and the wait ends there.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AdminBillingBody *>(board->shownState()), 20000);
        // 720 hours is 30 × 24, the thirty-day window. A report request carries no action field,
        // unlike the whoami request before it.
        QCOMPARE(journey.backend().server().lastFunctionRequest(QStringLiteral("admin-billing")), (Json{{"hours", 720}}));
        QVERIFY(board->picker()->chip(720)->isSelected());
        // The service's own figures lead the page.
        auto *metrics = board->shownState()->findChild<AdminMetricsSection *>();
        // value(0) yields an empty string for an empty list, so a section without blocks fails the
        // check instead of reading past the end.
        QVERIFY(metrics && metrics->blockNames().value(0) == QStringLiteral("AdminUsersCard"));
        QVERIFY(journey.saveScreen(QStringLiteral("admin-dashboard")));

        AdminWindowChip *day = board->picker()->chip(24);
        QVERIFY(day && reachOnDashboard(window, day));
        JOURNEY_CLICK(window, day);
        // The comparison macros need the same type on both sides, hence the explicit qint64.
        QTRY_COMPARE_WITH_TIMEOUT(board->windowHours(), qint64(24), 5000);
        // The click is followed in order: first the board's chosen hours, then the request with
        // those hours, then a report body on display. Checking the chips last also confirms that
        // the choice is exclusive.
        QTRY_COMPARE_WITH_TIMEOUT(journey.backend().server().lastFunctionRequest(QStringLiteral("admin-billing")),
                                  (Json{{"hours", 24}}), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AdminBillingBody *>(board->shownState()), 20000);
        QVERIFY(board->picker()->chip(24)->isSelected());
        QVERIFY(!board->picker()->chip(720)->isSelected());

        // Fetched only after the change of window, because a newly loaded report comes with a new
        // body, as the Refresh step further down relies on.
        auto *body = qobject_cast<AdminBillingBody *>(board->shownState());
        QVERIFY(body->shownTexts().contains(QStringLiteral("Total spend")));
        const QList<AdminBillingVendorCard *> vendors = body->findChildren<AdminBillingVendorCard *>();
        // The size check stands first so that last() is not called on an empty list.
        QVERIFY(vendors.size() >= 2 && reachOnDashboard(window, vendors.last()));
        QVERIFY(journey.saveScreen(QStringLiteral("admin-dashboard-vendors")));

        // A narrow window keeps every card inside its width, the top of the page shown.
        window.resize(420, 900);
        // The new layout may arrive after resize returns, so the width is polled before the cards
        // are measured.
        QTRY_VERIFY(board->width() <= 420);
        QVERIFY(reachOnDashboard(window, board->picker()));
        for (QWidget *card : body->findChildren<AdminCard *>())
            QVERIFY2(card->width() <= board->width(), qPrintable(card->objectName()));
        QVERIFY(saveSettledShot(window, QStringLiteral("journey-admin-dashboard-420x900.png")));
        // The floating assistant orb stands clear of the dashboard's Refresh.
        const QString covered = orbCovers(window, shownWidgetOf<AdminBillingScreen>(window)->refreshButton());
        QVERIFY2(covered.isEmpty(), qPrintable(covered));
        // Back to the wide size, which the remaining screenshots carry in their names.
        window.resize(1280, 800);
        QTRY_VERIFY(board->width() > 420);

        auto *transcripts = body->findChild<SupadataUsageCard *>();
        QVERIFY(transcripts && transcripts->chart() && reachOnDashboard(window, transcripts));
        QVERIFY(journey.saveScreen(QStringLiteral("admin-dashboard-transcripts")));

        // The onboarding funnel: the carousel's slides and the finishing devices open under their rows.
        auto *onboarding = body->findChild<AdminUsageSection *>(QStringLiteral("AdminOnboardingSection"));
        QVERIFY(onboarding);
        QList<AdminExpandableFunnelRow *> opening = onboarding->findChildren<AdminExpandableFunnelRow *>();
        // Exactly two rows are expected, since the code below takes the first and the last of them
        // as different things: the last one holds the finishing devices.
        QCOMPARE(opening.size(), 2);
        for (AdminExpandableFunnelRow *row : opening) {
            QVERIFY(reachOnDashboard(window, row->header()));
            JOURNEY_CLICK(window, row->header());
            // All three must hold at once: the state has flipped, the body is on screen and the
            // turn has reached its end value of 1.0, so the next click does not meet a row still
            // in motion.
            QTRY_VERIFY(row->isExpanded() && row->body()->isVisible() && row->turn() == 1.0);
        }
        // A finishing device's row copies its full id and says so.
        AdminFinisherRow *device = opening.last()->findChildren<AdminFinisherRow *>().value(0);
        QVERIFY(device && reachOnDashboard(window, device));
        JOURNEY_CLICK(window, device->findChild<TapSurface *>());
        QTRY_VERIFY(SnackBar::shownOver(device));
        QVERIFY(SnackBar::shownOver(device)->message().startsWith(QStringLiteral("Device id copied — ")));
        // Checks the length rather than the value: nine characters or more pass.
        QVERIFY(QGuiApplication::clipboard()->text().size() > 8);
        // The message has to be gone before the funnel is photographed, or it could appear in the
        // screenshot.
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(device), 10000);
        QVERIFY(reachOnDashboard(window, opening.first()->header()));
        QVERIFY(saveSettledShot(window, QStringLiteral("journey-admin-onboarding-funnel-1280x800.png")));

        // Refresh: the new report replaces the shown one with the same rows open.
        QWidget *refresh = board->findChild<QWidget *>(QStringLiteral("adminRefresh"));
        QVERIFY(refresh);
        // A QPointer turns null when its widget is destroyed, which a plain pointer cannot show.
        // That makes the replacement of the body observable.
        const QPointer<AdminBillingBody> shownBefore = body;
        JOURNEY_CLICK(window, refresh);
        // Waiting for both conditions rules out the old body, still on display, being taken for
        // the new one.
        QTRY_VERIFY_WITH_TIMEOUT(!shownBefore && qobject_cast<AdminBillingBody *>(board->shownState()), 20000);
        // The body, the section and the rows found earlier went with the old report, so all three
        // are looked up again before use.
        body = qobject_cast<AdminBillingBody *>(board->shownState());
        onboarding = body->findChild<AdminUsageSection *>(QStringLiteral("AdminOnboardingSection"));
        QVERIFY(onboarding);
        opening = onboarding->findChildren<AdminExpandableFunnelRow *>();
        QCOMPARE(opening.size(), 2);
        for (AdminExpandableFunnelRow *row : opening)
            QTRY_VERIFY(row->isExpanded() && row->body()->isVisible() && row->turn() == 1.0);
        QVERIFY(reachOnDashboard(window, opening.first()->header()));
        QVERIFY(saveSettledShot(window, QStringLiteral("admin-funnel-open-after-refresh-1280x800.png")));

        // Without the operators' test runs: the section fetches its own funnel.
        auto *runs = onboarding->findChild<AdminIncludeMyActivityToggle *>();
        // The toggle belongs to this section alone; the paths section has its own, used at the end
        // of the journey.
        QVERIFY(runs && reachOnDashboard(window, runs->toggle()));
        JOURNEY_CLICK(window, runs->toggle());
        // The hours are still 24 from the chip chosen earlier. Only the onboarding report is asked
        // for, not the whole dashboard.
        QTRY_COMPARE_WITH_TIMEOUT(journey.backend().server().lastFunctionRequest(QStringLiteral("admin-billing")),
                                  (Json{{"action", "onboarding"}, {"hours", 24}, {"includeAdminRuns", false}}), 20000);
        // The request alone does not prove that the answer was drawn, so the wait also needs the
        // card in place and the figure 120 among its visible texts.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AdminOnboardingCard *>(onboarding->shown()) &&
                                     visibleKitTexts(*onboarding->shown()).contains(QStringLiteral("120")),
                                 20000);
        // Full opacity marks the end of the section's fade; later shots would otherwise catch it
        // half drawn.
        QTRY_COMPARE(onboarding->shownOpacity(), 1.0);

        auto *devotional = body->findChild<AdminDevotionalCard *>();
        QVERIFY(devotional && reachCardTop(window, devotional));
        QVERIFY(saveSettledShot(window, QStringLiteral("journey-admin-devotional-card-1280x800.png")));
        auto *features = body->findChild<AdminFeaturesCard *>();
        // Passing the body as scope lets the stopping text come from a following card, so that a
        // card shorter than 650 pixels is still brought up towards the top with its neighbours
        // below it.
        QVERIFY(features && body->findChild<AdminQuizzesCard *>() && reachCardTop(window, features, body));
        QVERIFY(saveSettledShot(window, QStringLiteral("journey-admin-features-quizzes-1280x800.png")));
        auto *bible = body->findChild<AdminBibleCard *>();
        QVERIFY(bible && body->findChild<AdminInsightsCard *>() && reachCardTop(window, bible, body));
        QVERIFY(saveSettledShot(window, QStringLiteral("journey-admin-page-cards-1280x800.png")));
        QWidget *heaviest = body->findChild<QWidget *>(QStringLiteral("adminHeaviestAccountsCard"));
        QVERIFY(heaviest && reachOnDashboard(window, heaviest));
        QVERIFY(saveSettledShot(window, QStringLiteral("journey-admin-heaviest-accounts-1280x800.png")));

        // The onboarding section has the same type, so the object name is what tells the two
        // apart.
        auto *paths = body->findChild<AdminUsageSection *>(QStringLiteral("AdminPathsSection"));
        QVERIFY(paths && reachCardTop(window, paths));
        QVERIFY(saveSettledShot(window, QStringLiteral("journey-admin-paths-card-1280x800.png")));
        auto *pathsSwitch = paths->findChild<AdminIncludeMyActivityToggle *>();
        QVERIFY(pathsSwitch && reachOnDashboard(window, pathsSwitch->toggle()));
        JOURNEY_CLICK(window, pathsSwitch->toggle());
        QTRY_COMPARE_WITH_TIMEOUT(journey.backend().server().lastFunctionRequest(QStringLiteral("admin-billing")),
                                  (Json{{"action", "paths"}, {"hours", 24}, {"includeAdminRuns", false}}), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AdminPathsCard *>(paths->shown()) &&
                                     visibleKitTexts(*paths->shown()).contains(QStringLiteral("57")),
                                 20000);
        QTRY_COMPARE(paths->shownOpacity(), 1.0);
        // Aims at the card now shown inside the section, since the switch has replaced the
        // section's content.
        QVERIFY(reachCardTop(window, paths->shown()));
        QVERIFY(saveSettledShot(window, QStringLiteral("journey-admin-paths-own-report-1280x800.png")));
    }
};

// Another account is refused by the dashboard's gate and sees no ADMIN section.
class AdminRefusedJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Goes to the dashboard's address directly, because a refused account has no row in Settings
    // to click. Settings is opened afterwards, when the gate already has its answer.
    void anotherAccountIsRefused()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        const QString operatorId = journey.backend().signedUpClient(kOperatorEmail)->auth().currentUserId();
        journey.backend().server().seedRows(QStringLiteral("admin_allowlist"),
                                            Json::array({{{"user_id", operatorId.toStdString()}}}));
        const QString readerEmail = QStringLiteral("reader@example.org");
        (void)journey.backend().signedUpClient(readerEmail);
        // The returned app is kept for its router, which the typed address goes through.
        LectorioApp *app = journey.boot();
        QVERIFY(app);
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.accountButton(), 30000);
        JOURNEY_CHECK(journey.signInOnWindow(readerEmail, LocalBackendEnv::kPassword));
        QTRY_VERIFY_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/bible")), 20000);

        // The address typed by hand (a bookmark): the gate asks, and refuses.
        app->router().go(QStringLiteral("/admin/billing"));
        AdminGateScreen *gate = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((gate = shownWidgetOf<AdminGateScreen>(window)), 10000);
        // A spy records only signals emitted after it is constructed, so it is attached directly
        // after the gate is found.
        QSignalSpy settled(gate, &AdminGateScreen::settled);
        QTRY_COMPARE_WITH_TIMEOUT(settled.count(), 1, 10000);
        // The signal's first argument carries the outcome, and granted() must agree with it.
        QCOMPARE(settled.first().first().toBool(), false);
        QVERIFY(!gate->granted());
        QLabel *refusal = gate->findChild<QLabel *>(QStringLiteral("adminRefusal"));
        QVERIFY(refusal && refusal->isVisible());
        // The last request is still whoami: the refused account did not go on to ask for a report.
        QCOMPARE(journey.backend().server().lastFunctionRequest(QStringLiteral("admin-billing")),
                 (Json{{"action", "whoami"}}));

        // Settings reuses that answer for the same account: no ADMIN section.
        DesktopUtilityMenuButton *account = journey.accountButton();
        QVERIFY(account);
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Settings"));
        SettingsScreen *settings = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((settings = shownWidgetOf<SettingsScreen>(window)), 10000);
        // isHidden looks at the section's own state, whereas isVisible would also be false if just
        // a parent were hidden. No wait is used, as no new answer is expected.
        QVERIFY(settings->adminSection()->isHidden());
        QVERIFY(!settings->sectionTitles().join(QLatin1Char(' ')).contains(QStringLiteral("ADMIN")));
        // The page's end, where an operator's ADMIN section would stand.
        SettingsRow *lastShown = nullptr;
        // There is no break, so the last row that passes wins. isVisibleTo leaves out rows inside
        // the hidden ADMIN section.
        for (SettingsRow *row : settings->findChildren<SettingsRow *>())
            if (row->isVisibleTo(settings))
                lastShown = row;
        QVERIFY(lastShown && scrollIntoViewOnWindow(window, lastShown));
        QVERIFY(journey.saveScreen(QStringLiteral("admin-refused")));
    }
};

LECTORIO_JOURNEY_STAGE("admin", AdminJourney)
LECTORIO_JOURNEY_STAGE("admin-refused", AdminRefusedJourney)
namespace {
// The constants exist for their initialisers: registration runs as a side effect at program start,
// with the journey's name and the list of its stages.
const bool kAdminJourney = registerJourney("admin", {QStringLiteral("admin")});
const bool kAdminRefusedJourney = registerJourney("admin-refused", {QStringLiteral("admin-refused")});
} // namespace
#include "admin_journey_test.moc"
