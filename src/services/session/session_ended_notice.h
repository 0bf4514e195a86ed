#pragma once

// What the user is told when the backend no longer accepts their session.

#include <QString>

namespace lectorio {

[[nodiscard]] inline QString sessionEndedNotice()
{
    return QStringLiteral("Your session has expired. Sign in again to keep studying.");
}

} // namespace lectorio
