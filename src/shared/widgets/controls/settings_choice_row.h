#pragma once

// A settings row: the title, the current choice and a chevron; a tap opens the choice.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class SettingsChoiceRow final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kValueMaxWidth = 180;

    SettingsChoiceRow(QString title, QString value, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The rows' bottom line, 0.5 in the border colour.
void paintSettingsRowLine(QWidget &row);

} // namespace lectorio
