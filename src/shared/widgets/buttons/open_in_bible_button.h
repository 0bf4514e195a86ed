#pragma once

// The full-width filled "Open In Bible" button with a book icon, at the foot
// of the Scripture preview sheets.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class OpenInBibleButton final : public TapSurface {
    Q_OBJECT
public:
    explicit OpenInBibleButton(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
