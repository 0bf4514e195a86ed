/*
 * Lays out a row with the drawer toggle, the title and the tour button, and a subtitle below it.
 * The shell's metrics decide at construction whether the toggle leads the row or closes it.
 * texts() reads the strings back from the child widgets, so no second copy has to be kept in step.
 */
#include "features/analyze/presentation/widgets/analyze_header.h"

#include "shared/widgets/navigation/feature_tour_button.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/drawer_toggle_button.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

AnalyzeHeader::AnalyzeHeader(Router &router, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeHeader"));
    auto *column = flushColumn(this, 0);
    auto *row = flushRow(nullptr, 0);
    const bool toggleTrailing = shellDrawerToggleTrailing(ShellMetrics::of(this));
    _toggle = new DrawerToggleButton;
    // The toggle is added at just one end: here with 10 px before the title, or after the stretch
    // further down, which pushes it to the far edge.
    if (!toggleTrailing) {
        row->addWidget(_toggle, 0, Qt::AlignVCenter);
        row->addSpacing(10);
    }
    auto *title = new KitText(QStringLiteral("Analyze"), {.font = kitFont(28, 700), .colour = &AppColors::text, .wrap = false});
    title->setObjectName(QStringLiteral("AnalyzeTitle"));
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addSpacing(4);
    _tour = new FeatureTourButton(FeatureTour::analyze, false, &router);
    row->addWidget(_tour, 0, Qt::AlignVCenter);
    row->addStretch(1);
    if (toggleTrailing)
        row->addWidget(_toggle, 0, Qt::AlignVCenter);
    // The row was made without a parent widget; its widgets become children of the header here.
    column->addLayout(row);
    column->addSpacing(2);
    auto *line = new KitText(QStringLiteral("Enter one or more passages"),
                             {.font = kitFont(12.5), .colour = &AppColors::textSecondary, .wrap = false});
    line->setObjectName(QStringLiteral("AnalyzeSubtitle"));
    column->addWidget(line);
}

QStringList AnalyzeHeader::texts() const
{
    QStringList shown;
    // The search goes through all depths, so a KitText inside a nested child would be listed too.
    for (const KitText *text : findChildren<KitText *>())
        shown.append(text->text());
    return shown;
}

} // namespace lectorio
