#pragma once

// The evidence records of the quiz why sheet and the pure rules that shape
// them: references from a section's proof texts, the citing documents with
// the question's own section first, and the quotable commentators.

#include "services/commentators/commentary_voice.h"
#include "features/review/application/quiz_verse_ref.h"
#include "models/confessions/confession_document.h"
#include "services/confessions/confession_library_service.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct QuizWhySectionMatch final {
    ConfessionDocument document;
    ConfessionSection section;
};

// A document with the sections of it that cite a passage.
using QuizWhyConfessionMatch = ConfessionVerseHit;

struct QuizWhyVoices final {
    // The reference the voices speak on; none when no passage has any.
    std::optional<QuizVerseRef> ref;
    QList<CommentaryVoice> voices;
};

inline constexpr int kQuizWhyMaxPassages = 3;
inline constexpr int kQuizWhyMaxVoices = 4;
inline constexpr int kQuizWhySnippetLength = 220;

// The proof text's start verse, with its end verse only within the start
// chapter; none without a start verse or a book id.
[[nodiscard]] std::optional<QuizVerseRef> proofTextRef(const ConfessionProofText &proof);
// The section's distinct proof texts as references, one per book, chapter and first verse.
[[nodiscard]] QList<QuizVerseRef> sectionProofRefs(const ConfessionSection &section);
// One match per document in order of first sight, each section once; the own section first.
[[nodiscard]] QList<QuizWhyConfessionMatch> mergeConfessionMatches(const QList<QList<QuizWhyConfessionMatch>> &lists,
                                                                   const std::optional<QuizWhySectionMatch> &own);
// The first four voices of the entries that have a quotable entry.
[[nodiscard]] QList<CommentaryVoice> quizWhyVoices(const QList<CommentaryEntry> &entries);
// The voice's first entry with text that is not from an "Introduction to …" work
// (among the modern variant's entries when the voice has variants).
[[nodiscard]] std::optional<CommentaryEntry> quizWhyQuotableEntry(const CommentaryVoice &voice);
// The quotable entry's leading 220 characters; "" without one.
[[nodiscard]] QString quizWhySnippet(const CommentaryVoice &voice);

} // namespace lectorio
