/*
 * Builds the two chart cards of the insights dashboard and registers the functions that create
 * them. Both cards follow one path: the constructor hands itself to loadChartCard, which hides it,
 * gives it a layout and awaits its index, and _build then fills that layout and shows the card.
 * Until then card() returns null. A card whose index has no data after the load stays hidden.
 */
#include "features/chronology/presentation/widgets/chronology_chart_cards.h"

#include "features/chronology/application/chronology_chart_scales.h"
#include "features/chronology/application/figure_index.h"
#include "features/chronology/application/patriarch_index.h"
#include "features/chronology/presentation/widgets/patriarch_chart.h"
#include "features/chronology/presentation/widgets/synchronism_chart.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "utils/async.h"

#include <QPointer>
#include <QVBoxLayout>

#include <functional>

namespace lectorio {

namespace {

// The chart under 4 px of space, as the card's body.
QWidget *chartBody(QWidget *chart)
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 4, 0, 0);
    // Adding the chart to the layout makes body its parent, so the chart is deleted with body.
    layout->addWidget(chart);
    return body;
}

// Loads once, then builds when the index has data; until then the card is hidden.
template <typename Index> void loadChartCard(QWidget *card, Index &index, std::function<void()> build)
{
    card->hide();
    // Must exist before the load starts, because _build adds its card through layout(), which
    // would otherwise be null.
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    // Everything the coroutine uses after the wait comes in as a parameter and so lives in its
    // frame. The index is only a reference and must outlive the load.
    startDetached([](QPointer<QWidget> target, Index &source, std::function<void()> then) -> QCoro::Task<> {
        try {
            co_await source.ensureLoaded();
        } catch (...) {
            // A failed load leaves the index empty: the card stays out of the way.
        }
        // The target is tested first because the callback holds a raw pointer to the card, which
        // may have been deleted during the wait. isLoaded is tested as well, since a load can end
        // without an exception and still give no data.
        if (target && source.isLoaded())
            then();
    }(QPointer<QWidget>(card), index, std::move(build)));
}

} // namespace

PatriarchCard::PatriarchCard(PatriarchIndex &index, QWidget *parent) : QWidget(parent), _index(index)
{
    loadChartCard(this, _index, [this] { _build(); });
}

bool PatriarchCard::coversBook(const QString &bookId)
{
    // Static, so that the dashboard slot can decide before a card is made and a load begins. The
    // book 1-chronicles is in both cards' lists and gets both charts.
    return bookId == QLatin1String("genesis") || bookId == QLatin1String("1-chronicles");
}

void PatriarchCard::_build()
{
    // With 3 figures and a last year of 950 the note reads "3 lives · years 1 – 950". The figures
    // must be loaded by now, as the text is not updated later.
    const QString note = QStringLiteral("%1 lives · years 1 – %2").arg(_index.figures().size()).arg(_index.last());
    _card = new InsightsCard(QStringLiteral("Adam to Abraham"), note, chartBody(new PatriarchChart(_index)), _index.source(),
                             std::nullopt, this);
    layout()->addWidget(_card);
    show();
}

SynchronismCard::SynchronismCard(FigureIndex &index, QWidget *parent) : QWidget(parent), _index(index)
{
    loadChartCard(this, _index, [this] { _build(); });
}

bool SynchronismCard::coversBook(const QString &bookId)
{
    static const QStringList books{"1-kings", "2-kings", "1-chronicles", "2-chronicles", "isaiah",  "jeremiah",
                                   "lamentations", "ezekiel", "daniel", "hosea", "joel", "amos",
                                   "obadiah", "jonah", "micah", "nahum", "habakkuk", "zephaniah"};
    return books.contains(bookId);
}

void SynchronismCard::_build()
{
    _card = new InsightsCard(QStringLiteral("Kings & Prophets"), synchronismNote(_index.figures().size()),
                             chartBody(new SynchronismChart(_index)), _index.source(), std::nullopt, this);
    layout()->addWidget(_card);
    show();
}

void installChronologyInsightsCards()
{
    InsightsChronologyCards &cards = insightsChronologyCards();
    // Returns null for a book the card does not cover. Each call for a covered book makes a new
    // card without a parent, which the caller must take over. The function captures nothing, so it
    // can be kept for as long as the process runs.
    cards.synchronism = [](const QString &bookId) -> QWidget * {
        return SynchronismCard::coversBook(bookId) ? new SynchronismCard(FigureIndex::instance()) : nullptr;
    };
    cards.patriarch = [](const QString &bookId) -> QWidget * {
        return PatriarchCard::coversBook(bookId) ? new PatriarchCard(PatriarchIndex::instance()) : nullptr;
    };
}

} // namespace lectorio
