#pragma once

// Keys of rows of the eight study tables, one set per table. Passage-topic
// links are written as passage id, one space, topic id.

#include <QSet>
#include <QString>

namespace lectorio {

struct StudyRowIds final {
    QSet<QString> passageIds;
    QSet<QString> topicIds;
    QSet<QString> noteIds;
    QSet<QString> markupIds;
    QSet<QString> referenceIds;
    QSet<QString> verseNoteIds;
    QSet<QString> verseNoteAppearanceIds;
    QSet<QString> passageTopicPairs;

    void unite(const StudyRowIds &other);
    [[nodiscard]] bool isEmpty() const;
    friend bool operator==(const StudyRowIds &, const StudyRowIds &) = default;
};

// The tombstoned rows of the user on the backend.
using RemoteDeletedIds = StudyRowIds;

[[nodiscard]] QString passageTopicPair(const QString &passageId, const QString &topicId);

} // namespace lectorio
