#pragma once

// A settings row with a switch; a tap anywhere on it flips the value.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class KitSwitch;

class SettingsSwitchRow final : public TapSurface {
    Q_OBJECT
public:
    SettingsSwitchRow(QString title, bool value, std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    [[nodiscard]] KitSwitch *toggle() const { return _switch; }
    // Shown in place, the switch sliding, without asking the callback.
    void setValue(bool value);
    [[nodiscard]] QWidget *title() const { return _title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _describe();

    QString _titleText;
    KitSwitch *_switch;
    QWidget *_title;
};

} // namespace lectorio
