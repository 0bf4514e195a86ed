/*
 * Flattens a featured verse into one passage list, which is never empty.
 */
#include "features/analyze/application/featured_verse.h"

namespace lectorio {

QList<PassageRef> FeaturedVerse::allPassages() const
{
    QList<PassageRef> passages{ref};
    passages.append(companions);
    return passages;
}

} // namespace lectorio
