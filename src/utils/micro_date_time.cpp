/*
 * Converts between ISO 8601 text, Qt date types and a count of microseconds since the Unix epoch.
 * Parsing reads fixed positions from the left, then the optional time and fraction, and leaves the
 * rest to the zone reader, which must consume the text to its end. The utc flag never shifts the
 * count; it only selects how the moment is shown. Counts before 1970 are negative, so splitting
 * them into units rounds down rather than toward zero.
 */
#include "utils/micro_date_time.h"

#include <chrono>

namespace lectorio {
namespace {

constexpr qint64 kMicrosPerSecond = 1'000'000;
constexpr qint64 kMicrosPerMilli = 1'000;
constexpr qint64 kSecondsPerDay = 86'400;
constexpr qint64 kUnixEpochJulianDay = 2'440'588;

// Division rounded toward negative infinity: -1 by 1000 gives -1, where plain division gives 0.
// One is subtracted only when there is a remainder and the signs differ.
qint64 floorDiv(qint64 value, qint64 by) { return value / by - ((value % by != 0) && ((value < 0) != (by < 0))); }

// A run of ASCII digits at `at` of exactly `count` characters, or -1.
int digitsAt(QStringView text, qsizetype at, int count)
{
    // Text that is too short fails like a wrong character, so callers need no length check of
    // their own.
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[at + i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

bool charAt(QStringView text, qsizetype at, char wanted) { return at < text.size() && text[at] == QLatin1Char(wanted); }

struct ZoneOffset {
    bool present = false;
    int seconds = 0;
};

// The zone designator that ends the text at `at`; none when something else follows.
std::optional<ZoneOffset> zoneAt(QStringView text, qsizetype at)
{
    // No designator at all is a valid result with present false, which is different from none, the
    // answer for unreadable text.
    if (at == text.size())
        return ZoneOffset{};
    if ((text[at] == QLatin1Char('Z') || text[at] == QLatin1Char('z')) && at + 1 == text.size())
        return ZoneOffset{true, 0};
    if (text[at] != QLatin1Char('+') && text[at] != QLatin1Char('-'))
        return std::nullopt;
    const int sign = text[at] == QLatin1Char('-') ? -1 : 1;
    const int hours = digitsAt(text, at + 1, 2);
    if (hours < 0 || hours > 23)
        return std::nullopt;
    qsizetype next = at + 3;
    int minutes = 0;
    // Minutes may be left out, but a colon or anything else after the hours demands exactly two
    // digits that end the text: "+02:" and "+02:0" fail.
    if (next < text.size()) {
        if (charAt(text, next, ':'))
            ++next;
        minutes = digitsAt(text, next, 2);
        if (minutes < 0 || minutes > 59 || next + 2 != text.size())
            return std::nullopt;
    }
    // The sign covers hours and minutes together: "-05:30" gives -(18000 + 1800) = -19800.
    return ZoneOffset{true, sign * (hours * 3600 + minutes * 60)};
}

} // namespace

MicroDateTime MicroDateTime::now()
{
    using namespace std::chrono;
    return {duration_cast<microseconds>(system_clock::now().time_since_epoch()).count(), false};
}

MicroDateTime MicroDateTime::localAt(QDate date, QTime time)
{
    // QDateTime counts in milliseconds, so a value made here has no finer part; parse adds the
    // fraction afterwards.
    return {QDateTime(date, time, Qt::LocalTime).toMSecsSinceEpoch() * kMicrosPerMilli, false};
}

std::optional<MicroDateTime> MicroDateTime::parse(QStringView text)
{
    text = text.trimmed();
    const int year = digitsAt(text, 0, 4);
    // A missing separator becomes -1 and is rejected below together with bad digits.
    const int month = charAt(text, 4, '-') ? digitsAt(text, 5, 2) : -1;
    const int day = charAt(text, 7, '-') ? digitsAt(text, 8, 2) : -1;
    const QDate date(year, month, day);
    if (year < 0 || month < 0 || day < 0 || !date.isValid())
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    qint64 fraction = 0;
    // The date takes ten characters, 0 to 9; a time or a zone may start right after it.
    qsizetype at = 10;
    if (at < text.size() && (text[at] == QLatin1Char('T') || text[at] == QLatin1Char('t') || text[at] == QLatin1Char(' '))) {
        hour = digitsAt(text, at + 1, 2);
        minute = charAt(text, at + 3, ':') ? digitsAt(text, at + 4, 2) : -1;
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
            return std::nullopt;
        // Moves past the separator and "hh:mm", six characters; seconds are optional, and a
        // fraction is read only after seconds.
        at += 6;
        if (charAt(text, at, ':')) {
            second = digitsAt(text, at + 1, 2);
            if (second < 0 || second > 59)
                return std::nullopt;
            at += 3;
            if (charAt(text, at, '.') || charAt(text, at, ',')) {
                ++at;
                int digits = 0;
                // isDigit also accepts digits of other scripts, hence the bound of 128. Digits
                // after the sixth are consumed but dropped: ".1234567" gives 123456.
                for (; at < text.size() && text[at].isDigit() && text[at].unicode() < 128; ++at, ++digits)
                    if (digits < 6)
                        fraction = fraction * 10 + (text[at].unicode() - '0');
                if (digits == 0)
                    return std::nullopt;
                // Scales a short fraction to microseconds: ".5" reads as 5 and is multiplied by
                // ten five times, giving 500000.
                for (int pad = digits; pad < 6; ++pad)
                    fraction *= 10;
            }
        }
    }
    const std::optional<ZoneOffset> zone = zoneAt(text, at);
    if (!zone)
        return std::nullopt;
    const qint64 secondOfDay = hour * 3600 + minute * 60 + second;
    if (!zone->present)
        return MicroDateTime{localAt(date, QTime(hour, minute, second)).epochMicros + fraction, false};
    const qint64 days = date.toJulianDay() - kUnixEpochJulianDay;
    // Local time minus its offset is UTC: "1970-01-02T09:30+02:00" gives 86400 + 34200 - 7200 =
    // 113400 seconds.
    return MicroDateTime{(days * kSecondsPerDay + secondOfDay - zone->seconds) * kMicrosPerSecond + fraction, true};
}

QString MicroDateTime::toIso8601() const
{
    const qint64 millis = floorDiv(epochMicros, kMicrosPerMilli);
    // The part within the second, from 0 to 999999 even before 1970: for -1 it is -1 + 1000000 =
    // 999999, and the seconds printed from millis are 23:59:59 UTC of the day before.
    const qint64 micros = epochMicros - floorDiv(epochMicros, kMicrosPerSecond) * kMicrosPerSecond;
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(millis, utc ? Qt::UTC : Qt::LocalTime);
    QString text = moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss."));
    text += QStringLiteral("%1").arg(micros, 6, 10, QLatin1Char('0'));
    if (utc)
        text += QLatin1Char('Z');
    return text;
}

QDateTime MicroDateTime::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(floorDiv(epochMicros, kMicrosPerMilli), utc ? Qt::UTC : Qt::LocalTime);
}

} // namespace lectorio
