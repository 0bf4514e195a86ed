/*
 * Joins a local and a pulled snapshot into one, and compares snapshots afterwards. One generic
 * join by id serves the row lists, which differ just in the rule that lets a remote row replace
 * the one already there; the passage-topic links, a map of lists, have a union of their own. Rows
 * are joined first and tombstoned ids taken out after, so a deletion wins over an edit on either
 * side. No state is kept between calls, and the inputs stay as they were.
 */
#include "services/sync/sync_service_merge.h"

#include <QHash>

#include <algorithm>

namespace lectorio {
namespace {

// Local elements first (a later local duplicate replaces the earlier one in its
// place), then remote elements whose id is new. `remoteWins` decides whether a
// remote element replaces the one already present.
template <typename T, typename IdOf, typename RemoteWins>
QList<T> mergeById(const QList<T> &local, const QList<T> &remote, IdOf idOf, RemoteWins remoteWins)
{
    QList<T> out;
    out.reserve(local.size() + remote.size());
    // Maps an id to its index in `out`. Elements are replaced in place and not removed during the
    // join, so the stored indexes stay valid.
    QHash<QString, qsizetype> position;
    position.reserve(local.size() + remote.size());
    for (const T &element : local) {
        const QString id = idOf(element);
        if (const auto it = position.constFind(id); it != position.constEnd()) {
            out[*it] = element;
        } else {
            position.insert(id, out.size());
            out.append(element);
        }
    }
    for (const T &element : remote) {
        const QString id = idOf(element);
        if (const auto it = position.constFind(id); it != position.constEnd()) {
            // The element already there can also be an earlier remote one with the same id, so
            // duplicates within `remote` go through the same rule.
            if (remoteWins(element, out.at(*it)))
                out[*it] = element;
        } else {
            position.insert(id, out.size());
            out.append(element);
        }
    }
    return out;
}

template <typename T> QString elementId(const T &element) { return element.id; }

// With an id on both sides the local row stays even when the contents differ; remote rows just add
// new ids. Local [a, b] and remote [b, c] give [a, b, c] with the local b.
template <typename T> QList<T> _mergeByIdAdditive(const QList<T> &local, const QList<T> &remote)
{
    return mergeById(local, remote, elementId<T>, [](const T &, const T &) { return false; });
}

// The comparison is strict, so a tie keeps the row already there. Local at 100 against remote at
// 100 stays local; a remote one at 101 replaces it at the local position.
template <typename T, typename TimeOf>
QList<T> _mergeByIdWithUpdatedAt(const QList<T> &local, const QList<T> &remote, TimeOf timeOf)
{
    return mergeById(local, remote, elementId<T>,
                     [&](const T &candidate, const T &present) { return timeOf(candidate) > timeOf(present); });
}

template <typename T> QList<T> withoutIds(QList<T> list, const QSet<QString> &ids)
{
    if (!ids.isEmpty())
        list.removeIf([&](const T &element) { return ids.contains(element.id); });
    return list;
}

// Unites the topic lists passage by passage, local order first. For one passage, local [t1, t1,
// t2] and remote [t2, t3] give [t1, t2, t3]; a tombstone for the pair with t2 then leaves [t1,
// t3].
PassageTopicMap _mergePassageTopics(const PassageTopicMap &local, const PassageTopicMap &remote,
                                    const QSet<QString> &tombstonedPairs)
{
    PassageTopicMap out;
    for (auto it = local.cbegin(); it != local.cend(); ++it) {
        QStringList unique;
        for (const QString &topicId : it.value())
            if (!unique.contains(topicId))
                unique.append(topicId);
        out.insert(it.key(), unique);
    }
    for (auto it = remote.cbegin(); it != remote.cend(); ++it) {
        auto present = out.find(it.key());
        if (present == out.end()) {
            out.insert(it.key(), it.value());
            continue;
        }
        for (const QString &topicId : it.value())
            if (!present->contains(topicId))
                present->append(topicId);
    }
    if (tombstonedPairs.isEmpty())
        return out;
    for (auto it = out.begin(); it != out.end();) {
        const QString passageId = it.key();
        it->removeIf([&](const QString &topicId) { return tombstonedPairs.contains(passageTopicPair(passageId, topicId)); });
        // `erase` returns the next position, so the loop header must not advance as well. A
        // passage left without topics goes out of the map.
        it = it->isEmpty() ? out.erase(it) : std::next(it);
    }
    return out;
}

} // namespace

BibleStudySnapshot mergeSnapshots(const std::optional<RemoteDeletedIds> &tombstones, const BibleStudySnapshot &local,
                                  const BibleStudySnapshot &remote)
{
    // Without tombstones the sets are empty and no row is dropped as deleted.
    const RemoteDeletedIds gone = tombstones.value_or(RemoteDeletedIds{});
    BibleStudySnapshot out;
    out.passages = withoutIds(_mergeByIdAdditive(local.passages, remote.passages), gone.passageIds);
    // A user change time of 0 means no user changed the topic, so a version edited by a user, at
    // 500 say, wins over it from either side.
    out.topics = withoutIds(_mergeByIdWithUpdatedAt(local.topics, remote.topics, [](const Topic &t) { return t.userChangedAt(); }),
                            gone.topicIds);
    out.notes = withoutIds(
        _mergeByIdWithUpdatedAt(local.notes, remote.notes, [](const StudyNote &n) { return n.updatedAt; }), gone.noteIds);
    out.markups = withoutIds(_mergeByIdAdditive(local.markups, remote.markups), gone.markupIds);
    out.references = withoutIds(_mergeByIdAdditive(local.references, remote.references), gone.referenceIds);
    out.passageTopics = _mergePassageTopics(local.passageTopics, remote.passageTopics, gone.passageTopicPairs);
    out.verseNotes = withoutIds(_mergeByIdWithUpdatedAt(local.verseNotes, remote.verseNotes,
                                                        [](const VerseNote &n) { return n.updatedAt.value_or(n.createdAt); }),
                                gone.verseNoteIds);
    // Collected after the tombstones were applied: an appearance must go when its note was
    // deleted, even if the appearance itself has no tombstone.
    QSet<QString> keptNotes;
    keptNotes.reserve(out.verseNotes.size());
    for (const VerseNote &note : std::as_const(out.verseNotes))
        keptNotes.insert(note.id);
    out.verseNoteAppearances = _mergeByIdAdditive(local.verseNoteAppearances, remote.verseNoteAppearances);
    out.verseNoteAppearances.removeIf([&](const VerseNoteAppearance &a) {
        return gone.verseNoteAppearanceIds.contains(a.id) || !keptNotes.contains(a.noteId);
    });
    out.commentaries = local.commentaries;
    out.deletedTopicIds = local.deletedTopicIds;
    return out;
}

namespace {

// Whether `merged` holds an item of `remote`'s ids in a version changed later than the remote one.
template <typename T, typename Time> bool holdsLaterVersions(const QList<T> &merged, const QList<T> &remote, Time changedAt)
{
    QHash<QString, qint64> remoteTimes;
    for (const T &item : remote)
        remoteTimes.insert(item.id, changedAt(item));
    // An item missing from `remote` does not count, so a note that exists just on this device does
    // not make this true.
    return std::any_of(merged.begin(), merged.end(), [&](const T &item) {
        const auto held = remoteTimes.constFind(item.id);
        return held != remoteTimes.constEnd() && changedAt(item) > *held;
    });
}

} // namespace

// Uses the same times as `mergeSnapshots`, so a local version that won there by a later time is
// found here: a note merged at 200 against a remote 150 gives true. Passages, marks and references
// are joined without a time and are left out.
bool holdsLaterChangesThan(const BibleStudySnapshot &merged, const BibleStudySnapshot &remote)
{
    return holdsLaterVersions(merged.topics, remote.topics, [](const Topic &t) { return t.userChangedAt(); })
        || holdsLaterVersions(merged.notes, remote.notes, [](const StudyNote &n) { return n.updatedAt; })
        || holdsLaterVersions(merged.verseNotes, remote.verseNotes,
                              [](const VerseNote &n) { return n.updatedAt.value_or(n.createdAt); });
}

// List comparison depends on order. The merge puts local rows first and replaces them in place, so
// a pull that brings nothing new to a local snapshot without duplicate ids compares equal; joining
// in another order would show up as a change.
bool snapshotHasChanges(const BibleStudySnapshot &before, const BibleStudySnapshot &after)
{
    return before.passages != after.passages || before.topics != after.topics || before.notes != after.notes
        || before.markups != after.markups || before.references != after.references
        || before.verseNotes != after.verseNotes || before.verseNoteAppearances != after.verseNoteAppearances
        || before.passageTopics != after.passageTopics;
}

} // namespace lectorio
