/*
 * Answers from a key index held on the device whether a word has a dictionary entry, and fetches
 * the entries themselves from the backend. A lookup turns the word into candidate keys, takes the
 * first one the index holds, reads the rows filed under it and, when these are aliases alone,
 * reads the rows they point to. Three maps are shared between calls: decoded indexes, index loads
 * still running, and results per language and key. A failed load or query is logged and ends as an
 * empty optional, which leaves the maps free for another try.
 */
#include "services/dictionary/dictionary_service.h"

#include "services/asset_packs/asset_pack_service.h"
#include "services/asset_packs/optional_asset.h"
#include "services/backend/backend_client.h"
#include "services/dictionary/dictionary_keys.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"
#include "utils/json_parse.h"

#include <QDebug>

namespace lectorio {
namespace {

const QString kDictionaryEntries = QStringLiteral("dictionary_entries");
const QString kDictionaryColumns = QStringLiteral("id,headword,pos,syllables,pronunciation,body,alias_of,source");

// The comparison is exact, so a regional code such as "en-US" has no dictionary. keyFor asks this
// first, which keeps other languages from reaching the asset path.
bool hasDictionary(const QString &language)
{
    return language == QLatin1String("en") || language == QLatin1String("es");
}

QString dictionaryAsset(const QString &language)
{
    return QStringLiteral("assets/dictionary/") + language + QStringLiteral(".json");
}

// The configuration is tested first, so SupabaseService::instance() is not touched when there is
// none.
bool dictionaryBackendReachable()
{
    return SupabaseConfig::isConfigured() && SupabaseService::instance().isInitialized();
}

// The answer must be a list of row objects; anything else counts as a failed read.
Json requireRowObjects(Json rows)
{
    // An empty list passes and stays distinct from a failed read: lookup records the first as an
    // absence and leaves the second open.
    if (!rows.is_array())
        throw JsonError(std::string("dictionary rows are not a list"));
    for (const Json &row : rows)
        json::requireObject(row, "dictionary row");
    return rows;
}

// A row's value under key when it is a non-empty text.
QString nonEmptyTextAt(const Json &row, const char *key)
{
    // Absent, null, non-text and "" all come out as an empty string, so callers need a single
    // isEmpty test.
    const auto it = row.find(key);
    if (it == row.end() || !it->is_string())
        return {};
    return json::toQString(*it);
}

void logDictionaryFailure(const char *operation)
{
    // Must run inside a catch block, since std::current_exception is null outside one.
    qWarning().noquote() << QStringLiteral("[DictionaryService] %1 failed:").arg(QLatin1String(operation))
                         << describeException(std::current_exception());
}

TableQuery dictionaryRowsQuery()
{
    TableQuery query = SupabaseService::instance().client().from(kDictionaryEntries);
    query.select(kDictionaryColumns);
    return query;
}

// The rows a query answers; none when it fails. `operation` names it in the log.
QCoro::Task<std::optional<Json>> readDictionaryRows(TableQuery query, const char *operation)
{
    try {
        const Json rows = co_await query.execute();
        // An empty list still gives an optional that holds a value; nullopt is left to mean
        // failure.
        co_return std::optional<Json>(std::in_place, requireRowObjects(rows));
    } catch (...) {
        logDictionaryFailure(operation);
        co_return std::nullopt;
    }
}

} // namespace

DictionaryService &DictionaryService::instance()
{
    static DictionaryService service;
    return service;
}

QCoro::Task<bool> DictionaryService::hasEntry(QString language, QString word)
{
    const std::optional<QString> key = co_await keyFor(language, word);
    co_return key.has_value();
}

QCoro::Task<std::optional<QString>> DictionaryService::keyFor(QString language, QString word)
{
    if (!hasDictionary(language))
        co_return std::nullopt;
    // Candidates come before the index, so an empty or multi-word selection starts no load.
    const QStringList candidates = DictionaryKeys::candidates(language, word);
    if (candidates.isEmpty())
        co_return std::nullopt;
    const std::optional<KeySet> index = co_await _loadIndex(language);
    if (!index)
        co_return std::nullopt;
    // The order of the candidates decides: when both the literal form and a derived one are in the
    // index, the literal form wins.
    for (const QString &candidate : candidates)
        if (index->contains(candidate))
            co_return candidate;
    co_return std::nullopt;
}

QCoro::Task<std::optional<DictionaryResult>> DictionaryService::lookup(QString language, QString word)
{
    const std::optional<QString> key = co_await keyFor(language, word);
    if (!key)
        co_return std::nullopt;
    // Built from the key found, not the word asked, so inflected forms of one key share a result.
    // The language keeps "en:pie" and "es:pie" apart.
    const QString cacheKey = language + QLatin1Char(':') + *key;
    // Two levels of absence: no map entry means not asked yet, an entry without a value means
    // asked and nothing found. Nothing suspends while the iterator is in use, so another call
    // cannot invalidate it by inserting.
    if (const auto cached = _results.constFind(cacheKey); cached != _results.constEnd()) {
        if (!cached->has_value())
            co_return std::nullopt;
        co_return DictionaryResult{word, **cached};
    }
    const std::optional<Json> rows = co_await _fetchRows(language, *key);
    if (!rows)
        co_return std::nullopt;
    QList<DictionaryEntry> entries;
    QStringList aliases;
    // alias_of takes precedence over body, and a row with neither is dropped.
    for (const Json &row : *rows) {
        if (const QString alias = nonEmptyTextAt(row, "alias_of"); !alias.isEmpty())
            aliases.append(alias);
        else if (!nonEmptyTextAt(row, "body").isEmpty())
            entries.append(DictionaryEntry::fromRow(row));
    }
    // Aliases count only when the key has no entry of its own: one alias row and one row with a
    // body give one entry and no second query.
    if (entries.isEmpty() && !aliases.isEmpty()) {
        const std::optional<Json> aliased = co_await _fetchByIds(aliases);
        if (!aliased)
            co_return std::nullopt;
        // These rows are taken as they are, without looking at their alias_of, so a chain of
        // aliases ends here.
        for (const Json &row : *aliased)
            entries.append(DictionaryEntry::fromRow(row));
    }
    // Reached only when the queries made were answered, so the absence can be recorded.
    if (entries.isEmpty()) {
        _results.insert(cacheKey, std::nullopt);
        co_return std::nullopt;
    }
    _results.insert(cacheKey, entries);
    co_return DictionaryResult{word, entries};
}

void DictionaryService::resetForTesting()
{
    _indexes.clear();
    _indexLoads.clear();
    _results.clear();
}

QCoro::Task<std::optional<DictionaryService::KeySet>> DictionaryService::_loadIndex(QString language)
{
    if (const auto loaded = _indexes.constFind(language); loaded != _indexes.constEnd())
        co_return KeySet(*loaded);
    std::shared_ptr<IndexLoad> running = _indexLoads.value(language);
    if (!running) {
        running = std::make_shared<IndexLoad>(_readIndex(this, language));
        // The task may finish while it is being constructed, and _readIndex has then already done
        // its removal. Inserting it now would leave a settled load in the map, and a failed one
        // would answer later calls instead of a new try.
        if (!running->isSettled())
            _indexLoads.insert(language, running);
    }
    // The local pointer keeps the load alive after _readIndex has taken it out of the map.
    co_return co_await running->get();
}

// The service lives for the process, so `self` outlives the load.
QCoro::Task<std::optional<DictionaryService::KeySet>> DictionaryService::_readIndex(DictionaryService *self,
                                                                                   QString language)
{
    std::optional<KeySet> index;
    try {
        // This build ships no dictionary index: none is there unless a pack brought one.
        const std::optional<QString> text = co_await loadOptionalAsset(dictionaryAsset(language));
        // Without an asset nothing is stored, so a pack that arrives later is found by the next
        // call.
        if (text) {
            index = co_await _decodeIndex(*text);
            self->_indexes.insert(language, *index);
        }
    } catch (...) {
        logDictionaryFailure("index load");
    }
    // Nothing suspends between storing the index and this removal, so a caller meets either the
    // running load or the finished index.
    self->_indexLoads.remove(language);
    co_return index;
}

QCoro::Task<DictionaryService::KeySet> DictionaryService::_decodeIndex(QString text)
{
    const Json root = co_await decodeJsonMap(text);
    const QStringList words = json::stringListOr(root, "words");
    // Membership is tested by exact equality, so the words must be spelled as
    // DictionaryKeys::candidates spells its keys.
    co_return KeySet(words.cbegin(), words.cend());
}

QCoro::Task<std::optional<Json>> DictionaryService::_fetchRows(QString language, QString key)
{
    if (!dictionaryBackendReachable())
        co_return std::nullopt;
    TableQuery query = dictionaryRowsQuery();
    // The order makes the cut repeatable: of eight rows under one key, the first six by id are
    // read.
    query.eq(QStringLiteral("lang"), language).eq(QStringLiteral("lookup_key"), key).order(QStringLiteral("id"), true).limit(6);
    co_return co_await readDictionaryRows(query, "fetchRows");
}

QCoro::Task<std::optional<Json>> DictionaryService::_fetchByIds(QStringList ids)
{
    if (!dictionaryBackendReachable())
        co_return std::nullopt;
    TableQuery query = dictionaryRowsQuery();
    // Entries come in id order, not in the order of the aliases, and an id listed twice yields its
    // row once.
    query.in(QStringLiteral("id"), ids).order(QStringLiteral("id"), true);
    co_return co_await readDictionaryRows(query, "fetchByIds");
}

} // namespace lectorio
