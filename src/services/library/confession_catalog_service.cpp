/*
 * Reads the creed catalogue and the index of verses that creeds cite from the backend, and words
 * the failures for a screen. A catalogue request is answered from the kept rows, else joins the
 * read in flight, else starts one; each waiting caller then runs _awaitFetch, and the first to
 * resume settles the shared state. That state is the kept rows, the read in flight and the last
 * failure. Verse lookups go to the backend on each call and share none of it.
 */
#include "services/library/confession_catalog_service.h"

#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/downloads/unavailable_reason.h"
#include "services/library/catalogue_rows.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"

namespace lectorio {
namespace {

// Wraps a ready list in a finished task, so that fetchCatalog, a plain function, answers with one
// type whether or not a request runs.
QCoro::Task<QList<ConfessionCatalogEntry>> settledCatalog(QList<ConfessionCatalogEntry> entries)
{
    co_return entries;
}

bool isBackendReady() { return SupabaseConfig::isConfigured() && SupabaseService::instance().isInitialized(); }

} // namespace

void ProofIndexSections::add(const QString &documentId, const QString &sectionId)
{
    // Adding (a, 1), (b, 2), (a, 3), (a, 1) leaves the documents a, b and the sections 1, 3 under
    // a.
    auto found = _sections.find(documentId);
    if (found == _sections.end()) {
        _documentIds.push_back(documentId);
        found = _sections.insert(documentId, {});
    }
    if (!found->contains(sectionId))
        found->push_back(sectionId);
}

ConfessionCatalogService &ConfessionCatalogService::instance()
{
    static ConfessionCatalogService service;
    return service;
}

void ConfessionCatalogService::resetForTesting()
{
    // A read still running no longer matches _inFlight after this, so _awaitFetch hands its rows
    // to the callers without keeping them.
    _cached.reset();
    _inFlight.reset();
    _readFailure = nullptr;
}

QCoro::Task<QList<ConfessionCatalogEntry>> ConfessionCatalogService::fetchCatalog()
{
    // Asked before the kept rows are, so a backend that is not ready gives an empty list even
    // after an earlier successful read.
    if (!isBackendReady())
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
        // Several callers may wait on one fetch: the first to resume finds it still current and
        // stores the rows, the later ones skip this. The same test stops a fetch that is no longer
        // current from overwriting newer state.
        if (self->_inFlight == fetch) {
            self->_inFlight.reset();
            self->_cached = entries;
            self->_readFailure = nullptr;
        }
        co_return entries;
    } catch (...) {
        // Rows kept earlier stay as they are; with _inFlight cleared, the next call can start a
        // new request.
        if (self->_inFlight == fetch) {
            self->_inFlight.reset();
            self->_readFailure = std::current_exception();
        }
        throw;
    }
}

QCoro::Task<std::optional<ConfessionCatalogEntry>> ConfessionCatalogService::fetchEntry(QString id)
{
    const QList<ConfessionCatalogEntry> rows = co_await fetchCatalog();
    for (const ConfessionCatalogEntry &row : rows) {
        if (row.id == id)
            co_return row;
    }
    co_return std::nullopt;
}

QCoro::Task<ProofIndexSections> ConfessionCatalogService::findSectionIdsForVerse(QString bookId, int chapter, int verse)
{
    ProofIndexSections found;
    if (!isBackendReady())
        co_return found;
    const Json rows = co_await SupabaseService::instance()
                          .client()
                          .from(QStringLiteral("confession_proof_index"))
                          .select(QStringLiteral("document_id,section_id"))
                          .eq(QStringLiteral("book_id"), bookId)
                          .eq(QStringLiteral("chapter"), chapter)
                          .eq(QStringLiteral("verse"), verse)
                          .order(QStringLiteral("sort_order"), false, NullsOrder::Last)
                          .execute();
    for (const Json &row : rows) {
        const Json documentId = row.value("document_id", Json());
        const Json sectionId = row.value("section_id", Json());
        // A row whose ids are absent, null or not text is passed over, and the other rows still
        // count.
        if (!documentId.is_string() || !sectionId.is_string())
            continue;
        found.add(QString::fromStdString(documentId.get<std::string>()),
                  QString::fromStdString(sectionId.get<std::string>()));
    }
    co_return found;
}

bool ConfessionCatalogService::_isMissingTableError(std::exception_ptr error, const QString &table)
{
    if (!error)
        return false;
    // Rethrowing is how the type behind an exception_ptr is reached. The code alone is enough for
    // a match; the table name matters just to the message test, which compares in lower case and
    // so needs a lower-case name.
    try {
        std::rethrow_exception(error);
    } catch (const BackendError &backend) {
        return backend.code().toUpper() == QLatin1String("PGRST205")
               || backend.message().toLower().contains(QStringLiteral("could not find the table 'public.") + table
                                                       + QLatin1Char('\''));
    } catch (...) {
        return false;
    }
}

bool ConfessionCatalogService::isCatalogSchemaUnavailable(std::exception_ptr error)
{
    return _isMissingTableError(error, QStringLiteral("confession_catalog"))
           || _isMissingTableError(error, QStringLiteral("confession_proof_index"));
}

QString ConfessionCatalogService::describeCatalogError(std::exception_ptr error)
{
    const QString what = QStringLiteral("the creed catalogue");
    if (_isMissingTableError(error, QStringLiteral("confession_catalog")))
        return unavailableSentence(UnavailableReason::notOnThisServer, what);
    return failureSentence(error, what);
}

} // namespace lectorio
