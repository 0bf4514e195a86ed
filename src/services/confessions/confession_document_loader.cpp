/*
 * Finds a confession document's best source, lays that source's header corrections over it and
 * keeps the result by id. A request is answered from the cache, then from a running load, and
 * otherwise starts a new one. Each new load gets a serial number, and it may fill the cache just
 * while the in-flight table still lists that number for the id, so invalidation can disown a load
 * without stopping it.
 */
#include "services/confessions/confession_document_loader.h"

#include "services/asset_packs/asset_pack_service.h"
#include "services/confessions/confession_document_codec.h"
#include "services/confessions/confession_library_meta_overlay.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/catalog_file_store.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "utils/state_error.h"

namespace lectorio {
namespace {

QCoro::Task<ConfessionDocument> keptDocumentLater(ConfessionDocument document)
{
    co_await nextTurn();
    co_return document;
}

} // namespace

ConfessionDocumentLoader::ConfessionDocumentLoader(BuiltInLookup builtInLookup)
    : _builtInLookup(std::move(builtInLookup))
{
}

QCoro::Task<ConfessionDocument> ConfessionDocumentLoader::load(QString id)
{
    if (const auto kept = _cache.constFind(id); kept != _cache.cend())
        return keptDocumentLater(*kept);
    if (const auto running = _inFlight.constFind(id); running != _inFlight.cend() && running->load)
        return running->load->get();
    const quint64 serial = ++_serial;
    // The slot goes in before the coroutine starts, because the coroutine runs at once and may
    // finish before the next line returns. Without the slot, finishInFlight would find no match
    // and the document would not be kept.
    _inFlight.insert(id, InFlight{serial, nullptr});
    auto shared = std::make_shared<Load>(_loadAndKeep(this, id, serial));
    // A load that settled at once has already left the table.
    if (const auto slot = _inFlight.find(id); slot != _inFlight.end() && slot->serial == serial)
        slot->load = shared;
    return shared->get();
}

void ConfessionDocumentLoader::invalidate(const QString &id)
{
    // Both tables are cleared: if the running load kept its slot, it would put the old text back
    // into the cache when it finished.
    _cache.remove(id);
    _inFlight.remove(id);
}

std::optional<ConfessionDocument> ConfessionDocumentLoader::cachedDocument(const QString &id) const
{
    if (const auto kept = _cache.constFind(id); kept != _cache.cend())
        return *kept;
    return std::nullopt;
}

void ConfessionDocumentLoader::clearForTesting()
{
    _cache.clear();
    _inFlight.clear();
}

// The serial tells apart two loads of one id. If load 1 is invalidated and load 2 starts, load 1
// ends, finds serial 2 in the slot and gets false; the slot stays for load 2, whose result is
// kept.
bool ConfessionDocumentLoader::finishInFlight(const QString &id, quint64 serial)
{
    const auto slot = _inFlight.constFind(id);
    if (slot == _inFlight.cend() || slot->serial != serial)
        return false;
    _inFlight.erase(slot);
    return true;
}

// self is used after the wait, so the loader must outlive its running loads.
QCoro::Task<ConfessionDocument> ConfessionDocumentLoader::_loadAndKeep(ConfessionDocumentLoader *self, QString id,
                                                                       quint64 serial)
{
    try {
        ConfessionDocument document = co_await self->_loadUncached(id);
        // Kept only by the load the id still counts as its own: one overtaken
        // by invalidate would otherwise serve a replaced text for the run.
        if (self->finishInFlight(id, serial))
            self->_cache.insert(id, document);
        co_return document;
    } catch (...) {
        self->finishInFlight(id, serial);
        throw;
    }
}

QCoro::Task<ConfessionDocument> ConfessionDocumentLoader::_loadUncached(QString id)
{
    // An installed copy ends the search before the catalogue is asked, whatever version the
    // catalogue lists.
    std::optional<ConfessionDocument> installed = co_await ConfessionStorageService::instance().loadInstalledDocument(id);
    if (installed)
        co_return std::move(*installed);
    const std::optional<ConfessionCatalogEntry> row = co_await _remoteEntry(id);
    std::optional<ConfessionLibraryEntry> builtIn;
    if (const ConfessionLibraryEntry *found = _builtInLookup ? _builtInLookup(id) : nullptr)
        builtIn = *found;
    // With a built-in version 2, a row of version 3 is downloaded, while a row of version 2 leads
    // to the built-in asset. Without a built-in entry, any row is tried.
    if (!builtIn || (row && row->version > builtIn->version)) {
        if (row) {
            try {
                ConfessionDocument remote = co_await _loadRemote(*row);
                co_return remote;
            } catch (const std::exception &error) {
                // A failed download is just logged here: the built-in asset still serves if there
                // is one, and otherwise the StateError below reports the id.
                qWarning("[ConfessionDocumentLoader] %s not downloaded: %s", qPrintable(id), error.what());
            }
        }
        if (!builtIn)
            throw StateError(QStringLiteral("Unknown confession document: ") + id);
    }
    // The row goes along even when its text was not used, because its header values are still laid
    // over the built-in document.
    co_return co_await _loadBundled(*builtIn, row);
}

QCoro::Task<std::optional<ConfessionCatalogEntry>> ConfessionDocumentLoader::_remoteEntry(QString id)
{
    try {
        co_return co_await ConfessionCatalogService::instance().fetchEntry(id);
    } catch (const std::exception &error) {
        qWarning("[ConfessionDocumentLoader] catalogue unavailable for %s: %s", qPrintable(id), error.what());
        co_return std::nullopt;
    }
}

QCoro::Task<ConfessionDocument> ConfessionDocumentLoader::_loadRemote(ConfessionCatalogEntry row)
{
    const QByteArray bytes = co_await BinaryDownloadClient::readBytes(row.dataUrl);
    const ConfessionDocument document = co_await decodeConfessionDocumentBytes(bytes, isGzipAddress(row.dataUrl));
    co_return document.copyWith(applyCatalogMeta(document.meta, row));
}

QCoro::Task<ConfessionDocument> ConfessionDocumentLoader::_loadBundled(ConfessionLibraryEntry entry,
                                                                       std::optional<ConfessionCatalogEntry> row)
{
    const ConfessionDocument document = co_await decodeConfessionDocument(AssetPacks::loadBuiltIn(entry.assetPath()));
    // The order decides who wins: the row comes last, so a tradition or period it carries replaces
    // the fixed one set here.
    ConfessionMeta meta = applyBundledMeta(entry.id, document.meta);
    if (row)
        meta = applyCatalogMeta(meta, *row);
    co_return document.copyWith(meta);
}

} // namespace lectorio
