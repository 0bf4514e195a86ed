/*
 * Maps each node kind to a fixed colour and a display label through two separate switches. A new
 * kind needs a case in both, as well as an entry in the header's array.
 */
#include "features/topic_orbit/domain/orbit_node_kind.h"

namespace lectorio {

quint32 orbitNodeKindColor(OrbitNodeKind kind)
{
    // There is no default case, so compilers that check enum switches can warn when a kind is
    // missing. Kinds listed together share a colour on purpose of the map only; their labels stay
    // distinct.
    switch (kind) {
    case OrbitNodeKind::verse:
    case OrbitNodeKind::passage:
        return 0xFF7B6EF6;
    case OrbitNodeKind::topic:
        return 0xFF34C46B;
    case OrbitNodeKind::related:
        return 0xFF8FD9A8;
    case OrbitNodeKind::letter:
        return 0xFF4FA3F7;
    case OrbitNodeKind::hymn:
        return 0xFFE0679A;
    case OrbitNodeKind::reference:
    case OrbitNodeKind::rendering:
        return 0xFFE2B93B;
    case OrbitNodeKind::note:
        return 0xFFE67E22;
    case OrbitNodeKind::hebrew:
        return 0xFF1FA67A;
    case OrbitNodeKind::greek:
        return 0xFF3B82C4;
    case OrbitNodeKind::collocate:
        return 0xFFF08A5D;
    case OrbitNodeKind::dimension:
    case OrbitNodeKind::phrase:
        return 0xFF7F8C8D;
    }
    // Reached only by a value that is no listed enumerator; it gets the same opaque grey as
    // dimension and phrase.
    return 0xFF7F8C8D;
}

QString orbitNodeKindLabel(OrbitNodeKind kind)
{
    switch (kind) {
    case OrbitNodeKind::verse:
        return QStringLiteral("This verse");
    case OrbitNodeKind::passage:
        return QStringLiteral("Passage");
    case OrbitNodeKind::topic:
        return QStringLiteral("Topic");
    case OrbitNodeKind::related:
        return QStringLiteral("Related topic");
    case OrbitNodeKind::letter:
        return QStringLiteral("Church letter");
    case OrbitNodeKind::hymn:
        return QStringLiteral("Hymn");
    case OrbitNodeKind::reference:
        return QStringLiteral("Reference");
    case OrbitNodeKind::note:
        return QStringLiteral("Note");
    case OrbitNodeKind::hebrew:
        return QStringLiteral("Hebrew word");
    case OrbitNodeKind::greek:
        return QStringLiteral("Greek word");
    case OrbitNodeKind::rendering:
        return QStringLiteral("English rendering");
    case OrbitNodeKind::collocate:
        return QStringLiteral("Nearby word");
    case OrbitNodeKind::dimension:
        return QStringLiteral("Connection");
    case OrbitNodeKind::phrase:
        return QStringLiteral("Phrase");
    }
    // The label has no such stand-by text: an unlisted value yields an empty string.
    return {};
}

} // namespace lectorio
