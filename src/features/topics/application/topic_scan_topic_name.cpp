/*
 * Gathers the existing names trimmed and case-folded, then tries the wanted name and its marked
 * forms in turn until one is free.
 */
#include "features/topics/application/topic_scan_topic_name.h"

#include <QSet>

namespace lectorio {

QString distinctScanTopicName(const QString &name, const QList<Topic> &topics)
{
    QSet<QString> taken;
    for (const Topic &topic : topics)
        taken.insert(topic.name.trimmed().toCaseFolded());
    if (!taken.contains(name.toCaseFolded()))
        return name;
    // Ends because the taken set is finite.
    for (int n = 1;; ++n) {
        const QString marked = name + (n == 1 ? QStringLiteral(" (AI scan)") : QStringLiteral(" (AI scan %1)").arg(n));
        if (!taken.contains(marked.toCaseFolded()))
            return marked;
    }
}

} // namespace lectorio
