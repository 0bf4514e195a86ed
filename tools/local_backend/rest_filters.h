#pragma once

// The REST query syntax: "column=op.value", "or=(a.op.v,b.op.v)",
// "in.(v1,"v,2")", rendered into SQL with bound values.

#include "sqlite_db.h"
#include "table_layout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace lectorio::local {

// A query the syntax does not allow; answered with 400.
class QuerySyntaxError : public std::runtime_error {
public:
    QuerySyntaxError(const QString &code, const QString &message)
        : std::runtime_error(message.toStdString()), code(code), message(message)
    {
    }
    QString code;
    QString message;
};

// Bounds on one request's filters, each answered with 400 naming it; beyond
// them the database refuses with an error the caller could not act on.
constexpr qsizetype kMaxInListValues = 1000;
constexpr qsizetype kMaxOrTerms = 100;
constexpr qsizetype kMaxConditions = 200;
constexpr qsizetype kMaxBoundValues = 2000;
constexpr qsizetype kMaxLikePatternLength = 1000;

struct Condition {
    QString column;
    QString op; // eq neq gt gte lt lte like ilike is in
    QStringList values;
    bool negated = false;
};

// Conditions joined by AND at the top, OR inside each group.
struct RowFilter {
    QList<Condition> all;
    QList<QList<Condition>> anyOf;

    // "column" and "op.value" of one top-level query item.
    void addItem(const QString &column, const QString &operand);
    // The text inside or=(...).
    void addOrGroup(const QString &group);

    [[nodiscard]] qsizetype conditionCount() const;
    // SQL after WHERE (or "1" when empty), with its bound values appended.
    [[nodiscard]] QString toSql(const TableLayout &spec, QList<SqlValue> &params) const;
};

// Splits a list at top-level commas, honouring double quotes (\ escapes) and
// parentheses; quoted items lose their quotes.
[[nodiscard]] QStringList splitListItems(const QString &text);

// A text from the query as a value of the column's type.
[[nodiscard]] SqlValue coerce(const ColumnSpec &column, const QString &text);

} // namespace lectorio::local
