#pragma once

// One row of the drawer's menu and of its settings dock: an icon (or a
// tinted SVG asset), the label and a chevron, over a thin line.

#include "shared/widgets/gestures/tap_surface.h"

#include <optional>

namespace lectorio {

struct DrawerMenuRowSpec {
    QString icon;
    QString label;
    std::optional<QString> svgAsset;
    bool accented = false;
    bool divider = true;
};

class DrawerMenuRow final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;

    DrawerMenuRow(DrawerMenuRowSpec spec, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const DrawerMenuRowSpec &spec() const { return _spec; }
    [[nodiscard]] QSize sizeHint() const override { return {240, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DrawerMenuRowSpec _spec;
};

} // namespace lectorio
