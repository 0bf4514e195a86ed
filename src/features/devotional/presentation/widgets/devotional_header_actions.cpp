/*
 * Builds a row of one or two pills, giving each its callback as it is made, so the widget itself
 * keeps no state.
 */
#include "features/devotional/presentation/widgets/devotional_header_actions.h"

#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/labeled_pill.h"

#include <QHBoxLayout>

namespace lectorio {

DevotionalHeaderActions::DevotionalHeaderActions(std::function<void()> onStreak, std::function<void()> onCustomize,
                                                 QWidget *parent)
    : QWidget(parent)
{
    auto *row = flushRow(this, 0);
    // SetFixedSize holds the widget at the row's size hint, so a surrounding layout cannot stretch
    // the pills.
    row->setSizeConstraint(QLayout::SetFixedSize);
    if (onStreak) {
        row->addWidget(new LabeledPill(QStringLiteral("insights"), QStringLiteral("Streak"), std::move(onStreak)));
        row->addSpacing(8);
    }
    row->addWidget(new LabeledPill(QStringLiteral("tune"), QStringLiteral("Customize"), std::move(onCustomize)));
}

} // namespace lectorio
