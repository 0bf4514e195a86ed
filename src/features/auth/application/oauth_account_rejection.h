#pragma once

// Refusing an account that a provider sign-in on the sign-in page has just
// made: accounts come into being only through the sign-up page.

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

enum class OAuthAccountRejection { removed, cleanupFailed };

// "removed" or "cleanupFailed": the value of the sign-in page's `notice`.
[[nodiscard]] QString oauthAccountRejectionName(OAuthAccountRejection rejection);
// What the sign-in page shows for a notice; none for any other text.
[[nodiscard]] std::optional<QString> oauthRejectionNotice(const std::optional<QString> &notice);
[[nodiscard]] QString oauthRejectionText(OAuthAccountRejection rejection);

using AccountDeleteAction = std::function<QCoro::Task<std::optional<QString>>()>;
using AccountSignOutAction = std::function<QCoro::Task<>()>;

// Deletes the account; when that fails, signs out instead. A failure of the
// sign-out reaches the caller.
QCoro::Task<OAuthAccountRejection> rejectOAuthCreatedAccount(AccountDeleteAction deleteAccount,
                                                             AccountSignOutAction signOut);

} // namespace lectorio
