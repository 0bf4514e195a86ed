/*
 * Sorts caught failures and turns them into display text, rethrowing the stored exception so that
 * the catch clauses pick the wording by type.
 */
#include "shared/state/auth_store_failures.h"

#include "services/auth/loopback_redirect.h"
#include "utils/async.h"

namespace lectorio {

// A status of 0 or less stands for no answer: 422 is a refusal, 0 is not.
bool isAuthFailure(const BackendError &error) { return error.status() > 0; }

bool isEmailTakenError(const BackendError &error)
{
    // Both texts are lowered first, so "User Already Registered" matches too.
    const QString code = error.code().toLower();
    const QString message = error.message().toLower();
    return code == QLatin1String("user_already_exists") || code == QLatin1String("email_exists") ||
           message.contains(QLatin1String("already registered")) ||
           message.contains(QLatin1String("already been registered")) ||
           message.contains(QLatin1String("already exists"));
}

// Needs a non-null pointer, since rethrowing a null one is undefined.
QString authFailureMessage(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const BackendError &error) {
        return error.message();
    } catch (const DesktopOAuthException &error) {
        return error.message();
    } catch (...) {
        return describeException(std::current_exception());
    }
}

QString authFailureFullText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const BackendError &error) {
        if (!isAuthFailure(error))
            return error.message();
        // "Bad request", 400 and "x" give "Bad request (status 400, code x)"; an empty code drops
        // the last part.
        return QStringLiteral("%1 (status %2%3)")
            .arg(error.message())
            .arg(error.status())
            .arg(error.code().isEmpty() ? QString() : QStringLiteral(", code ") + error.code());
    } catch (...) {
        return authFailureMessage(std::current_exception());
    }
}

} // namespace lectorio
