/*
 * Assembles the explainer section from its title, text, the connection graph and two legend
 * entries. The graph is created first and kept in a member, so graph() can return it after it has
 * been passed to buildExplainerSection.
 */
#include "features/topics/presentation/widgets/explainers/topics_connection_section.h"

#include "features/topics/presentation/widgets/explainers/explainer_parts.h"
#include "features/topics/presentation/widgets/explainers/topic_connection_graph.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "theme/app_colors.h"

namespace lectorio {

TopicsConnectionSection::TopicsConnectionSection(QWidget *parent)
    : QWidget(parent), _graph(new TopicConnectionGraph)
{
    setObjectName(QStringLiteral("TopicsConnectionSection"));
    // A corner radius of 5 on the 10 by 10 box below makes a round dot.
    auto *handDot = new DecoratedBox([] { return BoxDecoration{.color = AppColors::textSecondary(), .radii = CornerRadii::all(5)}; });
    handDot->setFixedSize(10, 10);
    auto *sparkle = new KitIcon(QStringLiteral("auto_awesome"), 14, [] { return QColor(0xF5, 0xB6, 0x42); });
    buildExplainerSection(this, kTitle, kText, 0, _graph,
                          {explainerLegendEntry(handDot, QStringLiteral("Tagged by hand")),
                           explainerLegendEntry(sparkle, QStringLiteral("Matched by AI"))});
}

} // namespace lectorio
