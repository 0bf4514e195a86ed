#pragma once

#include "constants/built_in_confessions.h"
#include "models/catalog/confession_catalog_entry.h"
#include "models/confessions/confession_document.h"
#include "utils/async.h"

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

// Loads each confession document once per run from the best source (the
// installed copy, else the catalogue's copy when it is newer than the
// built-in one or there is no built-in one, else the built-in asset), with
// the header corrections of its source laid over it. Concurrent loads of one
// id share one load.
class ConfessionDocumentLoader final {
public:
    using BuiltInLookup = std::function<const ConfessionLibraryEntry *(const QString &id)>;

    explicit ConfessionDocumentLoader(BuiltInLookup builtInLookup);

    // The kept document (answered on a later turn of the event loop), else
    // the id's running load, else a new one. A failed load keeps nothing.
    QCoro::Task<ConfessionDocument> load(QString id);
    // Forgets the kept document and the running load: a load already running
    // still answers its callers but keeps nothing.
    void invalidate(const QString &id);
    [[nodiscard]] std::optional<ConfessionDocument> cachedDocument(const QString &id) const;
    // Forgets everything without stopping running loads.
    void clearForTesting();

    QCoro::Task<ConfessionDocument> _loadUncached(QString id);
    // The catalogue row of the id; none also when the catalogue fails.
    static QCoro::Task<std::optional<ConfessionCatalogEntry>> _remoteEntry(QString id);
    static QCoro::Task<ConfessionDocument> _loadRemote(ConfessionCatalogEntry row);
    static QCoro::Task<ConfessionDocument> _loadBundled(ConfessionLibraryEntry entry,
                                                        std::optional<ConfessionCatalogEntry> row);

private:
    using Load = SharedTask<ConfessionDocument>;
    struct InFlight {
        quint64 serial = 0;
        std::shared_ptr<Load> load;
    };

    static QCoro::Task<ConfessionDocument> _loadAndKeep(ConfessionDocumentLoader *self, QString id, quint64 serial);
    // Whether the id's running load is still the one numbered serial; if so,
    // it is done and removed.
    bool finishInFlight(const QString &id, quint64 serial);

    BuiltInLookup _builtInLookup;
    QHash<QString, ConfessionDocument> _cache;
    QHash<QString, InFlight> _inFlight;
    quint64 _serial = 0;
};

} // namespace lectorio
