/*
 * Shows a labelled switch bound to one flag of AdminIncludeMySwitches, chosen by the read and
 * write member pointers handed in. A flip goes out through write, and the changed signal makes the
 * switch read the flag again, so toggles on the same flag stay in step.
 */
#include "features/admin/presentation/widgets/admin_include_my_toggle.h"

#include "features/admin/application/admin_providers.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPointer>

namespace lectorio {

AdminIncludeMyActivityToggle::AdminIncludeMyActivityToggle(AdminIncludeMySwitches &switches, Read read, Write write,
                                                           const QString &label, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminIncludeMyActivityToggle"));
    auto *row = flushRow(this, 8);
    row->addWidget(new KitText(label, {.font = kitFont(11.5), .colour = &AppColors::textMuted}), 1, Qt::AlignVCenter);
    // Lets the toggle outlive the switches object: a flip after that object is destroyed does
    // nothing.
    QPointer<AdminIncludeMySwitches> owner(&switches);
    _switch = new KitSwitch((switches.*read)(), [owner, write](bool on) {
        if (owner)
            ((*owner).*write)(on);
    }, label);
    _switch->setScale(0.75);
    auto *box = new QWidget;
    box->setFixedHeight(30);
    auto *boxRow = flushRow(box);
    boxRow->addWidget(_switch, 0, Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(box);
    // owner needs no check here because the signal comes from that very object. With _switch as
    // context, the connection ends when the switch is destroyed.
    connect(&switches, &AdminIncludeMySwitches::changed, _switch,
            [this, owner, read] { _switch->setValue(((*owner).*read)()); });
}

} // namespace lectorio
