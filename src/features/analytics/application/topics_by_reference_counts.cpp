/*
 * Works out what one passage's reference links say about its topics. planTopicsByReference builds
 * a lookup from the store, drops links whose far passage is not stored, and fills one series per
 * link type with a value for each topic row. If a type label is picked, addPickedConnections adds
 * the connected passages and the topic names they share with this one. summarySentenceRuns then
 * turns a finished plan into text.
 */
#include "features/analytics/application/topics_by_reference_counts.h"

#include "services/study/bible_study_store.h"
#include "utils/reference_format.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace lectorio {

// If neither end is the passage, the from end is returned; a link from the passage to itself
// returns the passage.
QString otherSideId(const ReferenceLink &link, const QString &passageId)
{
    return link.fromPassageId == passageId ? link.toPassageId : link.fromPassageId;
}

bool refTouchesTopic(const ReferenceLink &link, const PassageTopicMap &passageTopics, const QString &topicId)
{
    return passageTopics.value(link.fromPassageId).contains(topicId) ||
           passageTopics.value(link.toPassageId).contains(topicId);
}

namespace {

// Points at the store's passages instead of copying them, so it is only good while that list stays
// unchanged. planTopicsByReference builds it and drops it within one call.
struct StudyLookup {
    QHash<QString, const BiblePassage *> passages;
    QHash<QString, QString> topicNames;
};

// Only the passage and the links' far ends are looked up: the card is built again at every store change.
StudyLookup lookupOf(const BibleStudyStore &store, const QString &passageId, const QList<ReferenceLink> &links)
{
    QSet<QString> wanted{passageId};
    wanted.reserve(links.size() + 1);
    for (const ReferenceLink &link : links)
        wanted.insert(otherSideId(link, passageId));
    StudyLookup lookup;
    lookup.passages.reserve(wanted.size());
    // With duplicate ids the first passage wins, and the topic names below follow the same rule.
    for (const BiblePassage &passage : store.passages())
        if (wanted.contains(passage.id) && !lookup.passages.contains(passage.id))
            lookup.passages.insert(passage.id, &passage);
    for (const Topic &topic : store.topics())
        if (!lookup.topicNames.contains(topic.id))
            lookup.topicNames.insert(topic.id, topic.name);
    return lookup;
}

// plan.picked must hold a value, as it is dereferenced without a test. Rows are added in the order
// of the kept links, while the shared names are sorted at the end.
void addPickedConnections(TopicsByReferencePlan &plan, const StudyLookup &lookup, const PassageTopicMap &passageTopics,
                          const QString &passageId, const QList<ReferenceLink> &kept)
{
    const BiblePassage *own = lookup.passages.value(passageId);
    plan.passageText = own ? formatReference(*own) : QStringLiteral("this passage");
    const QStringList ownTopics = passageTopics.value(passageId);
    QSet<QString> shared;
    for (const ReferenceLink &link : kept) {
        if (link.type != *plan.picked)
            continue;
        const QString otherId = otherSideId(link, passageId);
        const BiblePassage *other = lookup.passages.value(otherId);
        if (!other)
            continue;
        ConnectedPassageRow row{formatReference(*other), {}};
        for (const QString &topicId : passageTopics.value(otherId)) {
            const auto name = lookup.topicNames.constFind(topicId);
            if (name == lookup.topicNames.cend())
                continue;
            row.topicNames.push_back(*name);
            // Sharing is decided by topic id but listed by name, so two shared topics with the
            // same name appear once.
            if (ownTopics.contains(topicId) && !shared.contains(*name)) {
                shared.insert(*name);
                plan.sharedNames.push_back(*name);
            }
        }
        // The text is copied before the row is moved from; the other way round it could be read
        // empty.
        plan.connectedTexts.push_back(row.text);
        plan.connected.push_back(std::move(row));
    }
    std::sort(plan.sharedNames.begin(), plan.sharedNames.end());
}

} // namespace

TopicsByReferencePlan planTopicsByReference(const BibleStudyStore &store, const QString &passageId,
                                            const QList<ReferenceLink> &referenceLinks, const QStringList &topicIds,
                                            const std::optional<QString> &selectedLabel)
{
    const StudyLookup lookup = lookupOf(store, passageId, referenceLinks);
    const PassageTopicMap &passageTopics = store.passageTopics();
    QList<ReferenceLink> kept;
    for (const ReferenceLink &link : referenceLinks)
        if (lookup.passages.contains(otherSideId(link, passageId)))
            kept.push_back(link);
    QStringList rowIds;
    TopicsByReferencePlan plan;
    // Ids without a stored topic are skipped in both lists together, so a row index means the same
    // topic in rowIds, rowNames and every series' values.
    for (const QString &id : topicIds) {
        const auto name = lookup.topicNames.constFind(id);
        if (name != lookup.topicNames.cend()) {
            rowIds.push_back(id);
            plan.rowNames.push_back(*name);
        }
    }
    // Set before the early return, so an empty plan can still tell missing topics from missing
    // links.
    plan.tagged = !rowIds.isEmpty();
    if (rowIds.isEmpty() || kept.isEmpty()) {
        plan.rowNames.clear();
        return plan;
    }
    plan.empty = false;
    plan.occurrences = referenceTypesByCount(kept);
    // The series follow the order of the type values, while occurrences keeps the order it came
    // in; hence a sorted copy.
    QList<ReferenceTypeTally> declared = plan.occurrences;
    std::sort(declared.begin(), declared.end(),
              [](const ReferenceTypeTally &a, const ReferenceTypeTally &b) { return a.first < b.first; });
    for (const ReferenceTypeTally &tally : declared)
        plan.series.push_back({tally.first, referenceTypeDisplayLabel(tally.first),
                               referenceTypeColorText(tally.first), QList<int>(rowIds.size(), 0)});
    // Every kept link's type needs an entry here, because value() would otherwise fall back to
    // series 0.
    QHash<int, int> seriesOfType;
    for (int i = 0; i < plan.series.size(); ++i)
        seriesOfType.insert(int(plan.series[i].type), i);
    for (const ReferenceLink &link : kept) {
        // The two ends' topics looked up once per link, not once per row.
        const QStringList from = passageTopics.value(link.fromPassageId);
        const QStringList to = passageTopics.value(link.toPassageId);
        QList<int> &values = plan.series[seriesOfType.value(int(link.type))].values;
        // One link can raise several rows: if the passage carries A and B, a single link adds 1 to
        // both. The rows of a series can therefore add up to more than its number of links.
        for (int row = 0; row < rowIds.size(); ++row)
            if (from.contains(rowIds[row]) || to.contains(rowIds[row]))
                ++values[row];
    }
    // Reading the first entry relies on kept not being empty, which the early return above
    // ensures.
    plan.barScale = std::max(1, plan.occurrences.first().second);
    if (selectedLabel)
        plan.picked = referenceTypeFromDisplayLabel(*selectedLabel);
    // Tested after the conversion, so connections are gathered only if the label gave a type.
    if (plan.picked)
        addPickedConnections(plan, lookup, passageTopics, passageId, kept);
    return plan;
}

// The four runs come in a fixed order and none is left out. With label L, passage P, connections Q
// and R and nothing shared, they read "L: ", "P ↔ Q, R", "  —  shared: " and "none".
QStringList summarySentenceRuns(const TopicsByReferencePlan &plan, const QString &label)
{
    const QString connected =
        plan.connectedTexts.isEmpty() ? QStringLiteral("—") : plan.connectedTexts.join(QStringLiteral(", "));
    const QString shared = plan.sharedNames.isEmpty() ? QStringLiteral("none") : plan.sharedNames.join(QStringLiteral(", "));
    return {label + QStringLiteral(": "), plan.passageText + QStringLiteral(" ↔ ") + connected,
            QStringLiteral("  —  shared: "), shared};
}

} // namespace lectorio
