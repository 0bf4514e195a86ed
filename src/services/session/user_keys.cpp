/*
 * Builds the key lookups that per-user stores work through: session() follows the namespace on
 * every call, while heldToCurrentNamespace() returns a set fixed to one.
 */
#include "services/session/user_keys.h"

#include "platform/preference_store.h"
#include "services/session/user_session.h"

namespace lectorio {

UserKeys UserKeys::session()
{
    return UserKeys{[]() -> PreferenceStore & { return PreferenceStore::instance(); }, &UserSession::currentNamespace,
                    &UserSession::key};
}

UserKeys UserKeys::heldToCurrentNamespace() const
{
    // Read once and captured by value, so a later sign-in does not change the keys.
    const QString ns = currentNamespace();
    // A key is its base, "_" and the namespace.
    return UserKeys{preferences, [ns] { return ns; }, [ns](const QString &base) { return base + QLatin1Char('_') + ns; }};
}

} // namespace lectorio
