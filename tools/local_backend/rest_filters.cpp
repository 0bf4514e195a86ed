/*
 * Parses REST filter text into conditions and renders them as an SQL expression with bound values.
 * addItem and addOrGroup check the limits, parse, and append to all or anyOf; toSql later walks
 * both lists and pushes values onto params in the order their question marks appear. Parsing knows
 * no table, so an unknown column or a value of the wrong type is reported only by toSql. Each
 * refusal is thrown as a QuerySyntaxError.
 */
#include "rest_filters.h"

#include <QHash>

namespace lectorio::local {
namespace {

// An operator added here also needs a branch or a symbol in conditionSql: there symbols.value()
// gives an empty string for an unknown key, which leaves the SQL without an operator.
const QStringList kOperators{"eq", "neq", "gt", "gte", "lt", "lte", "like", "ilike", "is", "in"};

[[noreturn]] void overLimit(const QString &what, qsizetype limit)
{
    throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("%1: at most %2").arg(what).arg(limit));
}

// Parses "not.in.(1,2)" into negated, op "in" and values "1" and "2". inGroup marks a value that
// came through splitListItems once already and may still carry its quotes.
Condition parseCondition(const QString &column, const QString &operand, bool inGroup)
{
    Condition condition;
    condition.column = column;
    QString rest = operand;
    if (rest.startsWith(QLatin1String("not."))) {
        condition.negated = true;
        rest = rest.mid(4);
    }
    // Only the first dot separates the operator, so a value may hold dots: "eq.3.14" gives "eq"
    // and "3.14".
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot < 0)
        throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("failed to parse filter (%1)").arg(operand));
    condition.op = rest.left(dot);
    if (!kOperators.contains(condition.op))
        throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("unknown operator %1").arg(condition.op));
    const QString value = rest.mid(dot + 1);
    if (condition.op == QLatin1String("in")) {
        if (!value.startsWith(QLatin1Char('(')) || !value.endsWith(QLatin1Char(')')))
            throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("failed to parse in list"));
        // "in.()" is accepted and leaves values empty; conditionSql has a case for that.
        condition.values = splitListItems(value.mid(1, value.size() - 2));
        if (condition.values.size() > kMaxInListValues)
            overLimit(QStringLiteral("too many values in an in list"), kMaxInListValues);
    } else if (inGroup) {
        // Inside a group a value with commas must be quoted, and the first split kept those quotes
        // because they did not open the item. This second split removes them: a."eq" style names
        // aside, the value "x,y" in quotes becomes one item x,y. An empty value yields no item and
        // is refused here, while a top-level "eq." is accepted.
        const QStringList items = splitListItems(value);
        if (items.size() != 1)
            throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("failed to parse logic tree"));
        condition.values = items;
    } else {
        condition.values = {value};
    }
    if ((condition.op == QLatin1String("like") || condition.op == QLatin1String("ilike")) &&
        condition.values.value(0).size() > kMaxLikePatternLength)
        overLimit(QStringLiteral("like pattern too long (characters)"), kMaxLikePatternLength);
    // The match is case-sensitive. conditionSql relies on it, since it renders whatever is neither
    // "null" nor "true" as "= 0".
    if (condition.op == QLatin1String("is") &&
        !QStringList{"null", "true", "false"}.contains(condition.values.value(0)))
        throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("is takes null, true or false"));
    return condition;
}

// Turns "ab*" into "ab%". A % or _ already in the pattern keeps its LIKE meaning.
QString likeParameter(const QString &pattern)
{
    QString out = pattern;
    out.replace(QLatin1Char('*'), QLatin1Char('%'));
    return out;
}

// Appends to params exactly as many values as it writes question marks, in the same order; SQLite
// binds them by position, so a mismatch would shift the values of later conditions.
QString conditionSql(const TableLayout &spec, const Condition &condition, QList<SqlValue> &params)
{
    const auto column = spec.column(condition.column);
    if (!column)
        throw QuerySyntaxError(QStringLiteral("42703"),
                               QStringLiteral("column %1.%2 does not exist").arg(spec.name, condition.column));
    // The name goes into the SQL text, as it cannot be bound; it is taken from the layout and
    // quoted.
    const QString name = SqliteDb::quoteIdentifier(column->name);
    QString sql;
    const QString &op = condition.op;
    if (op == QLatin1String("is")) {
        const QString &v = condition.values[0];
        sql = v == QLatin1String("null") ? name + QStringLiteral(" IS NULL")
                                         : name + (v == QLatin1String("true") ? QStringLiteral(" = 1") : QStringLiteral(" = 0"));
    } else if (op == QLatin1String("in")) {
        QStringList marks;
        for (const QString &v : condition.values) {
            params.append(coerce(*column, v));
            marks.append(QStringLiteral("?"));
        }
        // SQL for an empty list is the constant 0, which matches no row; negated it becomes "NOT
        // (0)" and matches every row.
        sql = marks.isEmpty() ? QStringLiteral("0") : name + QStringLiteral(" IN (") + marks.join(',') + ')';
    } else if (op == QLatin1String("like") || op == QLatin1String("ilike")) {
        params.append(likeParameter(condition.values[0]));
        // SQLite's LIKE has no escape character by default, so the ESCAPE clause is what lets a
        // backslash make % or _ literal.
        sql = (op == QLatin1String("ilike") ? QStringLiteral("lower(%1) LIKE lower(?)") : QStringLiteral("%1 LIKE ?"))
                  .arg(name) +
              QStringLiteral(" ESCAPE '\\'");
    } else {
        static const QHash<QString, QString> symbols{{"eq", "="}, {"neq", "<>"}, {"gt", ">"},
                                                     {"gte", ">="}, {"lt", "<"}, {"lte", "<="}};
        params.append(coerce(*column, condition.values[0]));
        sql = name + ' ' + symbols.value(op) + QStringLiteral(" ?");
    }
    // The parentheses make NOT cover the whole condition. A NULL column still matches neither "=
    // 5" nor "NOT (= 5)", because SQL negates NULL to NULL.
    return condition.negated ? QStringLiteral("NOT (") + sql + ')' : sql;
}

} // namespace

// Walks the text once, tracking quotes and parenthesis depth, and cuts at commas outside both:
// 1,"a,b",(c,d) gives 1 then a,b then (c,d).
QStringList splitListItems(const QString &text)
{
    QStringList items;
    QString current;
    bool quoted = false;
    bool stripQuotes = false; // the quote opened the item itself; nested ones stay for the inner parse
    bool wasQuoted = false;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                // A nested quoted part keeps its backslashes along with its quotes, so the later
                // split of that value still sees which characters were escaped.
                if (!stripQuotes)
                    current.append(c);
                current.append(text[++i]);
            } else if (c == QLatin1Char('"')) {
                quoted = false;
                if (!stripQuotes)
                    current.append(c);
            } else {
                current.append(c);
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            stripQuotes = current.isEmpty() && depth == 0;
            // Remembers that the item was written in quotes, because "" leaves current empty yet
            // counts as an item.
            wasQuoted = wasQuoted || stripQuotes;
            if (!stripQuotes)
                current.append(c);
        } else if (c == QLatin1Char('(')) {
            ++depth;
            current.append(c);
        } else if (c == QLatin1Char(')')) {
            --depth;
            current.append(c);
        } else if (c == QLatin1Char(',') && depth == 0) {
            items.append(current);
            current.clear();
            wasQuoted = false;
        } else {
            current.append(c);
        }
    }
    if (quoted || depth != 0)
        throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("unbalanced quotes or parentheses"));
    // Empty text gives no items, a lone "" gives one empty item, and "a," gives "a" and an empty
    // one, since a comma promises another item.
    if (!current.isEmpty() || wasQuoted || !items.isEmpty())
        items.append(current);
    return items;
}

void RowFilter::addItem(const QString &column, const QString &operand)
{
    // Checked before the append, so the 200th condition is accepted and the 201st refused.
    if (conditionCount() >= kMaxConditions)
        overLimit(QStringLiteral("too many filter conditions"), kMaxConditions);
    all.append(parseCondition(column, operand, false));
}

void RowFilter::addOrGroup(const QString &group)
{
    if (!group.startsWith(QLatin1Char('(')) || !group.endsWith(QLatin1Char(')')))
        throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("failed to parse logic tree"));
    QList<Condition> conditions;
    const QStringList items = splitListItems(group.mid(1, group.size() - 2));
    if (items.size() > kMaxOrTerms)
        overLimit(QStringLiteral("too many terms in an or group"), kMaxOrTerms);
    // Both limits are tested before any term is parsed, and terms collect in a local list, so a
    // refused group leaves the filter unchanged.
    if (conditionCount() + items.size() > kMaxConditions)
        overLimit(QStringLiteral("too many filter conditions"), kMaxConditions);
    for (const QString &item : items) {
        // The first dot ends the column name: "a.not.eq.1" gives column "a" and operand
        // "not.eq.1". A dot at position 0 would mean an empty name.
        const qsizetype dot = item.indexOf(QLatin1Char('.'));
        if (dot <= 0)
            throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("failed to parse logic tree"));
        conditions.append(parseCondition(item.left(dot), item.mid(dot + 1), true));
    }
    anyOf.append(conditions);
}

// Each term of a group counts as one condition, and so does an in list, however many values it
// holds.
qsizetype RowFilter::conditionCount() const
{
    qsizetype count = all.size();
    for (const auto &group : anyOf)
        count += group.size();
    return count;
}

// Conditions a=1 and the group b=2 or c=3 become a = ? AND (b = ? OR c = ?), with 1, 2, 3 appended
// to params.
QString RowFilter::toSql(const TableLayout &spec, QList<SqlValue> &params) const
{
    QStringList parts;
    for (const Condition &condition : all)
        parts.append(conditionSql(spec, condition, params));
    for (const auto &group : anyOf) {
        QStringList any;
        for (const Condition &condition : group)
            any.append(conditionSql(spec, condition, params));
        // AND binds tighter than OR, so the group needs its parentheses. An empty group matches no
        // row.
        parts.append(any.isEmpty() ? QStringLiteral("0") : '(' + any.join(QStringLiteral(" OR ")) + ')');
    }
    // Counts whatever the caller had in params beforehand too, as the limit is on the whole list.
    if (params.size() > kMaxBoundValues)
        overLimit(QStringLiteral("too many filter values"), kMaxBoundValues);
    return parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" AND "));
}

// Numbers must parse completely and fit: "12x", an empty text or an integer beyond 64 bits ends in
// the throw below. Booleans become 1 or 0, the same form conditionSql compares with for "is".
SqlValue coerce(const ColumnSpec &column, const QString &text)
{
    bool ok = true;
    switch (column.type) {
    case ColumnType::Integer: {
        const qint64 v = text.toLongLong(&ok);
        if (ok)
            return v;
        break;
    }
    case ColumnType::Real: {
        const double v = text.toDouble(&ok);
        if (ok)
            return v;
        break;
    }
    case ColumnType::Boolean:
        if (text == QLatin1String("true"))
            return qint64(1);
        if (text == QLatin1String("false"))
            return qint64(0);
        ok = false;
        break;
    case ColumnType::Text:
    case ColumnType::Json:
        return text;
    }
    throw QuerySyntaxError(QStringLiteral("22P02"),
                           QStringLiteral("invalid input syntax for column %1").arg(column.name));
}

} // namespace lectorio::local
