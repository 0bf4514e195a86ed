/*
 * Joins a title and a switch in one tappable row. The row's tap handler passes the opposite of the
 * switch's present value to the callback and leaves the switch as it is. setValue() moves the
 * switch and renews the row's description.
 */
#include "shared/widgets/controls/settings_switch_row.h"

#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/controls/settings_choice_row.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>

namespace lectorio {

SettingsSwitchRow::SettingsSwitchRow(QString title, bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : TapSurface(
          [this, onChanged] {
              if (onChanged)
                  onChanged(!_switch->value());
          },
          parent),
      _titleText(title)
{
    auto *layout = paddedRow(this, QMargins(0, 6, 0, 6), 12);
    _title = new KitText(title, {.font = kitFont(16), .colour = &AppColors::text, .wrap = false});
    layout->addWidget(_title, 1, Qt::AlignVCenter);
    // The tap handler holds its own copy of the callback, so moving the parameter here does not
    // empty that one.
    _switch = new KitSwitch(value, std::move(onChanged));
    layout->addWidget(_switch, 0, Qt::AlignVCenter);
    _describe();
}

void SettingsSwitchRow::setValue(bool value)
{
    _switch->setValue(value);
    // Must follow the change, since the text is read back from the switch.
    _describe();
}

// Row and switch are one node.
void SettingsSwitchRow::_describe()
{
    setSemantics(this, _titleText + (_switch->value() ? QStringLiteral(", on") : QStringLiteral(", off")), true);
}

void SettingsSwitchRow::paintEvent(QPaintEvent *) { paintSettingsRowLine(*this); }

} // namespace lectorio
