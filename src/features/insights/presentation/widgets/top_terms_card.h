#pragma once

// The "Top Terms" card: up to eight content words of the scope, most
// distinctive or most frequent, each with a bar against the best and a tap
// that opens its word-study page.

#include "features/insights/application/insights_scope.h"
#include "features/insights/application/top_terms.h"
#include "features/insights/presentation/widgets/insights_card.h"

#include <QAbstractButton>
#include "utils/memo_cell.h"

#include <QPointer>
#include <QWidget>

namespace lectorio {

class InsightsCard;
class InsightsProviders;
class InsightsToggle;
class MemoCellSignals;
class Router;

// One ranked term: lemma over transliteration and gloss, the bar, the count.
class TopTermRow final : public QAbstractButton {
    Q_OBJECT
public:
    TopTermRow(TopTerm term, InsightsRank rank, QWidget *parent = nullptr);

    [[nodiscard]] const TopTerm &term() const { return _term; }
    [[nodiscard]] QString countText() const;
    // Under the lemma: "transliteration · gloss", of those that are not empty.
    [[nodiscard]] QString subline() const;
    // The subline as drawn in the term column: whole, or cut after a whole word with "…".
    [[nodiscard]] QString shownSubline() const;
    // The bar's filled share of its width, 0.02 to 1.
    [[nodiscard]] double fill() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TopTerm _term;
    InsightsRank _rank;
};

class TopTermsCard final : public QWidget {
    Q_OBJECT
public:
    TopTermsCard(InsightsProviders &providers, Router *router, InsightsScope scope, QString scopeNote,
                 QWidget *parent = nullptr);

    void setScope(const InsightsScope &scope, const QString &scopeNote);
    void setRank(InsightsRank rank);

    [[nodiscard]] InsightsCard *card() const { return _card; }
    [[nodiscard]] InsightsRank rank() const { return _rank; }
    [[nodiscard]] InsightsToggle *rankToggle() const { return _toggle; }
    [[nodiscard]] QList<TopTermRow *> rows() const;
    // The word-study page of a term.
    [[nodiscard]] static QString termLocation(const QString &strong);

private:
    void _watch();
    void _show();
    // What the card shows under its rank toggle.
    [[nodiscard]] QWidget *_terms(MemoCell<QList<TopTerm>> &cell);

    InsightsProviders &_providers;
    QPointer<Router> _router;
    InsightsScope _scope;
    QString _scopeNote;
    InsightsRank _rank = InsightsRank::distinctive;
    InsightsCard *_card;
    QPointer<MemoCell<QList<TopTerm>>> _watched;
    QPointer<InsightsToggle> _toggle;
};

} // namespace lectorio
