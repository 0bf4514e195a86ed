/*
 * Reads the records of the onboarding report and words them for display. Step and slide rows need
 * only be objects, a finisher also needs a device id, and guest stats come back as a record even
 * when there is nothing to read. Keys become display names through fixed tables, and finisherAge
 * turns a finisher's completion moment into relative text.
 */
#include "features/admin/application/admin_onboarding_parts.h"

#include "features/admin/application/admin_report_reading.h"
#include "utils/json_lenient.h"

namespace lectorio {

using admin_json::strictCount;
using admin_json::textAt;

std::optional<OnboardingFunnelStep> OnboardingFunnelStep::fromJson(const Json &value)
{
    return admin_json::objectOrNone<OnboardingFunnelStep>(value, [&](OnboardingFunnelStep &row) {
        row.step = textAt(value, "step");
        row.reached = strictCount(value, "reached");
    });
}

// A step that has no entry in the table comes back as its raw key.
QString OnboardingFunnelStep::label() const
{
    static constexpr admin_json::AdminLabel labels[] = {
        {"carousel", "Opened the carousel"},
        {"signed_in", "Created account"},
        {"profile", "Profile step"},
        {"notifications", "Reminders"},
        {"personalize", "Devotional questions"},
        {"library_setup", "Library setup"},
    };
    return admin_json::labelFor(labels, step);
}

QString onboardingSlideLabel(const QString &slide)
{
    static constexpr admin_json::AdminLabel labels[] = {
        {"welcome", "Welcome"},     {"overview", "What's inside"}, {"i_am", "I Am"},
        {"analyze", "Analyze"},     {"libraries", "Libraries"},    {"demo", "Everything connects"},
        {"topics", "Topics"},       {"journal", "Journal"},        {"devotional", "Devotional"},
        {"sync", "Sync"},           {"widgets", "Widgets"},        {"appearance", "Appearance"},
        {"font_size", "Font size"}, {"nav_swap", "Quick access"},
    };
    return admin_json::labelFor(labels, slide);
}

std::optional<OnboardingSlideReach> OnboardingSlideReach::fromJson(const Json &value)
{
    return admin_json::objectOrNone<OnboardingSlideReach>(value, [&](OnboardingSlideReach &row) {
        row.slide = textAt(value, "slide");
        row.reached = strictCount(value, "reached");
    });
}

std::optional<OnboardingSlideStall> OnboardingSlideStall::fromJson(const Json &value)
{
    return admin_json::objectOrNone<OnboardingSlideStall>(value, [&](OnboardingSlideStall &row) {
        row.slide = textAt(value, "slide");
        row.stalled = strictCount(value, "stalled");
    });
}

std::optional<OnboardingFinisher> OnboardingFinisher::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto deviceId = value.find("deviceId");
    // The order of these tests matters: the end test must pass before the iterator is read, and
    // the string test before get_ref, which throws on another type.
    if (deviceId == value.end() || !deviceId->is_string() || deviceId->get_ref<const std::string &>().empty())
        return std::nullopt;
    OnboardingFinisher finisher;
    finisher.deviceId = json::toQString(*deviceId);
    finisher.platform = json::stringOr(value, "platform");
    const auto completedAt = value.find("completedAt");
    // More lenient than "minutes" below: a text that does not parse leaves the moment none, and
    // the finisher is still returned.
    if (completedAt != value.end())
        finisher.completedAt = MicroDateTime::parse(json::textForm(*completedAt));
    finisher.minutes = admin_json::strictReal(value, "minutes");
    finisher.asGuest = json::isTrue(value, "asGuest");
    finisher.hasAccount = json::isTrue(value, "hasAccount");
    return finisher;
}

// Tries minutes, hours and days in turn and stops at the first unit whose next larger one is still
// below 1. After 90 minutes, minutes is 90, hours 1 and days 0, which reads "1h ago". Days are the
// largest unit, so 400 days reads "400d ago".
QString finisherAge(const std::optional<MicroDateTime> &completedAt, const MicroDateTime &now)
{
    if (!completedAt)
        return {};
    const qint64 elapsed = now.epochMicros - completedAt->epochMicros;
    // Differences are in microseconds and the division drops the remainder, so 119 seconds count
    // as 1 minute. A completion ahead of now gives 0 or a negative number, which the test below
    // also takes as "just now".
    const qint64 minutes = elapsed / 60'000'000;
    if (minutes < 1)
        return QStringLiteral("just now");
    const qint64 hours = elapsed / 3'600'000'000;
    if (hours < 1)
        return QString::number(minutes) + QStringLiteral("m ago");
    const qint64 days = elapsed / 86'400'000'000;
    if (days < 1)
        return QString::number(hours) + QStringLiteral("h ago");
    return QString::number(days) + QStringLiteral("d ago");
}

// A value that is not an object gives zeros instead of none, but a count of the wrong type inside
// an object still throws.
OnboardingGuestStats OnboardingGuestStats::fromJson(const Json &funnel)
{
    OnboardingGuestStats stats;
    if (!funnel.is_object())
        return stats;
    stats.completedAsGuest = strictCount(funnel, "completedAsGuest");
    stats.completedWithAccount = strictCount(funnel, "completedWithAccount");
    stats.guestsLaterSignedIn = strictCount(funnel, "guestsLaterSignedIn");
    return stats;
}

} // namespace lectorio
