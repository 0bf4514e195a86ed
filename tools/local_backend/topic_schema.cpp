#include "topic_schema.h"

#include "local_backend.h"

namespace lectorio::local {
namespace {

QList<ColumnSpec> topicColumnsOf(std::initializer_list<const char *> texts, std::initializer_list<const char *> integers)
{
    QList<ColumnSpec> columns;
    for (const char *name : texts)
        columns.push_back({QString::fromLatin1(name), ColumnType::Text});
    for (const char *name : integers)
        columns.push_back({QString::fromLatin1(name), ColumnType::Integer});
    return columns;
}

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
        .columns = topicColumnsOf({"id", "title", "short_title", "author", "author_dates", "recipient", "tradition",
                                   "subcategory", "status"},
                                  {"year_written"}),
        .primaryKey = {QStringLiteral("id")},
        .uniqueKeys = {},
        .userOwned = false,
    });
    backend.registerTable(topicLinkTable("letter_topics", "letter_id", "letters_catalog"));
    backend.registerTable(topicLinkTable("hymn_topics", "hymn_id", "hymn_catalog"));
}

} // namespace lectorio::local
