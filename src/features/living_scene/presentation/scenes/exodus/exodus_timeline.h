#pragma once

// The parted sea's timed values, retargeted on each apply, and the values
// they give at one clock time.

#include "features/living_scene/presentation/scenes/eased_fields_timeline.h"
#include "features/living_scene/presentation/scenes/exodus/exodus_values.h"

namespace lectorio {

class ExodusTimeline final : public EasedFieldsTimeline<ExodusFields, ExodusTargets> {
public:
    ExodusTimeline();
};

} // namespace lectorio
