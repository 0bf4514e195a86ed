#pragma once

// How many approved letters and hymns the backend catalogues hold per
// tradition, so the scan sheet can count a scope's items and requests before
// anything runs.

#include "utils/async.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

struct TopicScanCatalogInfo {
    // Tradition -> approved items; items without a tradition count under "".
    QHash<QString, int> letterTraditionCounts;
    QHash<QString, int> hymnTraditionCounts;
    // Whether the server answered the counts: empty maps then mean empty catalogues.
    bool counted = false;

    // Every item when no tradition is given, else those of the given ones.
    [[nodiscard]] int lettersInScope(const QStringList &traditions) const;
    [[nodiscard]] int hymnsInScope(const QStringList &traditions) const;

    friend bool operator==(const TopicScanCatalogInfo &, const TopicScanCatalogInfo &) = default;

private:
    [[nodiscard]] static int _inScope(const QHash<QString, int> &counts, const QStringList &traditions);
};

// Loads the catalogue counts once per process; concurrent callers share one
// load. A failure or an unconfigured backend gives the empty info, not kept,
// so the next load tries again.
class TopicScanCatalogInfoLoader final {
public:
    [[nodiscard]] static TopicScanCatalogInfoLoader &instance();

    QCoro::Task<TopicScanCatalogInfo> load();
    void resetForTesting();
    // Later loads answer with these counts.
    void seedForTesting(TopicScanCatalogInfo info);

private:
    static QCoro::Task<TopicScanCatalogInfo> _load();
    static QCoro::Task<TopicScanCatalogInfo> _loadAndKeep(TopicScanCatalogInfoLoader *self, int generation);
    static QCoro::Task<QHash<QString, int>> _tallyTraditions(QString table, QString column);

    std::optional<TopicScanCatalogInfo> _info;
    std::shared_ptr<SharedTask<TopicScanCatalogInfo>> _pending;
    int _generation = 0;
};

} // namespace lectorio
