#pragma once

// The topics' searchable texts, lower-cased once per list of topics: a search
// over hundreds of topics then only compares.

#include "models/study/topic.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

class TopicSearchIndex {
public:
    // The topics whose search text holds the trimmed, lower-cased query; all of them for a blank query.
    [[nodiscard]] QList<Topic> matching(const QList<Topic> &topics, const QString &query);

private:
    QList<Topic> _indexed;
    QStringList _texts;
};

} // namespace lectorio
