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

// A linked row a select may embed as "name(columns)": the row of `target`
// whose `targetColumn` equals this table's `column` (null when none).
struct TableEmbed {
    QString name;
    QString column;
    QString target;
    QString targetColumn = QStringLiteral("id");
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
    QList<TableEmbed> embeds;
    // Rows carry "updated_at" and may carry "deleted_at": an upsert leaves a
    // row that changed later, or a tombstone its copy is not newer than, as
    // it is and out of the written rows (see row_versions.h).
    bool laterWins = false;

    [[nodiscard]] std::optional<ColumnSpec> column(const QString &name) const;
    [[nodiscard]] QStringList columnNames() const;
    [[nodiscard]] std::optional<TableEmbed> embed(const QString &name) const;
    // The key as stored: each user's rows are keyed apart, so a key another
    // user's row already holds is free for this one and no write tells
    // whether that row exists.
    [[nodiscard]] QStringList ownersKey(QStringList key) const;
};

} // namespace lectorio::local
