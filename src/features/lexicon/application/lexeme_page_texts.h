#pragma once

// The texts and layout rules of the word-study page of one lexeme, kept
// apart from its widgets so that they are checked with plain values.

#include "services/lexicon/index/lexeme_stats.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct LexemeForm;

// How the page lays out its cards at a window width.
enum class LexemePageLayout {
    bottomTabs, // below 760: tabs with the bar under the body, the sub-bar on top
    column,     // 760 to 1179: one long column under the sub-bar
    topTabs,    // from 1180: the desktop shell, tabs on top, the depth toggle in the header
};

inline constexpr double kLexemeTabsBelowWidth = 760;
inline constexpr double kLexemeBodyMaxWidth = 1180;
inline constexpr int kLexemeGrowWithinPixels = 600;

[[nodiscard]] LexemePageLayout lexemePageLayoutFor(double windowWidth);

// "1,234,567": a comma before every group of three digits from the right.
[[nodiscard]] QString lexiconThousands(qint64 value);

// Counts without decimals; rates "0", "<0.1" or one decimal.
[[nodiscard]] QString formatLexiconMeasure(bool rate, double value);

// "1 Samuel" → "1 Sa", "Jude" stays, "Romans" → "Roma".
[[nodiscard]] QString abbreviateCanonBook(const QString &name);

// The strip's cell width: the width shared by the books, 28 to 64 pixels.
[[nodiscard]] double canonStripCellWidth(double width, int books);

// "Greek New Testament" for the corpus "TAGNT", else "Hebrew Old Testament".
[[nodiscard]] QString lexemeCorpusName(const QString &corpus);

// Up to three names joined by ", "; from four on "a, b, c and N others".
[[nodiscard]] QString lexemeAbsentSummary(const QStringList &names);

// "Not tagged in the built-in data" (the Greek text names no lemmas), or up
// to three forms and " and N more".
[[nodiscard]] QString lexemeFormsNote(const QList<LexemeForm> &forms);

// The most concentrated book's rate, its factor over the corpus and its counts.
[[nodiscard]] QString lexemePeakNote(const LexemeStats &stats, const LexemeBookStat &book);

// The renderings card's subtitle; no lemma total when the page has no statistics.
[[nodiscard]] QString lexemeRenderingsSubtitle(const QString &translation, int renderingsTotal,
                                               std::optional<int> lemmaTotal);

// The concordance card's subtitle: scoped to a book, all places, or occurrences across verses.
[[nodiscard]] QString lexemeConcordanceSubtitle(const std::optional<QString> &bookName, int occurrences,
                                                std::optional<int> verses);

// The canon card's subtitle for the measure in force.
[[nodiscard]] QString lexemeCanonSubtitle(LexemeMeasure measure, const QString &corpus);

// The concordance window to ask for after a scroll near the end, or none:
// only once the loaded rows have caught up with the window.
[[nodiscard]] std::optional<int> lexemeConcordanceGrowth(int loaded, int window, std::optional<int> versesInScope);

} // namespace lectorio
