/*
 * Rebuilds a card from the store's reference links each time the store reports a change. The links
 * are tallied into a BarSection, which BarSectionView turns into a heading and coloured bars;
 * without links a short hint takes the card's place. No widget content is updated in place, so the
 * card just built is the one thing kept between refreshes.
 */
#include "features/analytics/presentation/widgets/reference_insights.h"

#include "features/analytics/application/analytics_color.h"
#include "features/analytics/application/reference_type_display.h"
#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

// The order of the bars is the order referenceTypesByCount returns; nothing here sorts again.
BarSection referenceTypeSection(const QList<ReferenceLink> &links)
{
    BarSection section{QStringLiteral("Reference Types"), {}};
    for (const ReferenceTypeTally &tally : referenceTypesByCount(links))
        section.items.push_back({referenceTypeDisplayLabel(tally.first), tally.second, referenceTypeColorText(tally.first)});
    return section;
}

// Reads the section during construction and keeps no reference to it, so a temporary may be
// passed. Without items the title is left out too.
BarSectionView::BarSectionView(const BarSection &section, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BarSection:") + section.title);
    auto *column = flushColumn(this, 0);
    if (section.items.isEmpty()) {
        column->addWidget(new KitText(QStringLiteral("No data yet."), {.font = kitFont(13), .colour = &AppColors::textMuted}));
        return;
    }
    column->addWidget(new KitText(section.title, {.font = kitFont(15, 600), .colour = &AppColors::primary}));
    column->addSpacing(10);
    // Starting at 1 keeps the scale above zero even if all counts are 0. Counts of 6 and 3 give a
    // scale of 6, so the second bar stands for half of the largest.
    int scale = 1;
    for (const BarItem &item : section.items)
        scale = std::max(scale, item.count);
    QList<AnalyticsBarItem> rows;
    // fromRgba keeps the alpha of the parsed colour, which the QColor constructor taking a QRgb
    // would ignore.
    for (const BarItem &item : section.items)
        rows.push_back({item.label, item.count, QColor::fromRgba(analyticsColorArgb(item.color))});
    column->addWidget(new AnalyticsBarList(std::move(rows), scale));
}

ReferenceInsights::ReferenceInsights(BibleStudyStore &store, QWidget *parent) : QWidget(parent), _store(store)
{
    setObjectName(QStringLiteral("ReferenceInsights"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _store.onChanged(this, [this] { refresh(); });
    refresh();
}

void ReferenceInsights::refresh()
{
    // Null on the first call, which delete accepts. Later the old card leaves the layout as it is
    // destroyed, so it never stands beside the new one.
    delete _shown;
    const QList<ReferenceLink> &links = _store.references();
    AnalyticsCardFrame *frame = nullptr;
    if (links.isEmpty()) {
        frame = new AnalyticsCardFrame(0, 0, 24);
        frame->body()->addWidget(new KitText(QStringLiteral("Add references to see type and tag insights."),
                                             {.font = kitFont(13), .colour = &AppColors::textMuted}));
    } else {
        frame = new AnalyticsCardFrame(8, 8, 16);
        QVBoxLayout *body = frame->body();
        body->addWidget(new KitText(QStringLiteral("Reference Type Breakdown"),
                                    {.font = kitFont(18, 700), .colour = &AppColors::text}));
        body->addSpacing(6);
        body->addWidget(new KitText(QString::number(links.size()) + QStringLiteral(" total references"),
                                    {.font = kitFont(13), .colour = &AppColors::textSecondary}));
        body->addSpacing(16);
        body->addWidget(new BarSectionView(referenceTypeSection(links)));
    }
    frame->setObjectName(links.isEmpty() ? QStringLiteral("ReferenceInsightsEmpty") : QStringLiteral("ReferenceInsightsCard"));
    _shown = frame;
    layout()->addWidget(frame);
    // Qt leaves a child added to an already visible parent hidden until it is shown, which is the
    // case for refreshes after the first display.
    frame->show();
}

} // namespace lectorio
