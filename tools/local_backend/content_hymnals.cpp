/*
 * Publishes every subfolder that has an index.json as a hymnal, in name order. Files go into the
 * "hymnals" bucket during the walk, while the rows that address them gather in two arrays that are
 * seeded only after the last folder. An exception midway therefore leaves objects stored but no
 * row seeded. hymnCatalogRow decides for each hymn whether it is complete enough to be listed.
 */
#include "content_hymnals.h"

#include "local_backend.h"

#include <QFile>

#include <stdexcept>

namespace lectorio::local {
namespace {

// Throws instead of giving back empty bytes, so a file that can't be opened ends the publishing
// and is never stored as an empty object.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// Puts one file in "hymnals" and gives its public address.
std::string publish(LocalBackend &backend, const QString &name, const QByteArray &bytes, const QString &type)
{
    backend.putObject(QStringLiteral("hymnals"), name, bytes, type);
    return (backend.url().toString() + QStringLiteral("/storage/v1/object/public/hymnals/") + name).toStdString();
}

struct HymnFile {
    const char *file;
    const char *column;
    const char *type;
};

// One table drives both the check for missing files and the publishing, so a file added here
// becomes required for every hymn and needs a matching column in hymn_catalog.
constexpr HymnFile kHymnFiles[] = {
    {"score.svg", "score_svg_url", "image/svg+xml"},
    {"score.map.json", "score_map_url", "application/json"},
    {"piano.mp3", "audio_url_piano", "audio/mpeg"},
    {"organ.mp3", "audio_url_organ", "audio/mpeg"},
};

// The hymn's catalogue row with its files published, or null when its folder lacks one.
Json hymnCatalogRow(LocalBackend &backend, const QDir &hymnal, const QString &hymnalId, const Json &hymn)
{
    if (!hymn.is_object() || !hymn.contains("id") || !hymn["id"].is_string())
        return nullptr;
    const QString id = QString::fromStdString(hymn["id"].get<std::string>());
    // All four files are looked for before the first is stored, so an incomplete hymn leaves no
    // stray objects behind.
    for (const HymnFile &part : kHymnFiles)
        if (!QFile::exists(hymnal.filePath(id + QLatin1Char('/') + QLatin1String(part.file))))
            return nullptr;
    // The row starts as a copy of the index entry; the addresses and the status set below replace
    // fields of the same name in it.
    Json row = hymn;
    for (const HymnFile &part : kHymnFiles) {
        const QString relative = id + QLatin1Char('/') + QLatin1String(part.file);
        // For hymnal "sample" and hymn "h1", the file h1/score.svg in the hymnal's folder becomes
        // the object "sample/h1/score.svg".
        row[part.column] = publish(backend, hymnalId + QLatin1Char('/') + relative, readAll(hymnal.filePath(relative)),
                                   QLatin1String(part.type));
    }
    row["status"] = "approved";
    return row;
}

} // namespace

QStringList publishHymnals(LocalBackend &backend, const QDir &hymnals)
{
    QStringList ids;
    Json catalog = Json::array();
    Json hymnRows = Json::array();
    for (const QString &folder : hymnals.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir hymnal(hymnals.filePath(folder));
        if (!hymnal.exists(QStringLiteral("index.json")))
            continue;
        const QByteArray bytes = readAll(hymnal.filePath(QStringLiteral("index.json")));
        // With exceptions off, broken JSON gives a value that is no object, so it ends at the same
        // "is no hymnal" error as a missing "meta" or "hymns".
        const Json document = Json::parse(bytes.toStdString(), nullptr, false);
        const Json meta = document.is_object() ? document.value("meta", Json()) : Json();
        const Json hymns = document.is_object() ? document.value("hymns", Json()) : Json();
        if (!meta.is_object() || !hymns.is_array())
            throw std::runtime_error(hymnal.filePath(QStringLiteral("index.json")).toStdString() + " is no hymnal");
        const std::string name = meta.value("name", folder.toStdString());
        // The position is the number of hymnals already listed plus one, so folders skipped for
        // want of an index leave no gap. hymn_count counts every index entry, also those that get
        // no hymn_catalog row.
        catalog.push_back(Json{{"id", folder.toStdString()},
                               {"name", name},
                               {"short_code", meta.value("shortCode", folder.toUpper().toStdString())},
                               {"sort_order", int(catalog.size()) + 1},
                               {"hymn_count", int(hymns.size())},
                               {"file_size_bytes", bytes.size()},
                               {"data_url", publish(backend, folder + QStringLiteral("/index.json"), bytes,
                                                    QStringLiteral("application/json"))}});
        for (const Json &hymn : hymns)
            if (Json row = hymnCatalogRow(backend, hymnal, folder, hymn); !row.is_null())
                hymnRows.push_back(std::move(row));
        ids.push_back(folder);
    }
    if (!catalog.empty())
        backend.seedRows(QStringLiteral("hymnal_catalog"), catalog);
    if (!hymnRows.empty())
        backend.seedRows(QStringLiteral("hymn_catalog"), hymnRows);
    return ids;
}

} // namespace lectorio::local
