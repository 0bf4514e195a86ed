#include "ai_chat_schema.h"

#include "local_backend.h"

namespace lectorio::local {

void registerAiChatSchema(LocalBackend &backend)
{
    const auto text = [](const char *name) { return ColumnSpec{QString::fromLatin1(name), ColumnType::Text}; };
    // created_at is a number of milliseconds; the other times are ISO 8601 text.
    backend.registerTable(TableLayout{QStringLiteral("user_ai_conversations"),
                                      {text("id"), text("user_id"), text("title"),
                                       ColumnSpec{QStringLiteral("messages"), ColumnType::Json},
                                       ColumnSpec{QStringLiteral("created_at"), ColumnType::Integer}, text("updated_at"),
                                       text("deleted_at"), text("device_id")},
                                      {QStringLiteral("id"), QStringLiteral("user_id")},
                                      {},
                                      true,
                                      {},
                                      true});
}

} // namespace lectorio::local
