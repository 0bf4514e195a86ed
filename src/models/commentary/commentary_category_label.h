#pragma once

#include "models/commentary/commentary.h"

#include <QString>

namespace lectorio {

// The label a category is shown and copied with ("Western Theology").
[[nodiscard]] QString commentaryCategoryLabel(CommentaryCategory category);

} // namespace lectorio
