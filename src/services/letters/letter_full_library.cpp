/*
 * Gathers the catalogue's collections into one in-memory library. A call gets the kept complete
 * library, joins a load under way or starts a new one. Fetched documents stay in memory until a
 * load has them all, so a repeated load asks only for those still missing, and each build parses
 * them afresh into the library, the bodies and the raw objects.
 */
#include "services/letters/letter_data_service.h"

#include "services/library/letter_collection_catalog_service.h"
#include "services/library/letter_storage_service.h"

#include <vector>

namespace lectorio {
namespace {

// Wraps a library already at hand in a task, since loadCatalogFull is a plain function that passes
// on tasks and cannot co_return.
QCoro::Task<LetterLibrary> settledLetterLibrary(LetterLibrary library)
{
    co_return library;
}

} // namespace

QCoro::Task<LetterLibrary> LetterDataService::loadCatalogFull()
{
    if (_full)
        return settledLetterLibrary(*_full);
    if (_pendingFull)
        return _pendingFull->get();
    // The load starts running here and may finish before the next line, having already cleared
    // _pendingFull. Storing it after that would leave a finished task that nothing clears.
    auto pending = std::make_shared<SharedTask<LetterLibrary>>(_fullLoadThenForget(this));
    // A load that settled at once has nothing left to share.
    if (!pending->isSettled())
        _pendingFull = pending;
    return pending->get();
}

QCoro::Task<LetterLibrary> LetterDataService::_fullLoadThenForget(LetterDataService *self)
{
    // Cleared on success and on failure alike; otherwise later calls would keep joining a load
    // that has ended.
    try {
        LetterLibrary library = co_await self->_loadCatalogFullUncached();
        self->_pendingFull.reset();
        co_return library;
    } catch (...) {
        self->_pendingFull.reset();
        throw;
    }
}

QCoro::Task<LetterLibrary> LetterDataService::_loadCatalogFullUncached()
{
    auto &catalog = LetterCollectionCatalogService::instance();
    std::optional<QList<LetterCollectionCatalogEntry>> fetched;
    _catalogueFailure = nullptr;
    try {
        fetched = co_await catalog.fetchCatalog();
    } catch (const std::exception &error) {
        qWarning("LetterDataService: letter catalogue not read: %s", error.what());
        _catalogueFailure = std::current_exception();
    }
    // The fallback stands after the handler because co_await is not allowed inside a catch block.
    if (!fetched)
        co_return co_await loadCatalog();
    const QList<LetterCollectionCatalogEntry> rows = std::move(*fetched);
    startDetached(LetterStorageService::instance().adoptCatalogPortraits(rows));

    QList<LetterCollectionCatalogEntry> missing;
    std::vector<QCoro::Task<std::optional<Json>>> fetches;
    for (const LetterCollectionCatalogEntry &row : rows) {
        // missing and fetches grow together, so fetches[i] belongs to missing[i]: rows a, b, c
        // with b already fetched give a and c.
        if (_fetched.contains(row.id))
            continue;
        missing.push_back(row);
        fetches.push_back(catalog.fetchCollectionData(row));
    }
    QStringList failed;
    bool fetchedAny = false;
    for (std::size_t i = 0; i < fetches.size(); ++i) {
        std::optional<Json> document = co_await std::move(fetches[i]);
        const QString &id = missing[qsizetype(i)].id;
        if (document) {
            _fetched.insert(id, std::move(*document));
            fetchedAny = true;
        } else {
            failed.push_back(id);
        }
    }
    // When this round brought no new document, the partial library of an earlier load is given
    // again without a rebuild.
    if (!failed.isEmpty()) {
        qWarning().noquote() << QStringLiteral("LetterDataService: %1 letter collection(s) failed to fetch (%2) — "
                                               "retrying on the next catalog load")
                                    .arg(failed.size())
                                    .arg(failed.join(QStringLiteral(", ")));
        // A copy: g++ 12 moves from a non-local operand of co_return.
        if (!fetchedAny && _partial)
            co_return LetterLibrary(*_partial);
    }

    LetterLibrary library;
    // Going by the rows and not by the unordered _fetched keeps the letters in catalogue order and
    // leaves out documents whose row is gone.
    for (const LetterCollectionCatalogEntry &row : rows)
        if (const auto document = _fetched.constFind(row.id); document != _fetched.constEnd())
            _parsePayloadInto(*document, library, row.portraitUrl, &_bodies, &_raw);
    if (library.letters.isEmpty())
        co_return co_await loadCatalog();
    // An incomplete load leaves _fetched filled for the next try. Once _full is set,
    // loadCatalogFull returns early and the documents are no longer needed.
    if (!failed.isEmpty()) {
        _partial = library;
    } else {
        _full = library;
        _partial.reset();
        _fetched.clear();
    }
    co_return library;
}

} // namespace lectorio
