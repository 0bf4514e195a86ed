#pragma once

// The reading plan's buttons: full-width filled in the primary colour, or a
// plain text button in it.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class DevotionalPlanButton final : public TapSurface {
    Q_OBJECT
public:
    DevotionalPlanButton(QString label, bool primary, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    bool _primary;
};

} // namespace lectorio
