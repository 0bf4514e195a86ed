/*
 * Splits patterns and paths at slashes and works segment by segment, either reading parameters out
 * of a path or filling them into one. Values are decoded after the split and encoded before the
 * join, so a slash within a value does not add a segment.
 */
#include "shared/navigation/route_pattern.h"

#include "utils/uri_encoding.h"

namespace lectorio {

namespace {

// A lone ":" has no name and counts as literal text.
bool isParameter(const QString &segment) { return segment.size() > 1 && segment.startsWith(QLatin1Char(':')); }

} // namespace

QString normalizedPath(const QString &path)
{
    QString result = path;
    // Stops at one character, so "/" stays while "/a//" becomes "/a".
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result.isEmpty() ? QStringLiteral("/") : result;
}

RoutePattern::RoutePattern(const QString &pattern)
    : _text(pattern), _segments(pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts))
{
}

QStringList RoutePattern::parameterNames() const
{
    QStringList names;
    for (const QString &segment : _segments)
        if (isParameter(segment))
            names.append(segment.mid(1));
    return names;
}

std::optional<QHash<QString, QString>> RoutePattern::match(const QString &path) const
{
    // Empty segments are dropped here as in the constructor, so "/a//b" matches the pattern
    // "/a/b".
    const QStringList segments = normalizedPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.size() != _segments.size())
        return std::nullopt;
    QHash<QString, QString> parameters;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString &expected = _segments[i];
        if (isParameter(expected))
            parameters.insert(expected.mid(1), decodePercent(segments[i]));
        else if (segments[i] != expected)
            return std::nullopt;
    }
    return parameters;
}

std::optional<QString> RoutePattern::build(const QHash<QString, QString> &parameters) const
{
    QString path;
    for (const QString &segment : _segments) {
        path.append(QLatin1Char('/'));
        if (!isParameter(segment)) {
            path.append(segment);
            continue;
        }
        const QString value = parameters.value(segment.mid(1));
        if (value.isEmpty())
            return std::nullopt;
        path.append(encodeUriComponent(value));
    }
    return path.isEmpty() ? QStringLiteral("/") : path;
}

} // namespace lectorio
