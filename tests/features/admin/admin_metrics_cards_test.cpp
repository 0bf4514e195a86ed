/*
 * Checks the admin metrics cards through what they show: visible texts, row counts, bar fractions,
 * chart points and painted colours. Metrics come from the default report fixture or are filled in
 * by hand, then go into a card or into one of the free functions that word its lines. The section
 * case covers which cards appear and in what order, and the others take cards one at a time. The
 * toggle and chart cases also follow state outside the widget, namely the shared switches and the
 * application-wide palette.
 */
#include "admin_report_fixtures.h"
#include "features/admin/application/admin_billing_models.h"
#include "features/admin/application/admin_providers.h"
#include "features/admin/presentation/widgets/admin_bible_card.h"
#include "features/admin/presentation/widgets/admin_billing_sparkline.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_feature_cards.h"
#include "features/admin/presentation/widgets/admin_funnel_row.h"
#include "features/admin/presentation/widgets/admin_include_my_toggle.h"
#include "features/admin/presentation/widgets/admin_insights_card.h"
#include "features/admin/presentation/widgets/admin_kind_row.h"
#include "features/admin/presentation/widgets/admin_metrics_section.h"
#include "features/admin/presentation/widgets/admin_platform_breakdown.h"
#include "features/admin/presentation/widgets/admin_users_card.h"
#include "shared/widgets/controls/kit_switch.h"
#include "support/kit_texts.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"
#include "theme/app_theme.h"
#include "features/admin/presentation/widgets/admin_usage_bar_chart.h"

#include <QImage>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The result is dereferenced unchecked, so the fixture must hold a "metrics" member that reads as
// a report.
AdminMetrics fixtureMetrics()
{
    return *AdminMetrics::fromJson(adminFixture(QStringLiteral("default_report.json")).at("metrics"));
}

// Builds a usage with the given number of actions. Taps fall from 20 by one per action, so the
// list is already in order of taps; a count above 20 would go below zero.
BibleUsage bibleWithActions(int count)
{
    BibleUsage usage;
    usage.opens = 5;
    for (int i = 0; i < count; ++i)
        usage.actions << BibleActionUsage{.action = QStringLiteral("action_%1").arg(i), .taps = 20 - i, .people = 1};
    return usage;
}

} // namespace

class AdminMetricsCardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSectionStacksItsCardsOrOnlyTheError()
    {
        AdminMetrics metrics = fixtureMetrics();
        const QStringList blocks = AdminMetricsSection(metrics, 720).blockNames();
        // The order is part of the expectation: the names are listed as the cards stack from top
        // to bottom.
        QCOMPARE(blocks, (QStringList{"AdminUsersCard", "adminRequestKindCard", "AdminOnboardingCard", "AdminDevotionalCard", "AdminPathsCard",
                                      "AdminFeaturesCard",
                                      "AdminQuizzesCard", "AdminBibleCard", "AdminInsightsCard",
                                      "adminHeaviestAccountsCard"}));
        // Metrics without data give no cards at all, rather than a row of empty ones.
        QVERIFY(AdminMetricsSection(AdminMetrics{}, 720).blockNames().isEmpty());

        // The metrics still hold the whole fixture, so the single text expected below shows that
        // an error replaces the cards instead of joining them.
        metrics.error = QStringLiteral("rpc timed out");
        AdminMetricsSection failed(metrics, 720);
        QCOMPARE(visibleKitTexts(failed), QStringList{QStringLiteral("Metrics unavailable: rpc timed out")});
        // findChild returns a single match, and the check before this one has established that
        // only one text is visible.
        QCOMPARE(failed.findChild<KitText *>()->style().colour(), AppColors::warning());
    }

    void usersCardCountsInstallsOrAccounts()
    {
        const auto w = QStringLiteral("30d");
        // Having device counts is what switches the card to installs; the second half of the test
        // leaves them out and gets accounts. The window is given in hours: 720 appears as "30d"
        // and 24 as "24h".
        AdminMetrics installs;
        installs.users = AdminUserCounts{.total = 5, .new_ = 1, .active = 2, .withDevice = 3};
        installs.devices = AdminDeviceCounts{.total = 9, .new_ = 2, .active = 4};
        installs.devicePlatforms = {PlatformShare{.platform = QStringLiteral("windows"), .devices = 7}};
        {
            AdminUsersCard card(installs, 720);
            QCOMPARE(card.statRows(), (QList<QStringList>{{"9 devices", "+2 new · " + w, "4 active · " + w}}));
            QVERIFY(card.breakdown());
            // Installs never show a "not recorded" chip, whatever the accounts say.
            QCOMPARE(card.breakdown()->chipTexts(), QStringList{QStringLiteral("7 Windows")});
            QVERIFY(visibleKitTexts(card).contains(
                "Every install seen, by device id — a guest is one no account has claimed. Accounts: 5 · +1 new · 2 "
                "signed in · " + w));
        }
        // Guest figures bring up a second row of their own. The active guests are not set and show
        // as 0.
        installs.devices->guests = 1;
        installs.devices->newGuests = 1;
        // value(1) gives an empty row when there is no second one, so a missing row fails the
        // comparison instead of reading past the end.
        QCOMPARE(AdminUsersCard(installs, 720).statRows().value(1),
                 (QStringList{"+1 new guests · " + w, "1 guests, all time", "0 guests active · " + w}));

        AdminMetrics accounts;
        accounts.users = AdminUserCounts{.total = 5, .new_ = 1, .active = 2, .withDevice = 3};
        // macOS has 3 users on 4 devices, different on purpose: the chip must show 3, since
        // accounts are counted here, whereas the install card above counts devices.
        accounts.platforms = {PlatformShare{.platform = QStringLiteral("macos"), .users = 3, .devices = 4},
                              PlatformShare{.platform = QStringLiteral("linux")}};
        AdminUsersCard card(accounts, 24);
        QCOMPARE(card.statRows(), (QList<QStringList>{{"5 accounts", "+1 new · 24h", "2 signed in · 24h"}}));
        // Chips of 0 are shown; the accounts without a device are not recorded.
        QCOMPARE(card.breakdown()->chipTexts(), (QStringList{"3 macOS", "0 Linux", "2 not recorded"}));
        QVERIFY(visibleKitTexts(card).contains(QStringLiteral("DEVICE OS · 24h")));

        // Normally the figure is the total less the accounts with a device, 5 - 3 = 2. It stops at
        // 0 when more have a device than exist, and a reported noDevice takes precedence, giving 4
        // where the subtraction would give 2.
        const QList<std::tuple<AdminUserCounts, qint64>> notRecorded{
            {AdminUserCounts{.total = 5, .withDevice = 3}, 2},
            {AdminUserCounts{.total = 3, .withDevice = 5}, 0},
            {AdminUserCounts{.total = 5, .withDevice = 3, .noDevice = 4}, 4},
        };
        for (const auto &[users, count] : notRecorded)
            QCOMPARE(adminAccountsWithoutPlatform(users), count);
        // With no platforms and 5 of 5 accounts on a device there is no chip left to show, so the
        // breakdown is not created.
        accounts.platforms.clear();
        accounts.users->withDevice = 5;
        QVERIFY(!AdminUsersCard(accounts, 24).breakdown());
    }

    void requestKindBarsScaleByTheFirstKind()
    {
        const KindUsage idle{.kind = QStringLiteral("chat"), .requests = 0};
        const KindUsage busy{.kind = QStringLiteral("word_study"), .requests = 7, .users = 3, .usd = 0.04, .tokens = 1500};
        // The second argument is the request count that fills the bar. A scale of 0 gives an empty
        // bar instead of a division by zero, even for the kind with 7 requests.
        QCOMPARE(AdminKindRow(idle, 0).fraction(), 0.0);
        QCOMPARE(AdminKindRow(busy, 0).fraction(), 0.0);
        // 7 requests against a scale of 4 would be 1.75 and are held at a full bar; against 14
        // they fill half.
        QCOMPARE(AdminKindRow(busy, 4).fraction(), 1.0);
        QCOMPARE(AdminKindRow(busy, 14).fraction(), 0.5);
        // Tokens are shortened, 1500 to "1.5k", and the cost keeps four decimals so that small
        // amounts stay visible.
        QCOMPARE(adminKindDetail(busy), QStringLiteral("3+ accounts · 1.5k tokens · $0.0400"));

        AdminMetrics metrics;
        // The total adds up all kinds, 0 + 7 = 7, including the idle one at the head of the list.
        metrics.kinds = {idle, busy};
        AdminMetricsSection section(metrics, 720);
        QVERIFY(visibleKitTexts(section).contains(QStringLiteral("7 total")));
    }

    void bibleCardWording()
    {
        // Below 90 seconds the time stays in seconds, and from there it is rounded to whole
        // minutes: 149 is 2.48 and gives 2m, 150 is 2.5 and gives 3m. A time of zero or less is
        // left out.
        const QList<std::tuple<qint64, qint64, QString>> panels{
            {1, 89, "1 open · 89s"}, {2, 90, "2 opens · 2m"}, {2, 149, "2 opens · 2m"},
            {2, 150, "2 opens · 3m"}, {3, 0, "3 opens"},      {3, -4, "3 opens"},
        };
        for (const auto &[opens, seconds, text] : panels)
            QCOMPARE(adminPanelDetail(opens, seconds), text);

        // One of everything checks each singular form, and the share is 1 of 1 people, so 100%.
        BibleUsage one;
        one.people = 1;
        one.opens = 1;
        one.sheetPeople = 1;
        one.days = 1;
        QCOMPARE(adminBibleSummary(one),
                 QStringLiteral("1 person · 1 page open · 1 opened a drawer (100%) · 1 day with activity"));
        // With no people there is nothing to take a share of, so the percentage is left out
        // instead of dividing by zero.
        BibleUsage nobody;
        nobody.opens = 4;
        QCOMPARE(adminBibleSummary(nobody),
                 QStringLiteral("0 people · 4 page opens · 0 opened a drawer · 0 days with activity"));

        // The card lists at most 12 actions and sums up the rest in one line: 12 need no such
        // line, 13 leave 1 and 14 leave 2.
        const QList<std::pair<int, QString>> actions{{12, QString()}, {13, "+ 1 more action"}, {14, "+ 2 more actions"}};
        for (const auto &[count, more] : actions) {
            AdminBibleCard card(bibleWithActions(count), QStringLiteral("30d"));
            QCOMPARE(card.findChildren<AdminFunnelRow *>().size(), 12);
            const QStringList texts = visibleKitTexts(card);
            // When no text matches, value(0) returns an empty string, which is just what the row
            // for 12 actions expects.
            QCOMPARE(texts.filter(QStringLiteral(" more action")).value(0), more);
            QVERIFY(texts.contains(QStringLiteral("ACTIONS BY TAPS")));
        }
        // The whole list is compared, so an empty card may show its title, the window and the
        // notice, but no headings or rows.
        const QStringList empty = visibleKitTexts(AdminBibleCard(BibleUsage{}, QStringLiteral("7d")));
        QCOMPARE(empty, (QStringList{"Bible page", "7d",
                                     "No Bible page activity recorded yet — rows appear once readers are on a build "
                                     "that reports it."}));
    }

    void insightsCardWording()
    {
        InsightsUsage usage;
        usage.people = 1;
        usage.opens = 2;
        usage.sectionCount = 1;
        usage.days = 1;
        // Unlike the Bible summary, this one keeps the plural whatever the number, hence "1
        // people".
        QCOMPARE(adminInsightsSummary(usage),
                 QStringLiteral("1 people · 2 page opens · 1 sections · 1 days with activity"));
        QCOMPARE(adminInsightsSummary(InsightsUsage{}),
                 QStringLiteral("No Insights activity recorded yet — rows appear once readers are on a build that reports it."));

        const InsightsOpens book{.key = QStringLiteral("book"), .opens = 4};
        const InsightsOpens chapter{.key = QStringLiteral("chapter"), .opens = 9};
        // Book keys start with "b_"; the name shown drops that, turns underscores into spaces and
        // capitalises the words, so "b_1_samuel" reads "1 Samuel".
        const InsightsOpens genesis{.key = QStringLiteral("b_genesis"), .opens = 3};
        const InsightsOpens samuel{.key = QStringLiteral("b_1_samuel"), .opens = 1};
        // Scopes come first, joined by dots, and books follow after a dash, joined by commas. The
        // next two checks show that the dash goes away when either side is empty.
        QCOMPARE(adminInsightsOpensLine({book, chapter}, {genesis}),
                 QStringLiteral("Book scope 4 · Chapter scope 9 — Genesis 3"));
        QCOMPARE(adminInsightsOpensLine({book}, {}), QStringLiteral("Book scope 4"));
        QCOMPARE(adminInsightsOpensLine({}, {genesis, samuel}), QStringLiteral("Genesis 3, 1 Samuel 1"));

        // A touched count or a time of 0 is left out of the line; 150 seconds round up to 3m as on
        // the other cards.
        QCOMPARE(adminInsightsDetail(1, 0, 0), QStringLiteral("1 view"));
        QCOMPARE(adminInsightsDetail(12, 3, 150), QStringLiteral("12 views · 3 touched · 3m"));
    }

    void featureAndQuizCards()
    {
        FeatureUsage usage;
        for (int i = 0; i < 20; ++i)
            usage.screens << ScreenUsage{.screen = QStringLiteral("screen_%1").arg(i), .people = 40 - i, .opens = 1};
        // Odd names go into the first two rows so that they fall within those shown. "_quiz_"
        // loses its outer underscores and reads "Quiz", while "___" has no word in it and is shown
        // as it is.
        usage.screens[0].screen = QStringLiteral("_quiz_");
        usage.screens[1].screen = QStringLiteral("___");
        {
            AdminFeaturesCard card(usage, QStringLiteral("30d"));
            // Of 20 screens 14 get a row, which leaves the 6 named in the line below them.
            QCOMPARE(card.findChildren<AdminFunnelRow *>().size(), 14);
            const QStringList texts = visibleKitTexts(card);
            QVERIFY(texts.contains(QStringLiteral("+ 6 more screens")));
            QVERIFY(texts.contains(QStringLiteral("Quiz")));
            QVERIFY(texts.contains(QStringLiteral("___")));
        }
        const QList<std::tuple<qint64, qint64, QString>> details{
            {1, 45, "1 open · 45s"}, {2, 90, "2 opens · 2m"}, {2, 150, "2 opens · 3m"}, {3, 0, "3 opens"}};
        for (const auto &[opens, seconds, text] : details)
            QCOMPARE(adminFeatureDetail(opens, seconds), text);

        // None of these screens is a row of a known quiz, not even "_quiz_", so the card falls
        // back to its notice.
        QVERIFY(visibleKitTexts(AdminQuizzesCard(usage, QStringLiteral("30d")))
                    .contains(QStringLiteral("No quiz activity recorded yet — rows appear once readers are on a build "
                                             "that reports it.")));
        QuizUsage one;
        one.taps = 1;
        QuizUsage other;
        other.reachedOpens = 3;
        // Each figure is summed over the quizzes, so the tap of one and the opens of the other end
        // up in the same line. Only the tap, being 1, is singular.
        QCOMPARE(adminQuizSummary({one, other}), QStringLiteral("1 tap · 3 quiz opens · 0 rounds finished"));

        // Copies the usage out, because the metrics returned by the call are gone at the end of
        // this statement while the card is used further down.
        const FeatureUsage fixture = *fixtureMetrics().features;
        AdminQuizzesCard quizzes(fixture, QStringLiteral("30d"));
        const QStringList texts = visibleKitTexts(quizzes);
        QVERIFY(texts.contains(QStringLiteral("GREEK & HEBREW WORDS")));
        QVERIFY(texts.contains(QStringLiteral("30 opens · 2m")));
        QCOMPARE(quizzes.findChildren<AdminFunnelRow *>().size(), 9);
    }

    void theKitsSmallViews()
    {
        KitText *label = adminSectionLabel(QStringLiteral("Reading plan"));
        QCOMPARE(label->text(), QStringLiteral("Reading plan"));
        // The label was made without a parent, so no widget deletes it and the test has to.
        delete label;

        // Declared before the toggles bound to it, so it is destroyed after them. The getter and
        // setter passed to a toggle decide which switch it reads and writes.
        AdminIncludeMySwitches switches;
        AdminIncludeMyActivityToggle card(switches, &AdminIncludeMySwitches::devotions, &AdminIncludeMySwitches::setDevotions);
        AdminIncludeMyActivityToggle frame(switches, &AdminIncludeMySwitches::devotions,
                                           &AdminIncludeMySwitches::setDevotions);
        AdminIncludeMyActivityToggle paths(switches, &AdminIncludeMySwitches::paths, &AdminIncludeMySwitches::setPaths);
        QVERIFY(card.toggle()->value());
        card.resize(300, 30);
        card.show();
        // The click goes to the centre of the toggle's own area, so the card is given a size and
        // has to be on screen before the event is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QTest::mouseClick(card.toggle(), Qt::LeftButton, {}, card.toggle()->rect().center());
        QVERIFY(!switches.devotions());
        // Every view bound to the same switch follows; another switch does not.
        QVERIFY(!frame.toggle()->value());
        QVERIFY(paths.toggle()->value());
        QCOMPARE(card.toggle()->sizeHint(), QSize(30, 18));
    }

    void sparklinesDrawWhatTheyHaveAndRepaintForNewLists()
    {
        const QSizeF box(100, 40);
        // A line needs at least two values and a peak above zero; otherwise there are no points to
        // draw.
        QVERIFY(adminSparklinePoints({}, box).isEmpty());
        QVERIFY(adminSparklinePoints({4}, box).isEmpty());
        QVERIFY(adminSparklinePoints({0, 0, -1}, box).isEmpty());
        const QList<QPointF> peak = adminSparklinePoints({0, 2, 0}, box);
        // Three values spread over a width of 100 stand 50 apart. The peak lies at 1 and zero at
        // 39, so the line keeps one unit clear of the top and bottom of the 40 high box.
        QCOMPARE(peak, (QList<QPointF>{{0, 39}, {50, 1}, {100, 39}}));
        // The scale runs from zero to the peak and not from the smallest value, so a flat series
        // lies along the top.
        QCOMPARE(adminSparklinePoints({3, 3}, box), (QList<QPointF>{{0, 1}, {100, 1}}));
        // A NaN must not spoil the peak, which stays 2. The value 1 is half of it, and half of the
        // 38 usable units up from 39 gives 20.
        QCOMPARE(adminSparklinePoints({std::nan(""), 2, 1}, box).value(2), QPointF(100, 20));

        QList<double> values{1, 2, 3};
        AdminBillingSparkline line(values, &AppColors::primary);
        QCOMPARE(line.height(), 40);
        // The result tells whether the chart took a change. Passing the same list again does not
        // count as one, but a separately built list with equal numbers does, and so does another
        // colour for the same list.
        QVERIFY(!line.setSeries(values, &AppColors::primary));
        QVERIFY(line.setSeries(QList<double>{1, 2, 3}, &AppColors::primary));
        QVERIFY(line.setSeries(line.values(), &AppColors::warning));
    }

    // A theme chosen while a chart shows paints it in the new colours at once.
    void chartsTakeAThemeChangeAtOnce()
    {
        // The palette belongs to the whole application, so its id is kept here and applied again
        // at the end for the tests that run afterwards.
        const QString shownPalette = AppColors::paletteId();
        applyReaderPalette(BibleThemePalette::byId(QStringLiteral("light")));
        AdminBillingSparkline line({1, 2, 3}, &AppColors::primary);
        AdminUsageBarChart bars({}, {4, 4}, 60);
        // This size has to match the one given to adminChartBars below, or the sampled point would
        // not belong to the bar that was painted.
        bars.resize(100, 60);
        const QColor before = AppColors::primary();
        applyReaderPalette(BibleThemePalette::byId(QStringLiteral("dark")));
        // Makes sure the two palettes differ in this colour; if they did not, the checks below
        // would pass without any repaint.
        QVERIFY(AppColors::primary() != before);
        QCOMPARE(line.colour(), AppColors::primary());
        const QImage shot = bars.grab().toImage();
        const QRectF bar = adminChartBars({4, 4}, QSizeF(100, 60)).first().rect;
        // The bar is measured in widget units but the image in device pixels, so the centre is
        // scaled: at a ratio of 2 a point at (25, 30) is pixel (50, 60). The centre also keeps
        // clear of blended edges.
        QCOMPARE(shot.pixelColor((bar.center() * shot.devicePixelRatio()).toPoint()), AppColors::primary());
        applyReaderPalette(BibleThemePalette::byId(shownPalette));
    }
};

LECTORIO_TEST(AdminMetricsCardsTest)
#include "admin_metrics_cards_test.moc"
