/*
 * Answers lookups on a table's layout by linear search, returning copies, and widens conflict keys
 * by owner.
 */
#include "table_layout.h"

namespace lectorio::local {

std::optional<ColumnSpec> TableLayout::column(const QString &name) const
{
    for (const ColumnSpec &c : columns)
        if (c.name == name)
            return c;
    return std::nullopt;
}

QStringList TableLayout::columnNames() const
{
    QStringList names;
    for (const ColumnSpec &c : columns)
        names.append(c.name);
    return names;
}

std::optional<TableEmbed> TableLayout::embed(const QString &name) const
{
    for (const TableEmbed &candidate : embeds)
        if (candidate.name == name)
            return candidate;
    return std::nullopt;
}

QStringList TableLayout::ownersKey(QStringList key) const
{
    // For a user-owned table {"id"} becomes {"id", "user_id"}. An empty key stays empty, and a key
    // that already names user_id is unchanged, so applying this twice is harmless.
    if (userOwned && column(QStringLiteral("user_id")) && !key.isEmpty() && !key.contains(QStringLiteral("user_id")))
        key.append(QStringLiteral("user_id"));
    return key;
}

} // namespace lectorio::local
