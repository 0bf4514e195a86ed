#pragma once

// Folds a stored AI topic scan into a topic's Scripture: the verses cited by
// the letters the scan matched become their own list, and the scan's own
// verses join the other verses.

#include "features/topics/application/topic_scan_result.h"
#include "models/letters/letter_scripture_ref.h"
#include "models/topics/topic_scripture.h"
#include "models/topics/topic_summaries.h"

#include <QList>

#include <optional>

namespace lectorio {

// References of the topic's letters (curated and scan-matched); a reference
// spanning more than 12 verses after its start, or into another chapter,
// counts as its starting verse alone. A verse already in the confessional,
// cited or other list is never added again.
[[nodiscard]] TopicScriptureSources mergeScanScripture(const TopicScriptureSources &scripture,
                                                       const QList<LetterScriptureRef> &letterRefs,
                                                       const std::optional<TopicScanResult> &result,
                                                       const QList<TopicLetterSummary> &scanLetters);

} // namespace lectorio
