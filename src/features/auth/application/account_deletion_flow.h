#pragma once

// The identity check and the deletion sequence of account deletion, built
// from the stores' operations so that the flow itself touches no store.

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

using OptionalMessage = std::optional<QString>;

struct AccountDeletionFlow {
    std::optional<QString> provider;
    std::function<QCoro::Task<OptionalMessage>(QString password)> verifyPassword;
    std::function<QCoro::Task<OptionalMessage>()> reauthenticate;
    std::function<QCoro::Task<OptionalMessage>()> deleteAccount;
    std::function<QCoro::Task<>()> wipeLocalData;
    std::function<QCoro::Task<>()> resetOnboarding;

    // E-mail accounts (and those of no known provider) confirm by password.
    [[nodiscard]] bool usesPassword() const;
    [[nodiscard]] QString providerLabel() const;
    [[nodiscard]] QString secondFactorHint() const;

    // None when the identity is confirmed, else the message to show.
    [[nodiscard]] QCoro::Task<OptionalMessage> verifyIdentity(QString password) const;
    // None when the account is deleted and the local data reset.
    [[nodiscard]] QCoro::Task<OptionalMessage> run() const;
};

// The typed confirmation passes: "DELETE" in any case, spaces around allowed.
[[nodiscard]] bool isDeleteConfirmation(const QString &typed);

} // namespace lectorio
