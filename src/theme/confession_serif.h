#pragma once

// The serif of the confession screens' headings and cards (and of the
// confession quiz views): EB Garamond, semibold unless told otherwise.

#include "shared/widgets/text/kit_text.h"

#include <optional>

namespace lectorio {

struct ConfessionSerifOptions {
    ColourRole color; // AppColors::text when empty
    int fontWeight = 600;
    std::optional<double> height; // line height, a multiple of the size
    std::optional<double> letterSpacing;
};

[[nodiscard]] KitTextStyle confessionSerif(double size, const ConfessionSerifOptions &options = {});

} // namespace lectorio
