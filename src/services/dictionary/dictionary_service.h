#pragma once

#include "services/dictionary/dictionary_entry.h"
#include "utils/json.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

template <typename T> class SharedTask;

// English and Spanish dictionary entries for a selected word. A key index
// per language (the asset "assets/dictionary/<language>.json", which an
// asset pack may supply) says offline whether a word has an entry; entries
// come from the backend's dictionary_entries, aliases followed once, and are
// kept per key for the run, absences included. A failed index load or query
// keeps nothing, so the next call tries again.
class DictionaryService final {
public:
    [[nodiscard]] static DictionaryService &instance();

    // Whether keyFor finds a key; asks no backend.
    QCoro::Task<bool> hasEntry(QString language, QString word);
    // The first candidate key of the word that the language's index holds.
    QCoro::Task<std::optional<QString>> keyFor(QString language, QString word);
    // The entries of the word's key, or none when there is no key, nothing
    // with a body was found or the backend could not be asked. A row field
    // present but not a text fails the task with JsonError.
    QCoro::Task<std::optional<DictionaryResult>> lookup(QString language, QString word);

    void resetForTesting();

private:
    using KeySet = QSet<QString>;
    using IndexLoad = SharedTask<std::optional<KeySet>>;

    DictionaryService() = default;

    QCoro::Task<std::optional<KeySet>> _loadIndex(QString language);
    static QCoro::Task<std::optional<KeySet>> _readIndex(DictionaryService *self, QString language);
    // Decodes large texts on a worker. Throws JsonError on a malformed index.
    static QCoro::Task<KeySet> _decodeIndex(QString text);
    // Rows of the key, at most 6, by id; none on failure or without a backend.
    static QCoro::Task<std::optional<Json>> _fetchRows(QString language, QString key);
    // Those rows by id; none on failure.
    static QCoro::Task<std::optional<Json>> _fetchByIds(QStringList ids);

    QHash<QString, KeySet> _indexes;
    QHash<QString, std::shared_ptr<IndexLoad>> _indexLoads;
    // language ":" key → the entries, or none for a recorded absence.
    QHash<QString, std::optional<QList<DictionaryEntry>>> _results;
};

} // namespace lectorio
