/*
 * Registers the topic tables and the letters catalogue with the backend, none of them user-owned
 * and each keyed by id. Small helpers build the column lists and the shared layout of the link
 * tables. Tables that refer to a letter or hymn also declare an embed, which names the catalogue
 * and the column pointing to it.
 */
#include "topic_schema.h"

#include "local_backend.h"

namespace lectorio::local {
namespace {

// Text columns come first and integers after them, whatever order the caller has in mind. Other
// types have to be appended to the result.
QList<ColumnSpec> topicColumnsOf(std::initializer_list<const char *> texts, std::initializer_list<const char *> integers)
{
    QList<ColumnSpec> columns;
    for (const char *name : texts)
        columns.push_back({QString::fromLatin1(name), ColumnType::Text});
    for (const char *name : integers)
        columns.push_back({QString::fromLatin1(name), ColumnType::Integer});
    return columns;
}

// What a letter record carries, as the verse orbit reads it embedded.
QList<ColumnSpec> letterCatalogColumns()
{
    QList<ColumnSpec> columns = topicColumnsOf({"id", "title", "short_title", "author", "author_dates", "recipient",
                                                "year_written_qualifier", "tradition", "subcategory", "description",
                                                "full_text_url", "text_format", "source", "translator", "status"},
                                               {"year_written"});
    // Added by hand, since the helper makes only text and integer columns.
    columns.push_back({QStringLiteral("is_public_domain"), ColumnType::Boolean});
    return columns;
}

// Letters and hymns differ only in the item column and the catalogue. For "letter_topics" the item
// column is "letter_id", which serves both as a column of the table and as the embed's link into
// "letters_catalog".
TableLayout topicLinkTable(const char *table, const char *itemColumn, const char *catalogue)
{
    return TableLayout{
        .name = QString::fromLatin1(table),
        .columns = topicColumnsOf({"id", itemColumn, "topic_id", "attestation_kind", "status"}, {}),
        .primaryKey = {QStringLiteral("id")},
        .uniqueKeys = {},
        .userOwned = false,
        .embeds = {TableEmbed{QString::fromLatin1(catalogue), QString::fromLatin1(itemColumn), QString::fromLatin1(catalogue)}},
    };
}

} // namespace

void registerTopicSchema(LocalBackend &backend)
{
    // Each row names a single verse by book, chapter and verse, unlike the letter references
    // below, which hold a start and an end.
    backend.registerTable(TableLayout{
        .name = QStringLiteral("topic_verse_sources"),
        .columns = topicColumnsOf({"id", "topic_id", "book_id", "source", "status"},
                                  {"chapter", "verse", "letter_count", "author_count", "confession_count"}),
        .primaryKey = {QStringLiteral("id")},
        .uniqueKeys = {},
        .userOwned = false,
    });
    backend.registerTable(TableLayout{
        .name = QStringLiteral("letters_catalog"),
        .columns = letterCatalogColumns(),
        .primaryKey = {QStringLiteral("id")},
        .uniqueKeys = {},
        .userOwned = false,
    });
    // The passages each hosted letter cites, with its catalogue row embedded.
    backend.registerTable(TableLayout{
        .name = QStringLiteral("letter_scripture_refs"),
        .columns = topicColumnsOf({"id", "letter_id", "section_id", "book_id", "ref_type", "source"},
                                  {"chapter_start", "verse_start", "chapter_end", "verse_end"}),
        .primaryKey = {QStringLiteral("id")},
        .uniqueKeys = {},
        .userOwned = false,
        .embeds = {TableEmbed{QStringLiteral("letters_catalog"), QStringLiteral("letter_id"), QStringLiteral("letters_catalog")}},
    });
    backend.registerTable(topicLinkTable("letter_topics", "letter_id", "letters_catalog"));
    // The embed refers to hymn_catalog by name; this function does not register that table.
    backend.registerTable(topicLinkTable("hymn_topics", "hymn_id", "hymn_catalog"));
}

} // namespace lectorio::local
