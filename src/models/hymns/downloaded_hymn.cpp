/*
 * Turns the record of a saved hymn into JSON and back, and makes changed copies of it. The record
 * is treated as a value: withScore and _copy leave the original untouched and return a new one,
 * which the caller has to keep.
 */
#include "models/hymns/downloaded_hymn.h"

namespace lectorio {
namespace {

// Traditions and instruments are kept as text whatever JSON they were stored as.
QString downloadedHymnText(const Json &value)
{
    // A string is taken without its JSON quotes; other values become their JSON text, so the
    // number 5 is kept as "5".
    return value.is_string() ? json::toQString(value) : json::dump(value);
}

} // namespace

DownloadedHymn DownloadedHymn::fromJson(const Json &object)
{
    json::requireObject(object, "downloaded hymn");
    DownloadedHymn hymn;
    hymn.id = json::requireString(object, "id");
    // The fallback is the value the new record already holds, so the default title, kind and
    // version are set in the struct alone.
    hymn.title = json::optionalString(object, "title").value_or(hymn.title);
    hymn.author = json::optionalString(object, "author");
    hymn.firstLine = json::optionalString(object, "first_line");
    hymn.lyrics = json::optionalString(object, "lyrics");
    hymn.meter = json::optionalString(object, "meter");
    hymn.kind = json::optionalString(object, "kind").value_or(hymn.kind);
    hymn.psalmNumber = json::optionalInt32(object, "psalm_number");
    if (const Json *traditions = json::optionalArray(object, "traditions"))
        for (const Json &tradition : *traditions)
            hymn.traditions.push_back(downloadedHymnText(tradition));
    hymn.version = json::optionalInt32(object, "version").value_or(hymn.version);
    if (const Json *instruments = json::optionalObjectAt(object, "instruments"))
        for (auto it = instruments->begin(); it != instruments->end(); ++it)
            hymn.instruments.push_back({QString::fromStdString(it.key()), downloadedHymnText(it.value())});
    hymn.scoreSvgPath = json::optionalString(object, "score_svg_path");
    hymn.scoreMapPath = json::optionalString(object, "score_map_path");
    hymn.sizeBytes = json::intOr(object, "size_bytes", 0);
    hymn.downloadedAtMs = json::intOr(object, "downloaded_at_ms", 0);
    return hymn;
}

Json DownloadedHymn::toJson() const
{
    Json instrumentMap = Json::object();
    // The list becomes an object keyed by name, so if a name occurs twice the later path replaces
    // the earlier one.
    for (const auto &[name, path] : instruments)
        instrumentMap[name.toStdString()] = path;
    Json object = Json::object();
    object["id"] = id;
    object["title"] = title;
    object["author"] = author;
    object["first_line"] = firstLine;
    object["lyrics"] = lyrics;
    object["meter"] = meter;
    object["kind"] = kind;
    object["psalm_number"] = psalmNumber;
    object["traditions"] = traditions;
    object["version"] = version;
    object["instruments"] = std::move(instrumentMap);
    object["score_svg_path"] = scoreSvgPath;
    object["score_map_path"] = scoreMapPath;
    object["size_bytes"] = sizeBytes;
    object["downloaded_at_ms"] = downloadedAtMs;
    return object;
}

// The bytes are added to the present size: 1000 with 250 added gives 1250. A second call for the
// same score would count it again. Both paths are strings, so swapping them would still compile;
// the map comes first.
DownloadedHymn DownloadedHymn::withScore(qint64 addedBytes, const QString &mapPath, const QString &svgPath) const
{
    return _copy(instruments, mapPath, svgPath, sizeBytes + addedBytes);
}

// Replaces all four values and keeps the rest. An empty optional clears its path rather than
// keeping the old one, so a caller has to pass on the current values it wants to preserve.
DownloadedHymn DownloadedHymn::_copy(QList<QPair<QString, QString>> instruments, std::optional<QString> mapPath,
                                     std::optional<QString> svgPath, qint64 size) const
{
    DownloadedHymn copy = *this;
    copy.instruments = std::move(instruments);
    copy.scoreMapPath = std::move(mapPath);
    copy.scoreSvgPath = std::move(svgPath);
    copy.sizeBytes = size;
    return copy;
}

} // namespace lectorio
