#pragma once

// The three support e-mails of the feedback sheet, as mailto: addresses
// with the app's version, build and operating system filled in.

#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

struct PackageInfo {
    QString version;
    QString buildNumber;
};

// What the e-mails are made of. The package reader gives none when the
// package information cannot be read.
struct FeedbackMailSource {
    QString supportAddress;
    std::function<std::optional<PackageInfo>()> packageInfo;
    QString osName;
    QString osVersion;
};

// This program's: the support build setting, the project version and build
// number, and the running system ("windows" on Windows).
[[nodiscard]] FeedbackMailSource programFeedbackMailSource();

// "mailto:" + the address + "?subject=" + subject + "&body=" + body, both
// percent-encoded as URI components.
[[nodiscard]] QString feedbackMailto(const QString &address, const QString &body, const QString &subject);
// "<version> (build <number>)", or "unknown version".
[[nodiscard]] QString appBuildLabel(const FeedbackMailSource &source);
// "Lectorio <build label>", a line break, the system's name and version.
[[nodiscard]] QString deviceDetails(const FeedbackMailSource &source);

[[nodiscard]] QString bugReportMail(const FeedbackMailSource &source);
[[nodiscard]] QString featureRequestMail(const FeedbackMailSource &source);
[[nodiscard]] QString plainSupportMail(const FeedbackMailSource &source);

} // namespace lectorio
