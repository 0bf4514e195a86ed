/*
 * Builds hymn libraries from installed hymnals merged with single downloads, or from the backend's
 * catalogue; both are brought to common row keys and mapped by _mapRows(). load() caches the
 * installed library until the storage or the download source reports a change. loadCatalog() keeps
 * its own cache, which those changes leave alone, and falls back to load() when the backend is
 * unready or fails. The scripture queries first collect cited hymn ids, then pick those hymns out
 * of loadCatalog().
 */
#include "services/hymns/hymn_data_service.h"

#include "services/backend/backend_client.h"
#include "services/hymns/downloaded_hymn_source.h"
#include "services/hymns/hymn_audio_overlay.h"
#include "services/library/hymn_storage_service.h"
#include "services/session/supabase_service.h"

#include <QSet>
#include <QUrl>

#include <vector>

namespace lectorio {
namespace {

const QString kCatalogColumns =
    QStringLiteral("id,title,first_line,author,year_written,meter,kind,version,score_svg_url,lyrics,psalm_number,"
                   "hymnal_short_code,hymnal_name,hymnal_year,hymnal_tradition,hymn_number,tune_short_code,tune_name,"
                   "tune_composer,tune_year,audio_url,audio_url_piano,audio_url_organ");

std::optional<int> intAt(const Json &row, const char *key)
{
    // Only a JSON integer counts: null, "3" and 3.0 read as absent, like a missing key.
    const auto value = row.find(key);
    if (value == row.end() || !value->is_number_integer())
        return std::nullopt;
    return value->get<int>();
}

QString fileUri(const QString &path)
{
    // Fully encoded, so a space in a path becomes %20 and the result is a valid URI.
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

std::optional<QString> recordingOf(const DownloadedHymn &hymn, const QString &instrument)
{
    for (const auto &[name, path] : hymn.instruments)
        if (name == instrument)
            return path;
    return std::nullopt;
}

void putOptional(Json &row, const char *key, const std::optional<QString> &value)
{
    // An absent value leaves the key out instead of writing null.
    if (value)
        row[key] = *value;
}

} // namespace

HymnDataService::HymnDataService()
    : _noDownloads(new DownloadedHymnSource(this)), _audioOverlayLimit(kHymnAudioOverlayLimit)
{
    connect(&HymnStorageService::instance(), &HymnStorageService::changed, this, &HymnDataService::invalidate);
    // Needs _noDownloads, which the initialiser list has already created: a null source selects it
    // and connects its signal.
    setDownloadedHymnSource(nullptr);
}

HymnDataService &HymnDataService::instance()
{
    static HymnDataService service;
    return service;
}

void HymnDataService::invalidate()
{
    _installed.invalidate();
}

void HymnDataService::resetForTesting()
{
    setDownloadedHymnSource(nullptr);
    // The installed library was already invalidated by the call above, so only the catalogue and
    // the limit remain.
    _catalog.reset();
    _audioOverlayLimit = kHymnAudioOverlayLimit;
}

void HymnDataService::setDownloadedHymnSource(DownloadedHymnSource *source)
{
    // Without this, a replaced source would go on invalidating the cache, and setting the same
    // source twice would connect it twice.
    if (_downloadSource)
        disconnect(_downloadSource, nullptr, this, nullptr);
    _downloadSource = source ? source : _noDownloads;
    connect(_downloadSource, &DownloadedHymnSource::changed, this, &HymnDataService::invalidate);
    // The cached library may hold rows from the previous source.
    invalidate();
}

DownloadedHymnSource &HymnDataService::_downloads() const
{
    return _downloadSource ? *_downloadSource : *_noDownloads;
}

QCoro::Task<HymnLibrary> HymnDataService::load()
{
    if (_installed.value())
        co_return HymnLibrary(*_installed.value());
    // Read before the build suspends, so that keepIfCurrent() can tell whether a change arrived
    // meanwhile. This caller gets the built library either way.
    const quint64 begunIn = _installed.generation();
    HymnLibrary built = co_await _buildFromInstalled();
    _installed.keepIfCurrent(begunIn, built);
    co_return built;
}

QCoro::Task<HymnLibrary> HymnDataService::_buildFromInstalled()
{
    // The source may be destroyed during the awaits below; the build then goes on without single
    // downloads.
    QPointer<DownloadedHymnSource> downloads(&_downloads());
    co_await downloads->initialize();
    auto &storage = HymnStorageService::instance();
    std::vector<QCoro::Task<InstalledDocument>> reads;
    // Every read is started before the first is awaited. Awaiting them in manifest order keeps the
    // rows in that order, whichever read ends first.
    for (const HymnalManifestEntry &entry : storage.manifest())
        reads.push_back(storage.loadInstalledHymnal(entry.id));
    // The documents stay read-only and alive while their rows are mapped.
    std::vector<InstalledDocument> documents;
    // Points at objects inside `documents` and `downloadedRows`, so both must outlive the call to
    // _mapRows().
    std::vector<const Json *> rows;
    QSet<QString> installedIds;
    for (auto &read : reads) {
        InstalledDocument document = co_await std::move(read);
        // A hymnal that can't be read, or has no "hymns" array, adds nothing; the others still
        // load.
        if (!document)
            continue;
        const auto hymns = document->find("hymns");
        if (hymns == document->end() || !hymns->is_array())
            continue;
        for (const Json &hymn : *hymns) {
            if (!hymn.is_object())
                continue;
            rows.push_back(&hymn);
            // A hymn without a string id still becomes a row, but can't displace a single
            // download.
            if (const auto id = hymn.find("id"); id != hymn.end() && id->is_string())
                installedIds.insert(json::toQString(*id));
        }
        documents.push_back(std::move(document));
    }
    QList<DownloadedHymn> single;
    // A hymn that is both installed and downloaded singly is taken from the hymnal only.
    for (const DownloadedHymn &hymn : downloads ? downloads->all() : QList<DownloadedHymn>())
        if (!installedIds.contains(hymn.id))
            single.push_back(hymn);
    // Kept in a named value because the loop below stores the addresses of its elements.
    const Json downloadedRows = _downloadedRows(single);
    for (const Json &row : downloadedRows)
        rows.push_back(&row);
    // Returning here also spares the backend query when there is nothing to overlay.
    if (rows.empty())
        co_return HymnLibrary::empty();
    co_return co_await applyAudioOverlay(_mapRows(rows), _audioOverlayLimit);
}

// Writes each single download with the keys of a hymnal row, so it can be mapped like the rest.
// All of them share one hymnal, "downloads", and only a hymn's first tradition is carried over.
Json HymnDataService::_downloadedRows(const QList<DownloadedHymn> &hymns)
{
    Json rows = Json::array();
    for (const DownloadedHymn &hymn : hymns) {
        Json row = Json::object();
        row["id"] = hymn.id;
        row["title"] = hymn.title;
        putOptional(row, "first_line", hymn.firstLine);
        putOptional(row, "author", hymn.author);
        putOptional(row, "meter", hymn.meter);
        row["kind"] = hymn.kind;
        if (hymn.psalmNumber)
            row["psalm_number"] = *hymn.psalmNumber;
        putOptional(row, "lyrics", hymn.lyrics);
        row["version"] = hymn.version;
        row["hymnal_short_code"] = "downloads";
        row["hymnal_name"] = "Downloaded Hymns";
        row["hymnal_tradition"] = hymn.traditions.isEmpty() ? QStringLiteral("unknown") : hymn.traditions.first();
        std::optional<QString> piano = recordingOf(hymn, QStringLiteral("Piano"));
        // Without a "Piano" recording the first one takes its place: a hymn with only "Organ" gets
        // that file under both audio_url_piano and audio_url_organ.
        if (!piano && !hymn.instruments.isEmpty())
            piano = hymn.instruments.first().second;
        if (piano)
            row["audio_url_piano"] = fileUri(*piano);
        if (const auto organ = recordingOf(hymn, QStringLiteral("Organ")))
            row["audio_url_organ"] = fileUri(*organ);
        rows.push_back(std::move(row));
    }
    return rows;
}

QCoro::Task<HymnLibrary> HymnDataService::loadCatalog()
{
    // A copy: g++ 12 moves from a non-local operand of co_return.
    if (_catalog)
        co_return HymnLibrary(*_catalog);
    if (!SupabaseService::isReady())
        co_return co_await load();
    Json rows;
    // co_await is not allowed inside a catch handler, so the handler only logs and this flag lets
    // the fallback run after it.
    bool read = false;
    try {
        rows = co_await SupabaseService::instance()
                   .client()
                   .from(QStringLiteral("hymn_catalog"))
                   .select(kCatalogColumns)
                   .eq(QStringLiteral("status"), "approved")
                   .execute();
        read = true;
    } catch (const std::exception &error) {
        qWarning("HymnDataService.loadCatalog failed: %s", error.what());
    }
    // The fallback is not stored in _catalog, so the next call asks the backend again.
    if (!read)
        co_return co_await load();
    // Catalogue rows name the score score_svg_url; it is copied to score_url before mapping, as
    // null where the row lacks it.
    for (Json &row : rows)
        if (row.is_object())
            row["score_url"] = row.value("score_svg_url", Json());
    HymnLibrary library = _mapRows(rows);
    _catalog = library;
    co_return library;
}

QCoro::Task<QList<Hymn>> HymnDataService::catalogHymnsForChapters(QString bookId, int firstChapter, int lastChapter)
{
    // The predicate is handed over as a std::function by value, so it and its captured numbers
    // live in the coroutine through its awaits.
    return _catalogHymnsCitedBy(QStringLiteral("hymn_id,chapter_start,chapter_end"), bookId,
                                [firstChapter, lastChapter](const Json &row) {
                                    const auto start = intAt(row, "chapter_start");
                                    if (!start)
                                        return false;
                                    const int end = intAt(row, "chapter_end").value_or(*start);
                                    // True when the two ranges share a chapter: a row for 3 to 5
                                    // counts for a request of 5 to 7, since 3 <= 7 and 5 >= 5. A
                                    // row without an end stands for its first chapter alone.
                                    return *start <= lastChapter && end >= firstChapter;
                                });
}

QCoro::Task<QList<Hymn>> HymnDataService::catalogHymnsForVerse(QString bookId, int chapter, int verse)
{
    return _catalogHymnsCitedBy(QStringLiteral("hymn_id,chapter_start,verse_start,chapter_end,verse_end"), bookId,
                                [chapter, verse](const Json &row) { return _refRowCoversVerse(row, chapter, verse); });
}

QCoro::Task<QList<Hymn>> HymnDataService::_catalogHymnsCitedBy(QString columns, QString bookId,
                                                               std::function<bool(const Json &row)> counts)
{
    if (!SupabaseService::isReady())
        co_return QList<Hymn>();
    Json rows;
    try {
        rows = co_await SupabaseService::instance()
                   .client()
                   .from(QStringLiteral("hymn_scripture_index"))
                   .select(columns)
                   .eq(QStringLiteral("book_id"), bookId)
                   .execute();
    } catch (const std::exception &error) {
        qWarning("HymnDataService: hymn_scripture_index query failed: %s", error.what());
        co_return QList<Hymn>();
    }
    // A set, so a hymn cited by several rows is returned once.
    QSet<QString> cited;
    for (const Json &row : rows) {
        if (!row.is_object() || !counts(row))
            continue;
        if (const auto id = row.find("hymn_id"); id != row.end() && id->is_string())
            cited.insert(json::toQString(*id));
    }
    // No citation means the catalogue need not be loaded.
    if (cited.isEmpty())
        co_return QList<Hymn>();
    const HymnLibrary library = co_await loadCatalog();
    QList<Hymn> hymns;
    // The result follows the library's order, not the index's. If loadCatalog() fell back, cited
    // hymns that aren't installed are left out.
    for (const Hymn &hymn : library.hymns)
        if (cited.contains(hymn.id))
            hymns.push_back(hymn);
    co_return hymns;
}

// Narrows by chapter first, then by verse. For a row from 3:16 to 5:4, 3:15 is outside and 3:16
// inside, all of chapter 4 counts, 5:4 is inside and 5:5 outside.
bool HymnDataService::_refRowCoversVerse(const Json &row, int chapter, int verse)
{
    const auto chapterStart = intAt(row, "chapter_start");
    if (!chapterStart)
        return false;
    const int chapterEnd = intAt(row, "chapter_end").value_or(*chapterStart);
    if (chapter < *chapterStart || chapter > chapterEnd)
        return false;
    const auto verseStart = intAt(row, "verse_start");
    // A row without a first verse cites whole chapters, whatever its verse_end says.
    if (!verseStart)
        return true;
    const int verseEnd = intAt(row, "verse_end").value_or(*verseStart);
    // Within one chapter both verse bounds apply at once; a row with only verse 16 covers verse 16
    // alone.
    if (chapterEnd == *chapterStart)
        return *verseStart <= verse && verse <= verseEnd;
    if (chapter == *chapterStart)
        return verse >= *verseStart;
    if (chapter == chapterEnd)
        return verse <= verseEnd;
    // Strictly between the first and last chapter, where neither verse bound applies.
    return true;
}

} // namespace lectorio
