#pragma once

// The hand-made admin reports under tests/fixtures/admin/, and a way to see
// how a reader fails.

#include "utils/json.h"

#include <QString>

#include <functional>

namespace lectorio::test {

[[nodiscard]] Json adminFixture(const QString &name);

// The JsonError message a read raised, or none when it read.
[[nodiscard]] std::optional<QString> readFailure(const std::function<void()> &read);

} // namespace lectorio::test
