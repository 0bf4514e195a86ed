/*
 * Assembles the common layout of the explanatory sections: buildExplainerSection() fills a widget
 * supplied by the caller, and explainerLegendEntry() makes the entries for its legend.
 */
#include "features/topics/presentation/widgets/explainers/explainer_parts.h"

#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

QWidget *explainerLegendEntry(QWidget *mark, const QString &label)
{
    // Created without a parent; the entry takes over the mark, and the caller has to place the
    // entry.
    auto *entry = new QWidget;
    entry->setObjectName(QStringLiteral("TopicsExplainerLegend:") + label);
    auto *row = flushRow(entry, 6);
    row->addWidget(mark, 0, Qt::AlignVCenter);
    row->addWidget(new KitText(label, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}), 0,
                   Qt::AlignVCenter);
    return entry;
}

void buildExplainerSection(QWidget *section, const QString &title, const QString &text, double textLineHeight,
                           QWidget *drawing, const QList<QWidget *> &legend)
{
    // A widget holds only one layout, so the section must come without one and be filled only
    // once.
    auto *column = flushColumn(section, 0);
    column->addWidget(new KitText(title, {.font = kitFont(19, 700)}));
    column->addSpacing(8);
    column->addWidget(new KitText(text, {.font = kitFont(13), .colour = &AppColors::textMuted, .lineHeight = textLineHeight}));
    column->addSpacing(12);
    // The layout makes the drawing a child of the section, which then deletes it.
    column->addWidget(drawing);
    column->addSpacing(8);
    auto *keys = new QWidget;
    keys->setObjectName(QStringLiteral("TopicsExplainerLegend"));
    auto *wrap = flushWrap(keys, 18, 6);
    for (QWidget *entry : legend)
        wrap->addWidget(entry);
    column->addWidget(keys);
}

} // namespace lectorio
