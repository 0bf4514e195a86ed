/*
 * Merges and tests row keys held in one set per study table, and builds the key of a passage-topic
 * link. A set added to the struct needs its own line in both members, or a merge would lose its
 * keys and the emptiness test would overlook them.
 */
#include "data/study_row_ids.h"

namespace lectorio {

void StudyRowIds::unite(const StudyRowIds &other)
{
    passageIds.unite(other.passageIds);
    topicIds.unite(other.topicIds);
    noteIds.unite(other.noteIds);
    markupIds.unite(other.markupIds);
    referenceIds.unite(other.referenceIds);
    verseNoteIds.unite(other.verseNoteIds);
    verseNoteAppearanceIds.unite(other.verseNoteAppearanceIds);
    passageTopicPairs.unite(other.passageTopicPairs);
}

bool StudyRowIds::isEmpty() const
{
    return passageIds.isEmpty() && topicIds.isEmpty() && noteIds.isEmpty() && markupIds.isEmpty()
        && referenceIds.isEmpty() && verseNoteIds.isEmpty() && verseNoteAppearanceIds.isEmpty()
        && passageTopicPairs.isEmpty();
}

QString passageTopicPair(const QString &passageId, const QString &topicId)
{
    // Ids p1 and t2 give "p1 t2"; the order matters, since "t2 p1" is a different key.
    return passageId + QLatin1Char(' ') + topicId;
}

} // namespace lectorio
