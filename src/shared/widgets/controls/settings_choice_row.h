#pragma once

// A settings row: the title, the current choice and a chevron; a tap opens
// the choice. The choice takes all the room the title leaves, cut only when
// that is too little.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class SettingsChoiceRow final : public TapSurface {
    Q_OBJECT
public:
    SettingsChoiceRow(QString title, QString value, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The rows' bottom line, 0.5 in the border colour.
void paintSettingsRowLine(QWidget &row);

} // namespace lectorio
