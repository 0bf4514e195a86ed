/*
 * Folds the study notes of one namespace so that each passage has a single note, until a flag
 * stored for that namespace says it is done. Passages with one note keep it unchanged, and larger
 * groups are merged into one note. Only the flag and a backup of the notes as they came are
 * written here. The folded list is just returned, so storing it is up to the caller.
 */
#include "services/study/study_note_migration.h"

#include "services/study/notes/note_document.h"
#include "platform/preference_store.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace lectorio {
namespace {

const QString kOnePerPassageFlag = QStringLiteral("study_note_one_per_passage_v1");
const QString kPremergeBackup = QStringLiteral("bible_notes_premerge_backup_v1");

QString scopedKey(const QString &base, const QString &ns) { return base + QLatin1Char('_') + ns; }

} // namespace

QList<StudyNote> StudyNoteMigration::collapseToOnePerPassage(const QList<StudyNote> &notes, const QString &ns,
                                                             PreferenceStore &prefs)
{
    const QString flagKey = scopedKey(kOnePerPassageFlag, ns);
    if (prefs.getBool(flagKey).value_or(false))
        return notes;
    // A QHash has no dependable order, so the passage ids are listed here as first met and the
    // result follows that list.
    QList<QString> order;
    QHash<QString, QList<StudyNote>> groups;
    bool folding = false;
    for (const StudyNote &note : notes) {
        auto it = groups.find(note.passageId);
        if (it == groups.end()) {
            order.push_back(note.passageId);
            groups.insert(note.passageId, {note});
        } else {
            it->push_back(note);
            folding = true;
        }
    }
    // With no passage repeated nothing will be lost, so the flag is set without a backup.
    if (!folding) {
        prefs.setBool(flagKey, true);
        return notes;
    }
    PreferenceBatch batch;
    batch.set(scopedKey(kPremergeBackup, ns), json::dump(json::toJsonArray(notes)));
    batch.set(flagKey, true);
    QList<StudyNote> out;
    out.reserve(order.size());
    for (const QString &passageId : std::as_const(order)) {
        const QList<StudyNote> &group = groups[passageId];
        out.push_back(group.size() == 1 ? group.first() : _merge(group));
    }
    // Backup and flag land together: without the backup the migration runs again.
    prefs.write(batch);
    return out;
}

StudyNote StudyNoteMigration::_merge(QList<StudyNote> notes)
{
    // Oldest first: the blocks then run in order of creation, the first note lends its id and
    // creation time, and the newest title that is not blank wins. Notes titled "Faith" and then ""
    // give the headings Faith and Note, and the merged title Faith.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const StudyNote &a, const StudyNote &b) { return a.createdAt < b.createdAt; });
    NoteDocument merged;
    QStringList topicIds;
    QString title;
    for (const StudyNote &note : std::as_const(notes)) {
        const QString trimmed = note.title.trimmed();
        const QString heading = trimmed.isEmpty() ? QStringLiteral("Note") : trimmed;
        merged.blocks.push_back(NoteBlock::textBlock(QStringLiteral("\u2014 ") + heading + QStringLiteral(" \u2014")));
        merged.blocks.append(NoteDocument::decode(note.content).blocks);
        // Topic ids are joined without repeats, in the order they are first met.
        for (const QString &topicId : note.topicIds)
            if (!topicIds.contains(topicId))
                topicIds.push_back(topicId);
        if (!trimmed.isEmpty())
            title = trimmed;
    }
    const StudyNote &oldest = notes.first();
    return StudyNote{
        .id = oldest.id,
        .passageId = oldest.passageId,
        .title = title.isEmpty() ? QStringLiteral("Note") : title,
        .content = merged.encode(),
        .topicIds = topicIds,
        .createdAt = oldest.createdAt,
        .updatedAt = QDateTime::currentMSecsSinceEpoch(),
    };
}

} // namespace lectorio
