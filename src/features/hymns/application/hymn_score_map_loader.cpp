/*
 * Holds one process-wide loader function and runs it for each request, turning an unset loader or
 * a thrown error into no map.
 */
#include "features/hymns/application/hymn_score_map_loader.h"

#include "utils/async.h"

#include <QDebug>

namespace lectorio {

namespace {

HymnScoreMapLoader &installedScoreMapLoader()
{
    static HymnScoreMapLoader loader;
    return loader;
}

} // namespace

void setHymnScoreMapLoader(HymnScoreMapLoader loader) { installedScoreMapLoader() = std::move(loader); }

QCoro::Task<std::optional<HymnScoreMap>> loadHymnScoreMap(QString hymnId)
{
    // A copy, so that replacing the loader during a suspended load does not destroy the function
    // still running.
    const HymnScoreMapLoader loader = installedScoreMapLoader();
    if (!loader)
        co_return std::nullopt;
    try {
        co_return co_await loader(std::move(hymnId));
    } catch (...) {
        qWarning().noquote() << "loadHymnScoreMap failed:" << describeException(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace lectorio
