#pragma once

// The tables the local backend serves. Register a table once with its columns;
// the table is created when missing.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio::local {

enum class ColumnType { Text, Integer, Real, Boolean, Json };

struct ColumnSpec {
    QString name;
    ColumnType type = ColumnType::Text;
};

struct TableLayout {
    QString name;
    QList<ColumnSpec> columns;
    QStringList primaryKey;
    // Further unique column sets, for upserts naming other conflict columns.
    QList<QStringList> uniqueKeys;
    // Rows belong to the user named in "user_id": each user sees and writes
    // only their own. Otherwise the table is read-only for every caller.
    bool userOwned = true;

    [[nodiscard]] std::optional<ColumnSpec> column(const QString &name) const;
    [[nodiscard]] QStringList columnNames() const;
};

} // namespace lectorio::local
