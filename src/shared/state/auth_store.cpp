#include "shared/state/auth_store.h"

#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"

namespace lectorio {

AuthStore::AuthStore(QObject *parent) : QObject(parent) {}

QString AuthStore::userId() const { return _session ? _session->user.id : QString(); }

QString AuthStore::email() const { return _session ? _session->user.email : QString(); }

QCoro::Task<> AuthStore::signOut()
{
    if (_signOut) {
        co_await _signOut();
        co_return;
    }
    co_await SupabaseService::instance().client().auth().signOut();
}

void AuthStore::initialize()
{
    BackendAuth &auth = SupabaseService::instance().client().auth();
    apply(auth.currentSession());
    connect(&auth, &BackendAuth::authStateChanged, this, [this](const AuthState &state) { apply(state.session); });
}

void AuthStore::apply(const std::optional<BackendSession> &session)
{
    _session = session;
    Q_EMIT changed();
}

} // namespace lectorio
