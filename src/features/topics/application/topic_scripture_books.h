#pragma once

// A topic's verses counted per Bible book, for the Scripture tab's by-book view.

#include "models/topics/topic_scripture.h"
#include "services/bible/bible_canon.h"

#include <QList>
#include <QString>

namespace lectorio {

struct TopicBookCount {
    QString bookId;
    QString name;
    int count = 0;
    // The count over the largest count of any book.
    double fraction = 0;
};

// Every verse once (confessional, cited, scan-cited, then the others), per
// book in canon order; books the canon does not know come last, named by id.
[[nodiscard]] QList<TopicBookCount> topicVerseCountsByBook(const TopicScriptureSources &sources,
                                                           const QList<CanonBook> &canon);
// "3 books · 11 verses. Tap a book to open its Insights with this topic plotted."
[[nodiscard]] QString topicBooksSummary(const QList<TopicBookCount> &books);
// The share of a bar a book fills: never less than a sliver.
[[nodiscard]] double topicBookBarFraction(double fraction);

} // namespace lectorio
