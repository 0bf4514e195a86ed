#pragma once

// A point in time to the microsecond that knows whether it is local or UTC,
// for records whose merges compare times finer than milliseconds.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace lectorio {

struct MicroDateTime {
    qint64 epochMicros = 0;
    bool utc = false;

    // Now, local.
    [[nodiscard]] static MicroDateTime now();
    [[nodiscard]] static MicroDateTime localAt(QDate date, QTime time);
    // ISO 8601 text with or without a time, any number of fraction digits and
    // with or without a zone ("Z", "+02", "+0200", "+02:00"): with a zone the
    // value is UTC, without it local. None when the text does not parse.
    [[nodiscard]] static std::optional<MicroDateTime> parse(QStringView text);

    [[nodiscard]] MicroDateTime toUtc() const { return {epochMicros, true}; }
    [[nodiscard]] MicroDateTime toLocal() const { return {epochMicros, false}; }
    [[nodiscard]] bool isBefore(const MicroDateTime &other) const { return epochMicros < other.epochMicros; }
    [[nodiscard]] bool isAfter(const MicroDateTime &other) const { return epochMicros > other.epochMicros; }

    // "2024-03-01T09:30:00.123456", with "Z" for a UTC value.
    [[nodiscard]] QString toIso8601() const;
    // To the millisecond, in its own time spec.
    [[nodiscard]] QDateTime toDateTime() const;

    friend bool operator==(const MicroDateTime &, const MicroDateTime &) = default;
};

} // namespace lectorio
