#pragma once

// What the word surfaces hand the study assistant: for a selection without a
// lexicon entry (the word actions) and for a word study (its assistant
// button), the conversation's context and first prompt.

#include "features/verse_sheet/application/verse_assistant_request.h"
#include "features/reader_core/application/word_selection/word_study_selection.h"
#include "models/word_study/word_study_result.h"

#include <optional>

namespace lectorio {

class BibleJsonService;

// The book's name in the translation's index, the chapter and the verse.
[[nodiscard]] QString selectionReference(const BibleJsonService &text, const WordStudySelection &selection);

[[nodiscard]] QString selectionPrompt(const QString &reference, const QString &text);

// `verseText` is the verse as loaded in the assistant's translation (`aiLabel`).
[[nodiscard]] VerseAssistantRequest selectionAssistantRequest(const QString &reference, const QString &text,
                                                              const std::optional<QString> &verseText,
                                                              const QString &aiLabel, const QString &provenance);
// The request from what the reader holds in memory for the selection's verse.
[[nodiscard]] VerseAssistantRequest selectionAssistantRequestFor(const BibleJsonService &bible,
                                                                 const WordStudySelection &selection);

[[nodiscard]] QString wordStudyPrompt(const WordStudyResult &result);
// `shown` is the entry the result view shows; the result's own fills its gaps.
[[nodiscard]] VerseAssistantRequest wordStudyAssistantRequest(const WordStudyResult &result,
                                                              const std::optional<LexiconEntryRecord> &shown);

} // namespace lectorio
