/*
 * Checks how an onboarding report in JSON becomes an OnboardingFunnel, and how its keys, device
 * ids and times turn into text. One fixture covers a complete report, another lists wrong types
 * that must make the read throw, and inline texts cover the odd cases between them. Finisher ages
 * are tested against a fixed "now" so that the limits between units can be hit exactly. The last
 * slot separates live slides from retired ones and checks the summary built from the retired
 * counts.
 */
#include "admin_report_fixtures.h"
#include "features/admin/application/admin_onboarding_live_flow.h"
#include "features/admin/application/admin_onboarding_models.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Turns a missing funnel into an exception, so the tests below can use the value without checking
// an optional.
OnboardingFunnel funnelFrom(const QByteArray &text)
{
    const std::optional<OnboardingFunnel> funnel = OnboardingFunnel::fromJson(json::parse(text));
    if (!funnel)
        throw JsonError(QStringLiteral("no funnel"));
    return *funnel;
}

// Times are compared in microseconds since the epoch: 60 seconds of 1,000,000 each.
constexpr qint64 kMinuteMicros = 60'000'000;

} // namespace

class AdminOnboardingFunnelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAWholeReport()
    {
        const auto funnel = OnboardingFunnel::fromJson(adminFixture(QStringLiteral("onboarding_report.json")));
        QVERIFY(funnel);
        QCOMPARE(funnel->started, 120);
        QCOMPARE(funnel->completed, 71);
        QCOMPARE(funnel->existing, 14);
        QCOMPARE(funnel->abandoned, 26);
        QCOMPARE(funnel->skippedCompleted, 21);
        QCOMPARE(funnel->medianMinutes, std::optional<double>(3.5));
        QCOMPARE(funnel->steps.size(), 4);
        QCOMPARE(funnel->steps[0].label(), QStringLiteral("Opened the carousel"));
        QCOMPARE(funnel->steps[1].label(), QStringLiteral("Created account"));
        QCOMPARE(funnel->steps[3].reached, 52);
        QCOMPARE(funnel->slides[1].label(), QStringLiteral("I Am"));
        QCOMPARE(funnel->dwell.size(), 2);
        QCOMPARE(funnel->dwell[1].slide, QStringLiteral("nav_swap"));
        QCOMPARE(funnel->dwell[1].avgMs, 5120);
        QCOMPARE(funnel->slideReach.size(), 6);
        QCOMPARE(funnel->slideReach[5], (OnboardingSlideReach{.slide = QStringLiteral("overview"), .reached = 4}));
        // The two completion counts, 40 and 31, add up to the 71 completed runs checked above.
        QCOMPARE(funnel->guestStats,
                 (OnboardingGuestStats{.completedAsGuest = 40, .completedWithAccount = 31, .guestsLaterSignedIn = 7}));
        QCOMPARE(funnel->finishers.size(), 2);
        const OnboardingFinisher &first = funnel->finishers[0];
        QCOMPARE(first.deviceRef(), QStringLiteral("3f9a61c2"));
        QCOMPARE(first.platform, QStringLiteral("windows"));
        QCOMPARE(first.minutes, std::optional<double>(4.2));
        QVERIFY(first.asGuest);
        QVERIFY(!first.hasAccount);
        QVERIFY(funnel->finishers[1].hasAccount);
        // Three fraction digits with "Z" and six with "+00:00" name instants alike.
        QCOMPARE(first.completedAt->epochMicros,
                 QDateTime(QDate(2026, 12, 28), QTime(9, 30), Qt::UTC).toMSecsSinceEpoch() * 1000);
        // QTime stops at milliseconds, so the fraction of 123456 microseconds is added after the
        // conversion instead of being passed to it.
        QCOMPARE(funnel->finishers[1].completedAt->epochMicros,
                 QDateTime(QDate(2026, 12, 27), QTime(18, 5, 12), Qt::UTC).toMSecsSinceEpoch() * 1000 + 123456);
    }

    void anEmptyObjectIsAnEmptyFunnel()
    {
        // An object without any keys is a valid report in which nothing happened: counts are 0,
        // lists are empty and the median is unset.
        const OnboardingFunnel funnel = funnelFrom("{}");
        for (const qint64 count : {funnel.started, funnel.completed, funnel.existing, funnel.inProgress,
                                   funnel.abandoned, funnel.skippedTour, funnel.skippedCompleted})
            QCOMPARE(count, 0);
        QCOMPARE(funnel.medianMinutes, std::nullopt);
        QVERIFY(funnel.steps.isEmpty() && funnel.slides.isEmpty() && funnel.dwell.isEmpty() &&
                funnel.slideReach.isEmpty() && funnel.finishers.isEmpty());
        QCOMPARE(funnel.guestStats, OnboardingGuestStats{});
        // A funnel wrapped in an array is not unwrapped. Like a null value, it gives nullopt and
        // does not throw.
        QCOMPARE(OnboardingFunnel::fromJson(json::parse(QByteArray("[{}]"))).has_value(), false);
        QCOMPARE(OnboardingFunnel::fromJson(Json()).has_value(), false);
    }

    void countsTruncateAndMedianZeroIsAMedian()
    {
        // Counts are cut towards zero, so 12.9 gives 12 and -0.5 gives 0, where rounding down
        // would give -1.
        const OnboardingFunnel funnel = funnelFrom("{\"started\":12.9,\"abandoned\":-0.5,\"medianMinutes\":0}");
        QCOMPARE(funnel.started, 12);
        QCOMPARE(funnel.abandoned, 0);
        // A median of 0 is a real measurement and must stay distinct from null, which leaves the
        // optional empty.
        QCOMPARE(funnel.medianMinutes, std::optional<double>(0.0));
        QCOMPARE(funnelFrom("{\"medianMinutes\":null}").medianMinutes, std::nullopt);
    }

    void wrongTypesFailTheWholeReport()
    {
        const Json cases = adminFixture(QStringLiteral("onboarding_wrong_types.json"));
        // Guards against a fixture that has lost its cases, since the loop below would then check
        // nothing.
        QVERIFY(cases.size() >= 5);
        for (const auto &[name, wrong] : cases.items()) {
            const QString path = json::toQString(wrong.at("path"));
            const auto failure = readFailure([&] { (void)OnboardingFunnel::fromJson(wrong.at("report")); });
            QVERIFY2(failure, name.c_str());
            // The message must begin with the path of the offending member, and the colon makes
            // sure that the whole path was compared.
            QVERIFY2(failure->startsWith(path + QLatin1Char(':')),
                     qPrintable(QString::fromStdString(name) + ": " + *failure));
        }
    }

    void stepsWithoutKeysReadNullAndNonObjectsAreSkipped()
    {
        const OnboardingFunnel funnel =
            funnelFrom("{\"steps\":[{\"reached\":3},4,{\"step\":\"profile\",\"reached\":2},{\"step\":7}],"
                       "\"slides\":[\"welcome\",{\"slide\":\"demo\",\"stalled\":1},{\"slide\":\"notifications\"}]}");
        // Of four entries only the bare 4 is skipped. An object stays in the list even when its
        // step key is missing or is not text.
        QCOMPARE(funnel.steps.size(), 3);
        QCOMPARE(funnel.steps[0].step, QStringLiteral("null"));
        // An unknown step shows its key as it stands, so this reads "null" in lower case, whereas
        // the label of a usage kind is capitalised.
        QCOMPARE(funnel.steps[0].label(), QStringLiteral("null"));
        QCOMPARE(funnel.steps[0].reached, 3);
        QCOMPARE(funnel.steps[1].label(), QStringLiteral("Profile step"));
        // A numeric key is turned into text, not rejected.
        QCOMPARE(funnel.steps[2].step, QStringLiteral("7"));
        QCOMPARE(funnel.slides.size(), 2);
        QCOMPARE(funnel.slides[0].label(), QStringLiteral("Everything connects"));
        // A live slide without a row of its own shows its key.
        QCOMPARE(funnel.slides[1].label(), QStringLiteral("notifications"));
    }

    void labels()
    {
        // Lookup is by exact key, so "Carousel" with a capital is unknown and comes back
        // unchanged.
        const std::pair<const char *, const char *> steps[] = {
            {"carousel", "Opened the carousel"},
            {"signed_in", "Created account"},
            {"profile", "Profile step"},
            {"notifications", "Reminders"},
            {"personalize", "Devotional questions"},
            {"library_setup", "Library setup"},
            {"Carousel", "Carousel"},
        };
        for (const auto &[step, label] : steps)
            QCOMPARE(OnboardingFunnelStep{.step = QString::fromLatin1(step)}.label(), QString::fromLatin1(label));
        // Slides have their own labels, separate from the steps: "library_setup" is named as a
        // step but has no name here. Case and a trailing blank also count, so "welcome " is
        // returned with its blank.
        const std::pair<const char *, const char *> slides[] = {
            {"welcome", "Welcome"},     {"overview", "What's inside"}, {"i_am", "I Am"},
            {"analyze", "Analyze"},     {"libraries", "Libraries"},    {"demo", "Everything connects"},
            {"topics", "Topics"},       {"journal", "Journal"},        {"devotional", "Devotional"},
            {"sync", "Sync"},           {"widgets", "Widgets"},        {"appearance", "Appearance"},
            {"font_size", "Font size"}, {"nav_swap", "Quick access"},  {"library_setup", "library_setup"},
            {"Welcome", "Welcome"},     {"welcome ", "welcome "},
        };
        for (const auto &[slide, label] : slides)
            QCOMPARE(onboardingSlideLabel(QString::fromLatin1(slide)), QString::fromLatin1(label));
    }

    void finishersNeedADeviceId()
    {
        // Four entries fall out: an empty id, a numeric id, a missing id and a bare string. The
        // two with a non-empty text id remain, whatever the state of their other members.
        const OnboardingFunnel funnel = funnelFrom(
            "{\"finishers\":[{\"deviceId\":\"\"},{\"deviceId\":42},{\"platform\":\"windows\"},\"abc\","
            "{\"deviceId\":\"a1b2c3\",\"platform\":null,\"asGuest\":\"true\",\"hasAccount\":1,"
            "\"completedAt\":\"yesterday\"},"
            "{\"deviceId\":\"0123456789abcdef\",\"asGuest\":true,\"completedAt\":\"2026-12-28T10:00:00.000\"}]}");
        QCOMPARE(funnel.finishers.size(), 2);
        const OnboardingFinisher &guest = funnel.finishers[0];
        QCOMPARE(guest.deviceRef(), QStringLiteral("a1b2c3"));
        QCOMPARE(guest.platform, QString());
        // Only a JSON true sets a flag. The text "true" and the number 1 both leave it false, and
        // neither of them makes the read fail.
        QVERIFY(!guest.asGuest);
        QVERIFY(!guest.hasAccount);
        // A time that cannot be parsed is left unset and the finisher is kept; its age is then an
        // empty text.
        QCOMPARE(guest.completedAt, std::nullopt);
        QCOMPARE(guest.minutes, std::nullopt);
        QCOMPARE(finisherAge(guest.completedAt), QString());
        const OnboardingFinisher &local = funnel.finishers[1];
        // The reference is the first eight characters of the id. A shorter id, such as the six
        // characters of the guest above, is shown whole.
        QCOMPARE(local.deviceRef(), QStringLiteral("01234567"));
        QVERIFY(local.asGuest);
        // No zone: local time.
        QCOMPARE(local.completedAt, MicroDateTime::localAt(QDate(2026, 12, 28), QTime(10, 0)));
    }

    void finisherAges_data()
    {
        // The rows sit on both sides of the limits between units. Negative values lie in the
        // future.
        QTest::addColumn<qint64>("agoMicros");
        QTest::addColumn<QString>("age");
        QTest::newRow("59 s") << 59 * 1'000'000LL << "just now";
        QTest::newRow("1 min") << kMinuteMicros << "1m ago";
        QTest::newRow("42 min") << 42 * kMinuteMicros << "42m ago";
        // One second short of an hour is still 59 whole minutes: ages are cut down, not rounded to
        // the nearest unit.
        QTest::newRow("59 min 59 s") << 60 * kMinuteMicros - 1'000'000 << "59m ago";
        QTest::newRow("61 min") << 61 * kMinuteMicros << "1h ago";
        QTest::newRow("5 h") << 5 * 60 * kMinuteMicros << "5h ago";
        // 25 hours hold one whole day, and the spare hour is dropped.
        QTest::newRow("25 h") << 25 * 60 * kMinuteMicros << "1d ago";
        QTest::newRow("3 days") << 3 * 24 * 60 * kMinuteMicros << "3d ago";
        // A finisher slightly ahead of the local clock must not show a negative age.
        QTest::newRow("2 min ahead") << -2 * kMinuteMicros << "just now";
    }

    void finisherAges()
    {
        QFETCH(qint64, agoMicros);
        QFETCH(QString, age);
        // The clock is read once and handed in. If finisherAge took its own reading, the time
        // passing between the two calls could push the 59 min 59 s row over its limit.
        const MicroDateTime now = MicroDateTime::now();
        QCOMPARE(finisherAge(MicroDateTime{now.epochMicros - agoMicros, false}, now), age);
        // Instants compare as absolute times: a UTC finisher reads the same.
        QCOMPARE(finisherAge(MicroDateTime{now.epochMicros - agoMicros, true}, now), age);
    }

    void finisherAgeFromAZonedReport()
    {
        // The two texts write UTC differently, and the gap between them is 42 minutes and half a
        // second, which shows as 42 whole minutes.
        const auto completedAt = MicroDateTime::parse(u"2026-12-28T09:30:00.000+00:00");
        const auto now = MicroDateTime::parse(u"2026-12-28T10:12:00.500Z");
        QVERIFY(completedAt && now);
        QCOMPARE(finisherAge(completedAt, *now), QStringLiteral("42m ago"));
    }

    void retiredSlides()
    {
        // Being live does not depend on having a label: "library_setup" and "notifications" are
        // live although the slide labels have no name for them.
        for (const char *live : {"welcome", "appearance", "nav_swap", "notifications", "library_setup"})
            QVERIFY2(!isRetiredSlide(QString::fromLatin1(live)), live);
        // Any key outside the live set counts as retired, including a wrongly cased "Welcome" and
        // the text "null" that stands for a missing key. "demo" is retired even though it still
        // has a label.
        for (const char *retired : {"overview", "i_am", "demo", "font_size", "Welcome", "null"})
            QVERIFY2(isRetiredSlide(QString::fromLatin1(retired)), retired);

        // Entries with a count of 0 are left out, and the others keep the order they were given
        // in.
        QCOMPARE(retiredSummary(
                     {{0, QStringLiteral("Welcome")}, {3, QStringLiteral("I Am")}, {2, QStringLiteral("Font size")}}),
                 QStringLiteral("I Am 3 \u00b7 Font size 2"));
        QCOMPARE(retiredSummary({}), QString());
        // A negative count is dropped like a zero, and with nothing left the summary is empty,
        // which is what the card test relies on to expect no note.
        QCOMPARE(retiredSummary({{0, QStringLiteral("I Am")}, {-1, QStringLiteral("Demo")}}), QString());
    }
};

// Makes the class known to the runner; the generated moc code is included after it because that
// code needs the complete class.
LECTORIO_TEST(AdminOnboardingFunnelTest)
#include "admin_onboarding_funnel_test.moc"
