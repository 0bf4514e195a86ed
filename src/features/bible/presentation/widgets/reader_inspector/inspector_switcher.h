#pragma once

// The inspector's content, keyed: a new key cross-fades to the new content
// while it slides in from the right; the same key keeps what is shown.

#include "shared/widgets/effects/keyed_slide_switcher.h"

namespace lectorio {

class InspectorSwitcher final : public KeyedSlideSwitcher {
    Q_OBJECT
public:
    static constexpr int kSwitchMs = 180;
    static constexpr double kSlideShare = 0.08;

    explicit InspectorSwitcher(QWidget *parent = nullptr)
        : KeyedSlideSwitcher(std::chrono::milliseconds(kSwitchMs), kSlideShare, parent)
    {
    }
};

} // namespace lectorio
