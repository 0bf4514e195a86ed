/*
 * Checks the onboarding card of the admin screen, from its text helpers up to a section that
 * fetches data. The first slots feed hand-built funnels to formatting functions and read the
 * visible texts of a card. Later ones show real widgets, click them and look at the clipboard, the
 * snack bar and the opened rows. The last runs against a local backend rig and follows a switch
 * through snapshot, loading, answer, failure and empty answer. Application-wide state, such as the
 * motion preference and the clipboard, is touched along the way.
 */
#include "admin_report_fixtures.h"
#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_onboarding_live_flow.h"
#include "features/admin/application/admin_onboarding_models.h"
#include "features/admin/application/admin_providers.h"
#include "features/admin/presentation/widgets/admin_funnel_row.h"
#include "features/admin/presentation/widgets/admin_include_my_toggle.h"
#include "features/admin/presentation/widgets/admin_onboarding_card.h"
#include "features/admin/presentation/widgets/admin_onboarding_funnel_rows.h"
#include "features/admin/presentation/widgets/admin_usage_section.h"
#include "platform/motion_preference.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "support/local_backend_env.h"
#include "support/kit_texts.h"
#include "support/test_registry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Sets just the three counts that the headline is computed from; the other fields keep their
// defaults, so the optional parts of the note stay out.
OnboardingFunnel funnelOf(qint64 started, qint64 existing, qint64 completed)
{
    OnboardingFunnel funnel;
    funnel.started = started;
    funnel.existing = existing;
    funnel.completed = completed;
    return funnel;
}

// The platform is fixed because the row text checked later starts with it. Minutes and completion
// time are left unset, so a test adds them when it needs them.
OnboardingFinisher finisher(QString id, bool guest, bool account)
{
    OnboardingFinisher one;
    one.deviceId = std::move(id);
    one.platform = QStringLiteral("windows");
    one.asGuest = guest;
    one.hasAccount = account;
    return one;
}

} // namespace

class AdminOnboardingCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theHeadlineAndTheNote()
    {
        // The share is completed / (started - existing), because sign-ins to an existing account
        // are not counted as runs. 3 / (10 - 2) is 37.5, shown as 38%. 4 - 4 leaves no runs to
        // divide by, and 6 / (5 - 1) gives 150%, which is not capped.
        const QList<std::tuple<OnboardingFunnel, QString>> headlines{
            {funnelOf(10, 2, 3), "38% finish · 30d"},
            {funnelOf(4, 4, 0), "no runs · 30d"},
            {funnelOf(5, 1, 6), "150% finish · 30d"},
        };
        for (const auto &[funnel, text] : headlines)
            QCOMPARE(adminOnboardingHeadline(funnel, QStringLiteral("30d")), text);

        OnboardingFunnel plain = funnelOf(3, 0, 1);
        // With no median, no skips and no existing accounts, the note consists of its fixed
        // opening alone.
        QCOMPARE(adminOnboardingNote(plain), QStringLiteral("Installs that began onboarding · abandoned = untouched for 24h"));
        plain.medianMinutes = 37.4;
        plain.skippedTour = 2;
        plain.skippedCompleted = 1;
        plain.existing = 4;
        // The optional parts are appended in a fixed order, and the median of 37.4 is rounded to
        // whole minutes.
        QCOMPARE(adminOnboardingNote(plain),
                 QStringLiteral("Installs that began onboarding · abandoned = untouched for 24h · median 37 min to finish · "
                                "2 skipped the tour (1 finished) · 4 signed in to an existing account instead"));

        // The unit and precision are chosen before rounding. 9.96 is below 10, so it keeps one
        // decimal and reads "10.0 min", while 59.6 is below 60 and reads "60 min" instead of
        // turning into hours. 95 / 60 is about 1.58, hence "1.6 h".
        const QList<std::pair<double, QString>> minutes{{9.96, "10.0 min"}, {10, "10 min"}, {37.4, "37 min"},
                                                        {59.6, "60 min"},   {60, "1.0 h"},  {95, "1.6 h"}};
        for (const auto &[value, text] : minutes)
            QCOMPARE(adminFormatMinutes(value), text);
    }

    void theStepsTheirHiddenStepAndTheFinishers()
    {
        OnboardingFunnel funnel = funnelOf(10, 0, 4);
        funnel.finishers = {finisher(QStringLiteral("abcdef"), true, false)};
        // No steps: no rows, even with finishers.
        QVERIFY(AdminOnboardingCard(funnel, QStringLiteral("7d"), nullptr).findChildren<AdminFunnelRow *>().isEmpty());

        // The middle step has a reach of 0, which is what decides whether it is mentioned at all.
        funnel.steps = {{.step = QStringLiteral("carousel"), .reached = 10},
                        {.step = QStringLiteral("signed_in"), .reached = 0},
                        {.step = QStringLiteral("notifications"), .reached = 6}};
        // The dwell entry is matched to the step by the shared key "notifications", and its 4200
        // ms appear as "4.2s".
        funnel.dwell = {{.slide = QStringLiteral("notifications"), .avgMs = 4200}};
        AdminOnboardingCard card(funnel, QStringLiteral("7d"), nullptr);
        const QStringList texts = visibleKitTexts(card);
        // A carousel without slide reach is a plain row; "signed_in" of 0 leaves no note.
        QVERIFY(card.findChildren<AdminExpandableFunnelRow *>().size() == 1);
        QVERIFY(!texts.contains(QStringLiteral("Created account")));
        QVERIFY(texts.filter(QStringLiteral("Older builds")).isEmpty());
        QVERIFY(texts.contains(QStringLiteral("4.2s")));
        QVERIFY(texts.contains(QStringLiteral("Finished onboarding")));

        // With a reach above zero the hidden step still gets no row of its own, but its label and
        // count move into the note.
        funnel.steps[1].reached = 12;
        QVERIFY(visibleKitTexts(AdminOnboardingCard(funnel, QStringLiteral("7d"), nullptr))
                    .contains(QStringLiteral("Older builds: Created account 12")));
    }

    void finisherLinesAndTheirCopy()
    {
        // Having an account wins over having finished as a guest, so true with true reads
        // "account". "guest" needs the guest flag without an account, and neither flag gives
        // "signed in".
        const QList<std::tuple<OnboardingFinisher, QString>> trails{
            {finisher(QStringLiteral("a"), true, true), "account"},
            {finisher(QStringLiteral("a"), false, false), "signed in"},
            {finisher(QStringLiteral("a"), true, false), "guest"},
        };
        for (const auto &[one, text] : trails)
            QCOMPARE(adminFinisherTrail(one), text);
        OnboardingFinisher timed = finisher(QStringLiteral("a"), true, false);
        timed.minutes = 12;
        // This text keeps one decimal at 12 minutes, unlike adminFormatMinutes, which drops it
        // from 10 upwards.
        QCOMPARE(adminFinisherTrail(timed), QStringLiteral("guest · 12.0 min"));
        timed.minutes = 3.5;
        QCOMPARE(adminFinisherTrail(timed), QStringLiteral("guest · 3.5 min"));

        QWidget host;
        host.resize(500, 300);
        // The host owns the row as its parent, so the row needs no delete.
        auto *row = new AdminFinisherRow(finisher(QStringLiteral("0c44d2"), true, false), &host);
        row->resize(400, 30);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(row->leading(), QStringLiteral("windows · 0c44d2"));
        row->copy();
        // The clipboard is filled before copy() returns, so it is checked without waiting.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0c44d2"));
        // The snack bar may need the event loop to turn before it appears, so this check polls,
        // and the message is read only once the bar exists.
        QTRY_VERIFY(SnackBar::shownOver(&host));
        // The ellipsis is part of the message even for a short id such as this one of six
        // characters.
        QCOMPARE(SnackBar::shownOver(&host)->message(), QStringLiteral("Device id copied — 0c44d2…"));
    }

    void rowsOpenAndCloseAgain()
    {
        MotionPreference &motion = MotionPreference::instance();
        // The preference is one shared instance, so its old value is kept here and put back at the
        // end for the tests that follow.
        const bool before = motion.animationsDisabled();
        // Without animation a row reaches its final state within the click, which lets the checks
        // below read turn() and the body's visibility straight away.
        motion.setAnimationsDisabled(true);
        OnboardingFunnel funnel = adminFunnel();
        AdminOnboardingCard card(funnel, QStringLiteral("30d"), nullptr);
        card.resize(600, 1200);
        // A child widget reports isVisible() only while its window is shown, so the body checks
        // depend on this.
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        auto *carousel = card.findChildren<AdminExpandableFunnelRow *>().first();
        QVERIFY(!carousel->isExpanded() && !carousel->body()->isVisible());
        QTest::mouseClick(carousel->header(), Qt::LeftButton, {}, carousel->header()->rect().center());
        QVERIFY(carousel->isExpanded() && carousel->body()->isVisible());
        QCOMPARE(carousel->turn(), 1.0);
        // Live slides only; the retired one goes to the note.
        qsizetype live = 0;
        QList<RetiredSlideCount> retired;
        for (const OnboardingSlideReach &slide : funnel.slideReach) {
            if (isRetiredSlide(slide.slide))
                retired << RetiredSlideCount{.count = slide.reached, .label = onboardingSlideLabel(slide.slide)};
            else
                ++live;
        }
        // The expected number is worked out from the same fixture, so slides can be added there
        // without editing this line.
        QCOMPARE(carousel->body()->findChildren<AdminFunnelRow *>().size(), live);
        const QStringList open = visibleKitTexts(*carousel->body());
        // The summary is empty when no retired slide has a positive count, and then there is no
        // such line to look for.
        if (!retiredSummary(retired).isEmpty())
            QVERIFY(open.contains(QStringLiteral("Older builds: ") + retiredSummary(retired)));
        QVERIFY(open.contains(QStringLiteral("Time = average active viewing — the clock pauses while the app is "
                                             "backgrounded; the first page is a landing page and is not timed.")));
        QTest::mouseClick(carousel->header(), Qt::LeftButton, {}, carousel->header()->rect().center());
        QVERIFY(!carousel->isExpanded() && !carousel->body()->isVisible());
        motion.setAnimationsDisabled(before);
    }

    void theSwitchFetchesTheReportWithoutTheOperatorsRuns()
    {
        AdminOperatorRig rig;
        // The snapshot starts with 126 and the fetched report shows 120, so the visible number
        // tells which of the two is in use.
        const OnboardingFunnel snapshot = funnelOf(126, 14, 75);
        std::unique_ptr<QWidget> section(adminOnboardingSection(snapshot, 720, rig.providers));
        auto *usage = qobject_cast<AdminUsageSection *>(section.get());
        QVERIFY(usage);
        // On: the snapshot's figures at once, nothing fetched.
        QVERIFY(visibleKitTexts(*usage->shown()).contains(QStringLiteral("126")));
        QVERIFY(!rig.providers.onboardingFunnel.isWatched({.hours = 720, .includeMyRuns = false}));

        // Turning the switch off starts the fetch at once. The ring and the toggle must both be
        // there before any answer arrives, and shown() is asked again each time instead of keeping
        // an old pointer.
        rig.providers.includeMy.setRuns(false);
        QVERIFY(usage->shown()->findChild<LoadingRing *>());
        QVERIFY(usage->shown()->findChild<AdminIncludeMyActivityToggle *>());
        QTRY_VERIFY_WITH_TIMEOUT(visibleKitTexts(*usage->shown()).contains(QStringLiteral("120")), 10000);
        // The window travels as hours, and the flag is sent as includeAdminRuns although the
        // provider key calls it includeMyRuns.
        QCOMPARE(rig.env.server().lastFunctionRequest(QStringLiteral("admin-billing")),
                 (Json{{"action", "onboarding"}, {"hours", 720}, {"includeAdminRuns", false}}));

        // Going back on needs no wait: the snapshot returns immediately and the filtered report is
        // no longer watched.
        rig.providers.includeMy.setRuns(true);
        QVERIFY(visibleKitTexts(*usage->shown()).contains(QStringLiteral("126")));
        QVERIFY(!rig.providers.onboardingFunnel.isWatched({.hours = 720, .includeMyRuns = false}));

        // A failure keeps the switch usable.
        rig.failWith(500, "report timed out");
        rig.providers.includeMy.setRuns(false);
        QTRY_VERIFY_WITH_TIMEOUT(visibleKitTexts(*usage->shown()).contains(QStringLiteral("Funnel unavailable: Exception: report timed out")), 10000);
        auto *toggle = usage->shown()->findChild<AdminIncludeMyActivityToggle *>();
        // The toggle must still stand at off, so the operator can leave the failed view by turning
        // it on.
        QVERIFY(toggle && !toggle->toggle()->value());

        // An answer without a funnel.
        rig.env.server().setFunctionHandler(QStringLiteral("admin-billing"), [](const Json &) {
            return Json{{"status", 200}, {"body", Json::object()}};
        });
        // Switching on and off again starts a new request, which the handler set just above
        // answers with an empty body.
        rig.providers.includeMy.setRuns(true);
        rig.providers.includeMy.setRuns(false);
        QTRY_VERIFY_WITH_TIMEOUT(visibleKitTexts(*usage->shown()).contains(QStringLiteral("No data for this window.")), 10000);
    }

private:
    // Placed outside the slots so that QtTest does not run it as a test. It dereferences the
    // result directly, so the fixture must hold a readable funnel.
    static OnboardingFunnel adminFunnel()
    {
        return *OnboardingFunnel::fromJson(adminFixture(QStringLiteral("onboarding_report.json")));
    }
};

LECTORIO_TEST(AdminOnboardingCardTest)
#include "admin_onboarding_card_test.moc"
