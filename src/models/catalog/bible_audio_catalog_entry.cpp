/*
 * Turns one catalogue row into an entry and derives the addresses of a chapter's recording and
 * timing file from it. Parsing normalises the base address, which both address builders rely on
 * when they insert their own separators.
 */
#include "models/catalog/bible_audio_catalog_entry.h"

#include "utils/json_numbers.h"

namespace lectorio {

BibleAudioCatalogEntry BibleAudioCatalogEntry::fromJson(const Json &row)
{
    json::requireObject(row, "bible audio catalogue row");
    BibleAudioCatalogEntry e;
    e.id = json::requireString(row, "id");
    // Falls back to the row's own id, so the id has to be read before this.
    e.translation = json::stringOr(row, "translation", e.id);
    e.name = json::requireString(row, "name");
    e.reader = json::optionalString(row, "reader");
    e.license = json::stringOr(row, "license", e.license);
    e.baseUrl = json::requireString(row, "base_url");
    // Loops because several slashes may trail: "a//" becomes "a".
    while (e.baseUrl.endsWith(QLatin1Char('/')))
        e.baseUrl.chop(1);
    (void)json::optionalString(row, "cover_url");
    e.fileSizeBytes = json::optionalInt(row, "file_size_bytes");
    (void)json::optionalInt(row, "sort_order");
    e.version = json::intFieldOr(row, "version", 1);
    return e;
}

QString BibleAudioCatalogEntry::chapterUrl(const QString &bookId, int chapter) const
{
    // The book id goes in as given, unencoded: base "a", book "john" and chapter 3 give
    // "a/john/3.mp3".
    return baseUrl + QLatin1Char('/') + bookId + QLatin1Char('/') + QString::number(chapter) + QStringLiteral(".mp3");
}

QString BibleAudioCatalogEntry::timingUrl(const QString &bookId, int chapter) const
{
    return baseUrl + QLatin1Char('/') + bookId + QLatin1Char('/') + QString::number(chapter)
         + QStringLiteral(".timing.json");
}

} // namespace lectorio
