#include "services/library/confession_catalog_service.h"

#include "services/library/catalogue_rows.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"

namespace lectorio {
namespace {

QCoro::Task<QList<ConfessionCatalogEntry>> settledCatalog(QList<ConfessionCatalogEntry> entries)
{
    co_return entries;
}

} // namespace

ConfessionCatalogService &ConfessionCatalogService::instance()
{
    static ConfessionCatalogService service;
    return service;
}

void ConfessionCatalogService::resetForTesting()
{
    _cached.reset();
    _inFlight.reset();
}

QCoro::Task<QList<ConfessionCatalogEntry>> ConfessionCatalogService::fetchCatalog()
{
    if (!SupabaseConfig::isConfigured() || !SupabaseService::instance().isInitialized())
        return settledCatalog({});
    if (_cached)
        return settledCatalog(*_cached);
    if (!_inFlight)
        _inFlight = std::make_shared<Fetch>(_fetch());
    return _awaitFetch(this, _inFlight);
}

QCoro::Task<QList<ConfessionCatalogEntry>> ConfessionCatalogService::_fetch()
{
    const Json rows = co_await fetchCatalogueRows(QStringLiteral("confession_catalog"), QStringLiteral("title"));
    co_return catalogueEntries<ConfessionCatalogEntry>(rows);
}

QCoro::Task<QList<ConfessionCatalogEntry>> ConfessionCatalogService::_awaitFetch(ConfessionCatalogService *self,
                                                                                 std::shared_ptr<Fetch> fetch)
{
    try {
        QList<ConfessionCatalogEntry> entries = co_await fetch->get();
        if (self->_inFlight == fetch) {
            self->_inFlight.reset();
            self->_cached = entries;
        }
        co_return entries;
    } catch (...) {
        if (self->_inFlight == fetch)
            self->_inFlight.reset();
        throw;
    }
}

} // namespace lectorio
