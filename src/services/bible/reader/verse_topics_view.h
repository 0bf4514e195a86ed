#pragma once

// What the verse sheet's topics tab shows, derived anew from the study store
// on every build: the verse's passages with their topics, the cited topics
// the user has not attached, and the topics a selection can send to the
// topic-verse weight analysis.

#include "models/analysis/analysis_suggestions.h"
#include "models/analysis/topic_verse_weight.h"
#include "models/study/bible_passage.h"
#include "models/study/topic.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace lectorio {

class BibleStudyStore;

struct VerseTopicsGroup {
    BiblePassage passage;
    QList<Topic> topics;
};

struct VerseTopicsView {
    // The store's passages containing the verse, in store order.
    QList<VerseTopicsGroup> groups;
    QSet<QString> assignedIds;
    // Cited for the verse and not attached, in store order.
    QList<Topic> backboneTopics;
    // Every name the groups' and the backbone topics answer to, lower-cased.
    QSet<QString> namesPresent;
    // The backbone topics, then the groups' topics, each id once.
    QList<Topic> verseTopics;
    // How many verse topics are selected.
    int selectedCount = 0;
};

[[nodiscard]] VerseTopicsView deriveVerseTopics(const BibleStudyStore &store, const QString &bookId, int chapter,
                                                int verse, const QSet<QString> &backboneIds,
                                                const QStringList &selectedIds);

// The selected verse topics in verse-topic order, at most six, a missing
// description sent as "".
[[nodiscard]] QList<TopicWeightInput> topicsToWeigh(const QList<Topic> &verseTopics, const QStringList &selectedIds);

// Adds the id at the end, or removes it; true when it was added.
bool toggleSelectedTopic(QStringList &selectedIds, const QString &id);

struct TopicPickerMatches {
    QString query;
    // Sorted by lower-cased name.
    QList<Topic> matches;
    // The query is not empty and no topic bears it as its name ignoring case.
    bool offersCreate = false;
};

[[nodiscard]] TopicPickerMatches topicPickerMatches(const QList<Topic> &topics, const QString &typed);

// The suggestions whose lower-cased name is not present, in the given order.
[[nodiscard]] QList<TopicSuggestion> visibleTopicSuggestions(const QList<TopicSuggestion> &suggestions,
                                                             const QSet<QString> &namesPresent);

} // namespace lectorio
