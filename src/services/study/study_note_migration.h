#pragma once

// Folds several study notes of one passage into one, once per user namespace,
// keeping a backup of the notes as they were.

#include "models/study/study_note.h"

#include <QList>
#include <QString>

namespace lectorio {

class PreferenceStore;

class StudyNoteMigration final {
public:
    StudyNoteMigration() = delete;

    // The notes to keep for namespace `ns`: unchanged once the namespace is
    // marked done, else one note per passage in the order of each passage's
    // first note. Preference errors reach the caller.
    [[nodiscard]] static QList<StudyNote> collapseToOnePerPassage(const QList<StudyNote> &notes, const QString &ns,
                                                                  PreferenceStore &prefs);

private:
    [[nodiscard]] static StudyNote _merge(QList<StudyNote> notes);
};

} // namespace lectorio
