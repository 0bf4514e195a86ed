/*
 * Assembles the history section from its title, text, the animated scan and a two-entry legend.
 * The legend dots use the same two colour constants that TopicHistoryScan gives its painter, so
 * changing a constant changes both together.
 */
#include "features/topics/presentation/widgets/explainers/topics_history_section.h"

#include "features/topics/presentation/widgets/detail/topic_chart_painter.h"
#include "features/topics/presentation/widgets/explainers/explainer_parts.h"
#include "features/topics/presentation/widgets/explainers/topic_history_scan.h"
#include "shared/widgets/pills/colour_dot.h"

namespace lectorio {

TopicsHistorySection::TopicsHistorySection(QWidget *parent) : QWidget(parent), _scan(new TopicHistoryScan)
{
    setObjectName(QStringLiteral("TopicsHistorySection"));
    buildExplainerSection(this, kTitle, kText, 1.35, _scan,
                          {explainerLegendEntry(new ColourDot(kTopicDefinitionColor, 10), QStringLiteral("Definition (the idea)")),
                           explainerLegendEntry(new ColourDot(kTopicWordColor, 10), QStringLiteral("Word (the term)"))});
}

} // namespace lectorio
