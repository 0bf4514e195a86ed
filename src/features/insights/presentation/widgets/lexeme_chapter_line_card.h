#pragma once

// One lexeme's occurrences per chapter of one book as a single line, with a
// button to the book's dashboard for that lexeme; nothing for a book
// outside the two testaments.

#include "features/insights/application/term_frequency.h"
#include "features/insights/presentation/widgets/term_frequency_chart.h"
#include "utils/memo_cell.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace lectorio {

class InsightsCard;
class InsightsProviders;
class MemoCellSignals;
class Router;
class TermFrequencyChart;

class LexemeChapterLineCard final : public QWidget {
    Q_OBJECT
public:
    LexemeChapterLineCard(InsightsProviders &providers, Router *router, QString strong, QString label, QString bookId,
                          QString bookName, QWidget *parent = nullptr);

    [[nodiscard]] InsightsCard *card() const { return _card; }
    [[nodiscard]] TermFrequencyChart *chart() const { return _chart; }
    [[nodiscard]] QAbstractButton *openButton() const { return _open; }
    // The book's dashboard seeded with the lexeme.
    [[nodiscard]] static QString insightsLocation(const QString &bookId, const QString &strong);

private:
    void _show();

    QPointer<Router> _router;
    QString _strong;
    QString _bookId;
    InsightsCard *_card = nullptr;
    QPointer<MemoCell<FrequencySeries>> _watched;
    QPointer<TermFrequencyChart> _chart;
    QAbstractButton *_open = nullptr;
    QWidget *_area = nullptr;
};

} // namespace lectorio
