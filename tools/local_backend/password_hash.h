#pragma once

#include <QString>

namespace lectorio::local {

// "pbkdf2-sha256$iterations$salt$hash", salt and hash in base64.
[[nodiscard]] QString hashPassword(const QString &password);
[[nodiscard]] bool verifyPassword(const QString &password, const QString &stored);
// A stored form no password matches, checked for an unknown account so that it
// costs the same work as a known one.
[[nodiscard]] QString decoyPasswordHash();

} // namespace lectorio::local
