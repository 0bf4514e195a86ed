#pragma once

// What the range sheet hands the study assistant for a selected range.

#include "features/verse_sheet/application/verse_assistant_request.h"
#include "models/bible/bible_verse_data.h"

#include <QList>

namespace lectorio {

class BibleJsonService;

// "28 … 29 … 30 …" from the chapter's loaded verses; none when the chapter
// holds none of the range's numbers.
[[nodiscard]] std::optional<QString> rangePassageText(const QList<BibleVerseData> &chapter, int firstVerse,
                                                      int lastVerse);

[[nodiscard]] VerseAssistantRequest rangeAssistantRequest(const QString &label, const std::optional<QString> &text,
                                                          const QString &aiLabel, const QString &provenance);

// The request from what the reader holds in memory for the chapter now.
[[nodiscard]] VerseAssistantRequest rangeAssistantRequestFor(const BibleJsonService &text, const QString &label,
                                                             const QString &bookId, int chapter, int firstVerse,
                                                             int lastVerse, const QString &translationId);

} // namespace lectorio
