/*
 * Sends requests to the admin function and turns its replies into report models. Calls go through
 * one sender, which reduces the outcome to a status and an optional body. The billing and usage
 * reports then pass through a common check that throws on any failure, whereas the operator
 * question reads the outcome itself and answers false instead. Usage reports also pick their own
 * member out of the checked reply.
 */
#include "features/admin/application/admin_billing_service.h"

#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "utils/json_lenient.h"

namespace lectorio {

namespace {

const QString kFunction = QStringLiteral("admin-billing");

// Status 0 stands for a request without an HTTP answer; the body is empty then, and also when the
// answer is not JSON.
struct FunctionAnswer {
    int status = 0;
    std::optional<Json> body;
};

// Sends the body and reads the status and the decoded body, whatever the status.
QCoro::Task<FunctionAnswer> callAdminBilling(BackendClient &client, Json body)
{
    const QUrl url = client.http().endpoint(QStringLiteral("/functions/v1/") + kFunction);
    FunctionAnswer answer;
    // Only backend errors become a status; any other exception passes on to the caller.
    try {
        const BackendResponse response =
            co_await client.sendAuthorized("POST", url, json::dumpUtf8(body), BackendHttp::jsonHeaders());
        answer.status = response.status;
        answer.body = response.jsonOrNone();
    } catch (const BackendError &error) {
        // No HTTP answer at all.
        answer.status = error.status();
    }
    co_return answer;
}

// True only for {"isAdmin": true}.
bool saysAdmin(const std::optional<Json> &body)
{
    // A reply that is not an object must be ruled out before the lookup, and a text "true" does
    // not count as the boolean.
    if (!body || !body->is_object())
        return false;
    const auto isAdmin = body->find("isAdmin");
    return isAdmin != body->end() && isAdmin->is_boolean() && isAdmin->get<bool>();
}

Json whoamiRequest() { return Json{{"action", "whoami"}}; }

Json windowRequest(qint64 hours) { return Json{{"hours", hours}}; }

Json usageRequest(const QString &action, qint64 hours)
{
    return Json{{"action", action.toStdString()}, {"hours", hours}, {"includeAdminRuns", false}};
}

Json memberOf(const Json &reply, const QString &name)
{
    // A missing member becomes a JSON null, so the report's reader decides what absence means.
    const auto member = reply.find(name.toStdString());
    return member == reply.end() ? Json() : *member;
}

std::optional<QString> errorMember(const std::optional<Json> &body)
{
    if (!body || !body->is_object())
        return std::nullopt;
    const auto error = body->find("error");
    // "error": null means no error, the same as leaving the member out.
    if (error == body->end() || error->is_null())
        return std::nullopt;
    return json::textForm(*error);
}

} // namespace

QString adminFailureText(const std::exception &failure)
{
    // Only this service's own failures get the prefix: the message "x" shows as "Exception: x",
    // other exceptions show their plain text.
    if (const auto *known = dynamic_cast<const AdminBillingFailure *>(&failure))
        return QStringLiteral("Exception: ") + known->message();
    return QString::fromUtf8(failure.what());
}

QCoro::Task<Json> AdminBillingService::_invoke(Json body)
{
    const FunctionAnswer answer = co_await callAdminBilling(_client, std::move(body));
    if (answer.status == 0 || answer.status >= 400) {
        // Tested before the error text, so a refusal keeps its own exception type even when the
        // body explains it.
        if (answer.status == 403)
            throw AdminBillingForbidden();
        // The function's own explanation is preferred; the bare status serves only when there is
        // none.
        if (const auto error = errorMember(answer.body))
            throw AdminBillingFailure(*error);
        throw AdminBillingFailure(QStringLiteral("admin-billing failed (%1)").arg(answer.status));
    }
    // The body's presence and type are settled here because callers look up members in the result.
    if (!answer.body)
        throw AdminBillingFailure(QStringLiteral("admin-billing returned text that is not JSON"));
    if (!answer.body->is_object())
        throw AdminBillingFailure(QStringLiteral("admin-billing returned ") +
                                  QLatin1String(json::typeNameOf(*answer.body)));
    // A success status is not enough: a reply of 200 with {"error": "x"} throws as well.
    if (const auto error = errorMember(answer.body))
        throw AdminBillingFailure(*error);
    co_return *answer.body;
}

QCoro::Task<bool> AdminBillingService::isAdmin()
{
    // Bypasses the throwing check, so a refusal or a lost connection reads as false.
    const FunctionAnswer answer = co_await callAdminBilling(_client, whoamiRequest());
    // Demands a 2xx status, stricter than the check for reports, which rejects only 0 and 400
    // upwards.
    co_return answer.status >= 200 && answer.status < 300 && saysAdmin(answer.body);
}

QCoro::Task<AdminBillingSnapshot> AdminBillingService::fetch(qint64 hours)
{
    const Json reply = co_await _invoke(windowRequest(hours));
    co_return AdminBillingSnapshot::fromJson(reply);
}

QCoro::Task<Json> AdminBillingService::_usageReport(QString action, qint64 hours)
{
    // The action serves twice, as the request's action and as the reply's member name: "paths"
    // reads reply["paths"]. It is taken by value because it is needed again after the wait.
    const Json reply = co_await _invoke(usageRequest(action, hours));
    co_return memberOf(reply, action);
}

QCoro::Task<std::optional<DevotionalUsage>> AdminBillingService::fetchDevotionalUsage(qint64 hours)
{
    co_return DevotionalUsage::fromJson(co_await _usageReport(QStringLiteral("devotional"), hours));
}

QCoro::Task<std::optional<OnboardingFunnel>> AdminBillingService::fetchOnboardingFunnel(qint64 hours)
{
    co_return OnboardingFunnel::fromJson(co_await _usageReport(QStringLiteral("onboarding"), hours));
}

QCoro::Task<std::optional<PathsUsage>> AdminBillingService::fetchPathsUsage(qint64 hours)
{
    co_return PathsUsage::fromJson(co_await _usageReport(QStringLiteral("paths"), hours));
}

} // namespace lectorio
