#pragma once

#include "models/lexicon/lexicon_entry_record.h"
#include "services/lexicon/lexicon_source_config.h"
#include "services/lexicon/lexicon_strong_lookup.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QChar>
#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace lectorio {

// A decoded lexicon file, its entries found by key without a walk.
// A source's entries, each kept as its JSON text: a lookup reads its one
// entry, so the file's whole tree is not held in memory.
struct LexiconFile final {
    std::unordered_map<std::string, std::string> entries;
};

// What the Greek and Hebrew lexicons say about a Strong's number: seven
// sources, each read from its asset file when it has one (and the file
// loads), else from its backend table, into one record shape.
class LexiconService final : public LexiconStrongLookup {
public:
    [[nodiscard]] static LexiconService &instance();
    static void resetForTesting();
    ~LexiconService() override;

    [[nodiscard]] const QList<LexiconSourceConfig> &availableSources() const { return lexiconSourceCatalogue(); }

    // The first entry in the default source order (cached, misses included).
    QCoro::Task<std::optional<LexiconEntryRecord>> lookupByStrong(QString strong) override;
    // With a preferred order the entry cache is neither read nor written.
    QCoro::Task<std::optional<LexiconEntryRecord>> lookupByStrong(QString strong, QStringList preferredSourceIds);
    // Every source's entry, in candidate order; asked together.
    QCoro::Task<QList<LexiconEntryRecord>> lookupAllForStrong(QString strong, QStringList preferredSourceIds = {});
    // Forgets remembered misses, so that a pack installed since is read.
    void invalidateOfflineCaches();

    // The sources covering the first letter, by their place in `preferred`
    // (an unlisted one after every listed one), then by priority.
    [[nodiscard]] static QList<LexiconSourceConfig> _orderedCandidates(const QStringList &preferred, QChar first);
    [[nodiscard]] static LexiconEntryRecord _rowToRecord(const LexiconSourceConfig &source, const Json &row,
                                                         const QString &key);
    // An object, or a text holding one; anything else is an empty object.
    [[nodiscard]] static Json _readMetadata(const Json &value);

private:
    struct SourceAnswer {
        std::optional<LexiconEntryRecord> entry;
        bool readFailed = false;
    };

    LexiconService();
    QCoro::Task<SourceAnswer> _lookupInSource(LexiconSourceConfig source, QString key);
    QCoro::Task<std::shared_ptr<const LexiconFile>> _bundledSource(QString sourceId, QString assetPath);
    QCoro::Task<std::shared_ptr<const LexiconFile>> readLexiconFile(QString assetPath);
    // The copy the program ships of a source's file; null when it ships none.
    QCoro::Task<std::shared_ptr<const LexiconFile>> _builtInSource(QString sourceId, QString assetPath);
    QCoro::Task<std::optional<LexiconEntryRecord>> firstEntry(QString key, QStringList preferredSourceIds);

    QHash<QString, std::optional<LexiconEntryRecord>> _entryCache;
    QHash<QString, std::shared_ptr<const LexiconFile>> _sourceCache; // null: the file failed
    QHash<QString, std::shared_ptr<const LexiconFile>> _builtInCache; // null: none shipped
    std::map<QString, SharedTask<std::shared_ptr<const LexiconFile>>> _sourceLoads;
    QMetaObject::Connection _packChanges;
};

} // namespace lectorio
