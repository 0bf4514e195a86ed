/*
 * Gathers the known confession documents from the catalogue, the installed manifest and the
 * built-in list, loads them through one shared loader and searches their proof texts. The
 * catalogue is optional: when it fails, its rows are simply empty and the other two sources carry
 * on. Verse searches try the catalogue's proof index first and then scan the documents the index
 * did not yield, or scan all of them when the index gives no answer; range searches always scan.
 * Since the loader keeps documents, these passes reuse what an earlier one loaded.
 */
#include "services/confessions/confession_library_service.h"

#include "services/confessions/confession_library_meta_overlay.h"
#include "services/downloads/binary_download_client.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "utils/state_error.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace lectorio {
namespace {

constexpr int kParallelLoads = 6;

using ProofTest = std::function<bool(const ConfessionProofText &)>;

// Each document (in order) whose header id is not excluded, with its sections
// that cite what `cites` accepts; documents without such a section are left out.
QList<ConfessionVerseHit> proofTextHits(const QList<ConfessionDocument> &documents, const ProofTest &cites,
                                        const QSet<QString> &excludedIds = {})
{
    QList<ConfessionVerseHit> hits;
    for (const ConfessionDocument &document : documents) {
        if (excludedIds.contains(document.meta.id))
            continue;
        QList<ConfessionSection> sections;
        for (const ConfessionChapter &chapter : document.chapters) {
            for (const ConfessionSection &section : chapter.sections) {
                // One accepted proof is enough, so a section is listed once even if several of its
                // proofs match.
                if (std::any_of(section.proofTexts.cbegin(), section.proofTexts.cend(), cites))
                    sections.push_back(section);
            }
        }
        if (!sections.isEmpty())
            hits.push_back({document, sections});
    }
    return hits;
}

ProofTest citesVerse(const QString &bookId, int chapter, int verse)
{
    // The values are captured by copy because the returned test outlives this call's parameters.
    return [=](const ConfessionProofText &proof) { return proof.matchesVerse(bookId, chapter, verse); };
}

} // namespace

ConfessionLibraryService &ConfessionLibraryService::instance()
{
    static ConfessionLibraryService service;
    return service;
}

ConfessionDocumentLoader &ConfessionLibraryService::loader()
{
    if (!_loader)
        _loader = std::make_unique<ConfessionDocumentLoader>(&ConfessionLibraryService::bundledEntryById);
    return *_loader;
}

// The loader is emptied, not destroyed, so references handed out by loader() stay valid.
void ConfessionLibraryService::resetForTesting()
{
    if (_loader)
        _loader->clearForTesting();
}

// The pointer refers to the entry in the built-in list itself; null means the id is not built in.
const ConfessionLibraryEntry *ConfessionLibraryService::bundledEntryById(const QString &id)
{
    for (const ConfessionLibraryEntry &entry : builtInConfessions()) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

QStringList ConfessionLibraryService::_documentIds(const QList<ConfessionCatalogEntry> &rows)
{
    QStringList ids;
    QSet<QString> seen;
    // The first source to name an id fixes its place. Rows A, B, a manifest of B, C and built-ins
    // A, D give A, B, C, D. Hidden ids are left out whichever source names them.
    const auto add = [&](const QString &id) {
        if (!seen.contains(id) && !hiddenConfessionIds().contains(id))
            ids.push_back(id);
        seen.insert(id);
    };
    for (const ConfessionCatalogEntry &row : rows)
        add(row.id);
    for (const ConfessionManifestEntry &entry : ConfessionStorageService::instance().manifest())
        add(entry.id);
    for (const ConfessionLibraryEntry &entry : builtInConfessions())
        add(entry.id);
    // Reached when all three sources together leave no visible id, so callers get an error instead
    // of an empty library.
    if (ids.isEmpty())
        throw StateError(QStringLiteral("No confession documents available."));
    return ids;
}

QCoro::Task<QList<ConfessionCatalogEntry>> ConfessionLibraryService::_loadRemoteCatalog()
{
    try {
        co_return co_await ConfessionCatalogService::instance().fetchCatalog();
    } catch (const std::exception &error) {
        qWarning("[ConfessionLibraryService] catalogue unavailable: %s", error.what());
        co_return QList<ConfessionCatalogEntry>{};
    }
}

QCoro::Task<ConfessionDocument> ConfessionLibraryService::loadDocument(QString id) { return loader().load(id); }

void ConfessionLibraryService::invalidateDocument(const QString &id) { loader().invalidate(id); }

QCoro::Task<QList<ConfessionDocument>> ConfessionLibraryService::loadCatalog()
{
    const QList<ConfessionCatalogEntry> rows = co_await _loadRemoteCatalog();
    QList<std::function<QCoro::Task<ConfessionDocument>()>> loads;
    for (const QString &id : _documentIds(rows))
        loads.push_back([this, id] { return loadDocument(id); });
    co_return co_await BinaryDownloadClient::runPooled(std::move(loads), kParallelLoads);
}

QCoro::Task<QList<ConfessionDocument>> ConfessionLibraryService::loadCatalogPreview()
{
    const QList<ConfessionCatalogEntry> rows = co_await _loadRemoteCatalog();
    QHash<QString, ConfessionCatalogEntry> rowsById;
    for (const ConfessionCatalogEntry &row : rows) {
        // The first row of a repeated id wins, in line with the order _documentIds uses.
        if (!rowsById.contains(row.id))
            rowsById.insert(row.id, row);
    }
    QList<std::function<QCoro::Task<ConfessionDocument>()>> previews;
    for (const QString &id : _documentIds(rows)) {
        std::optional<ConfessionCatalogEntry> row;
        if (const auto found = rowsById.constFind(id); found != rowsById.cend())
            row = *found;
        previews.push_back([this, id, row] { return _previewDocument(id, row); });
    }
    co_return co_await BinaryDownloadClient::runPooled(std::move(previews), kParallelLoads);
}

// Takes the cheapest form at hand: a document already kept, then a full load for an id without a
// catalogue row, and otherwise a bare header made from the row. That header-only document has no
// chapters and is not put in the loader's cache, so a later loadDocument still fetches the text.
QCoro::Task<ConfessionDocument> ConfessionLibraryService::_previewDocument(QString id,
                                                                           std::optional<ConfessionCatalogEntry> row)
{
    std::optional<ConfessionDocument> kept = loader().cachedDocument(id);
    if (kept)
        co_return std::move(*kept);
    if (!row) {
        ConfessionDocument local = co_await loadDocument(id);
        co_return local;
    }
    co_return ConfessionDocument{catalogEntryMeta(*row), {}};
}

QCoro::Task<QList<ConfessionVerseHit>> ConfessionLibraryService::findDocumentsForVerse(QString bookId, int chapter,
                                                                                     int verse)
{
    const QList<ConfessionCatalogEntry> rows = co_await _loadRemoteCatalog();
    // Stays absent when there are no rows, when the index has no answer or when the indexed search
    // throws, be it in the index or in loading a document. Each of these cases falls through to
    // the full scan.
    std::optional<QList<ConfessionVerseHit>> indexed;
    if (!rows.isEmpty()) {
        try {
            indexed = co_await _indexedVerseHits(rows, bookId, chapter, verse);
        } catch (const std::exception &error) {
            qWarning("[ConfessionLibraryService] proof index unusable, scanning: %s", error.what());
        }
    }
    if (indexed)
        co_return std::move(*indexed);
    const QList<ConfessionDocument> documents = co_await loadCatalog();
    co_return proofTextHits(documents, citesVerse(bookId, chapter, verse));
}

QCoro::Task<std::optional<QList<ConfessionVerseHit>>>
ConfessionLibraryService::_indexedVerseHits(QList<ConfessionCatalogEntry> rows, QString bookId, int chapter, int verse)
{
    const ProofIndexSections answer =
        co_await ConfessionCatalogService::instance().findSectionIdsForVerse(bookId, chapter, verse);
    if (answer.isEmpty())
        co_return std::nullopt;
    QList<ConfessionVerseHit> hits;
    QSet<QString> found;
    for (const ConfessionCatalogEntry &row : rows) {
        const QStringList sectionIds = answer.sectionsOf(row.id);
        // The last test skips a repeated row for a document already listed.
        if (hiddenConfessionIds().contains(row.id) || sectionIds.isEmpty() || found.contains(row.id))
            continue;
        const ConfessionDocument document = co_await loader().load(row.id);
        QList<ConfessionSection> sections;
        for (const QString &sectionId : sectionIds) {
            // Section ids the loaded document does not have are passed over, as the index and the
            // text may differ.
            if (const ConfessionSection *section = document.sectionById(sectionId))
                sections.push_back(*section);
        }
        // Such a document is not marked as found, so the scan below still examines its proof
        // texts.
        if (sections.isEmpty())
            continue;
        // The header's id is recorded because proofTextHits compares its exclusions with that id.
        found.insert(document.meta.id);
        hits.push_back({document, sections});
    }
    const QList<ConfessionDocument> documents = co_await loadCatalog();
    // Indexed hits come first, in catalogue order; the scan then adds documents the index did not
    // yield, and the exclusions keep any from appearing twice.
    hits.append(proofTextHits(documents, citesVerse(bookId, chapter, verse), found));
    co_return hits;
}

QCoro::Task<QList<ConfessionVerseHit>> ConfessionLibraryService::findDocumentsForRange(QString bookId,
                                                                                     std::optional<int> chapter)
{
    const QList<ConfessionDocument> documents = co_await loadCatalog();
    // Capturing by reference is sound here because proofTextHits finishes with the test before
    // this coroutine ends.
    co_return proofTextHits(documents, [&](const ConfessionProofText &proof) {
        if (proof.bookId != bookId)
            return false;
        // Without a chapter, any proof in the book counts. A proof of chapters 3 to 5 accepts 4;
        // one that starts at 3 and has no end accepts 3 alone.
        return !chapter || (proof.chapterStart <= *chapter && *chapter <= proof.chapterEnd.value_or(proof.chapterStart));
    });
}

} // namespace lectorio
