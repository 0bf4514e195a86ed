#pragma once

#include <QString>

namespace lectorio {

// The maker's support mailbox (a build setting): the recipient of every
// feedback e-mail and the address copied when no mail program opens.
[[nodiscard]] QString supportEmailAddress();

// The build number of this build (a build setting beside the version).
[[nodiscard]] QString appBuildNumber();

} // namespace lectorio
