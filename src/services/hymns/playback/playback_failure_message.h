#pragma once

#include <QString>

namespace lectorio {

// What a user reads when the app-wide player could not start a recording:
// "Couldn't play <subject>: <cause>." (the cause as the player gave it).
[[nodiscard]] QString playbackFailureMessage(const QString &subject, const QString &cause);

} // namespace lectorio
