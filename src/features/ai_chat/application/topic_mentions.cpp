/*
 * Finds the first whole-word occurrence of each topic name in a text, drops those covered by a
 * longer one, and returns the remaining topics in text order.
 */
#include "features/ai_chat/application/topic_mentions.h"

#include <QRegularExpression>

#include <algorithm>

namespace lectorio {
namespace {

constexpr qsizetype kMaxMentionedTopics = 3;

struct TopicMention {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype topic = 0;
};

} // namespace

QList<Topic> topicsMentionedIn(const QString &text, const QList<Topic> &topics)
{
    if (text.isEmpty() || topics.isEmpty())
        return {};
    QList<TopicMention> found;
    for (qsizetype i = 0; i < topics.size(); ++i) {
        // Trimmed names of three characters or fewer are skipped: "Joy" is not looked for, "Hope"
        // is.
        const QString name = topics.at(i).name.trimmed();
        // A name the text does not hold at all needs no pattern.
        if (name.size() <= 3 || !text.contains(name, Qt::CaseInsensitive))
            continue;
        // Without Unicode properties \b is the ASCII word boundary.
        const QRegularExpression pattern(QStringLiteral("\\b") + QRegularExpression::escape(name) + QStringLiteral("\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = pattern.match(text);
        if (match.hasMatch())
            found.append({match.capturedStart(), match.capturedEnd(), i});
    }
    // Longest first, so a covering mention is kept before the ones inside it are tested. In
    // "saving faith", the topic "Saving Faith" holds 0 to 12 and drops "Faith" at 7 to 12. Equal
    // spans keep their list order, so of two topics with the same name the first stays.
    std::stable_sort(found.begin(), found.end(), [](const TopicMention &a, const TopicMention &b) {
        return a.end - a.start > b.end - b.start;
    });
    QList<TopicMention> kept;
    for (const TopicMention &mention : found) {
        const bool inside = std::any_of(kept.begin(), kept.end(), [&](const TopicMention &other) {
            return mention.start >= other.start && mention.end <= other.end;
        });
        if (!inside)
            kept.append(mention);
    }
    // Restores text order before the limit applies, so the three earliest mentions remain, not the
    // three longest.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const TopicMention &a, const TopicMention &b) { return a.start < b.start; });
    QList<Topic> result;
    for (qsizetype i = 0; i < kept.size() && i < kMaxMentionedTopics; ++i)
        result.append(topics.at(kept.at(i).topic));
    return result;
}

} // namespace lectorio
