#pragma once

#include "models/catalog/confession_catalog_entry.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>

namespace lectorio {

// What the proof index says cites a verse: document ids, each with its
// section ids, both in order of first appearance and each once.
class ProofIndexSections {
public:
    void add(const QString &documentId, const QString &sectionId);
    [[nodiscard]] bool isEmpty() const { return _documentIds.isEmpty(); }
    [[nodiscard]] const QStringList &documentIds() const { return _documentIds; }
    // Empty for a document the index does not name.
    [[nodiscard]] QStringList sectionsOf(const QString &documentId) const { return _sections.value(documentId); }

private:
    QStringList _documentIds;
    QHash<QString, QStringList> _sections;
};

// The confession catalogue of the backend, kept for the life of the process
// once read.
class ConfessionCatalogService final {
public:
    [[nodiscard]] static ConfessionCatalogService &instance();

    // Every row of confession_catalog by sort order then title, both
    // descending with nulls last; empty (and not kept) when the backend is
    // not configured. Overlapping calls share one request; a failure reaches
    // every waiting caller and keeps nothing.
    QCoro::Task<QList<ConfessionCatalogEntry>> fetchCatalog();

    // The rows as last read; none until a fetch succeeded.
    [[nodiscard]] const std::optional<QList<ConfessionCatalogEntry>> &cached() const { return _cached; }
    // Why the last read failed; none once a read succeeded or while none failed.
    [[nodiscard]] std::exception_ptr readFailure() const { return _readFailure; }

    // The catalogue row of the id, or none; catalogue failures reach the caller.
    QCoro::Task<std::optional<ConfessionCatalogEntry>> fetchEntry(QString id);

    // confession_proof_index rows citing the verse, by sort order descending
    // with nulls last; empty when the backend is not configured. Failures
    // reach the caller.
    QCoro::Task<ProofIndexSections> findSectionIdsForVerse(QString bookId, int chapter, int verse);

    // Whether the failure says a confession catalogue table is missing.
    [[nodiscard]] static bool isCatalogSchemaUnavailable(std::exception_ptr error);
    [[nodiscard]] static bool _isMissingTableError(std::exception_ptr error, const QString &table);
    // The text a screen shows for a catalogue failure.
    [[nodiscard]] static QString describeCatalogError(std::exception_ptr error);

    void resetForTesting();

private:
    using Fetch = SharedTask<QList<ConfessionCatalogEntry>>;

    ConfessionCatalogService() = default;
    static QCoro::Task<QList<ConfessionCatalogEntry>> _fetch();
    static QCoro::Task<QList<ConfessionCatalogEntry>> _awaitFetch(ConfessionCatalogService *self,
                                                                  std::shared_ptr<Fetch> fetch);

    std::optional<QList<ConfessionCatalogEntry>> _cached;
    std::shared_ptr<Fetch> _inFlight;
    std::exception_ptr _readFailure;
};

} // namespace lectorio
