/*
 * Builds the short texts shown for the topic cloud: counts, link summaries, cited shares and hover
 * lines. Verse, link and corpus counts pass through topicCloudCount(), so they are grouped alike.
 */
#include "features/topics/application/topic_cloud_text.h"

#include "features/topic_orbit/domain/topic_cloud.h"

#include <cmath>

namespace lectorio {

QString topicCloudCount(qint64 count)
{
    const QString digits = QString::number(count < 0 ? -count : count);
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets one
    // before the 2 and one before the 5. The sign is added last so that it does not count as a
    // digit.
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
    // With no cited verses the second half changes wording, as in "1 shared verse · all
    // AI-tagged".
    summary += link.citedCount > 0 ? topicCloudCount(link.citedCount) + QStringLiteral(" cited by theologians")
                                   : QStringLiteral("all AI-tagged");
    return summary;
}

int topicsCloudCitedPercent(const TopicCloudNode &node)
{
    // 100.0 makes the division floating-point, so 2 of 3 rounds to 67 instead of being cut to 66.
    // A node without verses gives 0 and avoids dividing by zero.
    return node.verseCount > 0 ? int(std::lround(100.0 * node.citedCount / node.verseCount)) : 0;
}

QString topicsMapVerseLine(const TopicCloudNode &node)
{
    return QStringLiteral("%1 verses · %2% cited by theologians")
        .arg(topicCloudCount(node.verseCount))
        .arg(topicsCloudCitedPercent(node));
}

QString topicsMapRelationLine(const TopicCloud &cloud, const TopicCloudNode &hovered, const TopicCloudNode *selected)
{
    if (selected && selected->id == hovered.id)
        return QStringLiteral("Selected");
    // Nothing selected and no link between the two topics both end in the same prompt.
    const TopicCloudLink *link = selected ? cloud.linkBetween(selected->id, hovered.id) : nullptr;
    if (!link)
        return QStringLiteral("Click to select");
    // All three values go into one arg() call, so a topic name containing something like "%3" is
    // not filled in by a later one.
    return QStringLiteral("Shares %1 verses with %2, %3 of them cited by theologians")
        .arg(topicCloudCount(link->sharedCount), selected->name, topicCloudCount(link->citedCount));
}

QString topicsMapCorpusLine(int letters, int hymns, bool bold)
{
    // Only the digits are wrapped in the tag, so with bold set the line needs a label that renders
    // rich text.
    const auto number = [bold](int count) {
        const QString digits = topicCloudCount(count);
        return bold ? QStringLiteral("<b>%1</b>").arg(digits) : digits;
    };
    return QStringLiteral("Also tagged in %1 letter%2 and %3 hymn%4.")
        .arg(number(letters), letters == 1 ? QString() : QStringLiteral("s"), number(hymns),
             hymns == 1 ? QString() : QStringLiteral("s"));
}

} // namespace lectorio
