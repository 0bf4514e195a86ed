/*
 * Declares to the backend the tables behind the downloadable content and the storage buckets that
 * hold its files. The five catalogue tables go through readOnlyCatalog, which wraps a list of
 * columns in the ones all catalogues share; the proof index and the installed library are laid out
 * by hand because their shape differs. Code that seeds catalogue rows has to use these column
 * names, so a rename here must be made there too.
 */
#include "local_backend.h"

namespace lectorio::local {
namespace {

ColumnSpec catalogText(const char *name) { return {QString::fromLatin1(name), ColumnType::Text}; }
ColumnSpec catalogInteger(const char *name) { return {QString::fromLatin1(name), ColumnType::Integer}; }
ColumnSpec catalogReal(const char *name) { return {QString::fromLatin1(name), ColumnType::Real}; }

// Catalogue rows are the operators': every caller reads them, nobody writes.
TableLayout readOnlyCatalog(const char *name, QList<ColumnSpec> columns)
{
    // Callers pass only the columns between the shared ones: "id" is put first as the sole key,
    // "sort_order" and "version" last. Naming one of these three in a caller's list would give the
    // table that column twice.
    QList<ColumnSpec> all{catalogText("id")};
    all.append(columns);
    all.append({catalogInteger("sort_order"), catalogInteger("version")});
    return TableLayout{QString::fromLatin1(name), all, {QStringLiteral("id")}, {}, false};
}

} // namespace

void registerCatalogSchema(LocalBackend &backend)
{
    backend.registerTable(readOnlyCatalog(
        "bible_audio_catalog", {catalogText("translation"), catalogText("name"), catalogText("reader"),
                                catalogText("license"), catalogText("base_url"), catalogText("cover_url"),
                                catalogInteger("file_size_bytes")}));
    backend.registerTable(readOnlyCatalog(
        "hymnal_catalog", {catalogText("name"), catalogText("short_code"), catalogText("tradition"),
                           catalogInteger("year_published"), catalogText("description"), catalogText("cover_url"),
                           catalogText("data_url"), catalogInteger("file_size_bytes"), catalogInteger("hymn_count")}));
    backend.registerTable(readOnlyCatalog(
        "letter_collection_catalog",
        {catalogText("author"), catalogText("tradition"), catalogText("period"), catalogText("description"),
         catalogText("source"), catalogText("source_url"), catalogText("portrait_url"), catalogText("data_url"),
         catalogInteger("file_size_bytes"), catalogReal("audio_size_bytes"), catalogInteger("letter_count")}));
    // No file_size_bytes here, unlike the other catalogues; publishConfessions fills its rows to
    // match and sets audio_size_bytes to 0.
    backend.registerTable(readOnlyCatalog(
        "confession_catalog",
        {catalogText("title"), catalogText("abbreviation"), catalogText("kind"), catalogText("tradition"),
         catalogText("period"), catalogText("source"), catalogText("source_url"), catalogText("description"),
         catalogText("data_url"), catalogReal("audio_size_bytes"), catalogInteger("chapter_count"),
         catalogInteger("section_count"), catalogInteger("proof_text_count")}));
    backend.registerTable(readOnlyCatalog(
        "commentary_catalog",
        {catalogText("author"), catalogText("category"), catalogText("period"), catalogText("source"),
         catalogText("source_url"), catalogText("description"), catalogText("portrait_url"), catalogText("data_url"),
         catalogInteger("file_size_bytes")}));
    // Which confession sections cite which verse, for verse searches.
    backend.registerTable(TableLayout{
        QStringLiteral("confession_proof_index"),
        {catalogText("id"), catalogText("document_id"), catalogText("section_id"), catalogText("book_id"),
         catalogInteger("chapter"), catalogInteger("verse"), catalogInteger("sort_order")},
        {QStringLiteral("id")},
        {},
        false,
    });
    // The key takes all three columns, so a user has at most one row for an item of a content
    // type, while two users may each have the same item, and one item id may occur under two
    // types. The closing flag is true, where the read-only tables above pass false.
    backend.registerTable(TableLayout{
        QStringLiteral("user_installed_library"),
        {catalogText("user_id"), catalogText("content_type"), catalogText("item_id"), catalogText("updated_at")},
        {QStringLiteral("user_id"), QStringLiteral("content_type"), QStringLiteral("item_id")},
        {},
        true,
    });
    // These names must match, letter for letter, the bucket names given to putObject and written
    // into the rows' data_url, such as "commentaries" and "confessions". Note the hyphens, where
    // the tables use underscores.
    for (const char *bucket : {"hymnals", "hymnal-covers", "letters", "letter-audio", "confessions", "confession-audio", "commentaries",
                             "bible-audio"})
        backend.registerBucket(QString::fromLatin1(bucket), true);
}

} // namespace lectorio::local
