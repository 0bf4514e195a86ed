/*
 * Renders a column, an operator and one or more values as a filter in the REST query syntax.
 * operand writes the form for a top-level query item and inGroup the one for an or=(...) group,
 * where separators inside values have to be quoted. The two flags set on construction decide which
 * values are quoted.
 */
#include "services/backend/filter.h"

namespace lectorio {
namespace {

// Characters with a meaning inside in.(...) and or=(...) groups.
bool needsQuotes(const QString &value)
{
    // Written bare, an empty value would leave nothing between the separators.
    if (value.isEmpty())
        return true;
    for (const QChar c : value) {
        if (c == QLatin1Char(',') || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('"') ||
            c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('.') || c.isSpace())
            return true;
    }
    return false;
}

} // namespace

Filter::Filter(QString column, const char *op, QString value)
    : _column(std::move(column)), _op(QString::fromLatin1(op)), _value(std::move(value))
{
}

Filter::Filter(QString column, const char *op, QStringList values)
    : _column(std::move(column)), _op(QString::fromLatin1(op)), _values(std::move(values)), _isList(true)
{
}

Filter Filter::is(const QString &column, IsValue value)
{
    Filter filter(column, "is",
                  QString::fromLatin1(value == IsValue::Null ? "null" : value == IsValue::True ? "true" : "false"));
    // Makes inGroup write null, true or false as a bare word.
    filter._isKeyword = true;
    return filter;
}

Filter Filter::isNot(const QString &column, IsValue value)
{
    Filter filter = is(column, value);
    filter._op = QStringLiteral("not.is");
    return filter;
}

Filter Filter::in(const QString &column, const QStringList &values) { return Filter(column, "in", values); }

QString Filter::quoteListValue(const QString &value)
{
    if (!needsQuotes(value))
        return value;
    QString out = QStringLiteral("\"");
    // The value a"b,c becomes "a\"b,c".
    for (const QChar c : value) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    out.append(QLatin1Char('"'));
    return out;
}

QString Filter::operand() const
{
    // List items are quoted one by one: `a` and `b,c` give in.(a,"b,c"). A single value stays as
    // it is, since commas don't separate anything at the top level.
    if (_isList) {
        QStringList quoted;
        for (const QString &v : _values)
            quoted.append(quoteListValue(v));
        return _op + QStringLiteral(".(") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return _op + QLatin1Char('.') + _value;
}

QString Filter::inGroup() const
{
    // A list is already quoted by operand; quoting it again would make it one string. Other values
    // are quoted here: `a.b` gives name.eq."a.b".
    if (_isList || _isKeyword)
        return _column + QLatin1Char('.') + operand();
    return _column + QLatin1Char('.') + _op + QLatin1Char('.') + quoteListValue(_value);
}

} // namespace lectorio
