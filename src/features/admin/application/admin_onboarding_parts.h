#pragma once

// The records of the onboarding funnel report: steps, carousel slides,
// finishing devices and guest outcomes.

#include "utils/json.h"
#include "utils/micro_date_time.h"

#include <QString>

#include <optional>

namespace lectorio {

// One onboarding step and how many installs reached it.
struct OnboardingFunnelStep {
    QString step;
    qint64 reached = 0;

    [[nodiscard]] static std::optional<OnboardingFunnelStep> fromJson(const Json &value);
    [[nodiscard]] QString label() const;
    friend bool operator==(const OnboardingFunnelStep &, const OnboardingFunnelStep &) = default;
};

// The display name of a carousel slide key; an unknown key is shown as it is.
[[nodiscard]] QString onboardingSlideLabel(const QString &slide);

// One carousel slide and how many installs reached it.
struct OnboardingSlideReach {
    QString slide;
    qint64 reached = 0;

    [[nodiscard]] static std::optional<OnboardingSlideReach> fromJson(const Json &value);
    friend bool operator==(const OnboardingSlideReach &, const OnboardingSlideReach &) = default;
};

// One carousel slide and how many installs stopped on it.
struct OnboardingSlideStall {
    QString slide;
    qint64 stalled = 0;

    [[nodiscard]] static std::optional<OnboardingSlideStall> fromJson(const Json &value);
    [[nodiscard]] QString label() const { return onboardingSlideLabel(slide); }
    friend bool operator==(const OnboardingSlideStall &, const OnboardingSlideStall &) = default;
};

// One device that finished onboarding.
struct OnboardingFinisher {
    QString deviceId;
    QString platform;
    // None when the report's text is not an ISO 8601 date or date-time.
    std::optional<MicroDateTime> completedAt;
    std::optional<double> minutes;
    bool asGuest = false;
    bool hasAccount = false;

    // None unless value is an object with a non-empty text "deviceId"; a
    // "platform" other than text, or "minutes" other than a number, fails.
    [[nodiscard]] static std::optional<OnboardingFinisher> fromJson(const Json &value);
    // The id's first 8 characters, or all of a shorter one.
    [[nodiscard]] QString deviceRef() const { return deviceId.left(8); }
    friend bool operator==(const OnboardingFinisher &, const OnboardingFinisher &) = default;
};

// "just now", "42m ago", "5h ago" or "3d ago"; a moment ahead is "just now",
// none is empty.
[[nodiscard]] QString finisherAge(const std::optional<MicroDateTime> &completedAt,
                                  const MicroDateTime &now = MicroDateTime::now());

// Guest outcomes, read from the funnel object's own keys.
struct OnboardingGuestStats {
    qint64 completedAsGuest = 0;
    qint64 completedWithAccount = 0;
    qint64 guestsLaterSignedIn = 0;

    [[nodiscard]] static OnboardingGuestStats fromJson(const Json &funnel);
    friend bool operator==(const OnboardingGuestStats &, const OnboardingGuestStats &) = default;
};

} // namespace lectorio
