#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace lectorio {

// ISO 8601 extended form with milliseconds: a local time has no zone suffix,
// a UTC time ends in "Z" ("2024-03-01T09:30:00.000Z").
[[nodiscard]] QString toIso8601String(const QDateTime &moment);

// Reads ISO 8601 text with or without fraction digits and zone; a time with
// a zone ("Z" or an offset) becomes UTC, one without stays local. None when
// the text does not parse.
[[nodiscard]] std::optional<QDateTime> parseIso8601(const QString &text);

} // namespace lectorio
