#pragma once

// What the studies tab shows of the saved passages: sorted by their printed
// reference, narrowed by a search, topics, a testament and reference types.

#include "models/study/bible_passage.h"
#include "models/study/reference_link.h"
#include "models/study/topic.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;

struct StudyListFilters {
    QString query;
    QSet<QString> topicIds;           // any of them
    std::optional<QString> testament; // "OT" or "NT"
    QList<ReferenceType> referenceTypes;
};

// Testaments of book names, lower-cased, the first book of a name winning.
class BookTestaments final {
public:
    BookTestaments() = default;
    // The "kjv" book list; empty (every testament unknown) while it is not loaded.
    [[nodiscard]] static BookTestaments ofKjv(const BibleJsonService &text);
    void add(const QString &bookName, const QString &testament);
    [[nodiscard]] bool isEmpty() const { return _byName.isEmpty(); }
    [[nodiscard]] std::optional<QString> of(const QString &bookName) const;

private:
    QHash<QString, QString> _byName;
};

// By formatReference, in plain character-code order.
[[nodiscard]] QList<BiblePassage> studiesByReference(const QList<BiblePassage> &passages);
// The passages that pass every filter, in the given order.
[[nodiscard]] QList<BiblePassage> filterStudyPassages(const QList<BiblePassage> &passages,
                                                      const StudyListFilters &filters, const BibleStudyStore &store,
                                                      const BookTestaments &testaments);
// Desktop grid columns for a content width: ceil(width / 492), 1 to 8.
[[nodiscard]] int studyGridColumns(double contentWidth);

enum class TopicSheetSort { all, most, az };

struct CountedTopic {
    Topic topic;
    int count = 0; // passages that carry it
};

// The topic filter sheet's list: names containing the query (not trimmed,
// any case), in the store's order, by count (most first) or by name.
[[nodiscard]] QList<CountedTopic> topicFilterList(const BibleStudyStore &store, const QString &query,
                                                  TopicSheetSort sort);
// "1 topic", "3 topics"; "1 verse", "2 verses".
[[nodiscard]] QString countedNoun(int count, const QString &one, const QString &many);

} // namespace lectorio
