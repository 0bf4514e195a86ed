#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// A path pattern such as "/lexicon/:strong"; ":name" segments are parameters.
class RoutePattern final {
public:
    explicit RoutePattern(const QString &pattern);

    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] QStringList parameterNames() const;
    // The decoded parameters when the path (still percent-encoded) matches
    // segment for segment; an encoded "/" stays inside its segment.
    [[nodiscard]] std::optional<QHash<QString, QString>> match(const QString &path) const;
    // The path with every parameter percent-encoded; none when one is missing or empty.
    [[nodiscard]] std::optional<QString> build(const QHash<QString, QString> &parameters) const;

private:
    QString _text;
    QStringList _segments;
};

// The path without a trailing "/" ("/" for an empty one).
[[nodiscard]] QString normalizedPath(const QString &path);

} // namespace lectorio
