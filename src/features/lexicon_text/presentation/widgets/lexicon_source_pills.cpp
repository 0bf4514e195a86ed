#include "features/lexicon_text/presentation/widgets/lexicon_source_pills.h"

#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>

#include <cmath>

namespace lectorio {

namespace {

ChipLook sourcePillLook()
{
    const QFont font = kitFont(12, 700);
    return {.font = font,
            .height = std::max(32, int(std::ceil(QFontMetricsF(font).height())) + 12),
            .idle = {.fill = &AppColors::surfaceLight, .outline = &AppColors::border, .ink = &AppColors::textSecondary,
                     .pressInk = &AppColors::text},
            .selected = {.fill = &AppColors::primary, .outline = &AppColors::primary, .ink = &AppColors::background,
                         .pressInk = &AppColors::text},
            .press = ChipLook::Press::overBox,
            .pressAlpha = 0.08};
}

} // namespace

LexiconSourcePills::LexiconSourcePills(QList<LexiconEntryRecord> entries, int selectedIndex,
                                       std::function<void(int)> onSelect, QStringList extraLabels, QWidget *parent)
    : QWidget(parent), _selectedIndex(selectedIndex), _onSelect(std::move(onSelect))
{
    new WrapLayout(6, 6, Qt::AlignLeft, this);
    for (const LexiconEntryRecord &entry : entries)
        addPill(entry.sourceLabel);
    for (const QString &label : extraLabels)
        addPill(label);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LexiconSourcePills::addPill(const QString &label)
{
    const int index = int(_pills.size());
    auto *pill = new SelectableChip(label, index == _selectedIndex, [onSelect = _onSelect, index] {
        if (onSelect)
            onSelect(index);
    }, sourcePillLook(), this);
    pill->announce();
    _pills.append(pill);
    layout()->addWidget(pill);
}

} // namespace lectorio
