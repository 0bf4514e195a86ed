#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class AuthStore;
class Router;

inline constexpr const char *kSignOutFailedMessage = "Sign-out failed — check your connection.";

// Signs out, then replaces the location with the reader. A failure is
// logged and shown over `snackContext`; the session stays and nothing moves.
QCoro::Task<> signOutThenOpenBible(QPointer<AuthStore> auth, QPointer<Router> router, QPointer<QWidget> snackContext);

} // namespace lectorio
