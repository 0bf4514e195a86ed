/*
 * Maps locations to tab indexes by their root path and remembers the last location under each tab.
 * Recording and looking up share the same table of roots.
 */
#include "shared/state/nav_location_memory.h"

#include <array>

namespace lectorio {

namespace {

// The position is the tab index, so reordering changes what every stored index means.
constexpr std::array<const char *, 13> kTabRoots{
    "/studies", "/hymns",  "/bible",   "/letters", "/library", "/topics", "/confessions",
    "/devotional", "/analyze", "/journal", "/lexicon", "/councils", "/paths",
};

// Returns a view into the argument, which must outlive it.
QStringView pathOf(const QString &location)
{
    QStringView path(location);
    for (qsizetype i = 0; i < path.size(); ++i)
        if (path[i] == QLatin1Char('?') || path[i] == QLatin1Char('#'))
            return path.left(i);
    return path;
}

} // namespace

std::optional<int> tabIndexForLocation(const QString &location)
{
    const QStringView path = pathOf(location);
    std::optional<int> best;
    qsizetype bestLength = 0;
    for (int i = 0; i < int(kTabRoots.size()); ++i) {
        const QLatin1String root(kTabRoots[i]);
        // The root must end at a slash or at the end of the path: "/bible/john" matches "/bible",
        // "/bibles" does not.
        const bool matches = path == root
            || (path.startsWith(root) && path.size() > root.size() && path[root.size()] == QLatin1Char('/'));
        if (matches && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

QString tabRootPath(int tabIndex)
{
    if (tabIndex < 0 || tabIndex >= int(kTabRoots.size()))
        return QStringLiteral("/");
    return QString::fromLatin1(kTabRoots[tabIndex]);
}

NavLocationMemory &NavLocationMemory::instance()
{
    static NavLocationMemory memory;
    return memory;
}

void NavLocationMemory::record(const QString &location, const QString &stackRoot)
{
    const std::optional<int> tab = tabIndexForLocation(location);
    // With "/letters/a" over "/library" the tabs are 3 and 4, so nothing is stored. Otherwise the
    // full location is kept, query included.
    if (tab && tab == tabIndexForLocation(stackRoot))
        _lastByTab.insert(*tab, location);
}

std::optional<QString> NavLocationMemory::lastFor(int tabIndex) const
{
    const auto it = _lastByTab.constFind(tabIndex);
    if (it == _lastByTab.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace lectorio
