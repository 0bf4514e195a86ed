/*
 * Shows how often one lexeme occurs in each chapter of a book, fed by a memo cell from the
 * providers. The constructor builds the frame and the button once, then watches and primes the
 * cell. Each change of the cell runs _show(), which replaces only the content of _area with a
 * note, a spinner or the chart.
 */
#include "features/insights/presentation/widgets/lexeme_chapter_line_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/term_frequency_chart.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/book_text_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "theme/app_colors.h"
#include "utils/uri_encoding.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kChapterLineHeight = 110;

// As tall as the chart that replaces it, so the button below stays where the pointer found it.
QWidget *chartSizedLoading()
{
    auto *loading = new InsightsCardLoading;
    loading->setFixedHeight(kChapterLineHeight);
    return loading;
}

} // namespace

LexemeChapterLineCard::LexemeChapterLineCard(InsightsProviders &providers, Router *router, QString strong,
                                             QString label, QString bookId, QString bookName, QWidget *parent)
    : QWidget(parent), _router(router), _strong(std::move(strong)), _bookId(std::move(bookId))
{
    setObjectName(QStringLiteral("LexemeChapterLineCard"));
    auto *layout = flushColumn(this);
    // For a book without a corpus the widget stays hidden and empty: card(), openButton() and
    // chart() all return null, and no cell is asked for.
    if (!BookTermScan::hasCorpus(_bookId)) {
        hide();
        return;
    }
    auto *body = new QWidget;
    auto *row = flushColumn(body, 8);
    _area = new QWidget;
    (void)flushColumn(_area); // _show() puts the loading sign, then the chart, in it
    row->addWidget(_area);
    auto *open = new BookTextButton(QStringLiteral("insights"), [] { return AppColors::primary(); });
    open->setObjectName(QStringLiteral("LexemeChapterLineOpen"));
    open->setText(QStringLiteral("Open ") + bookName + QStringLiteral(" insights"));
    connect(open, &QAbstractButton::clicked, this, [this] {
        if (_router)
            _router->push(insightsLocation(_bookId, _strong));
    });
    _open = open;
    row->addWidget(open, 0, Qt::AlignRight);
    _card = new InsightsCard(QStringLiteral("In ") + bookName + QStringLiteral(", by chapter"), label, body,
                             QStringLiteral("Occurrences per chapter"));
    layout->addWidget(_card);

    MemoCell<FrequencySeries> &cell =
        providers.termFrequency(InsightsMeasure::count, InsightsScope(_bookId), FrequencySeed::ofLemma(_strong, label));
    _watched = &cell;
    // Connected before prime(), so that a change during priming is not missed. The direct _show()
    // afterwards covers a cell that already holds its value and has nothing to signal.
    connect(&cell, &MemoCellSignals::changed, this, [this] { _show(); });
    cell.prime();
    _show();
}

// Both parts are encoded, so a character such as "&" or "#" in them cannot end the path or the
// query early. For "gen" and "H430" the result is "/insights/gen?strong=H430".
QString LexemeChapterLineCard::insightsLocation(const QString &bookId, const QString &strong)
{
    return QStringLiteral("/insights/") + encodeUriComponent(bookId) + QStringLiteral("?strong=")
           + encodeUriComponent(strong);
}

void LexemeChapterLineCard::_show()
{
    auto *cell = _watched.data();
    if (!cell || !_area)
        return;
    QWidget *content = nullptr;
    // Cleared first, so that chart() returns null whenever another branch supplies the content.
    _chart.clear();
    // The order matters: an error shows the note only when there is no value, so a value kept
    // beside an error is still drawn. A value that is being loaded again gives way to the spinner,
    // and the chart is reached only with at least one label.
    if (cell->error() && !cell->value())
        content = new InsightsCardNote(QStringLiteral("Tagged text for this book is missing."));
    else if (!cell->value() || cell->isLoading())
        content = chartSizedLoading();
    else if (cell->value()->labels.isEmpty())
        content = new InsightsCardNote(QStringLiteral("No tagged text for this book."));
    else
        content = _chart = new TermFrequencyChart(
            TermFrequencyPainter({*cell->value()}, {AppColors::primary()}, {}, QStringLiteral("ch."), false),
            kChapterLineHeight);
    QLayout *layout = _area->layout();
    // The old content leaves before the new one goes in, so the area does not stack two of them.
    hideAndDeleteLayoutItems(layout);
    layout->addWidget(content);
}

} // namespace lectorio
