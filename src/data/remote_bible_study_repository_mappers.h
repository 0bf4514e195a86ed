#pragma once

// Rows of the study tables: what the remote repository writes for each record
// and how it reads a fetched row back. Readers throw JsonError on a row that
// does not match.

#include "data/bible_study_snapshot.h"
#include "utils/json.h"

namespace lectorio {

// Every row also gets "deleted_at": null, so an upsert revives a tombstone.
// "user_id" is stamped from the session by the query.
[[nodiscard]] Json passageToRow(const BiblePassage &passage, const QString &deviceId);
[[nodiscard]] Json topicToRow(const Topic &topic, const QString &deviceId);
[[nodiscard]] Json noteToRow(const StudyNote &note, const QString &deviceId);
[[nodiscard]] Json markupToRow(const Markup &markup, const QString &deviceId);
[[nodiscard]] Json referenceToRow(const ReferenceLink &link, const QString &deviceId);
[[nodiscard]] Json passageTopicToRow(const QString &passageId, const QString &topicId, const QString &deviceId);
[[nodiscard]] Json verseNoteToRow(const VerseNote &note, const QString &deviceId);
[[nodiscard]] Json appearanceToRow(const VerseNoteAppearance &appearance, const QString &deviceId);

[[nodiscard]] BiblePassage passageFromRow(const Json &row);
[[nodiscard]] Topic topicFromRow(const Json &row);
[[nodiscard]] StudyNote noteFromRow(const Json &row);
// From "data" when it holds an object, else from the flat columns.
[[nodiscard]] Markup markupFromRow(const Json &row);
// The table has no verse-note ids: links come back without them.
[[nodiscard]] ReferenceLink referenceFromRow(const Json &row);
[[nodiscard]] VerseNote verseNoteFromRow(const Json &row);
[[nodiscard]] VerseNoteAppearance appearanceFromRow(const Json &row);

} // namespace lectorio
