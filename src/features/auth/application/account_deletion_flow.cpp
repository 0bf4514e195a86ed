/*
 * Runs account deletion in two separate steps, an identity check and then the deletion itself,
 * each a coroutine over the callbacks the caller supplied. Both report through an optional
 * message, where none means success. run() doesn't verify anything, so verifyIdentity has to
 * succeed before it is called.
 */
#include "features/auth/application/account_deletion_flow.h"

namespace lectorio {
namespace {

// The coroutines copy the flow, so a sheet that closes mid-attempt leaves
// them their operations.
QCoro::Task<OptionalMessage> verifyingIdentity(AccountDeletionFlow flow, QString password)
{
    if (!flow.usesPassword()) {
        QCoro::Task<OptionalMessage> confirming = flow.reauthenticate();
        co_return co_await std::move(confirming);
    }
    // Answered here, without calling verifyPassword.
    if (password.isEmpty())
        co_return QStringLiteral("Enter your password to confirm.");
    std::optional<QString> rejection;
    try {
        QCoro::Task<OptionalMessage> checking = flow.verifyPassword(password);
        rejection = co_await std::move(checking);
    } catch (...) {
        // A throw counts as a rejection; the empty string only makes the optional hold a value, as
        // the rejection's own text is never shown.
        rejection = QString();
    }
    if (rejection)
        co_return QStringLiteral("Incorrect password.");
    co_return std::nullopt;
}

QCoro::Task<OptionalMessage> running(AccountDeletionFlow flow)
{
    QCoro::Task<OptionalMessage> deleting = flow.deleteAccount();
    // The account goes first: if that fails, its message is returned and local data and onboarding
    // stay untouched.
    if (OptionalMessage failure = co_await std::move(deleting))
        co_return failure;
    QCoro::Task<> wiping = flow.wipeLocalData();
    co_await std::move(wiping);
    QCoro::Task<> resetting = flow.resetOnboarding();
    co_await std::move(resetting);
    co_return std::nullopt;
}

} // namespace

bool AccountDeletionFlow::usesPassword() const
{
    // An empty optional differs from both names, so an account without a provider uses the
    // password.
    return provider != QLatin1String("apple") && provider != QLatin1String("google");
}

QString AccountDeletionFlow::providerLabel() const
{
    // Everything but Google reads as Apple, so the label is meaningful only when usesPassword() is
    // false.
    return provider == QLatin1String("google") ? QStringLiteral("Google") : QStringLiteral("Apple");
}

QString AccountDeletionFlow::secondFactorHint() const
{
    return QStringLiteral("You'll re-confirm with ") + providerLabel() + QStringLiteral(" to continue.");
}

QCoro::Task<OptionalMessage> AccountDeletionFlow::verifyIdentity(QString password) const
{
    return verifyingIdentity(*this, std::move(password));
}

QCoro::Task<OptionalMessage> AccountDeletionFlow::run() const { return running(*this); }

bool isDeleteConfirmation(const QString &typed) { return typed.trimmed().toUpper() == QLatin1String("DELETE"); }

} // namespace lectorio
