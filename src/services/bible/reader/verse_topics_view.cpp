/*
 * Computes the topic lists of one verse and the operations on them, as free functions that keep no
 * state between calls. deriveVerseTopics builds the view from the store; its verseTopics feed
 * topicsToWeigh and its namesPresent suits visibleTopicSuggestions. The selection is a list of ids
 * owned by the caller, which toggleSelectedTopic edits in place.
 */
#include "services/bible/reader/verse_topics_view.h"

#include "services/study/bible_study_store.h"
#include "services/study/topic_by_name.h"

#include <algorithm>

namespace lectorio {

VerseTopicsView deriveVerseTopics(const BibleStudyStore &store, const QString &bookId, int chapter, int verse,
                                  const QSet<QString> &backboneIds, const QStringList &selectedIds)
{
    VerseTopicsView view;
    for (const BiblePassage &passage : store.getPassagesContainingVerse(bookId, chapter, verse)) {
        VerseTopicsGroup group{passage, store.getTopicsForPassage(passage.id)};
        for (const Topic &topic : group.topics) {
            view.assignedIds.insert(topic.id);
            view.namesPresent.unite(topicNameKeys(topic));
        }
        view.groups.push_back(std::move(group));
    }
    QSet<QString> listed;
    // Runs after the loop over the passages, because assignedIds must be complete before a cited
    // topic can be judged unattached.
    if (!backboneIds.isEmpty())
        for (const Topic &topic : store.topics())
            if (backboneIds.contains(topic.id) && !view.assignedIds.contains(topic.id)) {
                view.backboneTopics.push_back(topic);
                view.namesPresent.unite(topicNameKeys(topic));
                view.verseTopics.push_back(topic);
                listed.insert(topic.id);
            }
    // A topic attached to two of the passages stands in both groups but is listed once, at its
    // first place.
    for (const VerseTopicsGroup &group : view.groups)
        for (const Topic &topic : group.topics)
            if (!listed.contains(topic.id)) {
                listed.insert(topic.id);
                view.verseTopics.push_back(topic);
            }
    // Selected ids that are not topics of this verse do not count: topics a, b with b, x selected
    // give 1.
    const QSet<QString> selected(selectedIds.cbegin(), selectedIds.cend());
    view.selectedCount = int(std::count_if(view.verseTopics.cbegin(), view.verseTopics.cend(),
                                           [&selected](const Topic &topic) { return selected.contains(topic.id); }));
    return view;
}

QList<TopicWeightInput> topicsToWeigh(const QList<Topic> &verseTopics, const QStringList &selectedIds)
{
    constexpr qsizetype kMostTopicsWeighed = 6;
    const QSet<QString> selected(selectedIds.cbegin(), selectedIds.cend());
    QList<TopicWeightInput> inputs;
    for (const Topic &topic : verseTopics) {
        // The limit counts topics taken, not topics looked at; with eight selected, the last two
        // in list order are left out.
        if (inputs.size() == kMostTopicsWeighed)
            break;
        if (selected.contains(topic.id))
            inputs.push_back({topic.id, topic.name, topic.description.value_or(QString())});
    }
    return inputs;
}

bool toggleSelectedTopic(QStringList &selectedIds, const QString &id)
{
    // Removes every copy of the id, so one toggle deselects it even if the list held it twice.
    if (selectedIds.removeAll(id) > 0)
        return false;
    selectedIds.push_back(id);
    return true;
}

TopicPickerMatches topicPickerMatches(const QList<Topic> &topics, const QString &typed)
{
    TopicPickerMatches found;
    found.query = typed.trimmed();
    const QString key = found.query.toLower();
    // Pairs each lower-cased name with a pointer into the caller's list, so sorting moves no whole
    // topics; the list must stay unchanged until the copies are made below.
    QList<std::pair<QString, const Topic *>> keyed;
    bool exact = false;
    for (const Topic &topic : topics) {
        const QString lower = topic.name.toLower();
        // With "Grace" and "Saving Grace", typing "grace" matches both and offers no creation,
        // while "gra" matches both and offers it. An empty query matches every topic.
        exact = exact || lower == key;
        if (key.isEmpty() || lower.contains(key))
            keyed.push_back({lower, &topic});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    found.matches.reserve(keyed.size());
    for (const auto &[lower, topic] : keyed)
        found.matches.push_back(*topic);
    found.offersCreate = !key.isEmpty() && !exact;
    return found;
}

QList<TopicSuggestion> visibleTopicSuggestions(const QList<TopicSuggestion> &suggestions,
                                               const QSet<QString> &namesPresent)
{
    QList<TopicSuggestion> visible;
    // Only the suggestion's name is lower-cased here, so namesPresent must already hold lower-case
    // names.
    for (const TopicSuggestion &suggestion : suggestions)
        if (!namesPresent.contains(suggestion.name.toLower()))
            visible.push_back(suggestion);
    return visible;
}

} // namespace lectorio
