#include "local_backend.h"

namespace lectorio::local {

void registerAccountSchema(LocalBackend &backend)
{
    backend.registerTable(TableLayout{
        QStringLiteral("user_profiles"),
        {{QStringLiteral("user_id"), ColumnType::Text},
         {QStringLiteral("display_name"), ColumnType::Text},
         {QStringLiteral("updated_at"), ColumnType::Text}},
        {QStringLiteral("user_id")},
        {},
        true,
    });
}

} // namespace lectorio::local
