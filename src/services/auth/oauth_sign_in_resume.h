#pragma once

// The device-wide keys reserved for a resumable browser sign-in. The desktop
// flow never writes them; signing in another way removes them.

#include <QString>

namespace lectorio {

// The flow that started a provider sign-in.
enum class OAuthResumeFlow { signIn, signUp };

class OAuthSignInResume final {
public:
    static inline const QString kResumeKey = QStringLiteral("oauth_signin_resume_v1");
    static inline const QString kFlowKey = QStringLiteral("oauth_signin_resume_flow_v1");

    // Removes both keys; nothing without a preference store.
    static void clear();
};

} // namespace lectorio
