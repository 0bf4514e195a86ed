/*
 * Turns the kinds found in a list of entries into a sideways scrolling row of filter chips. The
 * chips and the stored kinds run in parallel, shifted by one: chip 0 is "All" and chip i stands
 * for kind i - 1. A tap reports the kind through the callback, setChosen() marks the matching
 * chip, and offersTabsFor() tells the owner whether the row still suits a changed list.
 */
#include "features/journal/presentation/widgets/journal_kind_tabs.h"

#include "features/journal/application/journal_home_rules.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace lectorio {

namespace {

// The chosen tab's label is bolder and underlined in the primary colour.
ChipLook journalTabLook()
{
    return {.font = kitFont(13.5, 600),
            .selectedFont = kitFont(13.5, 700),
            .height = JournalKindTabs::kHeight,
            .padding = 0,
            .idle = {.ink = &AppColors::textSecondary},
            .selected = {.fill = &AppColors::primary, .ink = &AppColors::text},
            .underline = ChipLook::Underline{.gap = 5, .thickness = 2.5, .radius = 2}};
}

} // namespace

JournalKindTabs::JournalKindTabs(const QList<JournalEntry> &entries, std::optional<JournalEntryKind> chosen,
                                 Choose onChoose, QWidget *parent)
    : QWidget(parent), _kinds(journalTabKinds(entries))
{
    setObjectName(QStringLiteral("JournalKindTabs"));
    const QList<JournalEntryKind> &kinds = _kinds;
    auto *outer = flushRow(this);
    // Without kinds the widget takes no height and the chip list stays empty, so setChosen() and
    // labels() have nothing to go through.
    if (kinds.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    setFixedHeight(kHeight);
    auto *strip = new QWidget;
    auto *row = paddedRow(strip, QMargins(16, 0, 16, 0), 18);
    // The outer lambda may capture by reference because it runs only inside the constructor. The
    // tap handler outlives it and so holds its own copies of the callback and the kind.
    const auto add = [&](const QString &label, bool selected, std::optional<JournalEntryKind> kind) {
        auto *tab = new SelectableChip(label, selected, [onChoose, kind] {
            if (onChoose)
                onChoose(kind);
        }, journalTabLook());
        tab->setObjectName(QStringLiteral("journal-tab-") + label);
        tab->setAccessibleName(label);
        _tabs.append(tab);
        row->addWidget(tab);
    };
    // "All" has to be added first, since setChosen() relies on it being chip 0; its empty kind
    // means no filter.
    add(QStringLiteral("All"), !chosen, std::nullopt);
    for (JournalEntryKind kind : kinds)
        add(JournalEntryKindMeta::label(kind), chosen == kind, kind);
    row->addStretch(1);
    auto *scroll = new QScrollArea;
    makePlainHorizontalStrip(*scroll, strip);
    scroll->setFixedHeight(kHeight);
    outer->addWidget(scroll);
}

bool JournalKindTabs::offersTabsFor(const QList<JournalEntry> &entries) const
{
    // Compares the order as well as the contents.
    return journalTabKinds(entries) == _kinds;
}

void JournalKindTabs::setChosen(std::optional<JournalEntryKind> chosen)
{
    // Chip 2 is compared with kind 1, for example. A chosen kind that has no chip leaves all of
    // them unselected.
    for (qsizetype i = 0; i < _tabs.size(); ++i)
        _tabs[i]->setSelected(i == 0 ? !chosen : chosen == _kinds.value(i - 1));
}

QStringList JournalKindTabs::labels() const
{
    QStringList labels;
    for (const SelectableChip *tab : _tabs)
        labels.append(tab->label());
    return labels;
}

} // namespace lectorio
