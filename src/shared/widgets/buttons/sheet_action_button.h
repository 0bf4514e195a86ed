#pragma once

// The full-width filled button with an icon at the foot of a sheet
// ("Open In Bible", "Reference this section").

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class SheetActionButton final : public TapSurface {
    Q_OBJECT
public:
    SheetActionButton(QString icon, QString label, std::function<void()> onTap, QWidget *parent = nullptr);
    // The book icon and "Open In Bible".
    [[nodiscard]] static SheetActionButton *openInBible(std::function<void()> onTap);
    [[nodiscard]] const QString &label() const { return _label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QString _label;
};

} // namespace lectorio
