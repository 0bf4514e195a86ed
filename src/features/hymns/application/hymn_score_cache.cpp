/*
 * Stores each hymn's score as two files plus a meta file that records where they came from. The
 * public operations get their folder from _dir, so an id refused there never becomes a path.
 * isCurrent compares the recorded addresses with the given ones, while read serves the files
 * whatever address they came from, so an outdated score can still be shown. No method here
 * suspends, so a call finishes its file work before control returns to the caller.
 */
#include "features/hymns/application/hymn_score_cache.h"

#include "services/bible/translation_ids.h"
#include "services/downloads/catalog_file_store.h"
#include "services/downloads/documents_folder.h"
#include "services/library/installed_content_files.h"
#include "utils/async.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace lectorio {
namespace {

const QString kScoreSvg = QStringLiteral("score.svg");
const QString kScoreMap = QStringLiteral("score.map.json");
const QString kScoreMeta = QStringLiteral("meta.json");

// An unreadable file throws instead of giving an empty text, which read would otherwise hand out
// as a score.
QString cachedFileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
    return QString::fromUtf8(file.readAll());
}

bool hasBothScoreFiles(const QString &folder)
{
    return QFile::exists(folder + QLatin1Char('/') + kScoreSvg) && QFile::exists(folder + QLatin1Char('/') + kScoreMap);
}

// Missing and null both mean none; any other type that is not a string throws, which read turns
// into no entry and isCurrent into false.
std::optional<QString> metaText(const Json &meta, const char *key)
{
    const auto it = meta.find(key);
    if (it == meta.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw JsonError(std::string("meta.json ") + key + " is not a string");
    return json::toQString(*it);
}

} // namespace

const QString HymnScoreCache::kFolderName = QStringLiteral("hymn_scores");

HymnScoreCache &HymnScoreCache::instance()
{
    static HymnScoreCache cache;
    return cache;
}

std::optional<QString> HymnScoreCache::_dir(const QString &hymnId)
{
    // The id becomes a folder name, so it is checked before a path is built from it.
    const std::optional<QString> documents = currentDocumentsDir();
    if (!documents || !isSafePathId(hymnId))
        return std::nullopt;
    return *documents + QLatin1Char('/') + kFolderName + QLatin1Char('/') + hymnId;
}

Json HymnScoreCache::_readMeta(const QString &folder)
{
    const QString path = folder + QLatin1Char('/') + kScoreMeta;
    if (!QFile::exists(path))
        return Json::object();
    Json meta = json::parse(cachedFileText(path));
    // Valid JSON that is not an object counts as empty: the score files stay readable, but without
    // addresses isCurrent answers false.
    return meta.is_object() ? meta : Json::object();
}

QCoro::Task<std::optional<HymnScoreCacheEntry>> HymnScoreCache::read(QString hymnId) const
{
    const std::optional<QString> folder = _dir(hymnId);
    // An SVG without its map, or the reverse, counts as no entry. A missing meta file does not: it
    // only leaves lyrics and svgUrl unset.
    if (!folder || !hasBothScoreFiles(*folder))
        co_return std::nullopt;
    try {
        const Json meta = _readMeta(*folder);
        HymnScoreCacheEntry entry;
        entry.lyrics = metaText(meta, "lyrics");
        entry.svgUrl = metaText(meta, "svgUrl");
        entry.svg = cachedFileText(*folder + QLatin1Char('/') + kScoreSvg);
        entry.mapJson = cachedFileText(*folder + QLatin1Char('/') + kScoreMap);
        co_return entry;
    } catch (...) {
        qWarning().noquote() << "[HymnScores] cache of" << hymnId
                             << "unreadable:" << describeException(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<bool> HymnScoreCache::write(QString hymnId, std::optional<QString> lyrics, QString mapJson, QString svg,
                                    QString svgUrl, QString mapUrl) const
{
    const std::optional<QString> folder = _dir(hymnId);
    if (!folder)
        co_return false;
    // No wait inside: two writes of one hymn never interleave. A write cut
    // off by the program's end leaves no meta, so the entry is never current.
    try {
        if (!QDir().mkpath(*folder))
            throw std::runtime_error(QStringLiteral("cannot create %1").arg(*folder).toStdString());
        // The old addresses go before the files they describe are changed. If a later step throws,
        // isCurrent finds no addresses and answers false, so the score is fetched again.
        QFile::remove(*folder + QLatin1Char('/') + kScoreMeta);
        writeFileReplacing(*folder + QLatin1Char('/') + kScoreSvg, svg.toUtf8());
        writeFileReplacing(*folder + QLatin1Char('/') + kScoreMap, mapJson.toUtf8());
        Json meta = Json::object();
        meta["svgUrl"] = svgUrl;
        meta["mapUrl"] = mapUrl;
        meta["lyrics"] = lyrics;
        writeFileReplacing(*folder + QLatin1Char('/') + kScoreMeta, json::dumpUtf8(meta));
        co_return true;
    } catch (...) {
        qWarning().noquote() << "[HymnScores] cache of" << hymnId
                             << "not written:" << describeException(std::current_exception());
    }
    co_return false;
}

QCoro::Task<bool> HymnScoreCache::isCurrent(QString hymnId, QString svgUrl, QString mapUrl) const
{
    const std::optional<QString> folder = _dir(hymnId);
    if (!folder || !hasBothScoreFiles(*folder))
        co_return false;
    try {
        const Json meta = _readMeta(*folder);
        // A missing address is none and equals no text, so an entry without meta is never current.
        // A changed map address alone is enough for false, even when the SVG address still
        // matches.
        co_return metaText(meta, "svgUrl") == svgUrl && metaText(meta, "mapUrl") == mapUrl;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<> HymnScoreCache::remove(QStringList hymnIds)
{
    const std::optional<QString> documents = currentDocumentsDir();
    if (!documents)
        co_return;
    const QString root = *documents + QLatin1Char('/') + kFolderName;
    for (const QString &hymnId : hymnIds) {
        const std::optional<QString> folder = _dir(hymnId);
        if (!folder) {
            // The documents folder was found above, so the refusal is put down to the id; the log
            // keeps at most 100 characters of it.
            qWarning().noquote() << "[HymnScores] unsafe hymn id not removed:" << hymnId.left(100);
            continue;
        }
        try {
            // A hymn that was never cached has no folder and is passed over without a warning.
            if (QFileInfo::exists(*folder))
                removeInsideRoot(*folder, root);
        } catch (...) {
            qWarning().noquote() << "[HymnScores] cache of" << hymnId
                                 << "not removed:" << describeException(std::current_exception());
        }
    }
}

} // namespace lectorio
