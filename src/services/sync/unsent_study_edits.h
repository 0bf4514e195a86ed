#pragma once

// Edits of notes, verse notes and marks that a pull must not erase. The device
// keeps, per row, the version the server was last seen holding (a note's
// update time, a digest of a mark, which has no time); a row changed on both
// sides since then is kept twice. A note keeps the later change at its id and
// the other as a copy beside it, titled as kept from this device or from
// another one; a mark keeps the server's at its id and this device's as a
// second mark on the same words.

#include "data/bible_study_snapshot.h"
#include "data/study_row_ids.h"
#include "utils/json.h"

#include <QHash>

#include <functional>

namespace lectorio {

struct ServerVersions final {
    QHash<QString, qint64> notes;
    QHash<QString, qint64> verseNotes;
    QHash<QString, qint64> marks;
    // Kept by the journal, under its own key: each entry's update time in microseconds.
    QHash<QString, qint64> journalEntries;

    // The server holds these rows as they are, but for the `refused` ones.
    void recordHeld(const BibleStudySnapshot &rows, const StudyRowIds &refused = {});

    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static ServerVersions fromJson(const Json &json);
};

// A mark's version: a digest of all it holds.
[[nodiscard]] qint64 markVersion(const Markup &mark);

// How many edits of each kind a pull kept as copies, and how many values a
// sign-in could not read and kept aside instead of merging.
struct KeptEdits final {
    int notes = 0;
    int marks = 0;
    int journalEntries = 0;
    int unreadableValues = 0;

    [[nodiscard]] int copies() const { return notes + marks + journalEntries; }
    [[nodiscard]] int count() const { return copies() + unreadableValues; }
};

struct ConflictCopies final {
    QList<StudyNote> notes;
    QList<VerseNote> verseNotes;
    QList<VerseNoteAppearance> appearances;
    QList<Markup> marks;
    // The server's marks, for marks this device left as the server last held them.
    QList<Markup> serverMarks;

    [[nodiscard]] KeptEdits kept() const { return {int(notes.size() + verseNotes.size()), int(marks.size())}; }
    // `snapshot` with the server's marks in place and the copies added.
    [[nodiscard]] BibleStudySnapshot addedTo(BibleStudySnapshot snapshot) const;
};

// Copies of the losing side of every note, verse note and mark whose local and
// remote rows differ and both changed since the version `held` names, and the
// server's marks changed only there. A row `held` knows nothing of follows the
// later change alone (for a mark: this device's).
[[nodiscard]] ConflictCopies copiesOfConflictingEdits(const BibleStudySnapshot &local, const BibleStudySnapshot &remote,
                                                      const ServerVersions &held, const std::function<QString()> &newId);

// The title of a kept copy of an edit titled `title`.
[[nodiscard]] QString keptCopyTitle(const QString &title, bool fromThisDevice);

// What the user is told once a pull kept such copies.
[[nodiscard]] QString keptEditsNotice(const KeptEdits &kept);

} // namespace lectorio
