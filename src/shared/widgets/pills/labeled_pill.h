#pragma once

// A tappable pill with an icon and a label.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class LabeledPill final : public TapSurface {
    Q_OBJECT
public:
    LabeledPill(QString icon, QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QString _label;
};

} // namespace lectorio
