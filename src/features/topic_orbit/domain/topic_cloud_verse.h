#pragma once

// An example verse of a topic-cloud connection.

#include <QString>

namespace lectorio {

struct TopicCloudVerse {
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;

    friend bool operator==(const TopicCloudVerse &, const TopicCloudVerse &) = default;
};

} // namespace lectorio
