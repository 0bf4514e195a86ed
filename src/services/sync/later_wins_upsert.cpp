/*
 * Sends rows in one upsert, asks for the key column of the rows written, and reports the sent keys
 * that did not come back.
 */
#include "services/sync/later_wins_upsert.h"

#include "services/backend/backend_client.h"

#include <QSet>

namespace lectorio {
namespace {

QString rowKey(const Json &row, const std::string &keyColumn)
{
    // A row without the column gets an empty key. Text "42" and number 42 give the same key, so
    // the two sides may differ in type.
    const auto it = row.find(keyColumn);
    if (it == row.end())
        return {};
    return it->is_string() ? json::toQString(*it) : QString::fromStdString(it->dump());
}

} // namespace

QStringList refusedRowKeys(const Json &sent, const Json &written, const std::string &keyColumn)
{
    // An answer that is not an array leaves this empty, and each sent row then counts as refused.
    QSet<QString> landed;
    if (written.is_array())
        for (const Json &row : written)
            landed.insert(rowKey(row, keyColumn));
    QStringList refused;
    for (const Json &row : sent.is_array() ? sent : Json::array({sent}))
        if (!landed.contains(rowKey(row, keyColumn)))
            refused.append(rowKey(row, keyColumn));
    return refused;
}

QCoro::Task<QStringList> upsertUnlessChangedLater(BackendClient &client, QString table, Json rows, QStringList conflict,
                                                  QString keyColumn)
{
    const Json written =
        co_await client.from(table).upsert(rows, conflict).asCurrentUser().select(keyColumn).returning().execute();
    co_return refusedRowKeys(rows, written, keyColumn.toStdString());
}

} // namespace lectorio
