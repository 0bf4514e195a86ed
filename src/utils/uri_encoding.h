#pragma once

// Percent-encoding of locations, so that a value written into a path segment
// or a query can never change the path or add a key.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

#include <optional>

namespace lectorio {

using QueryItems = QList<QPair<QString, QString>>;

// Encodes every character except letters, digits and - _ . ! ~ * ' ( ), as
// UTF-8 bytes; a space becomes %20.
[[nodiscard]] QString encodeUriComponent(const QString &value);
// Encodes every character except letters, digits and - _ . ~, for path
// segments and query values sent to the backend (commas and brackets too).
[[nodiscard]] QString encodeUnreserved(const QString &value);
// Form encoding of one query key or value: a space becomes "+".
[[nodiscard]] QString encodeQueryComponent(const QString &value);
// "k=v&k2=v2" with both sides encoded; empty for no items.
[[nodiscard]] QString encodeQuery(const QueryItems &items);

// Decodes %XX sequences (invalid ones are kept as written).
[[nodiscard]] QString decodePercent(QStringView text);
// Decodes a query component: "+" is a space, then %XX.
[[nodiscard]] QString decodeQueryComponent(QStringView text);
// Splits "a=1&b=2" into decoded pairs, in order; empty parts are skipped.
[[nodiscard]] QueryItems decodeQuery(QStringView query);
// The last value given for a key, as the router reads a query; none when absent.
[[nodiscard]] std::optional<QString> lastQueryValue(const QueryItems &query, const QString &key);

// The value of a hexadecimal digit (either case), or -1 for any other character.
[[nodiscard]] int hexDigitValue(QChar c);

// A decimal integer with an optional sign and nothing else (no spaces).
[[nodiscard]] std::optional<int> parseInteger(QStringView text);

} // namespace lectorio
