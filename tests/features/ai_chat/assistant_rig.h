#pragma once

// A loaded study store over a temporary preference store, the KJV book list
// and the installed Concise Commentary, for the assistant's tests.

#include "services/study/bible_study_store.h"
#include "models/commentary/commentary.h"
#include "support/temp_preferences.h"

namespace lectorio::test {

struct AssistantStudyRig {
    AssistantStudyRig();

    // Hands the store these commentary indexes and loads them.
    void useCommentaries(QList<CommentaryCompactIndex> indexes);

    TempPreferences prefs;
    BibleStudyStore store{std::function<QList<Topic>()>{}};
};

void loadKjvIndex();
// The Concise Commentary the build imports from its SWORD module.
[[nodiscard]] CommentaryCompactIndex conciseCommentary();
// A one-remark index keyed by `bookKey` (John 3:16) written by `author`.
[[nodiscard]] CommentaryCompactIndex oneRemarkCommentary(const QString &bookKey, const QString &author);

} // namespace lectorio::test
