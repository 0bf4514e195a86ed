// Reading installed commentary indexes: off the UI thread, once per install,
// one shared read per id at a time.

#include "services/library/commentary_storage_service.h"

#include "platform/freed_memory.h"
#include "services/asset_packs/asset_size_limits.h"
#include "services/downloads/download_caps.h"
#include "services/library/bundled_commentaries.h"
#include "utils/worker_outcome.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace lectorio {
namespace {

using ParsedCommentary = WorkerOutcome<CommentaryCompactIndex>;

ParsedCommentary parseDocument(const QByteArray &text)
{
    return caughtOnWorker(
        [&text] { return CommentaryCompactIndex::fromJson(json::parseObjectWithin(text, kJsonContentValueCap)); });
}

// Runs on a worker, whose heap the document leaves free but resident.
ParsedCommentary parseCompactIndexText(const QByteArray &text)
{
    ParsedCommentary parsed = parseDocument(text);
    returnFreedMemory(); // the document was many times the size of its remarks
    return parsed;
}

// An index is held to the size of any text asset, so that a hostile
// catalogue's file is refused before its parse takes the memory.
std::optional<std::string> tooLarge(const QFile &file)
{
    const qint64 limit = assetSizeLimit(QStringLiteral("assets/commentaries/"));
    if (file.size() <= limit)
        return std::nullopt;
    return QStringLiteral("%1 is larger than %2 bytes").arg(file.fileName()).arg(limit).toStdString();
}

ParsedCommentary readCompactIndexFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString()};
    if (const std::optional<std::string> refused = tooLarge(file))
        return {std::nullopt, *refused};
    return parseCompactIndexText(file.readAll());
}

QCoro::Task<ParsedCommentary> readBuiltInCommentary(QString dataPath)
{
    const auto file = builtInCommentaryFile(dataPath);
    if (!file)
        co_return ParsedCommentary{std::nullopt, "built-in asset outside the assets folder: " + dataPath.toStdString()};
    QFile asset(*file);
    if (!asset.open(QIODevice::ReadOnly))
        co_return ParsedCommentary{std::nullopt, "missing built-in asset " + file->toStdString()};
    if (const std::optional<std::string> refused = tooLarge(asset))
        co_return ParsedCommentary{std::nullopt, *refused};
    const QByteArray text = asset.readAll();
    co_return co_await QtConcurrent::run(parseCompactIndexText, text);
}

bool hasSourceText(const std::optional<QString> &value) { return value && !value->trimmed().isEmpty(); }

// The manifest's details over the file's: the file says who and what, the
// manifest where it came from.
CommentaryCompactIndex overlaid(CommentaryCompactIndex index, const CommentaryManifestEntry &entry)
{
    index.id = entry.id;
    if (hasSourceText(entry.source))
        index.source = entry.source;
    index.sourceUrl = entry.sourceUrl;
    if (entry.portraitPath)
        index.portraitPath = entry.portraitPath;
    if (entry.period)
        index.period = entry.period;
    return index;
}

} // namespace

QCoro::Task<std::optional<CommentaryCompactIndex>> CommentaryStorageService::loadInstalled(QString id)
{
    const auto entry = getEntry(id);
    if (!entry)
        co_return std::nullopt;
    co_return co_await _loadCommentary(*entry);
}

QCoro::Task<QList<CommentaryCompactIndex>> CommentaryStorageService::loadAllInstalled()
{
    const QList<CommentaryManifestEntry> entries = _manifest.entries();
    QList<CommentaryCompactIndex> loaded;
    for (const CommentaryManifestEntry &entry : entries) {
        std::optional<CommentaryCompactIndex> index = co_await _loadCommentary(entry);
        if (index)
            loaded.push_back(std::move(*index));
    }
    co_return loaded;
}

QCoro::Task<std::optional<CommentaryCompactIndex>> CommentaryStorageService::_loadCommentary(
    CommentaryManifestEntry entry)
{
    const QString id = entry.id;
    if (const auto held = _loadedIndexes.constFind(id); held != _loadedIndexes.constEnd())
        co_return std::optional<CommentaryCompactIndex>(*held);
    std::shared_ptr<Load> load;
    if (const auto running = _loadsInFlight.constFind(id); running != _loadsInFlight.constEnd() && running->load) {
        load = running->load;
    } else {
        const quint64 ticket = ++_nextTicket;
        ++_parsesStarted;
        _loadsInFlight.insert(id, LoadInFlight{ticket, nullptr});
        load = std::make_shared<Load>(_readAndKeep(this, entry, ticket));
        // A read that ended at once has already left the map.
        if (const auto slot = _loadsInFlight.find(id); slot != _loadsInFlight.end() && slot->ticket == ticket)
            slot->load = load;
    }
    co_return co_await load->get();
}

// The service lives for the process, so `self` outlives every read.
QCoro::Task<std::optional<CommentaryCompactIndex>> CommentaryStorageService::_readAndKeep(
    CommentaryStorageService *self, CommentaryManifestEntry entry, quint64 ticket)
{
    std::optional<CommentaryCompactIndex> index;
    std::exception_ptr failure;
    try {
        index = co_await _parseInstalled(entry);
    } catch (...) {
        failure = std::current_exception();
    }
    const QString &id = entry.id;
    const auto slot = self->_loadsInFlight.constFind(id);
    if (slot != self->_loadsInFlight.constEnd() && slot->ticket == ticket) {
        if (!failure && index) {
            self->_loadedIndexes.remove(id);
            self->_loadedIndexes.emplace(id, *index);
            if (!self->_loadedIds.contains(id))
                self->_loadedIds.push_back(id);
        } else if (!failure) {
            self->_loadedIndexes.remove(id);
            self->_loadedIds.removeAll(id);
        }
        self->_loadsInFlight.remove(id);
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return index;
}

void CommentaryStorageService::requireReadableIndex(const QString &path)
{
    const ParsedCommentary parsed = readCompactIndexFile(path);
    if (!parsed.value)
        throw JsonError(parsed.error);
}

QCoro::Task<std::optional<CommentaryCompactIndex>> CommentaryStorageService::_parseInstalled(
    CommentaryManifestEntry entry)
{
    try {
        ParsedCommentary parsed;
        if (entry.isBundled)
            parsed = co_await readBuiltInCommentary(entry.dataPath);
        else
            parsed = co_await QtConcurrent::run(readCompactIndexFile, entry.dataPath);
        if (!parsed.value) {
            qWarning("[CommentaryStorage] %s not loaded: %s", qPrintable(entry.id), parsed.error.c_str());
            co_return std::nullopt;
        }
        co_return overlaid(std::move(*parsed.value), entry);
    } catch (const std::exception &error) {
        qWarning("[CommentaryStorage] %s not loaded: %s", qPrintable(entry.id), error.what());
        co_return std::nullopt;
    }
}

void CommentaryStorageService::_forget(const QString &id)
{
    _loadedIndexes.remove(id);
    _loadedIds.removeAll(id);
    _loadsInFlight.remove(id);
}

} // namespace lectorio
