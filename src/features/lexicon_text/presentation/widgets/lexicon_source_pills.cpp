/*
 * Builds a row of wrapping chips, first one per lexicon entry and then one per extra label, all
 * sharing one index range. A press reports the chip's index through the callback and changes no
 * selection here; the owner answers by calling setSelected(), which restyles the existing chips.
 */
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
    : QWidget(parent)
{
    QStringList labels;
    for (const LexiconEntryRecord &entry : entries)
        labels.append(entry.sourceLabel);
    // Extra views continue the numbering: after three entries the first extra has index 3, so the
    // owner must tell the two kinds apart by the entry count.
    labels.append(extraLabels);
    auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, this);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const int index = int(i);
        auto *pill = new SelectableChip(labels[i], index == selectedIndex, [onSelect, index] {
            // The callback may be empty, in which case a press reports nothing.
            if (onSelect)
                onSelect(index);
        }, sourcePillLook(), this);
        pill->announce();
        _pills.append(pill);
        wrap->addWidget(pill);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Wrapping makes the height depend on the width, so the parent layout has to ask for it.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QStringList LexiconSourcePills::labels() const
{
    QStringList labels;
    for (const SelectableChip *pill : _pills)
        labels.append(pill->label());
    return labels;
}

void LexiconSourcePills::setSelected(int index)
{
    // The full pass also clears the former choice; an index outside the list, such as -1, leaves
    // no pill selected.
    for (qsizetype i = 0; i < _pills.size(); ++i)
        _pills.at(i)->setSelected(i == index);
}

} // namespace lectorio
