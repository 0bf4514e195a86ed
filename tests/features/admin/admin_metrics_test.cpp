/*
 * Checks how the metrics part of an admin report is read from JSON and which labels and shares are
 * worked out from it. Input comes from shared fixture files or from short inline texts that go
 * through one parsing helper, and the slots then compare fields, row counts and display names.
 * Some cases use a well-formed report, some use missing or odd members, and some build small value
 * types directly in code. A wrong type is tolerated in some places and makes the whole read throw
 * in others, and there are cases for both. The slots share no state, so their order does not
 * matter.
 */
#include "admin_report_fixtures.h"
#include "features/admin/application/admin_bible_labels.h"
#include "features/admin/application/admin_billing_models.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Gives tests a plain value to work on. A result of nullopt becomes a JsonError, because the
// QtTest check macros leave with a bare return and so cannot be used in a function that returns a
// value.
AdminMetrics metricsFrom(const QByteArray &text)
{
    const std::optional<AdminMetrics> metrics = AdminMetrics::fromJson(json::parse(text));
    if (!metrics)
        throw JsonError(QStringLiteral("no metrics"));
    return *metrics;
}

} // namespace

class AdminMetricsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheServicesOwnFigures()
    {
        const Json report = adminFixture(QStringLiteral("default_report.json"));
        const auto metrics = AdminMetrics::fromJson(report.at("metrics"));
        QVERIFY(metrics);
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas of the initializer would otherwise split into further macro arguments.
        QCOMPARE(metrics->users,
                 (AdminUserCounts{.total = 412, .new_ = 37, .active = 188, .withDevice = 371, .noDevice = 41}));
        QCOMPARE(metrics->kinds.size(), 3);
        QCOMPARE(metrics->kinds[1].label(), QStringLiteral("Word study"));
        // The total is summed over the kinds, here three of them: 640 + 402 + 246 = 1288.
        QCOMPARE(metrics->totalRequests(), 640 + 402 + 246);
        QCOMPARE(metrics->platforms[1].label(), QStringLiteral("macOS"));
        QCOMPARE(metrics->topUsers[0], (TopUserUsage{.ref = QStringLiteral("a81f03"), .requests = 88}));
        QCOMPARE(metrics->devices,
                 (AdminDeviceCounts{
                     .total = 530, .new_ = 52, .active = 240, .guests = 96, .newGuests = 15, .activeGuests = 33}));
        QCOMPARE(metrics->devicePlatforms[1].label(), QStringLiteral("Unknown"));
        // These members are optional. QVERIFY leaves the slot on failure, so the three
        // dereferences that follow are reached only when the values exist.
        QVERIFY(metrics->onboarding && metrics->devotional && metrics->paths);
        QCOMPARE(metrics->devotional->users, 45);
        QCOMPARE(metrics->onboarding->started, 126);
        QCOMPARE(metrics->paths->users, 60);
        QCOMPARE(metrics->features->screens.size(), 2);
        QCOMPARE(metrics->features->screenCount, 28);
        QCOMPARE(quizUsageFrom(*metrics->features)[1].rounds, 17);
        QCOMPARE(metrics->insights->books[0].label(), QStringLiteral("1 Samuel"));
        QCOMPARE(insightsSectionLabel(metrics->insights->sections[0].section), QStringLiteral("Term frequency"));
        // The expected value is spelled as an optional of qint64 because QCOMPARE wants matching
        // types, and a share can also be absent.
        QCOMPARE(metrics->bible->sheetSharePercent(), std::optional<qint64>(52));
        QCOMPARE(bibleLabel(bibleActionLabels(), metrics->bible->actions[0].action),
                 QStringLiteral("Word \u2192 Verse"));
        QCOMPARE(metrics->error, std::nullopt);
    }

    void absentOrOddMembers()
    {
        // Valid JSON that is not an object gives nullopt instead of an exception, so a caller can
        // tell "no metrics" from a failed read.
        for (const char *notMetrics : {"null", "[]", "\"metrics\""})
            QCOMPARE(AdminMetrics::fromJson(json::parse(QByteArray(notMetrics))).has_value(), false);
        // An empty users object still counts as present and holds default counts, while an array
        // for devices, a number for bible and a number for error are each read as absent.
        const AdminMetrics empty = metricsFrom("{\"users\":{},\"devices\":[],\"bible\":3,\"error\":7}");
        QCOMPARE(empty.users, AdminUserCounts{});
        // Unlike a plain count, this one stays unset when its key is missing, so "not reported"
        // differs from zero.
        QCOMPARE(empty.users->noDevice, std::nullopt);
        QCOMPARE(empty.devices, std::nullopt);
        QCOMPARE(empty.bible, std::nullopt);
        QCOMPARE(empty.error, std::nullopt);
        QCOMPARE(empty.totalRequests(), 0);
    }

    void countsStrictAndTolerant()
    {
        // Two reading styles meet here. A fractional request count is cut to a whole number, 3.9
        // to 3, while the text "7" given for a bible count becomes 0 and leaves its neighbour,
        // opens, intact.
        const AdminMetrics metrics =
            metricsFrom("{\"kinds\":[{\"requests\":3.9,\"usd\":0.25},{\"kind\":\"\",\"requests\":1}],"
                        "\"bible\":{\"people\":\"7\",\"opens\":2}}");
        QCOMPARE(metrics.kinds[0].requests, 3);
        QCOMPARE(metrics.kinds[0].usd, 0.25);
        // A missing kind is read as the text "null", and the label then capitalises it like any
        // other id. An empty kind stays empty and gets an empty label.
        QCOMPARE(metrics.kinds[0].kind, QStringLiteral("null"));
        QCOMPARE(metrics.kinds[0].label(), QStringLiteral("Null"));
        QCOMPARE(metrics.kinds[1].label(), QString());
        QCOMPARE(metrics.bible->people, 0);
        QCOMPARE(metrics.bible->opens, 2);
    }

    void wrongTypesFailTheWholeSnapshot()
    {
        const Json cases = adminFixture(QStringLiteral("default_wrong_types.json"));
        // Without a minimum size, an emptied fixture would let the loop run zero times and the
        // test pass.
        QVERIFY(cases.size() >= 10);
        for (const auto &[name, wrong] : cases.items()) {
            const QString path = json::toQString(wrong.at("path"));
            // Only the exception matters, so the parsed value is discarded. The failure text is
            // kept for the prefix check.
            const auto failure = readFailure([&] { (void)AdminBillingSnapshot::fromJson(wrong.at("report")); });
            QVERIFY2(failure, name.c_str());
            // The colon closes the path, so a message about a longer path that merely starts with
            // the same letters does not match.
            QVERIFY2(failure->startsWith(path + QLatin1Char(':')),
                     qPrintable(QString::fromStdString(name) + ": " + *failure));
        }
    }

    void anErrorTextStillReadsEveryMember()
    {
        // An error text does not cut the read short: the members sent beside it are filled in as
        // usual.
        const AdminMetrics metrics =
            metricsFrom("{\"error\":\"metrics unavailable\",\"users\":{\"total\":4},\"kinds\":[{\"kind\":\"a\"}],"
                        "\"devotional\":{\"users\":2}}");
        QCOMPARE(metrics.error, std::optional<QString>(QStringLiteral("metrics unavailable")));
        QCOMPARE(metrics.users->total, 4);
        QCOMPARE(metrics.kinds.size(), 1);
        QCOMPARE(metrics.devotional->users, 2);
    }

    void bibleAndInsightsRows()
    {
        // Mixes good rows with bad ones to show that a bad row is dropped alone and the rest of
        // its list survives.
        const AdminMetrics metrics = metricsFrom(
            "{\"bible\":{\"people\":3,\"sheetPeople\":1,\"sheets\":[\"word\",{\"source\":5},{\"source\":\"\",\"opens\":2},"
            "{\"opens\":1}],\"panels\":[{\"panel\":\"range_notes\"},{\"panel\":null}],"
            "\"actions\":[{\"action\":\"mark_save\",\"taps\":\"4\"}],\"daily\":[{\"day\":1},{\"day\":\"2026-12-28\"}]},"
            "\"insights\":{\"opens\":3,\"sections\":[{\"section\":\"\"},{\"section\":\"witness_map\"},"
            "{\"section\":\"reading_time\"}],\"scopes\":[{\"scope\":\"chapter\"},{\"book\":\"b_john\"}],"
            "\"books\":[{\"book\":\"\"},{\"book\":\"b_song_of_songs\"},{\"book\":\"b_\"}]}}");
        const BibleUsage &bible = *metrics.bible;
        // One of four sheets remains. The bare string, the numeric source and the missing source
        // are dropped, but an empty source is a valid key and keeps its 2 opens.
        QCOMPARE(bible.sheets, (QList<BibleSheetOpens>{{.source = QString(), .opens = 2}}));
        QCOMPARE(bibleLabel(bibleSheetSourceLabels(), bible.sheets[0].source), QString());
        QCOMPARE(bible.panels.size(), 1);
        QCOMPARE(bibleLabel(biblePanelLabels(), bible.panels[0].panel), QStringLiteral("Range \u00b7 Notes"));
        // The row is kept because its action is a string; only the count sent as text falls back
        // to 0.
        QCOMPARE(bible.actions[0].taps, 0);
        QCOMPARE(bibleLabel(bibleActionLabels(), bible.actions[0].action), QStringLiteral("Mark saved"));
        QCOMPARE(bibleLabel(bibleActionLabels(), QStringLiteral("font_size")), QStringLiteral("Font size"));
        QCOMPARE(bible.daily.size(), 1);
        QCOMPARE(bible.sheetSharePercent(), std::optional<qint64>(33));

        const InsightsUsage &insights = *metrics.insights;
        // Here an empty key is not accepted, unlike the empty sheet source above: of three
        // sections, the one named "" goes and two stay.
        QCOMPARE(insights.sections.size(), 2);
        QCOMPARE(insightsSectionLabel(insights.sections[0].section), QStringLiteral("Witness map"));
        QCOMPARE(insightsSectionLabel(insights.sections[1].section), QStringLiteral("Reading time"));
        QCOMPARE(insights.scopes.size(), 1);
        QCOMPARE(insights.scopes[0].label(), QStringLiteral("Chapter"));
        QCOMPARE(insights.books.size(), 2);
        QCOMPARE(insights.books[0].label(), QStringLiteral("Song Of Songs"));
        // The id is just the prefix "b_", so the row is kept but nothing remains to show as a
        // name.
        QCOMPARE(insights.books[1].label(), QString());
        QVERIFY(!insights.isEmpty());
    }

    void drawerShare_data()
    {
        // QtTest pairs this slot with drawerShare by the _data suffix, and QFETCH there must use
        // these same column names and types.
        QTest::addColumn<qint64>("people");
        QTest::addColumn<qint64>("sheetPeople");
        QTest::addColumn<qint64>("percent");
        QTest::newRow("1 of 3") << qint64(3) << qint64(1) << qint64(33);
        // 1 / 8 is 12.5 percent, which goes up to 13.
        QTest::newRow("1 of 8 rounds half up") << qint64(8) << qint64(1) << qint64(13);
        QTest::newRow("not clamped") << qint64(2) << qint64(3) << qint64(150);
        // The column holds plain numbers, so -1 stands for "no share". With zero people there is
        // nothing to divide by, whatever the other count is.
        QTest::newRow("no people") << qint64(0) << qint64(4) << qint64(-1);
    }

    void drawerShare()
    {
        QFETCH(qint64, people);
        QFETCH(qint64, sheetPeople);
        QFETCH(qint64, percent);
        const BibleUsage usage{.people = people, .sheetPeople = sheetPeople};
        QCOMPARE(usage.sheetSharePercent(), percent < 0 ? std::nullopt : std::optional<qint64>(percent));
    }

    void emptiness()
    {
        // People and days alone do not make usage non-empty. An open does, and so does a single
        // action row, even one left at its defaults.
        QVERIFY((BibleUsage{.people = 4, .days = 2}).isEmpty());
        QVERIFY(!(BibleUsage{.opens = 1}).isEmpty());
        QVERIFY(!(BibleUsage{.actions = {BibleActionUsage{}}}).isEmpty());
        QVERIFY(InsightsUsage{}.isEmpty());
        QVERIFY(!(InsightsUsage{.opens = 5}).isEmpty());
    }

    void labels()
    {
        // Known ids match by exact case: "ios" becomes "iOS" but "IOS" stays as it is. An unknown
        // id only gets a capital first letter and keeps its underscore, as in "Fire_os", and an
        // empty one reads "Unknown".
        const std::pair<const char *, const char *> platforms[] = {
            {"ios", "iOS"},           {"android", "Android"}, {"macos", "macOS"},     {"windows", "Windows"},
            {"linux", "Linux"},       {"web", "Web"},         {"", "Unknown"},        {"Windows", "Windows"},
            {"chromeos", "Chromeos"}, {"IOS", "IOS"},         {"fire_os", "Fire_os"},
        };
        for (const auto &[platform, label] : platforms)
            QCOMPARE(PlatformShare{.platform = QString::fromLatin1(platform)}.label(), QString::fromLatin1(label));
        // Underscores become blanks, the ends are trimmed and the first letter is raised, so
        // "_quiz_" gives "Quiz". When nothing would be left, as with "___", the id is returned
        // unchanged.
        const std::pair<const char *, const char *> readable[] = {
            {"word_study", "Word study"},
            {"commentary_consensus", "Commentary consensus"},
            {"___", "___"},
            {" _ ", " _ "},
            {"_quiz_", "Quiz"},
            {"null", "Null"},
        };
        for (const auto &[id, label] : readable)
            QCOMPARE(KindUsage{.kind = QString::fromLatin1(id)}.label(), QString::fromLatin1(label));
    }

    void rateLimitsAreReadAndNotKept()
    {
        const Json report = adminFixture(QStringLiteral("default_report.json"));
        // The limits are parsed by their own type, straight from the vendor's entry in the report,
        // without going through AdminMetrics.
        const auto limits = VendorRateLimits::fromJson(report.at("metrics").at("rateLimits").at("openai"));
        QVERIFY(limits);
        // The tokens window names no remaining value, so that field is expected at its default.
        QCOMPARE(limits->windows,
                 (QList<RateLimitWindow>{
                     {.name = QStringLiteral("requests"),
                      .label = QStringLiteral("requests"),
                      .limit = 5000,
                      .remaining = 4988},
                     {.name = QStringLiteral("tokens"), .label = QStringLiteral("tokens"), .limit = 800000}}));
        QCOMPARE(limits->observedAt->timeSpec(), Qt::LocalTime);
        QCOMPARE(VendorRateLimits::fromJson(json::parse(QByteArray("{\"payload\":[]}"))).has_value(), false);
        // A window name's hyphens read as blanks, and the windows sort by that label.
        const auto named = VendorRateLimits::fromJson(
            json::parse(QByteArray("{\"payload\":{\"tokens-per-day-limit\":\"9\",\"input-tokens-limit\":\"x\"}}")));
        QCOMPARE(named->windows.size(), 2);
        QCOMPARE(named->windows[0].label, QStringLiteral("input tokens"));
        // A limit that is not a number leaves the field unset but does not remove the window.
        QCOMPARE(named->windows[0].limit, std::nullopt);
        QCOMPARE(named->windows[1].label, QStringLiteral("tokens per day"));
        QCOMPARE(named->observedAt, std::nullopt);
    }
};

// Registers the class with the test runner. The moc include has to follow the class, since
// Q_OBJECT is used in a .cpp and the generated code needs the full definition.
LECTORIO_TEST(AdminMetricsTest)
#include "admin_metrics_test.moc"
