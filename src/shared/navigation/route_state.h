#pragma once

#include "utils/uri_encoding.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace lectorio {

// What a route builder is given about one navigation.
struct RouteState {
    QString location;        // path and query, as navigated to
    QString matchedLocation; // the path without its query
    QString name;            // the route's name; empty when nothing matched
    QString pageKey;
    QHash<QString, QString> pathParameters; // decoded
    QueryItems query;                       // decoded, in order
    QVariant extra;

    // The last value of a query key, or none when the key is absent.
    [[nodiscard]] std::optional<QString> queryValue(const QString &key) const;
    [[nodiscard]] QString queryValueOr(const QString &key, const QString &fallback) const;
    // An integer read from the value; none when absent or not a number.
    [[nodiscard]] std::optional<int> queryInt(const QString &key) const;
    // True exactly when the value equals the given text.
    [[nodiscard]] bool queryFlag(const QString &key, const QString &text) const;
    [[nodiscard]] QString parameter(const QString &name) const { return pathParameters.value(name); }
};

} // namespace lectorio
