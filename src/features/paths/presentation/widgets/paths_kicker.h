#pragma once

// A small upper-case caption above a title.

#include "shared/widgets/text/kit_text.h"

#include <QColor>

#include <optional>

namespace lectorio {

// Upper case, 10.5 points, extra bold, spaced 1.1; muted when no colour is given.
[[nodiscard]] KitText *makePathsKicker(const QString &text, std::optional<QColor> colour = std::nullopt,
                                       QWidget *parent = nullptr);

} // namespace lectorio
