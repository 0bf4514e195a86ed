#pragma once

// The full-width filled button with an icon at the foot of a sheet
// ("Open In Bible", "Reference this section").

#include "shared/widgets/gestures/icon_label_surface.h"

namespace lectorio {

class SheetActionButton final : public IconLabelSurface {
    Q_OBJECT
public:
    SheetActionButton(QString icon, QString label, std::function<void()> onTap, QWidget *parent = nullptr);
    // The book icon and "Open In Bible".
    [[nodiscard]] static SheetActionButton *openInBible(std::function<void()> onTap);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
