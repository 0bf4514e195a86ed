#pragma once

// The tables behind the word-study charts: the rows of the parsing matrix,
// the author share, the collocates and the comparison, formatted for
// LexiconDataTable. Stateless: the rows are made again from the value.

#include "features/lexeme_analysis/application/author_share.h"
#include "features/lexeme_analysis/application/lexeme_collocation.h"
#include "features/lexeme_analysis/application/lexeme_comparison.h"
#include "services/lexicon/index/lexeme_stats.h"
#include "features/lexeme_analysis/application/parsing_matrix.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_data_table.h"

#include <QHash>
#include <QWidget>

#include <optional>

namespace lectorio {

[[nodiscard]] LexiconTableModel parsingTableModel(const ParsingMatrix &matrix, const std::optional<QString> &selectedCell);
[[nodiscard]] LexiconTableModel authorShareTableModel(const AuthorShare &share);
[[nodiscard]] LexiconTableModel collocationTableModel(const CollocationField &field);
[[nodiscard]] LexiconTableModel comparisonTableModel(const LexemeComparison &comparison);
// One row per book of the stats in their order, the filtered book's row marked.
[[nodiscard]] LexiconTableModel canonTableModel(const LexemeStats &stats, const QHash<QString, QString> &bookNames,
                                                const std::optional<QString> &bookFilter);
// "These are the 12 most frequent of 30 content-word neighbours."; none when nothing was cut.
[[nodiscard]] std::optional<QString> collocationTableNote(const CollocationField &field);

// The tables as widgets, narrow or not by the window of `parent`.
[[nodiscard]] QWidget *makeParsingTable(const ParsingMatrix &matrix, const std::optional<QString> &selectedCell,
                                        QWidget *parent);
[[nodiscard]] QWidget *makeAuthorShareTable(const AuthorShare &share, QWidget *parent);
[[nodiscard]] QWidget *makeCollocationTable(const CollocationField &field, QWidget *parent);
[[nodiscard]] QWidget *makeComparisonTable(const LexemeComparison &comparison, QWidget *parent);
// The canon card's table.
[[nodiscard]] QWidget *makeCanonTable(const LexemeStats &stats, const QHash<QString, QString> &bookNames,
                                      const std::optional<QString> &bookFilter, QWidget *parent);

} // namespace lectorio
