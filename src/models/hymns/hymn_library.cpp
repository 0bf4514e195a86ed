/*
 * Holds the lookup that gathers a hymn's traditions from the hymnals it appears in and then from
 * its author, each tradition once and in the order found.
 */
#include "models/hymns/hymn_library.h"

#include "models/hymns/author_traditions.h"

#include <QHash>

namespace lectorio {

// One shared, unchanging library, built on first use; the reference stays valid until the program
// exits.
const HymnLibrary &HymnLibrary::empty()
{
    static const HymnLibrary library;
    return library;
}

QStringList HymnLibrary::traditionsFor(const QString &hymnId) const
{
    QHash<QString, QString> traditionOf;
    for (const HymnalSource &source : sources)
        traditionOf.insert(source.shortCode, source.tradition);
    QStringList traditions;
    const auto add = [&traditions](const QString &tradition) {
        if (!traditions.contains(tradition))
            traditions.push_back(tradition);
    };
    for (const HymnalAppearance &appearance : appearances) {
        if (appearance.hymnId != hymnId)
            continue;
        const auto tradition = traditionOf.constFind(appearance.hymnalShortCode);
        // Appearances in a hymnal that is not among the sources, or whose tradition is empty or
        // "unknown", add nothing.
        if (tradition != traditionOf.constEnd() && !tradition->isEmpty() && *tradition != QLatin1String("unknown"))
            add(*tradition);
    }
    for (const Hymn &hymn : hymns) {
        if (hymn.id != hymnId)
            continue;
        for (const QString &tradition : authorTraditions(hymn.author))
            add(tradition);
        // Only the first hymn with this id is consulted.
        break;
    }
    return traditions;
}

} // namespace lectorio
