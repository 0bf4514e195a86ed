#pragma once

// The bars of one compared lexeme: its rate in every book of the corpus on
// the comparison's shared scale (wide windows), or its split across the
// author groups (narrow ones), with the groups' legend.

#include "features/lexeme_analysis/application/lexeme_comparison.h"
#include "features/lexicon/application/lexicon_providers.h"

#include <QList>
#include <QWidget>

namespace lectorio {

class LexemeComparisonStrip final : public QWidget {
    Q_OBJECT
public:
    LexemeComparisonStrip(ComparisonRow row, double sharedMax, LexiconBookNames names,
                          LexemeMeasure measure = LexemeMeasure::ratePerThousand, QWidget *parent = nullptr);
    // Each book's height as a fraction of the strip, in corpus order.
    [[nodiscard]] QList<double> heights() const;
    [[nodiscard]] QString tooltipFor(int book) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    ComparisonRow _row;
    double _max;
    LexiconBookNames _names;
    LexemeMeasure _measure;
};

class LexemeGroupBar final : public QWidget {
    Q_OBJECT
public:
    explicit LexemeGroupBar(ComparisonRow row, QWidget *parent = nullptr);
    // The attested groups' width weights, share × 1000 held to 1..1000.
    [[nodiscard]] QList<int> weights() const;
    [[nodiscard]] bool isEmptyBar() const { return _groups.isEmpty(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    [[nodiscard]] QList<QRectF> _boxes() const;
    QList<AuthorGroupStat> _groups;
};

// Every group of the share, attested or not, in its colour.
[[nodiscard]] QWidget *makeLexemeGroupLegend(const AuthorShare &share, QWidget *parent = nullptr);

} // namespace lectorio
