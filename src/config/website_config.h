#pragma once

#include <QString>

namespace lectorio {

// The product website's host name (a build setting), whose "/open" links the
// program accepts as deep links.
[[nodiscard]] QString websiteHost();

} // namespace lectorio
