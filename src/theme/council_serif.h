#pragma once

// The serif of every council view: the platform's serif family, weight 500
// unless told otherwise.

#include "shared/widgets/text/kit_text.h"

#include <optional>

namespace lectorio {

struct CouncilSerifOptions {
    ColourRole color; // AppColors::text when empty
    bool italic = false;
    int fontWeight = 500;
    std::optional<double> height; // line height, a multiple of the size
};

[[nodiscard]] KitTextStyle councilSerif(double size, const CouncilSerifOptions &options = {});

} // namespace lectorio
