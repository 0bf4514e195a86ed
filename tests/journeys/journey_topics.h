#pragma once

// The Topics page's featured tiles, as a journey finds them to click.

#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/featured_topics_grid.h"
#include "journey_boot.h"

namespace lectorio::test {

// The shown page's tile of that label, or null. The page lays its lists out
// again once it knows its width, so callers look again on each try.
inline FeaturedTopicTile *featuredTopicTile(QWidget &window, const QString &label)
{
    TopicsScreen *shown = shownWidgetOf<TopicsScreen>(window);
    if (shown && shown->featuredGrid())
        for (FeaturedTopicTile *tile : shown->featuredGrid()->tiles())
            if (tile->label() == label)
                return tile;
    return nullptr;
}

} // namespace lectorio::test
