#pragma once

// One row filter of a table query, rendered in the REST query syntax. Every
// value is quoted where the syntax needs it and percent-encoded by the query,
// so no value can change the query.

#include <QString>
#include <QStringList>

namespace lectorio {

// A filter value: text, or a number or flag written as text.
class FilterValue {
public:
    FilterValue(const QString &text) : _text(text) {}
    FilterValue(const char *text) : _text(QString::fromUtf8(text)) {}
    FilterValue(int value) : _text(QString::number(value)) {}
    FilterValue(qint64 value) : _text(QString::number(value)) {}
    FilterValue(double value) : _text(QString::number(value, 'g', 17)) {}
    FilterValue(bool value) : _text(value ? QStringLiteral("true") : QStringLiteral("false")) {}

    [[nodiscard]] const QString &text() const { return _text; }

private:
    QString _text;
};

enum class IsValue { Null, True, False };

class Filter {
public:
    static Filter eq(const QString &column, const FilterValue &value) { return {column, "eq", value.text()}; }
    static Filter neq(const QString &column, const FilterValue &value) { return {column, "neq", value.text()}; }
    static Filter gt(const QString &column, const FilterValue &value) { return {column, "gt", value.text()}; }
    static Filter gte(const QString &column, const FilterValue &value) { return {column, "gte", value.text()}; }
    static Filter lt(const QString &column, const FilterValue &value) { return {column, "lt", value.text()}; }
    static Filter lte(const QString &column, const FilterValue &value) { return {column, "lte", value.text()}; }
    // `pattern` uses % for any run of characters.
    static Filter like(const QString &column, const QString &pattern) { return {column, "like", pattern}; }
    static Filter is(const QString &column, IsValue value);
    // "column.not.is.value": rows whose column is not null (true, false).
    static Filter isNot(const QString &column, IsValue value);
    static Filter in(const QString &column, const QStringList &values);

    [[nodiscard]] const QString &column() const { return _column; }
    // "op.value" as the value of a top-level `column=` query item (not yet
    // percent-encoded).
    [[nodiscard]] QString operand() const;
    // "column.op.value" inside an or=(...) group, values quoted.
    [[nodiscard]] QString inGroup() const;

    // A value inside a list or group: double-quoted (with \ escapes) when it
    // holds a character the syntax reserves, or is empty.
    [[nodiscard]] static QString quoteListValue(const QString &value);

private:
    Filter(QString column, const char *op, QString value);
    Filter(QString column, const char *op, QStringList values);

    QString _column;
    QString _op;
    QString _value;
    QStringList _values;
    bool _isList = false;
    bool _isKeyword = false;
};

} // namespace lectorio
