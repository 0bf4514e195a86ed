#pragma once

// Small readers the auth endpoints' files share.

#include "json_body.h"

#include <QString>

namespace lectorio::local {

// The text at `key`, or empty when absent or not text.
[[nodiscard]] QString bodyText(const Json &body, const char *key);
// Only digests of tokens and codes are stored.
[[nodiscard]] QString sha256Base64Url(const QString &value);
// The providers the browser form stands in for.
[[nodiscard]] bool isStandInProvider(const QString &provider);

} // namespace lectorio::local
