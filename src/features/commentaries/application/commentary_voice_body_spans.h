#pragma once

// What one commentator card's text shows: the shown variant's excerpts as
// runs, with "Verse n" headings when the voice spans verses, work headings
// when several excerpts show, and introductions closed until opened.

#include "services/commentators/commentary_voice.h"
#include "features/commentaries/application/commentary_span.h"

#include <QSet>

namespace lectorio {

class CommentaryGlossMarks;

inline const QString kCommentaryIntroductionPrefix = QStringLiteral("Introduction to ");

// The excerpts a card shows for the chosen variant (all of them without variants).
[[nodiscard]] QList<CommentaryEntry> commentaryShownEntries(const CommentaryVoice &voice,
                                                            CommentaryTranslationVariant variant);

// Resets `marks` first: a build marks each abbreviation once.
[[nodiscard]] CommentarySpans commentaryVoiceBodySpans(const CommentaryVoice &voice, CommentaryTranslationVariant variant,
                                                       const QSet<int> &openIntroductions, CommentaryGlossMarks &marks);

// The label of the original wording's switch: the first "Original…" work cut
// before its " (" ("Original (Latin)" → "Original"), else "Original".
[[nodiscard]] QString commentaryOriginalLabel(const CommentaryVoice &voice);

} // namespace lectorio
