/*
 * Undoes an account that an OAuth login created, and turns the outcome into a short name and back
 * into the text for the user. rejectOAuthCreatedAccount yields the outcome,
 * oauthAccountRejectionName encodes it as a string, and oauthRejectionNotice decodes that string
 * later.
 */
#include "features/auth/application/oauth_account_rejection.h"

namespace lectorio {

QString oauthAccountRejectionName(OAuthAccountRejection rejection)
{
    return rejection == OAuthAccountRejection::removed ? QStringLiteral("removed") : QStringLiteral("cleanupFailed");
}

QString oauthRejectionText(OAuthAccountRejection rejection)
{
    const QString removed = QStringLiteral("No account found for that login. Tap Sign Up to create one.");
    if (rejection == OAuthAccountRejection::removed)
        return removed;
    return removed + QStringLiteral(" (We could not finish cleaning up the empty account — if the next attempt signs "
                                    "you in, use Delete account in Settings.)");
}

// Compares against the names oauthAccountRejectionName produces, so the two can't drift apart; no
// notice, or an unknown one, gives none.
std::optional<QString> oauthRejectionNotice(const std::optional<QString> &notice)
{
    for (OAuthAccountRejection rejection : {OAuthAccountRejection::removed, OAuthAccountRejection::cleanupFailed})
        if (notice == oauthAccountRejectionName(rejection))
            return oauthRejectionText(rejection);
    return std::nullopt;
}

QCoro::Task<OAuthAccountRejection> rejectOAuthCreatedAccount(AccountDeleteAction deleteAccount,
                                                             AccountSignOutAction signOut)
{
    QCoro::Task<std::optional<QString>> deleting = deleteAccount();
    const std::optional<QString> failure = co_await std::move(deleting);
    // No message means the deletion worked, and signOut is not called.
    if (!failure)
        co_return OAuthAccountRejection::removed;
    // The account still exists here, so the session is ended explicitly; the failure's text is
    // dropped and only the outcome is returned.
    QCoro::Task<> signingOut = signOut();
    co_await std::move(signingOut);
    co_return OAuthAccountRejection::cleanupFailed;
}

} // namespace lectorio
