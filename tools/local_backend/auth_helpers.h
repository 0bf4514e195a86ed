#pragma once

// Small readers the auth endpoints' files share.

#include "json_body.h"

#include <QString>

namespace lectorio::local {

// The text at `key`, or empty when absent or not text.
[[nodiscard]] QString bodyText(const Json &body, const char *key);
// An address as stored and compared: trimmed, with only A-Z lowered. Unicode
// case rules would make other mailboxes equal to it (a long s to an s).
[[nodiscard]] QString normalisedAddress(const QString &email);
// Only digests of tokens and codes are stored.
[[nodiscard]] QString sha256Base64Url(const QString &value);
// The providers the browser form stands in for.
[[nodiscard]] bool isStandInProvider(const QString &provider);

} // namespace lectorio::local
