/*
 * Shows a titled bottom sheet whose rows can be replaced as a whole while it is open. The caller's
 * makeRows supplies the content; a SettingsSheetRows there swaps its body on each rebuild, and the
 * sheet around it stays.
 */
#include "shared/widgets/sheets/settings_sheet.h"

#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

SettingsSheetRows::SettingsSheetRows(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void SettingsSheetRows::scheduleRebuild() { _rebuild.schedule(); }

void SettingsSheetRows::rebuild()
{
    // The place of the focus must be read before the old rows go, since deleting them loses it.
    const int focused = focusPlaceWithin(_body);
    // Deleting the body also takes it out of the layout, so bodies never stack up; on the first
    // build it is null, which delete ignores.
    delete _body;
    _body = new QWidget(this);
    auto *rows = flushColumn(_body, 0);
    buildRows(*rows);
    layout()->addWidget(_body);
    showNowWithFocus(_body, focused);
}

QCoro::Task<> showSettingsSheet(QPointer<QWidget> context, QString name, QString title,
                                std::function<QWidget *()> makeRows)
{
    auto builder = [name, title, makeRows](ModalSheet &) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(name);
        auto *column = paddedColumn(body, QMargins(20, 4, 20, 24), 4);
        column->addWidget(new KitText(title, {.font = kitFont(20, QFont::Bold), .colour = &AppColors::text}));
        column->addWidget(makeRows());
        return body;
    };
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(context, builder);
    (void)co_await std::move(sheet);
}

} // namespace lectorio
