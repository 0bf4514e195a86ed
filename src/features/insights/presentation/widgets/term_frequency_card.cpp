/*
 * Shows how often chosen lexemes occur across a book's chapters or a chapter's verses, and
 * rebuilds its body from current state whenever that state changes. A scope sets which seed cell
 * is watched; the seeds and the picks decide which series cells are primed, and their values
 * become the chart. Setters and taps change _picked, _focus or _measure and then run _show, which
 * drops the old series connections before it connects again. The seed cell must be watched before
 * _show can do anything, so the constructor and a move to a new scope go through _watchSeeds.
 */
#include "features/insights/presentation/widgets/term_frequency_card.h"

#include "shared/widgets/navigation/bible_location_navigation.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/tagged_text_missing.h"
#include "features/insights/presentation/widgets/series_palette.h"
#include "features/insights/presentation/widgets/term_frequency_chart.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Room for a 26-pixel chip and the row's 4-pixel margins above and below: 26 + 4 + 4 = 34.
constexpr int kFrequencyChipRow = 34;
constexpr int kFrequencyChartHeight = 150;
// Sets both the default picks and what the button returns to; the button's "Top 2" text is written
// out, so the two change together.
constexpr int kFrequencyTopCount = 2;

// "Top 2" / "All n": a compact text button in the primary colour.
class FrequencyTextButton final : public QAbstractButton {
public:
    explicit FrequencyTextButton(QString text)
    {
        setObjectName(QStringLiteral("TermFrequencyAllButton"));
        setText(std::move(text));
        setCursor(Qt::PointingHandCursor);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // Leaves 16 pixels beyond the text's advance, 8 on either side once the text is centred.
        return {int(kitTextAdvance(text(), kitFont(12, 600))) + 16, 28};
    }

protected:
    // Draws the text alone, with no frame or ground, in the same font that sizeHint measures.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(kitFont(12, 600));
        painter.setPen(AppColors::primary());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

// The card starts on its loading body; _watchSeeds then runs _show, which replaces it at once if
// the seeds are already there.
TermFrequencyCard::TermFrequencyCard(InsightsProviders &providers, Router *router, InsightsScope scope,
                                     QString scopeNote, std::optional<FrequencySeed> focus, QWidget *parent)
    : QWidget(parent), _providers(providers), _router(router), _scope(std::move(scope)),
      _scopeNote(std::move(scopeNote)), _focus(std::move(focus)),
      _card(new InsightsCard(QStringLiteral("Term Frequency"), _scopeNote, new InsightsCardLoading,
                             taggedTextCaption(_scope.bookId()), QString()))
{
    setObjectName(QStringLiteral("TermFrequencyCard"));
    auto *layout = flushColumn(this);
    layout->addWidget(_card);
    _watchSeeds();
}

// Picks are keys from the old scope's seeds, so a real move drops them and watches the new scope's
// cell. With an equal scope only the note can differ, and the body and picks stay as they are.
void TermFrequencyCard::setScope(const InsightsScope &scope, const QString &scopeNote)
{
    const bool moved = !(scope == _scope);
    _scope = scope;
    _scopeNote = scopeNote;
    if (moved) {
        _picked.reset();
        _watchSeeds();
    } else {
        _card->setScopeLabel(_scopeNote);
    }
}

void TermFrequencyCard::setFocus(const std::optional<FrequencySeed> &focus)
{
    // The label is compared besides the seed itself, since chips show it: a focus that differs in
    // nothing else must still redraw. Two absent focuses count as the same.
    const bool same = focus.has_value() == _focus.has_value() && (!focus || (*focus == *_focus && focus->label == _focus->label));
    if (same)
        return;
    _focus = focus;
    _picked.reset();
    _show();
}

// Leaves the picks alone: the same seeds are drawn again from the other measure's cells.
void TermFrequencyCard::setMeasure(InsightsMeasure measure)
{
    _measure = measure;
    _show();
}

// Works before the defaults are read and after the cell is gone: the defaults are then an empty
// list, and only the focus can contribute a seed.
QList<FrequencySeed> TermFrequencyCard::seeds() const
{
    auto *cell = _seedCell.data();
    const QList<FrequencySeed> defaults = cell && cell->value() ? *cell->value() : QList<FrequencySeed>();
    return SeriesSelection::seeds(_focus, defaults);
}

// An unset _picked means the default, the first two seeds, and follows the seeds as they change.
// Once set it is pruned against the present keys, so a pick whose seed has gone is not drawn.
QStringList TermFrequencyCard::pickedKeys() const
{
    QStringList keys;
    for (const FrequencySeed &seed : seeds())
        keys.push_back(seed.key());
    if (!_picked)
        return keys.mid(0, kFrequencyTopCount);
    return SeriesSelection::prune(keys, *_picked);
}

// Names what the next tap does: with 5 seeds and 2 picked it reads "All 5", with 5 picked "Top 2".
// toggleAll makes the same size comparison, so the two must change together.
QString TermFrequencyCard::allButtonText() const
{
    const qsizetype count = seeds().size();
    return pickedKeys().size() == count ? QStringLiteral("Top 2") : QStringLiteral("All ") + QString::number(count);
}

// Toggles from pickedKeys and not from _picked, so the first tap starts from the default pair the
// reader sees and turns it into an explicit choice.
void TermFrequencyCard::toggleSeed(const QString &key)
{
    _picked = SeriesSelection::toggle(pickedKeys(), key, int(seeds().size()));
    _show();
}

void TermFrequencyCard::toggleAll()
{
    QStringList keys;
    for (const FrequencySeed &seed : seeds())
        keys.push_back(seed.key());
    _picked = pickedKeys().size() == keys.size() ? keys.mid(0, kFrequencyTopCount) : keys;
    _show();
}

// Searches the current row's children; the list is empty until a body with chips has been built,
// or once that row is destroyed.
QList<QAbstractButton *> TermFrequencyCard::chips() const
{
    return _chipRow ? _chipRow->findChildren<QAbstractButton *>() : QList<QAbstractButton *>();
}

// Goes through the picks on the outside so that the result is in pick order, the order in which
// the chips' colour slots are counted too.
QList<FrequencySeed> TermFrequencyCard::_shownSeeds() const
{
    const QList<FrequencySeed> all = seeds();
    QList<FrequencySeed> shown;
    for (const QString &key : pickedKeys())
        for (const FrequencySeed &seed : all)
            if (seed.key() == key)
                shown.push_back(seed);
    return shown;
}

// Disconnects the former scope's cell first, or its later changes would still redraw this card.
// The closing _show covers a cell that already holds its value and so may have no change to
// signal.
void TermFrequencyCard::_watchSeeds()
{
    if (_seedCell)
        disconnect(_seedCell, nullptr, this, nullptr);
    MemoCell<QList<FrequencySeed>> &cell = _providers.defaultFrequencySeeds(_scope);
    _seedCell = &cell;
    connect(&cell, &MemoCellSignals::changed, this, [this] { _show(); });
    cell.prime();
    _show();
}

// The index counts points, not chapters or verses; the first series' labels turn it into a number.
// In a chapter scope that number is a verse, which is flashed; in a book scope it is a chapter,
// opened at verse 1 without a flash. Without a router or chart, or with an index outside the
// labels, nothing opens.
void TermFrequencyCard::openAt(int index)
{
    if (!_router || !_chart)
        return;
    const QList<FrequencySeries> &drawn = _chart->painter().series();
    if (drawn.isEmpty() || index < 0 || index >= drawn.front().labels.size())
        return;
    const int label = drawn.front().labels[index];
    if (_scope.chapter())
        openBibleAt(*_router, _scope.bookId(), *_scope.chapter(), label, {.flash = true});
    else
        openBibleAt(*_router, _scope.bookId(), label, 1, {.flash = false});
}

// Builds the body for the present state, leaving early while seeds load, after a failed read or
// when there are none. Everything in the body is made anew, so state that must outlast a pass
// belongs in the card's fields and not in its widgets.
void TermFrequencyCard::_show()
{
    auto *cell = _seedCell.data();
    if (!cell)
        return;
    _card->setScopeLabel(_scopeNote);
    _card->setCaption(taggedTextCaption(
        _scope.bookId(), scannedNumbers(_providers.bookTermScan(_scope.bookId()), this, [this] { _show(); })));
    // Only a chart takes taps.
    _card->setHint(std::nullopt);
    // Each pass connects to the cells it needs, so the last pass's connections go first; otherwise
    // lines no longer picked would still cause redraws. A cell destroyed meanwhile leaves a null
    // pointer and is skipped.
    for (const QPointer<MemoCellSignals> &watched : _seriesCells)
        if (watched)
            disconnect(watched, nullptr, this, nullptr);
    _seriesCells.clear();
    // Seeds that are being read again count as not ready, even with an older value at hand.
    const bool seedsReady = cell->value() && !cell->isLoading();
    if (!seedsReady && !cell->error()) {
        // A loading body already in place is kept, so repeated signals do not swap one for
        // another.
        if (!qobject_cast<InsightsCardLoading *>(_card->body()))
            _card->setBody(new InsightsCardLoading);
        return;
    }
    // The note is for a failure with nothing to show; if an earlier value remains, the card
    // carries on with that.
    if (cell->error() && !cell->value()) {
        _card->setBody(new InsightsCardNote(QStringLiteral("Tagged text unavailable.")));
        return;
    }
    const QList<FrequencySeed> all = seeds();
    // No seeds can mean no tagged text or words without numbers. A scan that found words tells
    // taggedTextMissing it is the latter.
    if (all.isEmpty()) {
        const std::optional<BookTermScan> &scan = _providers.bookTermScan(_scope.bookId()).value();
        _card->setBody(taggedTextMissing(_providers.packs(), _scope.bookId(), QStringLiteral("Term Frequency"),
                                         [this] { _show(); }, scan && scan->totalWords() > 0));
        return;
    }
    const QStringList picked = pickedKeys();
    _card->setHint(_scope.chapter() ? QStringLiteral("Tap a peak to open the verse")
                                    : QStringLiteral("Tap a peak to open the chapter"));

    auto *body = new QWidget;
    auto *column = flushColumn(body, 8);

    auto *chipScroll = new QScrollArea;
    chipScroll->setObjectName(QStringLiteral("TermFrequencyChips"));
    auto *chipRow = new QWidget;
    auto *chips = paddedRow(chipRow, QMargins(0, 4, 0, 4), 6);
    for (const FrequencySeed &seed : all) {
        // A picked chip takes the slot of its place among the picks, and the unpicked ones share
        // the slot after the last. With seeds A, B, C, D and picks C, A the slots are C 0, A 1,
        // and B and D 2.
        const int position = int(picked.indexOf(seed.key()));
        const int slot = position >= 0 ? position : int(picked.size());
        auto *chip = new SeriesChip(seed.label.isEmpty() ? seed.key() : seed.label, SeriesPalette::colour(slot),
                                    SeriesPalette::dashes(slot), position >= 0);
        // Copied for the handler, which outlives this loop's seed.
        const QString key = seed.key();
        connect(chip, &QAbstractButton::clicked, this, [this, key] { toggleSeed(key); });
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    makePlainHorizontalStrip(*chipScroll, chipRow);
    clearScrollAreaGround(*chipScroll);
    chipScroll->setFixedHeight(kFrequencyChipRow);
    _chipRow = chipRow;
    column->addWidget(chipScroll);

    auto *controls = flushRow(nullptr);
    _toggle = new InsightsToggle({{QStringLiteral("count"), QStringLiteral("Count")},
                                  {QStringLiteral("rate"), QStringLiteral("Per 1,000")}},
                                 _measure == InsightsMeasure::count ? QStringLiteral("count") : QStringLiteral("rate"),
                                 [this](const QString &value) {
                                     const InsightsMeasure next = value == QStringLiteral("rate") ? InsightsMeasure::rate
                                                                                                   : InsightsMeasure::count;
                                     // After the toggle's own handler: the body it sits in is replaced.
                                     deferCall(this, [this, next] { setMeasure(next); });
                                 });
    controls->addWidget(_toggle);
    controls->addStretch(1);
    auto *all_ = new FrequencyTextButton(allButtonText());
    connect(all_, &QAbstractButton::clicked, this, [this] { toggleAll(); });
    _allButton = all_;
    controls->addWidget(all_);
    column->addLayout(controls);

    QList<FrequencySeries> series;
    QList<QColor> colours;
    QList<DashPattern> dashes;
    bool loading = false;
    const QList<FrequencySeed> shown = _shownSeeds();
    for (int k = 0; k < shown.size(); ++k) {
        // The measure, scope and seed together choose the cell, so a change in one of them asks
        // for another series.
        MemoCell<FrequencySeries> &line = _providers.termFrequency(_measure, _scope, shown[k]);
        _seriesCells.push_back(&line);
        // Goes through _showCall and not straight to _show, so a change signalled while the cells
        // are being primed does not re-enter this half-built pass.
        connect(&line, &MemoCellSignals::changed, this, [this] { _showCall.schedule(); });
        line.prime();
        // A line that failed without a value is neither drawn nor waited for, so it cannot hold up
        // the others.
        if (line.value() && !line.isLoading())
            series.push_back(*line.value());
        else if (!line.error())
            loading = true;
    }
    for (int k = 0; k < series.size(); ++k) {
        colours.push_back(SeriesPalette::colour(k));
        dashes.push_back(SeriesPalette::dashes(k));
    }
    // The loading body stands in only while no line is ready; otherwise the finished ones are
    // drawn and the rest join on a later pass. Clearing _chart keeps openAt from using the
    // previous body's chart. If no line has a value and none is loading, the chart gets an empty
    // series list and paints nothing.
    if (series.isEmpty() && loading) {
        _chart.clear();
        column->addWidget(new InsightsCardLoading);
    } else {
        _chart = new TermFrequencyChart(
            TermFrequencyPainter(series, colours, dashes, _scope.chapter() ? QStringLiteral("v.") : QStringLiteral("ch."),
                                 _measure == InsightsMeasure::rate),
            kFrequencyChartHeight, [this](int index) { openAt(index); });
        column->addWidget(_chart);
    }
    _card->setBody(body);
}

} // namespace lectorio
