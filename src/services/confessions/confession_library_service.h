#pragma once

#include "constants/built_in_confessions.h"
#include "models/catalog/confession_catalog_entry.h"
#include "models/confessions/confession_document.h"
#include "services/confessions/confession_document_loader.h"

#include <QList>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

// A document with the sections of it that cite a verse or passage (never empty).
struct ConfessionVerseHit {
    ConfessionDocument document;
    QList<ConfessionSection> sections;
};

// Every confession, creed and catechism the user can open: the catalogue's,
// the installed and the built-in ones, less the hidden ids; documents load
// through one loader and stay for the run.
class ConfessionLibraryService final {
public:
    [[nodiscard]] static ConfessionLibraryService &instance();

    // Every listed document, fully loaded, in list order; one document that
    // fails fails the call.
    QCoro::Task<QList<ConfessionDocument>> loadCatalog();
    // The same, but a catalogue document not yet loaded comes as a header
    // without chapters, so nothing is downloaded for it.
    QCoro::Task<QList<ConfessionDocument>> loadCatalogPreview();
    // Any document by id, hidden ones included.
    QCoro::Task<ConfessionDocument> loadDocument(QString id);
    void invalidateDocument(const QString &id);
    [[nodiscard]] static const ConfessionLibraryEntry *bundledEntryById(const QString &id);

    // Documents the proof index names first (catalogue order, index order of
    // sections), then every other listed document by its own proof texts.
    QCoro::Task<QList<ConfessionVerseHit>> findDocumentsForVerse(QString bookId, int chapter, int verse);
    // Sections with a proof text in the book, within the chapter when given.
    QCoro::Task<QList<ConfessionVerseHit>> findDocumentsForRange(QString bookId, std::optional<int> chapter);

    // Catalogue ids, then installed ids, then built-in ids; each once, hidden
    // ids removed. Throws StateError when nothing remains.
    [[nodiscard]] static QStringList _documentIds(const QList<ConfessionCatalogEntry> &rows);
    // The catalogue rows; empty on any failure.
    static QCoro::Task<QList<ConfessionCatalogEntry>> _loadRemoteCatalog();

    void resetForTesting();

private:
    ConfessionLibraryService() = default;
    ConfessionDocumentLoader &loader();
    QCoro::Task<ConfessionDocument> _previewDocument(QString id, std::optional<ConfessionCatalogEntry> row);
    QCoro::Task<std::optional<QList<ConfessionVerseHit>>> _indexedVerseHits(QList<ConfessionCatalogEntry> rows,
                                                                           QString bookId, int chapter, int verse);

    std::unique_ptr<ConfessionDocumentLoader> _loader;
};

} // namespace lectorio
