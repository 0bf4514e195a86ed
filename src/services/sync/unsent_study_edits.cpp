#include "services/sync/unsent_study_edits.h"

#include <QCoreApplication>

namespace lectorio {
namespace {

qint64 changedAt(const StudyNote &note) { return note.updatedAt; }
qint64 changedAt(const VerseNote &note) { return note.updatedAt.value_or(note.createdAt); }

template <typename T> bool sameWords(const T &a, const T &b)
{
    return a.title == b.title && a.content == b.content && a.topicIds == b.topicIds;
}

QString keptTitle(const QString &title, bool fromThisDevice)
{
    const QString origin = fromThisDevice ? QCoreApplication::translate("Sync", "kept from this device")
                                          : QCoreApplication::translate("Sync", "kept from another device");
    if (title.trimmed().isEmpty())
        return origin.left(1).toUpper() + origin.mid(1);
    return title + QStringLiteral(" — ") + origin;
}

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
    const auto seen = held.constFind(local.id);
    if (seen == held.constEnd() || sameWords(local, remote))
        return std::nullopt;
    if (changedAt(local) == *seen || changedAt(remote) == *seen)
        return std::nullopt;
    const bool localLoses = changedAt(remote) > changedAt(local);
    return std::pair<T, bool>(localLoses ? local : remote, localLoses);
}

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
    for (auto entry = it->begin(); entry != it->end(); ++entry)
        if (entry->is_number_integer())
            out.insert(QString::fromStdString(entry.key()), entry->get<qint64>());
    return out;
}

} // namespace

void ServerVersions::recordHeld(const BibleStudySnapshot &rows, const StudyRowIds &refused)
{
    for (const StudyNote &note : rows.notes)
        if (!refused.noteIds.contains(note.id))
            notes.insert(note.id, changedAt(note));
    for (const VerseNote &note : rows.verseNotes)
        if (!refused.verseNoteIds.contains(note.id))
            verseNotes.insert(note.id, changedAt(note));
}

Json ServerVersions::toJson() const
{
    Json out = Json::object();
    writeTimes(out, "notes", notes);
    writeTimes(out, "verseNotes", verseNotes);
    return out;
}

ServerVersions ServerVersions::fromJson(const Json &json)
{
    ServerVersions out;
    if (!json.is_object())
        return out;
    out.notes = readTimes(json, "notes");
    out.verseNotes = readTimes(json, "verseNotes");
    return out;
}

BibleStudySnapshot ConflictCopies::addedTo(BibleStudySnapshot snapshot) const
{
    snapshot.notes += notes;
    snapshot.verseNotes += verseNotes;
    snapshot.verseNoteAppearances += appearances;
    return snapshot;
}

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
            StudyNote copy = loser->first.copyWith({.id = newId(), .title = keptTitle(loser->first.title, loser->second)});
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
        copy.title = keptTitle(copy.title, loser->second);
        // The copy shows where the note shows on the losing side.
        const QList<VerseNoteAppearance> &places =
            loser->second ? local.verseNoteAppearances : remote.verseNoteAppearances;
        for (const VerseNoteAppearance &place : places) {
            if (place.noteId != note.id)
                continue;
            VerseNoteAppearance shown = place;
            shown.id = newId();
            shown.noteId = copy.id;
            copies.appearances.append(std::move(shown));
        }
        copies.verseNotes.append(std::move(copy));
    }
    return copies;
}

QString keptEditsNotice(int count)
{
    const QString which = QCoreApplication::translate(
        "Sync", "the other version is titled \u201ckept from this device\u201d or \u201ckept from another device\u201d.");
    if (count == 1)
        return QCoreApplication::translate("Sync", "A note was changed on two devices. Both versions are kept: ") + which;
    return QCoreApplication::translate("Sync", "%1 notes were changed on two devices. Both versions of each are kept: ")
               .arg(count)
        + which;
}

} // namespace lectorio
