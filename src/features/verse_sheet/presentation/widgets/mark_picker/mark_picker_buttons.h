#pragma once

// The picker's two buttons: "Remove" outlined in rose, and the filled
// primary button that saves.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class MarkPickerButton final : public TapSurface {
    Q_OBJECT
public:
    enum class Look { removeOutlined, saveFilled };
    static constexpr int kHeight = 44;

    MarkPickerButton(QString label, Look look, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] Look look() const { return _look; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    Look _look;
};

} // namespace lectorio
