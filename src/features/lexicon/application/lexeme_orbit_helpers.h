#pragma once

// The small texts and picks of the lexeme orbit graph: how often, what it
// means, which of the picked verses show a rendering, and the node that
// folds the renderings after the first four.

#include "features/lexeme_analysis/application/lexeme_occurrence.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "models/word_study/word_rendering_stat.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <optional>

namespace lectorio {

// "once" for 1, else the number and " times".
[[nodiscard]] QString lexemeTimes(int count);

// The curated label when not empty; else the gloss when it is not empty and
// differs, ignoring case, from the transliteration; else none.
[[nodiscard]] std::optional<QString> lexemeMeaning(const std::optional<QString> &curatedLabel, const QString &gloss,
                                                   const QString &transliteration);

// The word as a whole word, ignoring case.
[[nodiscard]] QRegularExpression lexemeWholeWord(const QString &word);

// Of the verses whose English holds the rendering as a whole word: the first,
// then the last one of another book, when there is one.
[[nodiscard]] QList<LexemeOccurrence> versesRenderedAs(const QString &rendering, const QList<LexemeOccurrence> &verses);

// "r:more": the renderings after the first four, in their sorted order.
[[nodiscard]] OrbitNode otherRenderingsNode(const QList<WordRenderingStat> &rest);

// The text in curly quotes.
[[nodiscard]] QString lexemeQuoted(const QString &text);

} // namespace lectorio
