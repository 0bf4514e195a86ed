/*
 * Turns the program's version, build and system into text, and that text into mailto: strings. The
 * data comes in as a FeedbackMailSource, which programFeedbackMailSource() fills from the running
 * program. The mail functions compose a subject and a body from it and pass both to
 * feedbackMailto(), the one place where they are encoded. packageInfo is a function called for
 * each label, so a bug report calls it twice: once for the body, once for the subject.
 */
#include "features/settings/application/feedback_mail.h"

#include "config/support_config.h"

#include <QSysInfo>
#include <QUrl>

namespace lectorio {

namespace {

QString feedbackSystemName()
{
    // Qt reports the kernel, not the product: "winnt" and "darwin" are renamed, while another
    // value such as "linux" is passed on unchanged.
    const QString kernel = QSysInfo::kernelType();
    if (kernel == QLatin1String("winnt"))
        return QStringLiteral("windows");
    if (kernel == QLatin1String("darwin"))
        return QStringLiteral("macos");
    return kernel;
}

// Encoding turns "&" into %26 and a line break into %0A, so text cannot end its own field early.
// The result is plain ASCII, which makes the Latin-1 conversion lossless.
QString feedbackUriComponent(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

} // namespace

FeedbackMailSource programFeedbackMailSource()
{
    return {
        .supportAddress = supportEmailAddress(),
        .packageInfo = []() -> std::optional<PackageInfo> {
            return PackageInfo{QStringLiteral(LECTORIO_VERSION), appBuildNumber()};
        },
        .osName = feedbackSystemName(),
        .osVersion = QSysInfo::prettyProductName(),
    };
}

QString feedbackMailto(const QString &address, const QString &body, const QString &subject)
{
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") + feedbackUriComponent(subject) +
           QStringLiteral("&body=") + feedbackUriComponent(body);
}

QString appBuildLabel(const FeedbackMailSource &source)
{
    // Calling an empty std::function would throw, so a source with no reader is treated like a
    // reader that gives nothing.
    const std::optional<PackageInfo> info = source.packageInfo ? source.packageInfo() : std::nullopt;
    if (!info)
        return QStringLiteral("unknown version");
    return info->version + QStringLiteral(" (build ") + info->buildNumber + QLatin1Char(')');
}

QString deviceDetails(const FeedbackMailSource &source)
{
    return QStringLiteral("Lectorio ") + appBuildLabel(source) + QLatin1Char('\n') + source.osName + QLatin1Char(' ') +
           source.osVersion;
}

QString bugReportMail(const FeedbackMailSource &source)
{
    const QString body = QStringLiteral("What happened:\n\n\nSteps to reproduce:\n1. \n2. \n\nWhat you expected:\n\n\n"
                                        "\u2014 the details below help us find it; please leave them \u2014\n") +
                         deviceDetails(source);
    return feedbackMailto(source.supportAddress, body,
                          QStringLiteral("Bug report \u00B7 Lectorio ") + appBuildLabel(source));
}

QString featureRequestMail(const FeedbackMailSource &source)
{
    const QString body = QStringLiteral("What would you like to be able to do:\n\n\nWhere in the app it belongs:\n\n\n"
                                        "Why it matters to your study:\n\n\n") +
                         deviceDetails(source);
    return feedbackMailto(source.supportAddress, body, QStringLiteral("Feature request \u00B7 Lectorio"));
}

QString plainSupportMail(const FeedbackMailSource &source)
{
    // The empty body leaves a bare "&body=" at the end of the address.
    return feedbackMailto(source.supportAddress, QString(), QStringLiteral("Lectorio support"));
}

} // namespace lectorio
