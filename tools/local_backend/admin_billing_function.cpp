#include "admin_billing_function.h"

#include "auth_helpers.h"
#include "local_backend.h"
#include "sqlite_db.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cmath>

namespace lectorio::local {

namespace {

Json adminAnswer(int status, const Json &body)
{
    return Json{{"status", status}, {"body", body}};
}

// The stored reports, one per action and whether the operators' own activity counts.
void seedAdminReports(LocalBackend &backend)
{
    const std::pair<const char *, const char *> reports[] = {{"default", "default_report.json"},
                                                             {"devotional", "devotional_report.json"},
                                                             {"onboarding", "onboarding_report.json"},
                                                             {"paths", "paths_report.json"}};
    Json rows = Json::array();
    for (const auto &[action, file] : reports) {
        QFile fixture(QDir(QStringLiteral(LECTORIO_ADMIN_FIXTURES)).filePath(QString::fromLatin1(file)));
        if (!fixture.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << "[local-backend] no admin report" << fixture.fileName();
            continue;
        }
        const Json body = Json::parse(fixture.readAll().toStdString(), nullptr, false);
        if (!body.is_object())
            continue;
        for (const bool includeAdminRuns : {true, false})
            rows.push_back({{"action", action}, {"include_admin_runs", includeAdminRuns}, {"body", body}});
    }
    backend.seedRows(QStringLiteral("admin_reports"), rows);
}

const char *const kAdminEmailProperty = "adminBillingEmail";

bool isAllowlisted(LocalBackend &backend, const QString &userId)
{
    const QString adminEmail = backend.property(kAdminEmailProperty).toString();
    if (!adminEmail.isEmpty()) {
        // Only a proved address: without confirmation anyone could sign up with it first.
        const auto rows = backend.database().query(
            QStringLiteral("SELECT u.email FROM auth_users u JOIN auth_proved_addresses p ON p.user_id = u.id "
                           "WHERE u.id = ?"),
            {userId});
        if (!rows.isEmpty() && std::holds_alternative<QString>(rows[0][0]) &&
            std::get<QString>(rows[0][0]) == adminEmail)
            backend.database().exec(QStringLiteral("INSERT OR IGNORE INTO admin_allowlist (user_id) VALUES (?)"),
                                    {userId});
    }
    return !backend.database()
                .query(QStringLiteral("SELECT 1 FROM admin_allowlist WHERE user_id = ?"), {userId})
                .isEmpty();
}

std::optional<Json> storedReport(LocalBackend &backend, const QString &action, bool includeAdminRuns)
{
    const auto rows = backend.database().query(
        QStringLiteral("SELECT body FROM admin_reports WHERE action = ? AND include_admin_runs = ?"),
        {action, qint64(includeAdminRuns ? 1 : 0)});
    if (rows.isEmpty() || !std::holds_alternative<QString>(rows[0][0]))
        return std::nullopt;
    return Json::parse(std::get<QString>(rows[0][0]).toStdString());
}

qint64 countOf(LocalBackend &backend, const QString &sql, const QList<SqlValue> &params = {})
{
    const auto rows = backend.database().query(sql, params);
    return rows.isEmpty() ? 0 : std::get<qint64>(rows[0][0]);
}

// The default report over the window: the stored body with the window, the
// moment and the backend's own account counts.
Json defaultReport(LocalBackend &backend, qint64 hours)
{
    Json body = storedReport(backend, QStringLiteral("default"), true).value_or(Json::object());
    const qint64 now = backend.nowSeconds();
    const qint64 since = now - hours * 3600;
    body["hours"] = hours;
    body["generatedAt"] = QDateTime::fromSecsSinceEpoch(now, Qt::UTC)
                              .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000+00:00"))
                              .toStdString();
    Json &users = body["metrics"]["users"];
    if (!users.is_object())
        users = Json::object();
    users["total"] = countOf(backend, QStringLiteral("SELECT COUNT(*) FROM auth_users"));
    users["new"] = countOf(backend, QStringLiteral("SELECT COUNT(*) FROM auth_users WHERE created_at >= ?"), {since});
    users["active"] =
        countOf(backend, QStringLiteral("SELECT COUNT(*) FROM auth_user_details WHERE last_sign_in_at >= ?"), {since});
    const qint64 withDevice = countOf(backend, QStringLiteral("SELECT COUNT(DISTINCT user_id) FROM user_devices "
                                                              "WHERE user_id IN (SELECT id FROM auth_users)"));
    users["withDevice"] = withDevice;
    users["noDevice"] = users["total"].get<qint64>() - withDevice;
    return body;
}

Json answer(LocalBackend &backend, const Json &request, const QString &userId)
{
    if (userId.isEmpty())
        return adminAnswer(401, {{"error", "Sign in to use the admin dashboard."}});
    if (!request.is_object())
        return adminAnswer(400, {{"error", "A JSON body is required"}});
    const std::string action = request.value("action", std::string());
    if (action == "whoami")
        return adminAnswer(200, {{"isAdmin", isAllowlisted(backend, userId)}});
    if (!isAllowlisted(backend, userId))
        return adminAnswer(403, {{"error", "not on the billing allowlist"}});
    const Json hours = request.value("hours", Json(720));
    if (!hours.is_number() || std::trunc(hours.get<double>()) != hours.get<double>() || hours.get<double>() < 1 ||
        hours.get<double>() > 24 * 366)
        return adminAnswer(400, {{"error", "hours must be a whole number of hours"}});
    if (action.empty())
        return adminAnswer(200, defaultReport(backend, hours.get<qint64>()));
    if (action != "devotional" && action != "onboarding" && action != "paths")
        return adminAnswer(400, {{"error", "unknown action " + action}});
    const bool includeAdminRuns = request.value("includeAdminRuns", true) == true;
    const std::optional<Json> report = storedReport(backend, QString::fromStdString(action), includeAdminRuns);
    return adminAnswer(200, {{action, report.value_or(Json())}});
}

} // namespace

void allowAdminEmail(LocalBackend &backend, const QString &email)
{
    backend.setProperty(kAdminEmailProperty, normalisedAddress(email));
}

void registerAdminBillingFunction(LocalBackend &backend)
{
    backend.registerTable(TableLayout{QStringLiteral("admin_allowlist"),
                                      {{QStringLiteral("user_id"), ColumnType::Text}},
                                      {QStringLiteral("user_id")},
                                      {},
                                      false});
    backend.registerTable(TableLayout{QStringLiteral("admin_reports"),
                                      {{QStringLiteral("action"), ColumnType::Text},
                                       {QStringLiteral("include_admin_runs"), ColumnType::Boolean},
                                       {QStringLiteral("body"), ColumnType::Json}},
                                      {QStringLiteral("action"), QStringLiteral("include_admin_runs")},
                                      {},
                                      false});
    // Only the function reads them.
    backend.hideTable(QStringLiteral("admin_allowlist"));
    backend.hideTable(QStringLiteral("admin_reports"));
    seedAdminReports(backend);
    backend.setDefaultFunctionHandler(
        QStringLiteral("admin-billing"),
        [&backend](const Json &body, const QString &userId) { return answer(backend, body, userId); });
}

} // namespace lectorio::local
