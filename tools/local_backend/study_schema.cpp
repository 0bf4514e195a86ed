#include "study_schema.h"

#include "local_backend.h"

namespace lectorio::local {
namespace {

ColumnSpec textColumn(const char *name) { return {QString::fromLatin1(name), ColumnType::Text}; }
ColumnSpec integer(const char *name) { return {QString::fromLatin1(name), ColumnType::Integer}; }
ColumnSpec boolean(const char *name) { return {QString::fromLatin1(name), ColumnType::Boolean}; }
ColumnSpec json(const char *name) { return {QString::fromLatin1(name), ColumnType::Json}; }

// Every study row carries its owner, the device that wrote it last and its tombstone time.
TableLayout idKeyed(const char *name, QList<ColumnSpec> columns)
{
    QList<ColumnSpec> all{textColumn("id"), textColumn("user_id")};
    all.append(columns);
    all.append({textColumn("device_id"), textColumn("deleted_at")});
    return TableLayout{QString::fromLatin1(name), all, {QStringLiteral("id"), QStringLiteral("user_id")}, {}, true};
}

} // namespace

void registerStudySchema(LocalBackend &backend)
{
    backend.registerTable(idKeyed("user_passages", {json("data")}));
    backend.registerTable(idKeyed("user_topics", {textColumn("name"), textColumn("color"), textColumn("description"), boolean("is_custom"),
                                                  integer("passage_count"), integer("created_at"), integer("updated_at")}));
    backend.registerTable(idKeyed("user_notes", {textColumn("passage_id"), textColumn("title"), textColumn("content"), json("topic_ids"),
                                                 integer("created_at"), integer("updated_at")}));
    backend.registerTable(idKeyed("user_markups", {textColumn("passage_id"), textColumn("type"), textColumn("color"), integer("created_at"),
                                                   textColumn("book_id"), integer("chapter"), textColumn("translation_id"), json("data")}));
    backend.registerTable(idKeyed("user_references", {textColumn("from_passage_id"), textColumn("to_passage_id"), textColumn("type"),
                                                      textColumn("note"), integer("created_at")}));
    backend.registerTable(TableLayout{QStringLiteral("user_passage_topics"),
                                    {textColumn("user_id"), textColumn("passage_id"), textColumn("topic_id"), textColumn("device_id"), textColumn("deleted_at")},
                                    {QStringLiteral("user_id"), QStringLiteral("passage_id"), QStringLiteral("topic_id")},
                                    {},
                                    true});
    backend.registerTable(idKeyed("user_verse_notes", {textColumn("title"), textColumn("content"), json("topic_ids"),
                                                       integer("created_at"), textColumn("updated_at")}));
    backend.registerTable(idKeyed("user_verse_note_appearances", {textColumn("note_id"), json("verses"), integer("created_at")}));
    backend.registerTable(TableLayout{QStringLiteral("user_synced_rows"),
                                    {textColumn("user_id"), textColumn("collection"), textColumn("id"), json("data"), textColumn("updated_at"),
                                     textColumn("deleted_at")},
                                    {QStringLiteral("user_id"), QStringLiteral("collection"), QStringLiteral("id")},
                                    {},
                                    true});
}

} // namespace lectorio::local
