#include "utils/reminder_time_format.h"

#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace lectorio {

QString reminderTimeFormat(const QLocale &locale)
{
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    return locale.timeFormat(QLocale::ShortFormat).remove(seconds);
}

QString reminderTimeLabel(int minutes, const QLocale &locale)
{
    // Whole minutes floor-divided, so a stray negative value still names a time.
    const int hour = int(std::floor(minutes / 60.0));
    const int minute = minutes - hour * 60;
    return locale.toString(QTime(((hour % 24) + 24) % 24, minute), reminderTimeFormat(locale));
}

} // namespace lectorio
