/*
 * Finds a topic by its id and turns its hexadecimal colour text into a colour, with fallbacks for
 * a failed search or parse.
 */
#include "features/insights/presentation/widgets/insights_topic_color.h"

#include "models/study/topic.h"
#include "theme/app_colors.h"

namespace lectorio {

QColor topicColorFrom(const QList<Topic> &topics, const QString &topicId)
{
    for (const Topic &topic : topics) {
        if (topic.id != topicId)
            continue;
        // "#336699" becomes FF336699, which is opaque; "#80336699" becomes FF80336699, and the
        // 32-bit mask below drops the added FF, leaving alpha 80.
        const QString digits = QStringLiteral("FF") + QString(topic.color).remove(QLatin1Char('#'));
        bool ok = false;
        const qulonglong value = digits.toULongLong(&ok, 16);
        if (!ok)
            return AppColors::primary();
        return QColor::fromRgba(QRgb(value & 0xFFFFFFFFULL));
    }
    return AppColors::textMuted();
}

} // namespace lectorio
