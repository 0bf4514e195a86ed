/*
 * Builds a JSON description of the backend's tables, buckets and functions. schemaDescription
 * takes the lists from _rest and _storage, sorts its own copies and lets describeTable turn each
 * layout into an object. Tables, buckets and functions thus come out in a stable order, while
 * columns, keys and embeds keep the order of their layout.
 */
#include "local_backend.h"
#include "storage_endpoints.h"

#include <algorithm>

namespace lectorio::local {
namespace {

const char *typeName(ColumnType type)
{
    // There is no default case, so a compiler can warn when a new ColumnType is not handled; Text
    // and any other value end at "text".
    switch (type) {
    case ColumnType::Integer:
        return "integer";
    case ColumnType::Real:
        return "real";
    case ColumnType::Boolean:
        return "boolean";
    case ColumnType::Json:
        return "json";
    case ColumnType::Text:
        break;
    }
    return "text";
}

Json namesOf(const QStringList &names)
{
    // Starting from an explicit array makes an empty list come out as [] instead of null.
    Json out = Json::array();
    for (const QString &name : names)
        out.push_back(name.toStdString());
    return out;
}

// Who may reach the table's rows: each user their own, everyone reads, or
// only the functions that serve the operators.
const char *ruleOf(const TableLayout &table, bool hidden)
{
    // Ownership is tested first, so a hidden table with user-owned rows is still described as
    // "owner".
    if (table.userOwned)
        return "owner";
    return hidden ? "operator" : "catalogue";
}

Json describeTable(const TableLayout &table, bool hidden)
{
    Json columns = Json::array();
    for (const ColumnSpec &column : table.columns)
        columns.push_back(Json{{"name", column.name.toStdString()}, {"type", typeName(column.type)}});
    Json uniqueKeys = Json::array();
    // Unique keys and the primary key both pass through ownersKey, so the description shows its
    // result and not the lists as declared in the layout.
    for (const QStringList &key : table.uniqueKeys)
        uniqueKeys.push_back(namesOf(table.ownersKey(key)));
    Json embeds = Json::array();
    for (const TableEmbed &embed : table.embeds)
        embeds.push_back(Json{{"name", embed.name.toStdString()},
                              {"column", embed.column.toStdString()},
                              {"target", embed.target.toStdString()},
                              {"target_column", embed.targetColumn.toStdString()}});
    return Json{{"name", table.name.toStdString()},
                {"columns", columns},
                {"embeds", embeds},
                {"primary_key", namesOf(table.ownersKey(table.primaryKey))},
                {"unique_keys", uniqueKeys},
                {"rule", ruleOf(table, hidden)},
                {"later_wins", table.laterWins}};
}

} // namespace

Json LocalBackend::schemaDescription() const
{
    QList<TableLayout> tables = _rest->tables();
    // Sorts the local list only; the order inside _rest is untouched.
    std::sort(tables.begin(), tables.end(), [](const TableLayout &a, const TableLayout &b) { return a.name < b.name; });
    Json described = Json::array();
    for (const TableLayout &table : tables)
        described.push_back(describeTable(table, _rest->isHidden(table.name)));
    QList<QPair<QString, QString>> rules = _storage->bucketRules();
    // Pairs compare by name first and by rule when the names are equal.
    std::sort(rules.begin(), rules.end());
    Json buckets = Json::array();
    for (const auto &[name, rule] : rules)
        buckets.push_back(Json{{"name", name.toStdString()}, {"rule", rule.toStdString()}});
    QStringList functions = _rest->functionNames();
    functions.sort();
    return Json{{"tables", described}, {"buckets", buckets}, {"functions", namesOf(functions)}};
}

} // namespace lectorio::local
