/*
 * Parses a REST select list in two steps: splitSelectItems cuts it at its top-level commas, and
 * embedRequestOf reads one such item as an embedded table, or gives nullopt for a plain column.
 * Malformed text throws QuerySyntaxError.
 */
#include "rest_embeds.h"

#include "rest_filters.h"

namespace lectorio::local {

QStringList splitSelectItems(const QString &columns)
{
    QStringList items;
    QString current;
    int depth = 0;
    for (const QChar c : columns) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        // Checked at each character, since ")(" would end at depth 0 and pass the final test.
        if (depth < 0)
            throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("unbalanced parentheses in select"));
        // Commas inside parentheses stay: "id,author!inner(name,bio)" gives "id" and
        // "author!inner(name,bio)".
        if (c == QLatin1Char(',') && depth == 0) {
            items.append(current.trimmed());
            current.clear();
        } else {
            current += c;
        }
    }
    if (depth != 0)
        throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("unbalanced parentheses in select"));
    items.append(current.trimmed());
    items.removeAll(QString());
    return items;
}

std::optional<EmbedRequest> embedRequestOf(const QString &item)
{
    const qsizetype open = item.indexOf(QLatin1Char('('));
    if (open < 0)
        return std::nullopt;
    // A second "(" is refused, so embeds cannot nest.
    if (!item.endsWith(QLatin1Char(')')) || item.indexOf(QLatin1Char('('), open + 1) >= 0)
        throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("failed to parse select item %1").arg(item));
    EmbedRequest request{item.left(open).trimmed(), {}};
    if (request.name.endsWith(QLatin1String("!inner"))) {
        request.name.chop(6);
        request.inner = true;
    }
    // The 2 drops both parentheses: "author(name)" has size 12 and open 6, so mid(7, 4) is "name".
    // "*" adds no column.
    for (const QString &column : item.mid(open + 1, item.size() - open - 2).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (column.trimmed() != QLatin1String("*"))
            request.columns.append(column.trimmed());
    return request;
}

} // namespace lectorio::local
