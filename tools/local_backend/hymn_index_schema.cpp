/*
 * Declares two tables to the backend, one for hymns and one for the passages they cite. Both
 * layouts are put together by columnsOf, which turns plain name lists into typed columns, and are
 * handed to registerTable. No rows are added here.
 */
#include "hymn_index_schema.h"

#include "local_backend.h"

namespace lectorio::local {
namespace {

// Text columns come first and integer columns after them, each group in the order given.
QList<ColumnSpec> columnsOf(std::initializer_list<const char *> texts, std::initializer_list<const char *> integers)
{
    QList<ColumnSpec> columns;
    for (const char *name : texts)
        columns.push_back({QString::fromLatin1(name), ColumnType::Text});
    for (const char *name : integers)
        columns.push_back({QString::fromLatin1(name), ColumnType::Integer});
    return columns;
}

} // namespace

void registerHymnIndexSchema(LocalBackend &backend)
{
    // hymn_number is text while psalm_number is an integer, so a hymn number can hold more than
    // digits.
    backend.registerTable(TableLayout{
        QStringLiteral("hymn_catalog"),
        columnsOf({"id",
                   "title",
                   "first_line",
                   "author",
                   "meter",
                   "kind",
                   "score_svg_url",
                   "score_map_url",
                   "lyrics",
                   "hymnal_short_code",
                   "hymnal_name",
                   "hymnal_tradition",
                   "hymn_number",
                   "tune_short_code",
                   "tune_name",
                   "tune_composer",
                   "audio_url",
                   "audio_url_piano",
                   "audio_url_organ",
                   "audio_url_choir",
                   "audio_url_piano_choir",
                   "audio_url_organ_choir",
                   "status"},
                  {"year_written", "version", "psalm_number", "hymnal_year", "tune_year"}),
        {QStringLiteral("id"), QStringLiteral("hymnal_short_code")},
        {},
        false,
    });
    // Chapter and verse are separate integers for start and end, so ranges compare by number
    // without parsing a reference.
    backend.registerTable(TableLayout{
        QStringLiteral("hymn_scripture_index"),
        columnsOf({"id", "hymn_id", "book_id", "ref_type", "source"},
                  {"chapter_start", "verse_start", "chapter_end", "verse_end"}),
        {QStringLiteral("id")},
        {},
        false,
    });
}

} // namespace lectorio::local
