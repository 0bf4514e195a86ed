#pragma once

// Traditions a hymn writer's name implies, from a table of name fragments.
// The table is content supplied with the hymn data; it starts empty.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct AuthorTraditionRow {
    QString fragment; // lower case, found anywhere in the name
    QStringList traditions;
};

// The traditions of every row whose fragment the lower-cased name contains,
// each once; none for a missing or blank name.
[[nodiscard]] QStringList authorTraditions(const std::optional<QString> &author);

void setAuthorTraditionTable(QList<AuthorTraditionRow> rows);

} // namespace lectorio
