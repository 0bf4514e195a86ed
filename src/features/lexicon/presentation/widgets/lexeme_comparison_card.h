#pragma once

// Two to four lexemes laid out on one scale: for each its name (opening its
// page), its total and a close button, then its book strip (wide windows) or
// its author-group bar (narrow ones) and its caption.

#include "features/lexeme_analysis/application/lexeme_comparison.h"
#include "features/lexicon/application/lexicon_providers.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class TapSurface;

struct LexemeComparisonInputs {
    LexemeComparison comparison;
    LexiconBookNames names;
    QString current;
    std::function<void(const QString &strong)> onOpen;
    std::function<void(const QString &strong)> onRemove;
    // The page's measure: the bars, the figures and the footnote follow it.
    LexemeMeasure measure = LexemeMeasure::ratePerThousand;
};

class LexemeComparisonCard final : public QWidget {
    Q_OBJECT
public:
    LexemeComparisonCard(LexemeComparisonInputs inputs, bool narrow, QWidget *parent = nullptr);

    struct Row {
        QString strong;
        TapSurface *name = nullptr;
        TapSurface *remove = nullptr;
        QWidget *bars = nullptr; // none: no group bar for a word in no group
        QString caption;
        bool current = false;
    };
    [[nodiscard]] const QList<Row> &rows() const { return _rows; }
    [[nodiscard]] const QString &footnote() const { return _footnote; }

private:
    QList<Row> _rows;
    QString _footnote;
};

} // namespace lectorio
