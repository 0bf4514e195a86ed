#pragma once

// Embedded rows in a select list: "letter_id,letters_catalog(id,title)";
// "letters_catalog!inner(…)" also drops the rows that have no linked row.

#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio::local {

struct EmbedRequest {
    QString name;
    QStringList columns; // empty: every column
    bool inner = false;
};

// The items of a select list, split at the commas outside parentheses.
[[nodiscard]] QStringList splitSelectItems(const QString &columns);
// "name(a,b)" as an embed request; none for a plain column.
[[nodiscard]] std::optional<EmbedRequest> embedRequestOf(const QString &item);

} // namespace lectorio::local
