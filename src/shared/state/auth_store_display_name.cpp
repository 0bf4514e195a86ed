// Saving the display name at the backend.

#include "shared/state/auth_store.h"

#include "services/backend/backend_auth.h"
#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"

#include <QPointer>

namespace lectorio {

QCoro::Task<bool> AuthStore::saveDisplayName(QString name)
{
    QPointer<AuthStore> self(this);
    name = name.trimmed();
    if (!_client && !SupabaseService::instance().isInitialized())
        co_return true;
    const std::optional<BackendSession> &session = auth().currentSession();
    const QString id = session ? session->user.id : QString();
    if (name.isEmpty() || id.isEmpty())
        co_return true;
    QPointer<BackendClient> backend(&client());
    try {
        // The updated rows show whether the profile took the name: none came
        // back when its row is missing or the write was refused.
        QCoro::Task<Json> updating = backend->from(QStringLiteral("user_profiles"))
                                         .update(Json{{"display_name", name.toStdString()}})
                                         .eq(QStringLiteral("user_id"), id)
                                         .returning()
                                         .execute();
        const Json rows = co_await std::move(updating);
        if (!rows.is_array() || rows.empty())
            co_return false;
    } catch (...) {
        co_return false;
    }
    try {
        if (backend) {
            BackendAuth::UserChanges changes;
            changes.data.emplace(Json{{"display_name", name.toStdString()}, {"full_name", name.toStdString()}});
            QCoro::Task<BackendUser> copying = backend->auth().updateUser(std::move(changes));
            co_await std::move(copying);
        }
    } catch (...) {
        // The profile holds the name; the metadata copy is a convenience.
    }
    if (self)
        self->setDisplayName(name);
    co_return true;
}

} // namespace lectorio
