/*
 * Declares the tables that hold a user's study data and registers them on the backend. Tables
 * keyed by a row id go through idKeyed, which adds the shared columns and derives the conflict
 * rule from the column list; the two with other keys spell out their whole layout.
 */
#include "study_schema.h"

#include "local_backend.h"

namespace lectorio::local {
namespace {

ColumnSpec text(const char *name) { return {QString::fromLatin1(name), ColumnType::Text}; }
ColumnSpec integer(const char *name) { return {QString::fromLatin1(name), ColumnType::Integer}; }
ColumnSpec boolean(const char *name) { return {QString::fromLatin1(name), ColumnType::Boolean}; }
ColumnSpec json(const char *name) { return {QString::fromLatin1(name), ColumnType::Json}; }

// Every study row carries its owner, the device that wrote it last and its
// tombstone time; a row with an update time never loses to an older copy.
TableLayout idKeyed(const char *name, QList<ColumnSpec> columns)
{
    // The key pairs id with user_id, so two users may each hold a row with the same id.
    QList<ColumnSpec> all{text("id"), text("user_id")};
    all.append(columns);
    all.append({text("device_id"), text("deleted_at")});
    // The fields are set by position: the empty braces are uniqueKeys and the final true is
    // userOwned.
    TableLayout layout{QString::fromLatin1(name), all, {QStringLiteral("id"), QStringLiteral("user_id")}, {}, true};
    // Only the column's presence counts, not its type: user_topics has an integer updated_at and
    // user_verse_notes a text one, and both get the rule. user_markups has none, so its upserts
    // are not compared by time. Adding or dropping updated_at in a list below therefore changes
    // how upserts behave.
    layout.laterWins = layout.column(QStringLiteral("updated_at")).has_value();
    return layout;
}

} // namespace

void registerStudySchema(LocalBackend &backend)
{
    backend.registerTable(idKeyed("user_passages", {json("data")}));
    backend.registerTable(idKeyed("user_topics", {text("name"), text("color"), text("description"), boolean("is_custom"),
                                                  integer("passage_count"), integer("created_at"), integer("updated_at")}));
    backend.registerTable(idKeyed("user_notes", {text("passage_id"), text("title"), text("content"), json("topic_ids"),
                                                 integer("created_at"), integer("updated_at")}));
    backend.registerTable(idKeyed("user_markups", {text("passage_id"), text("type"), text("color"), integer("created_at"),
                                                   text("book_id"), integer("chapter"), text("translation_id"), json("data")}));
    backend.registerTable(idKeyed("user_references", {text("from_passage_id"), text("to_passage_id"), text("type"),
                                                      text("note"), integer("created_at")}));
    // The link is its own key: a user has at most one row per passage and topic, so removal and
    // re-adding concern the same row. Without updated_at, laterWins keeps its default of false.
    backend.registerTable(TableLayout{QStringLiteral("user_passage_topics"),
                                    {text("user_id"), text("passage_id"), text("topic_id"), text("device_id"), text("deleted_at")},
                                    {QStringLiteral("user_id"), QStringLiteral("passage_id"), QStringLiteral("topic_id")},
                                    {},
                                    true});
    backend.registerTable(idKeyed("user_verse_notes", {text("title"), text("content"), json("topic_ids"),
                                                       integer("created_at"), text("updated_at")}));
    backend.registerTable(idKeyed("user_verse_note_appearances", {text("note_id"), json("verses"), integer("created_at")}));
    // The collection is part of the key, so one id may occur in several collections of a user.
    // This layout bypasses idKeyed, so laterWins is set by hand as the last value, after the empty
    // embeds.
    backend.registerTable(TableLayout{QStringLiteral("user_synced_rows"),
                                    {text("user_id"), text("collection"), text("id"), json("data"), text("updated_at"),
                                     text("deleted_at")},
                                    {QStringLiteral("user_id"), QStringLiteral("collection"), QStringLiteral("id")},
                                    {},
                                    true,
                                    {},
                                    true});
}

} // namespace lectorio::local
