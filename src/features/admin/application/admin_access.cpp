/*
 * Asks the admin question once per user and shares the stored answer among callers.
 */
#include "features/admin/application/admin_access.h"

namespace lectorio {

QCoro::Task<bool> AdminAccess::check(std::shared_ptr<AdminAccess> self)
{
    const QString userId = self->_currentUserId();
    if (userId.isEmpty())
        co_return false;
    // A changed user id replaces the stored answer, so one user's result is not given to the next.
    if (!self->_answer || self->_askedFor != userId) {
        self->_askedFor = userId;
        self->_answer.emplace(self->_ask());
    }
    // A local copy, because a question for another user may replace the member during the wait.
    const SharedTask<bool> answer = *self->_answer;
    co_return co_await answer.get();
}

} // namespace lectorio
