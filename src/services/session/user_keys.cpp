#include "services/session/user_keys.h"

#include "platform/preference_store.h"
#include "services/session/user_session.h"

namespace lectorio {

UserKeys UserKeys::session()
{
    return UserKeys{[]() -> PreferenceStore & { return PreferenceStore::instance(); }, &UserSession::currentNamespace,
                    &UserSession::key};
}

} // namespace lectorio
