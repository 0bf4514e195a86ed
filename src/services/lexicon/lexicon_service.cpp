/*
 * Answers a Strong's number from a list of sources, turning file entries and table rows into the
 * same record. A lookup normalises the number, orders the sources that cover its first letter and
 * asks each through _lookupInSource, which tries the source's file, then the shipped copy, then
 * the backend table. firstEntry stops at the first answer, while lookupAllForStrong starts all the
 * sources and gathers what they find. Caches hold entries and indexed files, misses included, and
 * a change of asset packs clears the misses. Files are indexed on a worker thread; the caches are
 * touched only in the service's own methods.
 */
#include "services/lexicon/lexicon_service.h"

#include "platform/freed_memory.h"
#include "services/asset_packs/asset_pack_changes.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"

#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <initializer_list>

namespace lectorio {
namespace {

std::unique_ptr<LexiconService> &lexiconServiceSlot()
{
    static std::unique_ptr<LexiconService> service;
    return service;
}

// The trimmed text of the first key whose value is text with a non-blank character.
std::optional<QString> firstLexiconString(const Json &object, std::initializer_list<const char *> keys)
{
    if (!object.is_object())
        return std::nullopt;
    for (const char *key : keys) {
        const auto found = object.find(key);
        if (found == object.end() || !found->is_string())
            continue;
        const QString text = QString::fromStdString(found->get<std::string>()).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

// The same key serves the cache, the file's entries and the table query, so all of them must see
// this form: " g0026 " becomes "G0026". Zeros are not added, so "G26" stays a different key.
QString lexiconKey(const QString &strong) { return strong.trimmed().toUpper(); }

// The file's entry for the key, when it has one.
std::optional<Json> entryIn(const std::shared_ptr<const LexiconFile> &file, const QString &key)
{
    if (!file)
        return std::nullopt;
    const auto found = file->entries.find(key.toStdString());
    if (found == file->entries.end())
        return std::nullopt;
    // Parses one entry's text, which indexLexiconEntries wrote with dump, so the cost of a lookup
    // does not grow with the file.
    return json::parse(QByteArray::fromStdString(found->second));
}

// On a worker: the file's object entries by key; none when the text is not a
// JSON object.
std::shared_ptr<const LexiconFile> indexLexiconEntries(const QString &text)
{
    try {
        const Json document = json::parseObject(text);
        auto file = std::make_shared<LexiconFile>();
        file->entries.reserve(document.size());
        for (const auto &[key, value] : document.items())
            if (value.is_object()) {
                // Shrunk, as the dump grows its string by doubling.
                std::string entry = value.dump();
                entry.shrink_to_fit();
                file->entries.emplace(key, std::move(entry));
            }
        return file;
    } catch (const std::exception &) {
        // Null means the file is unusable and lets _lookupInSource go on to the table. An empty
        // JSON object gives a non-null file without entries, which counts as a plain miss.
        return nullptr;
    }
}

// Kept apart from indexLexiconEntries so that the parsed document is already destroyed when the
// freed memory is handed back.
std::shared_ptr<const LexiconFile> indexLexiconText(const QString &text)
{
    std::shared_ptr<const LexiconFile> file = indexLexiconEntries(text);
    returnFreedMemory(); // the document was several times the size of its entries' text
    return file;
}

} // namespace

LexiconService &LexiconService::instance()
{
    if (!lexiconServiceSlot())
        lexiconServiceSlot().reset(new LexiconService());
    return *lexiconServiceSlot();
}

// Destroys the previous service, so a reference taken from instance() before this call must not be
// used after it.
void LexiconService::resetForTesting() { lexiconServiceSlot().reset(new LexiconService()); }

LexiconService::LexiconService()
{
    // The service is not a QObject, so Qt cannot drop this connection when the service goes. The
    // handle is kept for the destructor; without the disconnect, a later pack change would call
    // into a destroyed object.
    _packChanges = QObject::connect(&AssetPackChanges::instance(), &AssetPackChanges::changed,
                                    &AssetPackChanges::instance(), [this] { invalidateOfflineCaches(); });
}

LexiconService::~LexiconService() { QObject::disconnect(_packChanges); }

void LexiconService::invalidateOfflineCaches()
{
    // Files and entries that were found stay. _builtInCache is left alone too, since it holds what
    // the program itself ships.
    _sourceCache.removeIf([](const auto &entry) { return entry.value() == nullptr; });
    _entryCache.removeIf([](const auto &entry) { return !entry.value().has_value(); });
}

QList<LexiconSourceConfig> LexiconService::_orderedCandidates(const QStringList &preferred, QChar first)
{
    QList<LexiconSourceConfig> candidates;
    for (const LexiconSourceConfig &source : lexiconSourceCatalogue())
        if (source.prefixes.contains(QString(first)))
            candidates.push_back(source);
    // With preferred {"hebrew-bdb"} and the letter H, BDB gets place 0 and the other two Hebrew
    // sources place 1, so the order is hebrew-bdb, hebrew-backup (priority 0), hebrew-primary
    // (priority 2). An id that no candidate has changes nothing.
    const auto place = [&preferred](const LexiconSourceConfig &source) {
        const qsizetype at = preferred.indexOf(source.id);
        return at < 0 ? preferred.size() : at;
    };
    std::stable_sort(candidates.begin(), candidates.end(), [&](const auto &a, const auto &b) {
        const qsizetype left = place(a);
        const qsizetype right = place(b);
        return left != right ? left < right : a.priority < b.priority;
    });
    return candidates;
}

Json LexiconService::_readMetadata(const Json &value)
{
    if (value.is_object())
        return value;
    if (!value.is_string())
        return Json::object();
    // Text that does not parse, or parses to something other than an object, ends as an empty
    // object, so _rowToRecord can look up keys without further checks.
    std::optional<Json> decoded = json::parseOrNone(json::toQString(value));
    return decoded && decoded->is_object() ? std::move(*decoded) : Json::object();
}

// Serves file entries and table rows alike, which is why most fields try several key names. The
// key asked for stands in when the row carries no number of its own.
LexiconEntryRecord LexiconService::_rowToRecord(const LexiconSourceConfig &source, const Json &row, const QString &key)
{
    const auto metadataValue = row.find("metadata");
    const Json metadata = metadataValue == row.end() ? Json::object() : _readMetadata(*metadataValue);
    LexiconEntryRecord record{.sourceId = source.id,
                              .sourceLabel = source.label,
                              .strongNumber = firstLexiconString(row, {"strong_number", "strong"}).value_or(key)};
    record.lemma = firstLexiconString(row, {"lemma", "headword"});
    record.gloss = firstLexiconString(row, {"gloss", "short_gloss", "short_definition"});
    record.definition = firstLexiconString(row, {"definition", "content"});
    record.morphology = firstLexiconString(row, {"morphology", "parsing", "grammar"});
    record.transliteration = firstLexiconString(metadata, {"translit", "transliteration", "xlit"});
    // short_gloss has two uses. With gloss "love" and short_gloss "agape", the second becomes the
    // transliteration; without a gloss and without a transliteration in the metadata, it fills
    // both fields.
    if (!record.transliteration)
        record.transliteration = firstLexiconString(row, {"short_gloss"});
    record.pronunciation = firstLexiconString(metadata, {"pron", "pronunciation"});
    record.usage = firstLexiconString(row, {"entry"});
    if (!record.usage)
        record.usage = firstLexiconString(metadata, {"kjv_usage", "kjv_def"});
    record.etymology = firstLexiconString(row, {"body"});
    if (!record.etymology)
        record.etymology = firstLexiconString(metadata, {"derivation", "etymology"});
    return record;
}

QCoro::Task<std::optional<LexiconEntryRecord>> LexiconService::lookupByStrong(QString strong)
{
    co_return co_await firstEntry(lexiconKey(strong), {});
}

// An empty preferred list behaves like the overload above, entry cache included. The parameters
// are taken by value because a coroutine may outlive its caller's arguments.
QCoro::Task<std::optional<LexiconEntryRecord>> LexiconService::lookupByStrong(QString strong,
                                                                             QStringList preferredSourceIds)
{
    co_return co_await firstEntry(lexiconKey(strong), std::move(preferredSourceIds));
}

QCoro::Task<std::optional<LexiconEntryRecord>> LexiconService::firstEntry(QString key, QStringList preferredSourceIds)
{
    if (key.isEmpty())
        co_return std::nullopt;
    // A preferred order can put another source first, so its answer must not be stored as the
    // default one, nor the default one returned for it.
    const bool cached = preferredSourceIds.isEmpty();
    if (cached) {
        // The stored value may itself be empty: that is a remembered miss, and it is returned
        // without asking any source.
        if (const auto hit = _entryCache.constFind(key); hit != _entryCache.constEnd())
            co_return *hit;
    }
    bool anyReadFailed = false;
    for (const LexiconSourceConfig &source : _orderedCandidates(preferredSourceIds, key.at(0))) {
        // Sources are asked one after another, so those behind the first hit cost nothing.
        const SourceAnswer answer = co_await _lookupInSource(source, key);
        if (answer.entry) {
            if (cached)
                _entryCache.insert(key, answer.entry);
            co_return answer.entry;
        }
        anyReadFailed = anyReadFailed || answer.readFailed;
    }
    // A miss behind a failed read is no miss: the next call reads again.
    if (cached && !anyReadFailed)
        _entryCache.insert(key, std::nullopt);
    co_return std::nullopt;
}

QCoro::Task<QList<LexiconEntryRecord>> LexiconService::lookupAllForStrong(QString strong, QStringList preferredSourceIds)
{
    const QString key = lexiconKey(strong);
    if (key.isEmpty())
        co_return {};
    std::vector<SharedTask<SourceAnswer>> asked;
    // QCoro tasks start running when they are created, so all the sources are under way before the
    // first is awaited below.
    for (const LexiconSourceConfig &source : _orderedCandidates(preferredSourceIds, key.at(0)))
        asked.emplace_back(_lookupInSource(source, key));
    QList<LexiconEntryRecord> entries;
    // Awaited in the order they were started, so the list keeps the candidate order whichever
    // source finishes first. A source without the number and one whose read failed are both left
    // out.
    for (const SharedTask<SourceAnswer> &answer : asked) {
        const SourceAnswer settled = co_await answer.get();
        if (settled.entry)
            entries.push_back(*settled.entry);
    }
    co_return entries;
}

QCoro::Task<LexiconService::SourceAnswer> LexiconService::_lookupInSource(LexiconSourceConfig source, QString key)
{
    if (source.assetPath) {
        const std::shared_ptr<const LexiconFile> file = co_await _bundledSource(source.id, *source.assetPath);
        if (const std::optional<Json> row = entryIn(file, key))
            co_return SourceAnswer{_rowToRecord(source, *row, key), false};
        // A pack's copy that lacks the word or cannot be read does not hide the
        // program's own dictionary of that source.
        if (co_await AssetPacks::installedFile(*source.assetPath)) {
            const std::shared_ptr<const LexiconFile> builtIn = co_await _builtInSource(source.id, *source.assetPath);
            if (const std::optional<Json> row = entryIn(builtIn, key))
                co_return SourceAnswer{_rowToRecord(source, *row, key), false};
        }
        // The file loaded and lacks the key, so the miss is final for this source. Only an
        // unusable file leads on to the table.
        if (file)
            co_return SourceAnswer{};
    }
    if (!SupabaseService::isReady())
        co_return SourceAnswer{};
    try {
        TableQuery query = SupabaseService::instance().client().from(source.table);
        query.select().eq(QStringLiteral("strong_number"), key).limit(1);
        const Json rows = co_await query.execute();
        // The query worked but found no row: a true miss, which firstEntry may remember.
        if (!rows.is_array() || rows.empty() || !rows.front().is_object())
            co_return SourceAnswer{};
        co_return SourceAnswer{_rowToRecord(source, rows.front(), key), false};
    } catch (const std::exception &error) {
        // Caught here so that one failing table does not stop the other sources. The flag in the
        // answer keeps firstEntry from storing the miss.
        qWarning().noquote() << "LexiconService:" << source.table << error.what();
        co_return SourceAnswer{std::nullopt, true};
    }
}

QCoro::Task<std::shared_ptr<const LexiconFile>> LexiconService::_bundledSource(QString sourceId, QString assetPath)
{
    // A null file is a hit as well, so a load that failed is not tried again until
    // invalidateOfflineCaches removes it.
    if (const auto cached = _sourceCache.constFind(sourceId); cached != _sourceCache.constEnd())
        co_return *cached;
    // Callers that arrive while the file is loading join the same task instead of reading and
    // indexing it again.
    auto pending = _sourceLoads.find(sourceId);
    if (pending == _sourceLoads.end())
        pending = _sourceLoads.emplace(sourceId, SharedTask<std::shared_ptr<const LexiconFile>>(readLexiconFile(assetPath)))
                      .first;
    // A copy, because another waiter may resume first and erase the map's element while this one
    // is suspended.
    const SharedTask<std::shared_ptr<const LexiconFile>> load = pending->second;
    std::shared_ptr<const LexiconFile> file = co_await load.get();
    // Stored before the load is erased, with no suspension between, so a new caller finds either
    // the running load or its result. Later waiters repeat both steps with the same file.
    _sourceCache.insert(sourceId, file);
    _sourceLoads.erase(sourceId);
    co_return file;
}

QCoro::Task<std::shared_ptr<const LexiconFile>> LexiconService::_builtInSource(QString sourceId, QString assetPath)
{
    if (const auto cached = _builtInCache.constFind(sourceId); cached != _builtInCache.constEnd())
        co_return *cached;
    std::shared_ptr<const LexiconFile> file;
    try {
        const QString text = AssetPacks::loadBuiltIn(assetPath);
        // The worker gets the text by value and touches no member of the service; the cache is
        // written after the await.
        file = co_await QtConcurrent::run(indexLexiconText, text);
    } catch (const std::exception &) {
        // The program ships no copy of this source.
    }
    // Null is stored as well, so a source without a shipped copy is not looked for at each lookup.
    _builtInCache.insert(sourceId, file);
    co_return file;
}

// Any failure is a miss: the source then falls back to its table.
QCoro::Task<std::shared_ptr<const LexiconFile>> LexiconService::readLexiconFile(QString assetPath)
{
    try {
        const QString text = co_await AssetPacks::loadString(assetPath);
        // Malformed JSON comes back as null from the indexing itself; the catch below turns a
        // failed load into the same result.
        co_return co_await QtConcurrent::run(indexLexiconText, text);
    } catch (const std::exception &) {
        co_return std::shared_ptr<const LexiconFile>();
    }
}

} // namespace lectorio
