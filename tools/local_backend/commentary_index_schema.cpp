/*
 * Lays out the table that seedSampleCommentaryVerseIndex fills, so its column names must stay the
 * same as the keys of the rows built there.
 */
#include "commentary_index_schema.h"

#include "local_backend.h"

namespace lectorio::local {

void registerCommentaryIndexSchema(LocalBackend &backend)
{
    // A verse can have several remarks, so segment_index is needed in the key; "work" is not in it
    // and may be null.
    backend.registerTable(TableLayout{
        QStringLiteral("commentary_verse_index"),
        {{QStringLiteral("commentary_id"), ColumnType::Text},
         {QStringLiteral("book_id"), ColumnType::Text},
         {QStringLiteral("chapter"), ColumnType::Integer},
         {QStringLiteral("verse"), ColumnType::Integer},
         {QStringLiteral("segment_index"), ColumnType::Integer},
         {QStringLiteral("work"), ColumnType::Text},
         {QStringLiteral("text"), ColumnType::Text}},
        {QStringLiteral("commentary_id"), QStringLiteral("book_id"), QStringLiteral("chapter"), QStringLiteral("verse"),
         QStringLiteral("segment_index")},
        {},
        false,
    });
}

} // namespace lectorio::local
