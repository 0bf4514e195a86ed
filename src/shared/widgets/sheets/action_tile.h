#pragma once

// One row of an actions sheet: a leading icon in the primary colour and its
// text, the whole row tappable.

#include "shared/widgets/gestures/icon_label_surface.h"

#include <QString>

namespace lectorio {

class ActionTile final : public IconLabelSurface {
    Q_OBJECT
public:
    ActionTile(QString icon, QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
