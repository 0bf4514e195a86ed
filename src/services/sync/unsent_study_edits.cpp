/*
 * Finds rows changed both here and on the server by comparing three things: the local row, the
 * remote row and the version the server was last seen holding. Those versions are recorded per row
 * id and written to and read from JSON. When both sides moved on from the recorded version, the
 * losing row is copied under a new id, and the copies are then added to a snapshot and summed up
 * in a message for the user. Conflicts must be looked for before the pulled rows are recorded as
 * held; otherwise the remote rows match the record and no conflict is seen.
 */
#include "services/sync/unsent_study_edits.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QtEndian>

namespace lectorio {
namespace {

qint64 changedAt(const StudyNote &note) { return note.updatedAt; }
// A verse note without an update time has its creation time as its version.
qint64 changedAt(const VerseNote &note) { return note.updatedAt.value_or(note.createdAt); }

// Compares what the user wrote and chose, not the times, so the same edit made on both sides at
// different moments leads to no copy.
template <typename T> bool sameWords(const T &a, const T &b)
{
    return a.title == b.title && a.content == b.content && a.topicIds == b.topicIds;
}

} // namespace

// "Grace" becomes "Grace — kept from this device"; a title that is empty or just spaces becomes
// "Kept from this device", with a capital because the origin then opens the title.
QString keptCopyTitle(const QString &title, KeptFrom from)
{
    const QString origin = from == KeptFrom::ThisDevice      ? QCoreApplication::translate("Sync", "kept from this device")
                           : from == KeptFrom::AnotherDevice ? QCoreApplication::translate("Sync", "kept from another device")
                                                             : QCoreApplication::translate("Sync", "kept from your account");
    if (title.trimmed().isEmpty())
        return origin.left(1).toUpper() + origin.mid(1);
    return title + QStringLiteral(" — ") + origin;
}

// For callers that know just which of the two sides lost. `KeptFrom` is a scoped enum and does not
// convert to bool, so the two overloads cannot be confused.
QString keptCopyTitle(const QString &title, bool fromThisDevice)
{
    return keptCopyTitle(title, fromThisDevice ? KeptFrom::ThisDevice : KeptFrom::AnotherDevice);
}

bool differentTopicEdits(const Topic &a, const Topic &b)
{
    // A time of 0 marks a topic no user changed, so there is no second edit to keep.
    if (a.userChangedAt() == 0 || b.userChangedAt() == 0)
        return false;
    // A missing description equals an empty one, so that difference alone makes no copy.
    return a.name != b.name || a.color != b.color || a.description.value_or(QString()) != b.description.value_or(QString());
}

Topic keptTopicCopy(const Topic &loser, const QString &id, KeptFrom from)
{
    Topic copy = loser;
    copy.id = id;
    copy.name = keptCopyTitle(loser.name, from);
    // The copy has an id of its own, so it is a custom topic even when the loser was a built-in
    // one. Its count starts at 0 because the passage links stay with the original id.
    copy.isCustom = true;
    copy.passageCount = 0;
    // Both times are those of the losing edit, not of the moment the copy is made.
    copy.createdAt = loser.userChangedAt();
    copy.updatedAt = loser.userChangedAt();
    return copy;
}

// Adds up the reports of several pulls or sign-ins. A field added to the struct must be added here
// too, or its part is lost when two reports are joined.
KeptEdits &KeptEdits::operator+=(const KeptEdits &more)
{
    notes += more.notes;
    marks += more.marks;
    journalEntries += more.journalEntries;
    unreadableValues += more.unreadableValues;
    replacedSettings += more.replacedSettings;
    topics += more.topics;
    return *this;
}

namespace {

// The values point into `list`, which must outlive the result and stay unmodified while it is
// used. Of several elements with one id, the last is found.
template <typename T> QHash<QString, const T *> byId(const QList<T> &list)
{
    QHash<QString, const T *> out;
    for (const T &element : list)
        out.insert(element.id, &element);
    return out;
}

// The losing side of `local` against `remote`, when both changed since `held`.
template <typename T>
std::optional<std::pair<T, bool>> loserOf(const T &local, const T &remote, const QHash<QString, qint64> &held)
{
    // Without a recorded version nobody can tell which side changed, so no copy is made and the
    // later change wins in the merge.
    const auto seen = held.constFind(local.id);
    if (seen == held.constEnd() || sameWords(local, remote))
        return std::nullopt;
    // A side still at the recorded version did not change. With 100 recorded, local 150 and remote
    // 100 is a change here alone; local 150 and remote 180 is a conflict that the local side
    // loses.
    if (changedAt(local) == *seen || changedAt(remote) == *seen)
        return std::nullopt;
    // On a tie the remote side loses, as in the merge, where an equal time keeps the local row.
    // The two rules must agree, or the copy would repeat the version kept at the id and the other
    // would be lost.
    const bool localLoses = changedAt(remote) > changedAt(local);
    return std::pair<T, bool>(localLoses ? local : remote, localLoses);
}

// The object is written even when there are no times, so an empty map and an absent key stay
// different in the JSON.
void writeTimes(Json &out, const char *key, const QHash<QString, qint64> &times)
{
    Json object = Json::object();
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        object[it.key().toStdString()] = it.value();
    out[key] = std::move(object);
}

QHash<QString, qint64> readTimes(const Json &json, const char *key)
{
    QHash<QString, qint64> out;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_object())
        return out;
    // An entry that is not an integer is skipped alone; the others are still read.
    for (auto entry = it->begin(); entry != it->end(); ++entry)
        if (entry->is_number_integer())
            out.insert(QString::fromStdString(entry.key()), entry->get<qint64>());
    return out;
}

} // namespace

// Takes the first 8 of the digest's 32 bytes, in a fixed byte order so that platforms agree. The
// number can be negative and says nothing about which mark is newer, so compare it for equality
// only. Changing what a mark writes to JSON changes its version: recorded ones stop matching, and
// marks that differ between the sides then count as changed on both.
qint64 markVersion(const Markup &mark)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(mark.toJson().dump()), QCryptographicHash::Sha256);
    return qFromBigEndian<qint64>(digest.constData());
}

// Overwrites the versions of the given rows and leaves other entries alone. A refused row keeps
// its earlier entry, since the server did not take the new version.
void ServerVersions::recordHeld(const BibleStudySnapshot &rows, const StudyRowIds &refused)
{
    for (const Markup &mark : rows.markups)
        if (!refused.markupIds.contains(mark.id))
            marks.insert(mark.id, markVersion(mark));
    for (const StudyNote &note : rows.notes)
        if (!refused.noteIds.contains(note.id))
            notes.insert(note.id, changedAt(note));
    for (const VerseNote &note : rows.verseNotes)
        if (!refused.verseNoteIds.contains(note.id))
            verseNotes.insert(note.id, changedAt(note));
    // From here on topics count as recorded, even if `rows` has none, and a topic without an entry
    // is treated as one not met before.
    if (!topics)
        topics.emplace();
    for (const Topic &topic : rows.topics)
        if (!refused.topicIds.contains(topic.id))
            topics->insert(topic.id, topic.userChangedAt());
}

Json ServerVersions::toJson() const
{
    Json out = Json::object();
    writeTimes(out, "notes", notes);
    writeTimes(out, "verseNotes", verseNotes);
    writeTimes(out, "marks", marks);
    // The key is left out when topics were not recorded, so that reading it back gives the same
    // state instead of an empty map.
    if (topics)
        writeTimes(out, "topics", *topics);
    writeTimes(out, "journalEntries", journalEntries);
    return out;
}

ServerVersions ServerVersions::fromJson(const Json &json)
{
    ServerVersions out;
    // A new object starts with an empty topic map, which would mean that topics were recorded and
    // none was seen. Without the reset, data lacking the key would make topics edited by users on
    // both sides look like conflicts.
    out.topics.reset();
    if (!json.is_object())
        return out;
    if (json.contains("topics"))
        out.topics = readTimes(json, "topics");
    out.notes = readTimes(json, "notes");
    out.verseNotes = readTimes(json, "verseNotes");
    out.marks = readTimes(json, "marks");
    out.journalEntries = readTimes(json, "journalEntries");
    return out;
}

BibleStudySnapshot ConflictCopies::addedTo(BibleStudySnapshot snapshot) const
{
    // The merge keeps the local mark at a shared id, so the server's newer version has to be put
    // in place here. Just marks present in `snapshot` are replaced: one that a tombstone removed
    // does not come back.
    const auto servers = byId(serverMarks);
    for (Markup &mark : snapshot.markups)
        if (const auto server = servers.constFind(mark.id); server != servers.constEnd())
            mark = **server;
    snapshot.markups += marks;
    snapshot.topics += topics;
    snapshot.notes += notes;
    snapshot.verseNotes += verseNotes;
    snapshot.verseNoteAppearances += appearances;
    return snapshot;
}

// Walks the local rows and looks up the remote row with the same id; a row on one side alone
// cannot conflict. `newId` is called once for each copy and each copied appearance, and must give
// a fresh id each time, because rows are later joined by id.
ConflictCopies copiesOfConflictingEdits(const BibleStudySnapshot &local, const BibleStudySnapshot &remote,
                                        const ServerVersions &held, const std::function<QString()> &newId)
{
    ConflictCopies copies;
    const auto remoteNotes = byId(remote.notes);
    for (const StudyNote &note : local.notes) {
        const auto other = remoteNotes.constFind(note.id);
        if (other == remoteNotes.constEnd())
            continue;
        if (const auto loser = loserOf(note, **other, held.notes)) {
            StudyNote copy = loser->first.copyWith({.id = newId(), .title = keptCopyTitle(loser->first.title, loser->second)});
            copies.notes.append(std::move(copy));
        }
    }
    const auto remoteVerseNotes = byId(remote.verseNotes);
    for (const VerseNote &note : local.verseNotes) {
        const auto other = remoteVerseNotes.constFind(note.id);
        if (other == remoteVerseNotes.constEnd())
            continue;
        const auto loser = loserOf(note, **other, held.verseNotes);
        if (!loser)
            continue;
        VerseNote copy = loser->first;
        copy.id = newId();
        copy.title = keptCopyTitle(copy.title, loser->second);
        // The copy shows where the note shows on the losing side.
        const QList<VerseNoteAppearance> &places =
            loser->second ? local.verseNoteAppearances : remote.verseNoteAppearances;
        // The places are found by the original note id and then pointed at the copy. Each gets its
        // own id, so it does not collide with the original appearance.
        for (const VerseNoteAppearance &place : places) {
            if (place.noteId != note.id)
                continue;
            VerseNoteAppearance shown = place;
            shown.id = newId();
            shown.noteId = copy.id;
            copies.appearances.append(std::move(shown));
        }
        // Moved into the list after the loop above, which still needs `copy.id`.
        copies.verseNotes.append(std::move(copy));
    }
    const auto remoteTopics = byId(remote.topics);
    for (const Topic &topic : local.topics) {
        const auto other = remoteTopics.constFind(topic.id);
        // Without recorded topic versions no topic can be judged, so none is copied.
        if (!held.topics || other == remoteTopics.constEnd() || !differentTopicEdits(topic, **other))
            continue;
        // A side that still holds the version both last met did not change it.
        const auto seen = held.topics->constFind(topic.id);
        // Unlike a note, a topic without an entry goes on as a conflict. With no entry, local 300
        // and remote 500 keep the local version as a copy; with 300 recorded, just the account
        // changed it and no copy is made.
        if (seen != held.topics->constEnd() && (topic.userChangedAt() == *seen || (*other)->userChangedAt() == *seen))
            continue;
        const bool localLoses = (*other)->userChangedAt() > topic.userChangedAt();
        const Topic &loser = localLoses ? topic : **other;
        const Topic &winner = localLoses ? **other : topic;
        copies.topics.append(keptTopicCopy(loser, newId(), localLoses ? KeptFrom::ThisDevice : KeptFrom::AnotherDevice));
        // Pairs the name that stays at the original id with the title of the copy just appended,
        // for the message to the user.
        copies.keptTopics.append({winner.name, copies.topics.last().name});
    }
    const auto remoteMarks = byId(remote.markups);
    for (const Markup &mark : local.markups) {
        const auto other = remoteMarks.constFind(mark.id);
        const auto seen = held.marks.constFind(mark.id);
        // A mark without a recorded version is left to the merge, which keeps this device's.
        if (other == remoteMarks.constEnd() || seen == held.marks.constEnd() || mark == **other)
            continue;
        // The server still holds the recorded version, so the change was made here and the local
        // mark stays.
        if (markVersion(**other) == *seen)
            continue;
        // The server's mark changed, so it takes the id in either case. With version A recorded
        // and B on the server, a local A is just replaced; a local C is also kept, as a second
        // mark under a new id.
        copies.serverMarks.append(**other);
        // The account's version keeps the place; this device's is labelled, so the two can be told apart.
        if (markVersion(mark) != *seen)
            copies.marks.append(mark.copyWith({.id = newId(), .label = keptCopyTitle(mark.label.value_or(QString()), true)}));
    }
    return copies;
}

// Builds one message from a sentence or two per kind, leaving out kinds with nothing to tell. The
// count of notes covers verse notes too, since `kept()` adds them together.
QString keptEditsNotice(const KeptEdits &kept)
{
    QStringList parts;
    const QString which = QCoreApplication::translate(
        "Sync", "the other version is titled \u201ckept from this device\u201d or \u201ckept from another device\u201d.");
    if (kept.notes == 1)
        parts << QCoreApplication::translate("Sync", "A note was changed on two devices. Both versions are kept: ") + which;
    else if (kept.notes > 1)
        parts << QCoreApplication::translate("Sync", "%1 notes were changed on two devices. Both versions of each are kept: ")
                     .arg(kept.notes)
                + which;
    if (kept.journalEntries == 1)
        parts << QCoreApplication::translate("Sync", "A journal entry was changed on two devices. Both versions are kept: ")
                + which;
    else if (kept.journalEntries > 1)
        parts << QCoreApplication::translate(
                     "Sync", "%1 journal entries were changed on two devices. Both versions of each are kept: ")
                     .arg(kept.journalEntries)
                + which;
    if (kept.marks == 1)
        parts << QCoreApplication::translate(
            "Sync", "A mark was changed on two devices. Both versions are kept, as two marks on the same words: "
                    "the one from this device is labelled \u201ckept from this device\u201d.");
    else if (kept.marks > 1)
        parts << QCoreApplication::translate(
                     "Sync", "%1 marks were changed on two devices. Both versions of each are kept, as two marks on the same "
                             "words: those from this device are labelled \u201ckept from this device\u201d.")
                     .arg(kept.marks);
    // A few are named; more would not fit a message.
    constexpr qsizetype kNamedTopics = 3;
    // Up to three topics get a sentence each, and with none the loop adds nothing; four or more
    // share one sentence with their number. Both names go into one `arg` call, which fills the
    // places in a single pass, so a "%2" inside a topic name is not replaced.
    if (kept.topics.size() <= kNamedTopics) {
        for (const KeptTopic &topic : kept.topics)
            parts << QCoreApplication::translate("Sync", "The topic \u201c%1\u201d was changed in two places. It keeps the "
                                                         "later change, and the other version is kept as the topic "
                                                         "\u201c%2\u201d.")
                         .arg(topic.name, topic.keptAs);
    } else {
        parts << QCoreApplication::translate("Sync", "%1 topics were changed in two places. Each keeps the later change, and "
                                                     "the other versions are kept as topics titled \u201ckept from\u201d "
                                                     "where they were made.")
                     .arg(kept.topics.size());
    }
    // Says that settings were replaced, not how many; no copy of them is announced.
    if (kept.replacedSettings > 0)
        parts << QCoreApplication::translate("Sync", "Your devotional settings were changed both before you signed in and "
                                                     "in your account, so the newer ones are used now.");
    if (kept.unreadableValues > 0)
        parts << QCoreApplication::translate(
            "Sync", "Some of what was saved on this device before you signed in could not be read, so it was not merged "
                    "into your account. It is kept on this device as it was.");
    // Empty when nothing was kept, replaced or unreadable.
    return parts.join(QLatin1Char(' '));
}

} // namespace lectorio
