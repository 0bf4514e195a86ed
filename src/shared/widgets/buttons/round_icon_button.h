#pragma once

// A square icon target that shows a faint round ink while it is held.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class RoundIconButton final : public TapSurface {
    Q_OBJECT
public:
    // `label` is its semantic label and, when `tooltip` is set, its tooltip too.
    RoundIconButton(const QString &icon, double iconSize, int side, const QString &label, bool tooltip,
                    std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
