#pragma once

// Mentions in analysis prose turned into links: Bible passages and
// confession sections at once, Hebrew and Greek words and theologians after
// a lookup (cached for the rest of the run).

#include "services/ai_chat/verse_reference_detection.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

enum class AnalysisLinkKind { passage, confession, lexeme, theologian };

struct AnalysisLink final {
    int start = 0; // UTF-16 offsets, end exclusive
    int end = 0;
    AnalysisLinkKind kind = AnalysisLinkKind::passage;
    std::optional<DetectedVerse> verse; // passage links
    std::optional<QString> route;       // every other kind

    friend bool operator==(const AnalysisLink &, const AnalysisLink &) = default;
};

[[nodiscard]] QList<AnalysisLink> analysisPassageLinks(const QString &text);
// Sorted by start; "/confessions/<id>" with "?section=" when a number is cited.
[[nodiscard]] QList<AnalysisLink> analysisConfessionLinks(const QString &text);
// "Greek", "Hebrew" or "Aramaic" and the word after it, as "/lexicon/<key>".
QCoro::Task<QList<AnalysisLink>> analysisLexemeLinks(QString text);
// Letter authors by full name or surname, as "/letters/author/<slug>".
QCoro::Task<QList<AnalysisLink>> analysisTheologianLinks(QString text);

// Neither the character before start nor the one at end is a to z or 0 to 9.
[[nodiscard]] bool analysisIsWholeWord(const QString &text, int start, int end);

// Forgets the cached lexeme keys and the theologian index.
void resetAnalysisLinkCachesForTesting();

} // namespace lectorio
