#pragma once

#include "shared/widgets/gestures/tap_surface.h"

#include <functional>
#include <optional>

namespace lectorio {

// A flat button of the primary colour: an optional icon, then its label.
class ReaderTextButton final : public TapSurface {
    Q_OBJECT
public:
    ReaderTextButton(QString label, std::optional<QString> icon, std::function<void()> onTap,
                     QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    std::optional<QString> _icon;
};

} // namespace lectorio
