#pragma once

// The hand-made admin reports under tests/fixtures/admin/, and a way to see
// how a reader fails.

#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_providers.h"
#include "support/local_backend_env.h"
#include "utils/json.h"

#include <QString>

#include <functional>
#include <memory>

namespace lectorio::test {

[[nodiscard]] Json adminFixture(const QString &name);

// A local backend whose one operator is on the allowlist, with the report caches the dashboard reads.
struct AdminOperatorRig {
    LocalBackendEnv env;
    std::unique_ptr<BackendClient> client = env.signedUpClient(QStringLiteral("operator@example.org"));
    AdminBillingService service{*client};
    AdminProviders providers{service};

    AdminOperatorRig()
    {
        env.server().seedRows(QStringLiteral("admin_allowlist"),
                              Json::array({{{"user_id", client->auth().currentUserId().toStdString()}}}));
    }
    // Every later call of the admin function fails with the status and the error.
    void failWith(int status, const char *error)
    {
        env.server().setFunctionHandler(QStringLiteral("admin-billing"), [status, error](const Json &) {
            return Json{{"status", status}, {"body", {{"error", error}}}};
        });
    }
};

// The JsonError message a read raised, or none when it read.
[[nodiscard]] std::optional<QString> readFailure(const std::function<void()> &read);

} // namespace lectorio::test
