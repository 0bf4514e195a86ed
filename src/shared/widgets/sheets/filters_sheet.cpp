/*
 * Base for filter sheets that change in place. A subclass calls buildColumn() once and fills the
 * returned layout; taps wrapped by choice() run their step and then refresh through the subclass's
 * showChoices().
 */
#include "shared/widgets/sheets/filters_sheet.h"

#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

FiltersSheetColumn::FiltersSheetColumn(const QString &objectName, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Must run before showAnyOn(), which uses the button created here.
QVBoxLayout *FiltersSheetColumn::buildColumn(const QString &clearName, std::function<void()> onClear)
{
    _content = new QWidget;
    layout()->addWidget(_content);
    auto *column = flushColumn(_content, 10);
    auto *button = new TapSurface(std::move(onClear));
    button->setObjectName(clearName);
    auto *buttonLayout = new QHBoxLayout(button);
    buttonLayout->setContentsMargins(8, 6, 0, 6);
    buttonLayout->addWidget(new KitText(QStringLiteral("Clear all"),
                                        {.font = kitFont(14, 700), .colour = &AppColors::primary, .wrap = false}));
    _clear = button;
    column->addWidget(topSheetTitle(QStringLiteral("Filters"), _clear));
    showAnyOn(false);
    return column;
}

// The closure holds a QPointer, so it may outlive the sheet: called after that, it runs neither
// the step nor the refresh. The step comes first so that showChoices() reads the changed model.
std::function<void()> FiltersSheetColumn::choice(std::function<void()> step)
{
    return [self = QPointer<FiltersSheetColumn>(this), step = std::move(step)] {
        if (!self)
            return;
        step();
        self->showChoices();
    };
}

void FiltersSheetColumn::showAnyOn(bool anyOn)
{
    _anyOn = anyOn;
    _clear->setVisible(anyOn);
}

} // namespace lectorio
