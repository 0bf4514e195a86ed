/*
 * Removes stored study records that refer to passages no longer in the same user's passage list,
 * and corrects the passage counts of the topics. pruneOrphanedUserData finds the namespaces from
 * the stored keys and runs pruneNamespace on each, which collects the passage ids first and then
 * filters every dependent list against them. Malformed data throws through all of these functions,
 * so the done flag is set only after every namespace went through. There is no co_await, so the
 * work runs on the calling thread.
 */
#include "data/orphan_cleanup.h"

#include "platform/preference_store.h"
#include "utils/json.h"

#include <QDebug>
#include <QSet>

#include <functional>
#include <map>
#include <set>

namespace lectorio {

namespace {

// One flag for all namespaces together, not one per user.
const QString kDoneFlag = QStringLiteral("data_integrity_orphan_cleanup_v1");

using IdSet = std::set<std::string>;
// Ids are compared by their JSON text so that a number id never equals a text id.
std::string idKey(const Json &value) { return value.dump(); }

QStringList userNamespaces(const PreferenceStore &prefs)
{
    QSet<QString> found;
    const QString marker = QStringLiteral("_user_");
    for (const QString &key : prefs.keysWithPrefix(QStringLiteral("bible_"))) {
        // For bible_notes_user_42 this skips the underscore before user and yields user_42. A
        // user's several keys all give the same name, which the set reduces to one.
        const qsizetype at = key.indexOf(marker);
        if (at >= 0)
            found.insert(key.mid(at + 1));
    }
    QStringList namespaces(found.begin(), found.end());
    namespaces.sort();
    return namespaces;
}

Json decodeContainer(const QString &key, const QString &text, bool wantArray)
{
    Json value = json::parse(text);
    if (wantArray ? !value.is_array() : !value.is_object())
        throw JsonError(QStringLiteral("%1 holds no JSON %2").arg(key, wantArray ? "array" : "object"));
    return value;
}

const Json &requireEntryObject(const QString &key, const Json &entry)
{
    if (!entry.is_object())
        throw JsonError(QStringLiteral("%1 holds an entry that is not an object").arg(key));
    return entry;
}

// Returns how many entries were dropped. The list is filtered in full before anything is written,
// so an entry that is not an object throws while the stored text is still unchanged.
int pruneList(PreferenceStore &prefs, const QString &key, const std::function<bool(const Json &)> &keep)
{
    const auto text = prefs.getString(key);
    if (!text)
        return 0;
    const Json entries = decodeContainer(key, *text, true);
    Json kept = Json::array();
    for (const Json &entry : entries)
        if (keep(requireEntryObject(key, entry)))
            kept.push_back(entry);
    const int dropped = static_cast<int>(entries.size() - kept.size());
    if (dropped > 0)
        prefs.setString(key, json::dump(kept));
    return dropped;
}

// An entry without the field counts as not matching, so the filters that use this drop it.
bool idIn(const IdSet &ids, const Json &entry, const char *field)
{
    const auto it = entry.find(field);
    return it != entry.end() && ids.count(idKey(*it)) > 0;
}

int prunePassageTopics(PreferenceStore &prefs, const QString &ns, const IdSet &passageIds)
{
    const QString linksKey = QStringLiteral("bible_passage_topics_") + ns;
    const auto text = prefs.getString(linksKey);
    if (!text)
        return 0;
    const Json links = decodeContainer(linksKey, *text, false);
    Json kept = Json::object();
    std::map<std::string, qint64> counts;
    for (const auto &[passageId, topicIds] : links.items()) {
        // An object key is a bare string, so it is wrapped as JSON to get the same quoted form
        // that idKey gave the passage ids.
        if (passageIds.count(Json(passageId).dump()) == 0)
            continue;
        kept[passageId] = topicIds;
        if (!topicIds.is_array())
            throw JsonError(QStringLiteral("%1 holds a topic list that is not an array").arg(linksKey));
        // Only links that survive are counted, so the counts match what is kept.
        for (const Json &topicId : topicIds)
            ++counts[idKey(topicId)];
    }
    const int dropped = static_cast<int>(links.size() - kept.size());
    if (dropped > 0)
        prefs.setString(linksKey, json::dump(kept));

    // Runs even when no link was dropped, since a stored count can be wrong by itself. A topic
    // stored with 5 but linked from 3 kept passages becomes 3, and one without links becomes 0.
    const QString topicsKey = QStringLiteral("bible_topics_") + ns;
    if (const auto topicsText = prefs.getString(topicsKey)) {
        Json topics = decodeContainer(topicsKey, *topicsText, true);
        bool changed = false;
        for (Json &topic : topics) {
            requireEntryObject(topicsKey, topic);
            const auto id = topic.find("id");
            const auto found = id == topic.end() ? counts.end() : counts.find(idKey(*id));
            const qint64 count = found == counts.end() ? 0 : found->second;
            const auto current = topic.find("passageCount");
            if (current == topic.end() || *current != Json(count)) {
                topic["passageCount"] = count;
                changed = true;
            }
        }
        if (changed)
            prefs.setString(topicsKey, json::dump(topics));
    }
    // Counts passages whose link lists were removed, not single topic ids; corrected topic counts
    // are not included.
    return dropped;
}

void pruneNamespace(PreferenceStore &prefs, const QString &ns)
{
    const QString passagesKey = QStringLiteral("bible_passages_") + ns;
    const auto passagesText = prefs.getString(passagesKey);
    // Without a passage list, every record would look orphaned, so the namespace is left as it is.
    // A stored but empty list does go on, and all links are then removed.
    if (!passagesText)
        return;
    IdSet passageIds;
    for (const Json &passage : decodeContainer(passagesKey, *passagesText, true)) {
        const auto id = requireEntryObject(passagesKey, passage).find("id");
        if (id != passage.end())
            passageIds.insert(idKey(*id));
    }

    // A reference needs both ends: losing either passage removes it.
    const int refs = pruneList(prefs, QStringLiteral("bible_references_") + ns, [&](const Json &link) {
        return idIn(passageIds, link, "fromPassageId") && idIn(passageIds, link, "toPassageId");
    });
    const int notes = pruneList(prefs, QStringLiteral("bible_notes_") + ns,
                                [&](const Json &note) { return idIn(passageIds, note, "passageId"); });
    const int markups = pruneList(prefs, QStringLiteral("bible_markups_") + ns, [&](const Json &markup) {
        const auto passageId = markup.find("passageId");
        // A reader mark belongs to no passage.
        return passageId == markup.end() || passageId->is_null() || passageIds.count(idKey(*passageId)) > 0;
    });
    const int topicLinks = prunePassageTopics(prefs, ns, passageIds);

    if (refs + notes + markups + topicLinks > 0)
        qInfo().noquote() << QStringLiteral("[cleanup] %1: removed %2 refs, %3 notes, %4 markups, %5 topic-links")
                                 .arg(ns)
                                 .arg(refs)
                                 .arg(notes)
                                 .arg(markups)
                                 .arg(topicLinks);
}

} // namespace

QCoro::Task<> pruneOrphanedUserData()
{
    PreferenceStore &prefs = PreferenceStore::instance();
    if (prefs.getBool(kDoneFlag).value_or(false))
        co_return;
    for (const QString &ns : userNamespaces(prefs))
        pruneNamespace(prefs, ns);
    // Reached only if no namespace threw. After a failure, lists already rewritten stay pruned,
    // and the next run finds nothing more to drop in them.
    prefs.setBool(kDoneFlag, true);
}

} // namespace lectorio
