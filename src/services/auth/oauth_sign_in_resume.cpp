/*
 * Forgets a resumable browser sign-in by removing its keys, checking first that a preference store
 * exists.
 */
#include "services/auth/oauth_sign_in_resume.h"

#include "platform/preference_store.h"

namespace lectorio {

void OAuthSignInResume::clear()
{
    if (!PreferenceStore::hasInstance())
        return;
    PreferenceStore &store = PreferenceStore::instance();
    store.remove(kResumeKey);
    store.remove(kFlowKey);
}

} // namespace lectorio
