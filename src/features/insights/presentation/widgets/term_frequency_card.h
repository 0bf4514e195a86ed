#pragma once

// The "Term Frequency" card: chips for the lexemes (or a topic) to follow,
// a Count / Per 1,000 toggle, a "Top 2" / "All n" button and the chart,
// whose tap opens the reader at the chapter or verse.

#include "features/insights/application/insights_scope.h"
#include "features/insights/application/term_frequency.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/term_frequency_chart.h"

#include "utils/deferred_once.h"
#include "utils/memo_cell.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace lectorio {

class InsightsCard;
class InsightsProviders;
class InsightsToggle;
class MemoCellSignals;
class Router;
class TermFrequencyChart;

class TermFrequencyCard final : public QWidget {
    Q_OBJECT
public:
    TermFrequencyCard(InsightsProviders &providers, Router *router, InsightsScope scope, QString scopeNote,
                      std::optional<FrequencySeed> focus = std::nullopt, QWidget *parent = nullptr);

    // A new book or chapter returns the picks to the first two seeds.
    void setScope(const InsightsScope &scope, const QString &scopeNote);
    // A new focus seed starts the picks afresh.
    void setFocus(const std::optional<FrequencySeed> &focus);
    void setMeasure(InsightsMeasure measure);
    void toggleSeed(const QString &key);
    // "Top 2" / "All n".
    void toggleAll();

    [[nodiscard]] InsightsCard *card() const { return _card; }
    [[nodiscard]] QList<FrequencySeed> seeds() const;
    [[nodiscard]] QStringList pickedKeys() const;
    [[nodiscard]] InsightsMeasure measure() const { return _measure; }
    [[nodiscard]] QString allButtonText() const;
    [[nodiscard]] TermFrequencyChart *chart() const { return _chart; }
    [[nodiscard]] QAbstractButton *allButton() const { return _allButton; }
    [[nodiscard]] InsightsToggle *measureToggle() const { return _toggle; }
    [[nodiscard]] QList<QAbstractButton *> chips() const;
    // Opens the reader at the label of the first drawn series.
    void openAt(int index);

private:
    void _watchSeeds();
    void _show();
    [[nodiscard]] QList<FrequencySeed> _shownSeeds() const;

    InsightsProviders &_providers;
    QPointer<Router> _router;
    InsightsScope _scope;
    QString _scopeNote;
    std::optional<FrequencySeed> _focus;
    InsightsMeasure _measure = InsightsMeasure::count;
    std::optional<QStringList> _picked;
    InsightsCard *_card;
    QPointer<MemoCell<QList<FrequencySeed>>> _seedCell;
    QList<QPointer<MemoCellSignals>> _seriesCells;
    QPointer<TermFrequencyChart> _chart;
    QPointer<QAbstractButton> _allButton;
    QPointer<InsightsToggle> _toggle;
    QPointer<QWidget> _chipRow;
    DeferredOnce _showCall{this, [this] { _show(); }};
};

} // namespace lectorio
