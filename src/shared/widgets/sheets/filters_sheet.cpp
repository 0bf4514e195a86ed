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

QVBoxLayout *FiltersSheetColumn::freshColumn()
{
    delete _content;
    _content = new QWidget;
    layout()->addWidget(_content);
    auto *column = flushColumn(_content, 10);
    return column;
}

QWidget *FiltersSheetColumn::filtersTitle(bool anyOn, const QString &clearName, std::function<void()> onClear)
{
    QWidget *clear = nullptr;
    if (anyOn) {
        auto *button = new TapSurface(std::move(onClear));
        button->setObjectName(clearName);
        auto *buttonLayout = new QHBoxLayout(button);
        buttonLayout->setContentsMargins(8, 6, 0, 6);
        buttonLayout->addWidget(new KitText(QStringLiteral("Clear all"),
                                            {.font = kitFont(14, 700), .colour = &AppColors::primary, .wrap = false}));
        clear = button;
    }
    return topSheetTitle(QStringLiteral("Filters"), clear);
}

} // namespace lectorio
