#pragma once

// What the topic queries read of a book's insights index: the topics linked
// to each verse. The insights dashboard fills the loader in; until then no
// book has an index.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

enum class TopicProvenance { confessional, citation, inferred };

struct VerseTopicLink {
    QString topicId;
    // "c" confessional, "r" corpus citation, anything else inferred.
    QString source;

    [[nodiscard]] TopicProvenance provenance() const;
};

struct BookInsightsIndex {
    QHash<QPair<int, int>, QList<VerseTopicLink>> links; // (chapter, verse) -> links

    [[nodiscard]] QList<VerseTopicLink> linksFor(int chapter, int verse) const
    {
        return links.value(qMakePair(chapter, verse));
    }
    [[nodiscard]] bool hasLinks() const { return !links.isEmpty(); }
};

// Loads a book's index; none when the book has none. May throw.
using BookInsightsIndexLoader = std::function<QCoro::Task<std::optional<BookInsightsIndex>>(QString bookId)>;

// Null puts back the loader that finds no index.
void setBookInsightsIndexLoader(BookInsightsIndexLoader loader);
QCoro::Task<std::optional<BookInsightsIndex>> loadBookInsightsIndex(QString bookId);

} // namespace lectorio
