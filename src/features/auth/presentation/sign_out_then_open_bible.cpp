/*
 * Awaits the sign-out and then either navigates or reports the failure, never both.
 */
#include "features/auth/presentation/sign_out_then_open_bible.h"

#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <QDebug>

namespace lectorio {

QCoro::Task<> signOutThenOpenBible(QPointer<AuthStore> auth, QPointer<Router> router, QPointer<QWidget> snackContext)
{
    if (!auth)
        co_return;
    // Carries the outcome out of the handler, so the message and the early return come after the
    // exception has been dealt with.
    bool failed = false;
    try {
        co_await auth->signOut();
    } catch (...) {
        qWarning().noquote() << "Sign-out failed:" << describeException(std::current_exception());
        failed = true;
    }
    if (failed) {
        if (snackContext)
            startDetached(showSnackBar(snackContext, QString::fromUtf8(kSignOutFailedMessage)));
        co_return;
    }
    // Tested after the wait, since the router may have been destroyed meanwhile.
    if (router)
        router->go(QStringLiteral("/bible"));
}

} // namespace lectorio
