#pragma once

#include <QString>

namespace lectorio {

// The author's part of "/letters/author/<slug>": lower case, every run of
// characters outside a-z and 0-9 one "_", none at either end.
[[nodiscard]] QString letterAuthorSlug(const QString &name);

} // namespace lectorio
