/*
 * Looks up traditions by author name in one table shared by the whole process.
 * setAuthorTraditionTable replaces the table as a whole and has to run before lookups can find
 * anything; it must not run while authorTraditions is walking the rows.
 */
#include "models/hymns/author_traditions.h"

namespace lectorio {
namespace {

QList<AuthorTraditionRow> &authorTraditionTable()
{
    static QList<AuthorTraditionRow> rows;
    return rows;
}

} // namespace

void setAuthorTraditionTable(QList<AuthorTraditionRow> rows)
{
    authorTraditionTable() = std::move(rows);
}

QStringList authorTraditions(const std::optional<QString> &author)
{
    QStringList traditions;
    if (!author || author->trimmed().isEmpty())
        return traditions;
    const QString name = author->toLower();
    for (const AuthorTraditionRow &row : authorTraditionTable()) {
        if (!name.contains(row.fragment))
            continue;
        for (const QString &tradition : row.traditions)
            if (!traditions.contains(tradition))
                traditions.push_back(tradition);
    }
    return traditions;
}

} // namespace lectorio
