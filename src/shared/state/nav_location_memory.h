#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace lectorio {

// The tab a location belongs to (0..12), or none; "/analytics" has no index.
[[nodiscard]] std::optional<int> tabIndexForLocation(const QString &location);
// The root path of a tab index; "/" for an index not in the table.
[[nodiscard]] QString tabRootPath(int tabIndex);

// The last location seen under each tab, for restoring a tab when it is selected
// again. Lives for the process; not persisted.
class NavLocationMemory final {
public:
    [[nodiscard]] static NavLocationMemory &instance();

    // `stackRoot`: the location at the bottom of the page stack. A page pushed over
    // another tab's root (a letter catalogue opened from the Library) is that tab's
    // visit, not one to restore this tab to.
    void record(const QString &location, const QString &stackRoot);
    [[nodiscard]] std::optional<QString> lastFor(int tabIndex) const;
    void clear() { _lastByTab.clear(); }

private:
    NavLocationMemory() = default;
    QHash<int, QString> _lastByTab;
};

} // namespace lectorio
