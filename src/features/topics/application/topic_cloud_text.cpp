#include "features/topics/application/topic_cloud_text.h"

#include "features/topic_orbit/domain/topic_cloud.h"

namespace lectorio {

QString topicCloudCount(qint64 count)
{
    const QString digits = QString::number(count < 0 ? -count : count);
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return count < 0 ? u'-' + grouped : grouped;
}

QString topicCloudLinkSummary(const TopicCloudLink &link)
{
    QString summary = topicCloudCount(link.sharedCount) +
                      (link.sharedCount == 1 ? QStringLiteral(" shared verse") : QStringLiteral(" shared verses")) +
                      QStringLiteral(" · ");
    summary += link.citedCount > 0 ? topicCloudCount(link.citedCount) + QStringLiteral(" cited by theologians")
                                   : QStringLiteral("all AI-tagged");
    return summary;
}

} // namespace lectorio
