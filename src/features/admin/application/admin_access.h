#pragma once

// Whether the signed-in user is an operator, asked of the admin function once
// per signed-in user (or session, as the caller names them) and kept for the run. Only a hint for what the interface
// offers: the function refuses every report to a caller it does not know.

#include "utils/async.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class AdminAccess final {
public:
    // Who is signed in (empty when signed out), and the question to ask for them.
    AdminAccess(std::function<QString()> currentUserId, std::function<QCoro::Task<bool>()> ask)
        : _currentUserId(std::move(currentUserId)), _ask(std::move(ask))
    {
    }

    // False without a signed-in user, and then nothing is asked; the answer
    // for a user is shared by every caller until another user signs in.
    static QCoro::Task<bool> check(std::shared_ptr<AdminAccess> self);

private:
    std::function<QString()> _currentUserId;
    std::function<QCoro::Task<bool>()> _ask;
    QString _askedFor;
    std::optional<SharedTask<bool>> _answer;
};

} // namespace lectorio
