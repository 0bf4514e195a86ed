#pragma once

// The texts the dashboard's cards share: provider keys, topic labels and
// grouped numbers.

#include <QList>
#include <QString>

namespace lectorio {

struct Topic;

// "john|3|1,2,3|kjv": book, chapter, the verses in the order given, translation.
[[nodiscard]] QString witnessesKey(const QString &bookId, int chapter, const QString &translationId,
                                   const QList<int> &verses);
// The name of the first topic with that id, else the id's pieces between
// "-" with their first letters upper-cased ("grace--of-god": "Grace Of God").
[[nodiscard]] QString topicLabelFrom(const QList<Topic> &topics, const QString &topicId);
// "1,234,567", "-1,234", "999".
[[nodiscard]] QString grouped(qint64 value);
// The book id in title case, "1-samuel" giving "1 Samuel".
[[nodiscard]] QString insightsTitleCase(const QString &bookId);

} // namespace lectorio
