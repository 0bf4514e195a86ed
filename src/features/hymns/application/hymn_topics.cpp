/*
 * Looks up a hymn's built-in topics through the shared associations service, and separately turns
 * a topic's colour text into a number.
 */
#include "features/hymns/application/hymn_topics.h"

#include "data/default_topics.h"
#include "services/topics/topic_associations_service.h"

namespace lectorio {

QCoro::Task<QList<Topic>> builtInTopicsOfHymn(QString hymnId)
{
    TopicAssociationsService &associations = TopicAssociationsService::instance();
    QCoro::Task<> loading = associations.ensureLoaded();
    co_await std::move(loading);
    QList<Topic> topics;
    // Absent associations and an unlisted hymn both give an empty list, so the result is simply
    // empty.
    const QStringList ids = associations.hymnTopicIds ? associations.hymnTopicIds->value(hymnId) : QStringList();
    for (const QString &id : ids)
        for (const Topic &topic : defaultTopics())
            if (topic.id == id) {
                topics << topic;
                break;
            }
    co_return topics;
}

std::optional<quint32> parseHymnTopicHex(const QString &text)
{
    QString digits = text;
    if (const qsizetype hash = digits.indexOf(QLatin1Char('#')); hash >= 0)
        digits.remove(hash, 1);
    digits = digits.trimmed();
    // Six digits get full alpha in front: "#12AB34" becomes "FF12AB34" and then 0xFF12AB34. Eight
    // digits are kept, and fit 32 bits exactly.
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    if (digits.size() != 8)
        return std::nullopt;
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return quint32(value);
}

} // namespace lectorio
