#pragma once

// The client of the operators' function "admin-billing": one request per
// report, the reply read into its model, a refusal told apart by its type.
// The server authorises every call; the program's own answer to "am I an
// admin?" only decides what the interface offers.

#include "features/admin/application/admin_billing_models.h"
#include "utils/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace lectorio {

class BackendClient;

// The function refused the caller (HTTP 403).
class AdminBillingForbidden final : public std::runtime_error {
public:
    AdminBillingForbidden() : std::runtime_error("not on the billing allowlist") {}
};

// Any other failure of the function; shown as "Exception: " and the message.
class AdminBillingFailure final : public std::runtime_error {
public:
    explicit AdminBillingFailure(const QString &message) : std::runtime_error(message.toStdString()), _message(message)
    {
    }
    [[nodiscard]] QString message() const { return _message; }

private:
    QString _message;
};

// How a failure of an admin fetch reads: "Exception: " and the message for
// the function's failures, the failure's own text for the rest.
[[nodiscard]] QString adminFailureText(const std::exception &failure);

class AdminBillingService final {
public:
    explicit AdminBillingService(BackendClient &client) : _client(client) {}

    // True only when the function answers {"isAdmin": true}; every failure is false.
    QCoro::Task<bool> isAdmin();
    QCoro::Task<AdminBillingSnapshot> fetch(qint64 hours);
    // Without the operators' own activity; none when the reply lacks the report.
    QCoro::Task<std::optional<DevotionalUsage>> fetchDevotionalUsage(qint64 hours);
    QCoro::Task<std::optional<OnboardingFunnel>> fetchOnboardingFunnel(qint64 hours);
    QCoro::Task<std::optional<PathsUsage>> fetchPathsUsage(qint64 hours);

private:
    // The reply as an object; throws AdminBillingForbidden or AdminBillingFailure.
    QCoro::Task<Json> _invoke(Json body);
    QCoro::Task<Json> _usageReport(QString action, qint64 hours);

    BackendClient &_client;
};

} // namespace lectorio
