/*
 * Checks the admin billing dashboard from its text formatting up to the whole screen. The first
 * tests call formatting functions or build single widgets from values made by hand, without a
 * backend. The later ones use DashboardRig, in which a local backend answers report requests and
 * records the window asked for, while AdminProviders passes the results to an AdminBillingScreen.
 * Since reports arrive asynchronously, those tests wait for the shown state to change before they
 * look at it.
 */
#include "admin_report_fixtures.h"
#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_providers.h"
#include "features/admin/presentation/screens/admin_billing_screen.h"
#include "features/admin/presentation/widgets/admin_billing_body.h"
#include "features/admin/presentation/widgets/admin_billing_lines.h"
#include "features/admin/presentation/widgets/admin_billing_sparkline.h"
#include "features/admin/presentation/widgets/admin_billing_vendor_card.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_funnel_row.h"
#include "features/admin/presentation/widgets/admin_onboarding_funnel_rows.h"
#include "features/admin/presentation/widgets/admin_window_picker.h"
#include "shared/navigation/router.h"
#include "support/local_backend_env.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QWheelEvent>
#include <QRegularExpression>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The single-digit minute makes a missing leading zero visible in the formatted time.
QDateTime noon() { return QDateTime(QDate(2026, 3, 2), QTime(12, 5), Qt::UTC); }

// Id, label and note all derive from the id, so a test can tell from the shown texts which vendor
// got a card. The remaining fields keep their defaults, which stands for a vendor with nothing to
// report.
VendorBilling vendorOf(const QString &id)
{
    VendorBilling vendor;
    vendor.id = id;
    vendor.label = id;
    vendor.sourceNote = QStringLiteral("note of ") + id;
    return vendor;
}

// A local backend whose operator is on the allowlist, answering snapshots from the report fixture.
struct DashboardRig {
    LocalBackendEnv env;
    std::unique_ptr<BackendClient> operatorClient = env.signedUpClient(QStringLiteral("operator@example.org"));
    std::unique_ptr<BackendClient> readerClient = env.signedUpClient(QStringLiteral("reader@example.org"));
    AdminBillingService service{*operatorClient};
    AdminBillingService readerService{*readerClient};
    // Windows requested from the fixture handler, in hours and in order of arrival.
    QList<qint64> asked;

    DashboardRig()
    {
        env.server().seedRows(QStringLiteral("admin_allowlist"),
                              Json::array({{{"user_id", operatorClient->auth().currentUserId().toStdString()}}}));
    }
    // Installs the handler, replacing one set before. It captures this rig, so the rig has to stay
    // in place while requests can arrive.
    void answerFromFixture()
    {
        env.server().setFunctionHandler(QStringLiteral("admin-billing"), [this](const Json &request) {
            asked << request.value("hours", qint64(0));
            Json report = adminFixture(QStringLiteral("default_report.json"));
            // The fixture is one fixed report; writing the requested hours into it makes the
            // answer match the window the screen asked for.
            report["hours"] = request.value("hours", qint64(0));
            return Json{{"status", 200}, {"body", report}};
        });
    }
};

// Null when the screen currently shows another kind of state, so it serves both as a test of the
// state and as access to it.
template <typename State> State *shown(AdminBillingScreen &screen) { return qobject_cast<State *>(screen.shownState()); }

} // namespace

// Slots that need a screen build their own rig, so recorded requests and handlers do not leak
// between tests.
class AdminBillingScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theTotalsReadAsTheReportStatesThem()
    {
        // Zero and negative amounts give no line at all; other amounts are rounded to whole
        // dollars, 45.6 to 46.
        QCOMPARE(adminSubscriptionsLine(0), std::nullopt);
        QCOMPARE(adminSubscriptionsLine(-3), std::nullopt);
        QCOMPARE(adminSubscriptionsLine(45.6), std::optional(QStringLiteral("+ $46/mo subscriptions")));
        const QString time = adminShortTime(noon());
        // The minute is taken from local time, because a zone offset need not be a whole number of
        // hours.
        QVERIFY2(time.contains(QString::number(noon().toLocalTime().time().minute()).rightJustified(2, QLatin1Char('0'))),
                 qPrintable(time));
        // Hour and minute, no seconds.
        QVERIFY2(!time.contains(QRegularExpression(QStringLiteral("\\d+\\D+\\d+\\D+\\d+"))), qPrintable(time));
        // One hour and 24 hours have wordings of their own; longer windows are given in whole
        // days. 2160 / 24 is 90, and 170 / 24 is a little over 7 and still reads as 7 days.
        const QList<std::pair<qint64, QString>> windows{
            {1, QStringLiteral("Last 60 min · day-metered vendors show today (UTC) · updated ")},
            {24, QStringLiteral("Today so far (UTC) · updated ")},
            {168, QStringLiteral("Last 7 days · updated ")},
            {2160, QStringLiteral("Last 90 days · updated ")},
            {170, QStringLiteral("Last 7 days · updated ")},
        };
        for (const auto &[hours, line] : windows)
            QCOMPARE(adminWindowLine(hours, noon()), line + time);
    }

    void vendorFiguresAndHealth()
    {
        QCOMPARE(adminSpendText(0), QStringLiteral("—"));
        QCOMPARE(adminSpendText(3), QStringLiteral("$3.00"));
        QCOMPARE(adminUnitsText(1500, QStringLiteral("calls")), QStringLiteral("1.5k calls"));
        QCOMPARE(adminHealthLine({.requests = 3}), QStringLiteral("3 calls · no errors"));
        // The rate is a fraction, shown as a percentage with one decimal: 0.3333 becomes 33.3%.
        // The line above has no latency set and leaves that part out.
        QCOMPARE(adminHealthLine({.requests = 3, .errors = 1, .errorRate = 0.3333, .avgLatencyMs = 480}),
                 QStringLiteral("3 calls · 480ms avg · 1 failed (33.3%)"));
        QCOMPARE(adminBreakdownAmount(1.2), QStringLiteral("$1.20"));
        // Small amounts get four decimals, since two would turn 0.01234 into $0.01.
        QCOMPARE(adminBreakdownAmount(0.01234), QStringLiteral("$0.0123"));

        VendorBilling failing = vendorOf(QStringLiteral("search"));
        failing.health = VendorHealth{.requests = 3, .errors = 1, .errorRate = 0.3333, .avgLatencyMs = 480};
        AdminBillingVendorCard card(failing);
        auto *health = card.findChild<KitText *>(QStringLiteral("adminVendorHealth"));
        QVERIFY(health);
        QCOMPARE(health->style().colour(), AppColors::warning());
        // Only the error count is reset while the rate stays at 0.3333, so the muted colour shows
        // that the count decides. A second card is built because the first was made from the
        // earlier values.
        failing.health->errors = 0;
        AdminBillingVendorCard healthy(failing);
        QCOMPARE(healthy.findChild<KitText *>(QStringLiteral("adminVendorHealth"))->style().colour(),
                 AppColors::textMuted());
    }

    void onlyWebAddressesBecomeTheDashboardLink()
    {
        const QList<std::pair<QString, bool>> cases{
            {QStringLiteral("file:///x"), false}, {QStringLiteral("javascript:alert(1)"), false},
            {QString(), false},                    {QStringLiteral("https://"), false},
            {QStringLiteral("https://vendor.example/billing"), true}, {QStringLiteral("http://vendor.example"), true},
        };
        for (const auto &[address, linked] : cases) {
            VendorBilling vendor = vendorOf(QStringLiteral("search"));
            vendor.dashboardUrl = address;
            QVERIFY2((AdminBillingVendorCard(vendor).dashboardLink() != nullptr) == linked, qPrintable(address));
        }
    }

    void allowanceBarsWarnAboveTheirShare()
    {
        QCOMPARE(AdminFractionBar(0.9).fillColour(), AppColors::warning());
        // 0.85 itself still has the normal colour, so the warning starts above it.
        QCOMPARE(AdminFractionBar(0.85).fillColour(), AppColors::primary());
        // Use beyond the allowance is capped, which keeps the fill inside the bar.
        QCOMPARE(AdminFractionBar(1.7).fraction(), 1.0);
    }

    void anAllowanceVendorWithNothingToShowTakesNoCard()
    {
        AdminBillingSnapshot snapshot;
        snapshot.hours = 720;
        snapshot.generatedAt = noon();
        snapshot.vendors = {vendorOf(QStringLiteral("search")), vendorOf(QStringLiteral("supabase")),
                            vendorOf(QStringLiteral("resend"))};
        // A warning alone is enough to earn resend its allowance card, while supabase, equally
        // empty but without a warning, is left out. The search vendor gets the generic card.
        snapshot.vendors[2].warning = QStringLiteral("no key");
        AdminBillingBody body(snapshot);
        QCOMPARE(body.findChildren<AdminBillingVendorCard *>().size(), 1);
        const QList<AllowanceUsageCard *> allowance = body.findChildren<AllowanceUsageCard *>();
        QCOMPARE(allowance.size(), 1);
        const QStringList texts = body.shownTexts();
        QVERIFY(texts.contains(QStringLiteral("Usage unavailable: no key")));
        QVERIFY(texts.contains(QStringLiteral("resend")));
        QVERIFY(texts.contains(QStringLiteral("note of resend")));
        QVERIFY(!texts.contains(QStringLiteral("note of supabase")));
        // The generic card stands before the allowance card.
        QVERIFY(texts.indexOf(QStringLiteral("note of search")) < texts.indexOf(QStringLiteral("note of resend")));
    }

    void aSnapshotWithoutVendorsStillShowsItsTotals()
    {
        AdminBillingSnapshot snapshot;
        snapshot.hours = 168;
        snapshot.generatedAt = noon();
        snapshot.totalSpendUsd = 12.5;
        const QStringList texts = AdminBillingBody(snapshot).shownTexts();
        // Four texts exactly: title, amount, window line and footnote. This also rules out a
        // subscriptions line when the snapshot sets no such amount.
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts[0], QStringLiteral("Total spend"));
        QCOMPARE(texts[1], QStringLiteral("$12.50"));
        QVERIFY(texts[2].startsWith(QStringLiteral("Last 7 days · updated ")));
        QVERIFY(texts[3].startsWith(QStringLiteral("Vendors marked self-metered publish no usage API")));
    }

    void sparklinesDrawOnlyWhatTheyHave()
    {
        const QSizeF box(100, 36);
        // A line needs at least two values and one of them above zero; otherwise no points come
        // back and nothing is drawn.
        QVERIFY(adminSparklinePoints({}, box).isEmpty());
        QVERIFY(adminSparklinePoints({4}, box).isEmpty());
        QVERIFY(adminSparklinePoints({0, 0, -1}, box).isEmpty());
        const QList<QPointF> peak = adminSparklinePoints({0, 2, 0}, box);
        QCOMPARE(peak.size(), 3);
        // Three values spread over a width of 100 put the middle one at x = 50. The peak sits at y
        // = 1 and zero at y = 35 in a box 36 high, which leaves one unit free at the top and
        // bottom.
        QCOMPARE(peak[1], QPointF(50, 1));
        QCOMPARE(peak[0].y(), 35.0);
    }

    void dwellTimesAndFunnelBars()
    {
        // Below ten seconds there is one decimal, so 9999 rounds up to 10.0s while 10000 already
        // reads 10s. From there whole seconds are rounded before being split into minutes: 59500
        // becomes 60 seconds and so 1m 00s, not 60s. Minutes are not turned into hours.
        const QList<std::pair<qint64, QString>> dwell{
            {0, "0.0s"},      {4200, "4.2s"},     {9999, "10.0s"},     {10000, "10s"},
            {59499, "59s"},   {59500, "1m 00s"},  {125000, "2m 05s"},  {3600000, "60m 00s"},
        };
        for (const auto &[ms, text] : dwell)
            QCOMPARE(formatDwellMs(ms), text);
        // A total of zero must give an empty bar rather than a division by zero, and the count 7
        // is still shown. The row is resized first because the bar's rectangles depend on its
        // width.
        AdminFunnelRow none(QStringLiteral("Opened"), 7, 0);
        none.resize(200, none.sizeHint().height());
        QCOMPARE(none.filledRect().width(), 0.0);
        QVERIFY(none.findChildren<KitText *>().last()->text() == QStringLiteral("7"));
        // 30 out of 20 fills the bar completely but not beyond it; the text keeps the real number.
        AdminFunnelRow over(QStringLiteral("Finished"), 30, 20, true);
        over.resize(216, over.sizeHint().height());
        QCOMPARE(over.filledRect().width(), over.barRect().width());
        QCOMPARE(over.findChildren<KitText *>().last()->text(), QStringLiteral("30"));
        QCOMPARE(adminFunnelRatio(5, 20), 0.25);
    }

    void theScreenShowsTheThirtyDayReportAndSwitchesWindows()
    {
        DashboardRig rig;
        rig.answerFromFixture();
        AdminProviders reports(rig.service);
        // The empty deleter lets the screen share a provider that lives on the stack. It is
        // declared before the screen and so destroyed after it. The tests below do the same.
        AdminBillingScreen screen(std::shared_ptr<AdminProviders>(&reports, [](AdminProviders *) {}), nullptr);
        // Before the first answer the screen already shows a state, just not a report yet.
        QVERIFY(screen.shownState() && !shown<AdminBillingBody>(screen));
        QTRY_VERIFY(shown<AdminBillingBody>(screen));
        QCOMPARE(rig.asked, (QList<qint64>{720}));
        QVERIFY(screen.picker()->chip(720)->isSelected());
        QStringList labels;
        for (qint64 hours : kAdminWindowChoices)
            labels << screen.picker()->chip(hours)->label();
        QCOMPARE(labels, (QStringList{"1h", "24h", "7d", "30d", "90d"}));
        QVERIFY(shown<AdminBillingBody>(screen)->shownTexts().contains(QStringLiteral("Total spend")));

        // Refresh keeps the shown report until the new one replaces it.
        QWidget *before = screen.shownState();
        screen.refresh();
        QCOMPARE(screen.shownState(), before);
        // Waiting for the second request here matters: if it arrived after the list is cleared
        // below, it would be counted among the window changes.
        QTRY_COMPARE(rig.asked.size(), 2);
        QTRY_VERIFY(screen.shownState() != before && shown<AdminBillingBody>(screen));

        rig.asked.clear();
        screen.setWindowHours(24);
        // Unlike a refresh, a change of window takes the old report away at once, because its
        // figures belong to another period.
        QVERIFY(!shown<AdminBillingBody>(screen));
        QTRY_VERIFY(shown<AdminBillingBody>(screen));
        QVERIFY(screen.picker()->chip(24)->isSelected());
        screen.setWindowHours(720);
        QTRY_VERIFY(shown<AdminBillingBody>(screen));
        screen.setWindowHours(720);
        // Going back to 720 fetches again, and choosing the window already shown does not, so
        // three calls leave two requests.
        QCOMPARE(rig.asked, (QList<qint64>{24, 720}));
        // The window left behind must no longer be watched.
        QVERIFY(!reports.billing.isWatched(24));
    }

    void openFunnelRowsStayOpenAcrossARefresh()
    {
        DashboardRig rig;
        rig.answerFromFixture();
        AdminProviders reports(rig.service);
        AdminBillingScreen screen(std::shared_ptr<AdminProviders>(&reports, [](AdminProviders *) {}), nullptr);
        QTRY_VERIFY(shown<AdminBillingBody>(screen));
        // Looks the rows up anew on each call, since a refresh replaces the widgets. Requiring a
        // turn of 1.0 means the row is fully open, not partway through an animation.
        const auto opened = [&] {
            QList<bool> flags;
            for (const AdminExpandableFunnelRow *row : screen.shownState()->findChildren<AdminExpandableFunnelRow *>())
                flags << (row->isExpanded() && row->turn() == 1.0);
            return flags;
        };
        QList<AdminExpandableFunnelRow *> rows = screen.shownState()->findChildren<AdminExpandableFunnelRow *>();
        QVERIFY(rows.size() >= 2);
        // The finishing devices open; the rows before them stay closed.
        rows.last()->setExpandedNow(true);
        QList<bool> expected(rows.size(), false);
        expected.last() = true;
        QCOMPARE(opened(), expected);
        // Becomes null when the old report is deleted, which tells the wait below that the new
        // widgets have taken over. A plain pointer could not show that.
        const QPointer<QWidget> before = screen.shownState();
        screen.refresh();
        QTRY_VERIFY(!before && shown<AdminBillingBody>(screen));
        QCOMPARE(opened(), expected);
    }

    void aPullPastTheTopRefreshesOnce()
    {
        DashboardRig rig;
        rig.answerFromFixture();
        AdminProviders reports(rig.service);
        AdminBillingScreen screen(std::shared_ptr<AdminProviders>(&reports, [](AdminProviders *) {}), nullptr);
        screen.resize(800, 600);
        QTRY_VERIFY(shown<AdminBillingBody>(screen));
        QWidget *viewport = screen.scrollArea()->viewport();
        const auto wheel = [&](int pixels) {
            // The distance goes in as a pixel delta, with the angle delta left at zero; a positive
            // y scrolls towards the top, where the page already is.
            QWheelEvent event(QPointF(100, 100), viewport->mapToGlobal(QPointF(100, 100)), QPoint(0, pixels), QPoint(),
                              Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
            QApplication::sendEvent(viewport, &event);
        };
        // Short of the threshold: nothing; past it: one fetch, not one per event.
        wheel(40);
        QCOMPARE(rig.asked.size(), 1);
        // The pulls add up: 40 was too little, and two more bring the total to 120. The second of
        // these must not start another fetch once the threshold has been passed.
        wheel(40);
        wheel(40);
        QTRY_COMPARE(rig.asked.size(), 2);
        QCOMPARE(rig.asked.last(), qint64(720));
        QTRY_VERIFY(shown<AdminBillingBody>(screen));
        // Checked again after the report is back, to catch a late extra request.
        QCOMPARE(rig.asked.size(), 2);
    }

    void aRefusedAccountSeesOnlyTheAllowlistMessage()
    {
        DashboardRig rig;
        // Uses the reader's service, whose account is not seeded in the allowlist. No fixture
        // handler is installed here, as it would answer without regard to the caller.
        AdminProviders reports(rig.readerService);
        AdminBillingScreen screen(std::shared_ptr<AdminProviders>(&reports, [](AdminProviders *) {}), nullptr);
        QTRY_VERIFY(shown<AdminErrorPanel>(screen));
        QCOMPARE(shown<AdminErrorPanel>(screen)->message(), QStringLiteral("This account is not on the billing allowlist."));
        // Trying again cannot change a refusal, so the panel offers no button for it.
        QVERIFY(!shown<AdminErrorPanel>(screen)->retryButton());
        screen.setWindowHours(168);
        QTRY_VERIFY(shown<AdminErrorPanel>(screen));
        // The refusal does not block the picker: choosing 7 days still sends a request, with 168
        // hours.
        QCOMPARE(rig.env.server().lastFunctionRequest(QStringLiteral("admin-billing")).value("hours", qint64(0)), 168);
    }

    void aFailureOffersRetryAndARetryThatWorksShowsTheReport()
    {
        DashboardRig rig;
        rig.env.server().setFunctionHandler(QStringLiteral("admin-billing"), [](const Json &) {
            return Json{{"status", 500}, {"body", {{"error", "vendor timeout"}}}};
        });
        AdminProviders reports(rig.service);
        AdminBillingScreen screen(std::shared_ptr<AdminProviders>(&reports, [](AdminProviders *) {}), nullptr);
        QTRY_VERIFY(shown<AdminErrorPanel>(screen));
        // The error text from the response body is passed on below the general message, so the
        // operator sees the cause.
        QCOMPARE(shown<AdminErrorPanel>(screen)->message(), QStringLiteral("Could not load billing.\nException: vendor timeout"));
        QVERIFY(shown<AdminErrorPanel>(screen)->retryButton());
        rig.answerFromFixture();
        // The working handler must be installed before this call, because the refresh sends the
        // request that it answers.
        screen.refresh();
        QTRY_VERIFY(shown<AdminBillingBody>(screen));
    }
};

LECTORIO_TEST(AdminBillingScreenTest)
#include "admin_billing_screen_test.moc"
