/*
 * Maps a kind name to its enum value by exact, case-sensitive comparison, so "Psalm" gives hymn.
 */
#include "models/hymns/hymn.h"

namespace lectorio {

HymnKind hymnKindNamed(std::string_view name)
{
    if (name == "psalm")
        return HymnKind::psalm;
    if (name == "canticle")
        return HymnKind::canticle;
    if (name == "doxology")
        return HymnKind::doxology;
    return HymnKind::hymn;
}

} // namespace lectorio
