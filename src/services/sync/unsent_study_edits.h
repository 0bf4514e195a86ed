#pragma once

// Edits of notes and verse notes that a pull must not erase. The device keeps,
// per row, the update time the server was last seen holding; a row changed on
// both sides since then is kept twice: the later change at its id, the other
// as a copy beside it, titled as kept from this device or from another one.

#include "data/bible_study_snapshot.h"
#include "data/study_row_ids.h"
#include "utils/json.h"

#include <QHash>

#include <functional>

namespace lectorio {

struct ServerVersions final {
    QHash<QString, qint64> notes;
    QHash<QString, qint64> verseNotes;

    // The server holds these rows as they are, but for the `refused` ones.
    void recordHeld(const BibleStudySnapshot &rows, const StudyRowIds &refused = {});

    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static ServerVersions fromJson(const Json &json);
};

struct ConflictCopies final {
    QList<StudyNote> notes;
    QList<VerseNote> verseNotes;
    QList<VerseNoteAppearance> appearances;

    [[nodiscard]] qsizetype count() const { return notes.size() + verseNotes.size(); }
    // `snapshot` with the copies added.
    [[nodiscard]] BibleStudySnapshot addedTo(BibleStudySnapshot snapshot) const;
};

// Copies of the losing side of every note and verse note whose local and
// remote rows differ and both changed since the version `held` names. A row
// `held` knows nothing of follows the later change alone.
[[nodiscard]] ConflictCopies copiesOfConflictingEdits(const BibleStudySnapshot &local, const BibleStudySnapshot &remote,
                                                      const ServerVersions &held, const std::function<QString()> &newId);

// What the user is told once a pull kept `count` such copies.
[[nodiscard]] QString keptEditsNotice(int count);

} // namespace lectorio
