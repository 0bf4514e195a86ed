/*
 * Decides whether a moment lies in a weekly span or in the day before it, and converts the span's
 * settings to and from JSON text. Both tests count minutes from Monday 00:00 local time and
 * compare them modulo one week, so a span may run across Sunday midnight. A disabled window
 * answers false to both.
 */
#include "models/confessions/lords_day_window.h"

#include "utils/json_numbers.h"

#include <QDateTime>

namespace lectorio {

namespace {

constexpr qint64 kWeekMinutes = 7 * 1440;

// The remainder of a negative number is zero or negative in C++, so it is lifted into 0 to 10079:
// -8640 becomes 1440.
qint64 weekModulo(qint64 minutes)
{
    const qint64 r = minutes % kWeekMinutes;
    return r < 0 ? r + kWeekMinutes : r;
}

// Seconds are dropped, so a whole minute gets one answer. Saturday 18:00 gives 5 * 1440 + 1080 =
// 8280.
qint64 minuteOfWeek(const QDateTime &moment)
{
    const QDateTime local = moment.toLocalTime();
    return qint64(local.date().dayOfWeek() - 1) * 1440 + local.time().hour() * 60 + local.time().minute();
}

} // namespace

LordsDayWindow LordsDayWindow::eveningWindow()
{
    return LordsDayWindow{true, 6, 1080, 7, 1080, true};
}

LordsDayWindow LordsDayWindow::fromJson(const Json &object)
{
    json::requireObject(object, "lords day window");
    LordsDayWindow w;
    w.enabled = json::boolOr(object, "enabled", w.enabled);
    w.startWeekday = json::intFieldOr(object, "startWeekday", w.startWeekday);
    w.startMinutes = json::intFieldOr(object, "startMinutes", w.startMinutes);
    w.endWeekday = json::intFieldOr(object, "endWeekday", w.endWeekday);
    w.endMinutes = json::intFieldOr(object, "endMinutes", w.endMinutes);
    w.eveningToEvening = json::boolOr(object, "eveningToEvening", w.eveningToEvening);
    return w;
}

LordsDayWindow LordsDayWindow::decode(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return {};
    try {
        return fromJson(json::parse(*text));
    } catch (const JsonError &) {
        return {};
    }
}

Json LordsDayWindow::toJson() const
{
    Json j = Json::object();
    j["enabled"] = enabled;
    j["startWeekday"] = startWeekday;
    j["startMinutes"] = startMinutes;
    j["endWeekday"] = endWeekday;
    j["endMinutes"] = endMinutes;
    j["eveningToEvening"] = eveningToEvening;
    return j;
}

QString LordsDayWindow::encode() const { return json::dump(toJson()); }

bool LordsDayWindow::contains(const QDateTime &moment) const
{
    if (!enabled)
        return false;
    const qint64 start = qint64(startWeekday - 1) * 1440 + startMinutes;
    // Sunday 18:00 to Monday 18:00 gives 2520 - 11160 = -8640, which folds to 1440.
    qint64 length = weekModulo(qint64(endWeekday) * 1440 + endMinutes - qint64(startWeekday) * 1440 - startMinutes);
    // Equal start and end mean the whole week; with a length of 0 the comparison below could never
    // hold.
    if (length == 0)
        length = kWeekMinutes;
    // The end minute is outside: in the evening window Sunday 17:59 is 1439 minutes in and counts,
    // 18:00 is 1440 and does not.
    return weekModulo(minuteOfWeek(moment) - start) < length;
}

bool LordsDayWindow::isPreparation(const QDateTime &moment) const
{
    // The window itself goes first, because one longer than six days overlaps the 24 hours before
    // its next start.
    if (!enabled || contains(moment))
        return false;
    const qint64 start = qint64(startWeekday - 1) * 1440 + startMinutes;
    const qint64 untilStart = weekModulo(start - minuteOfWeek(moment));
    // For the default window Saturday 00:00 is 1440 minutes ahead and counts, Friday 23:59 is 1441
    // and does not.
    return untilStart > 0 && untilStart <= 1440;
}

LordsDayWindow LordsDayWindow::copyWith(std::optional<bool> enabled_, std::optional<int> startWeekday_,
                                        std::optional<int> startMinutes_, std::optional<int> endWeekday_,
                                        std::optional<int> endMinutes_, std::optional<bool> eveningToEvening_) const
{
    return LordsDayWindow{enabled_.value_or(enabled),           startWeekday_.value_or(startWeekday),
                          startMinutes_.value_or(startMinutes), endWeekday_.value_or(endWeekday),
                          endMinutes_.value_or(endMinutes),     eveningToEvening_.value_or(eveningToEvening)};
}

} // namespace lectorio
