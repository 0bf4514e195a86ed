/*
 * Lays out the table that keeps a user's devotional progress, profile and reading plan in a single
 * row, with the structured parts as JSON columns.
 */
#include "devotional_schema.h"

#include "local_backend.h"

namespace lectorio::local {

void registerDevotionalSchema(LocalBackend &backend)
{
    const auto text = [](const char *name) { return ColumnSpec{QString::fromLatin1(name), ColumnType::Text}; };
    const auto json = [](const char *name) { return ColumnSpec{QString::fromLatin1(name), ColumnType::Json}; };
    // The two times differ in type: profile_updated_at is an integer, updated_at a text, so they
    // can't be compared directly. The integer column is spelled out because the helpers cover only
    // text and JSON.
    backend.registerTable(TableLayout{QStringLiteral("user_devotional_state"),
                                      {text("user_id"), json("banked_days"), json("day_step_counts"), text("today_key"),
                                       json("today_steps"), json("profile"),
                                       ColumnSpec{QStringLiteral("profile_updated_at"), ColumnType::Integer},
                                       text("updated_at"), text("device_id"), json("reading_plan")},
                                      {QStringLiteral("user_id")},
                                      {},
                                      true,
                                      {},
                                      true});
}

} // namespace lectorio::local
