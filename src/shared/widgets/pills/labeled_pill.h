#pragma once

// A tappable pill with an icon and a label.

#include "shared/widgets/gestures/icon_label_surface.h"

namespace lectorio {

class LabeledPill final : public IconLabelSurface {
    Q_OBJECT
public:
    LabeledPill(QString icon, QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
