/*
 * Builds the views for weighing one source text against several references. While the answer
 * streams, MrLoadingBody keeps the latest partial result and the passage texts; both setters end
 * in setPartial, which decides whether to rebuild the passages and passes the dimensions on. For a
 * result, the free functions build widgets and keep no state: the focus or selection comes in as
 * an argument, and a chip tap goes out through the callback. Focus counts references from 1, while
 * selection counts them from 0.
 */
#include "features/analysis/presentation/widgets/mr_bodies.h"

#include "features/analysis/application/analysis_aggregation.h"
#include "features/analysis/application/multi_reference_request.h"
#include "features/analysis/presentation/widgets/analysis_progress_parts.h"
#include "features/analysis/presentation/widgets/analysis_streaming.h"
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace lectorio {
namespace {

const QString kMrNoEvidence = QStringLiteral("No further textual evidence was surfaced for this connection.");

QWidget *mrWrapRow(const QList<QWidget *> &chips)
{
    auto *row = new QWidget;
    auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, row);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (QWidget *chip : chips)
        wrap->addWidget(chip);
    return row;
}

// The bar, one row per dimension and the summary of one weighing.
void mrAddWeighing(QVBoxLayout &list, const QList<ReferenceWeightDimension> &dimensions, const QString &summary)
{
    list.addSpacing(18);
    list.addWidget(new RwStackedWeightBar(dimensions));
    list.addSpacing(14);
    for (const ReferenceWeightDimension &dimension : dimensions) {
        list.addWidget(new RwDimensionRow(dimension));
        list.addSpacing(14);
    }
    if (!summary.isEmpty()) {
        list.addSpacing(4);
        list.addWidget(new RwSummary(summary));
    }
    list.addSpacing(10);
    list.addStretch(1);
}

// No partial answer gives an empty list, the same as an answer without dimensions so far.
QList<int> mrPercentsOf(const std::optional<MultiReferenceWeight> &partial)
{
    QList<int> percents;
    if (partial)
        for (const ReferenceWeightDimension &dimension : partial->dimensions)
            percents.push_back(dimension.percent);
    return percents;
}

} // namespace

MrChip::MrChip(QString label, QColor colour, bool selected, std::function<void()> onTap, bool dot, QWidget *parent)
    : AnalysisFocusChip(std::move(label), std::move(colour), selected, dot, std::move(onTap),
                        {.fontSize = 11.5, .across = 10, .down = 5}, parent)
{
    setObjectName(QStringLiteral("MrChip"));
}

MrLoadingBody::MrLoadingBody(QString sourceLabel, int referenceCount, QWidget *parent)
    : QWidget(parent), _sourceLabel(std::move(sourceLabel))
{
    setObjectName(QStringLiteral("MrLoadingBody"));
    auto *column = rwColumnOf(this);
    const AnalysisLoadingList list = analysisLoadingList(mrStages(referenceCount), QStringLiteral("MrLoadingList"));
    _passages = list.passages;
    _dimensionsSlot = list.aggregation;
    column->addWidget(list.scroll, 1);
}

// Clearing _passagesShown makes the next rebuild count as a first one, so the tint comparison
// cannot stop it and the new cards are revealed. The stored partial then runs through setPartial
// again, so the texts may come before or after it.
void MrLoadingBody::setTexts(const QString &sourceText, const QList<MrLoadingRef> &refs)
{
    _sourceText = sourceText;
    _refs = refs;
    if (_passagesShown) {
        _passagesShown = false;
        _tinted.clear();
    }
    setPartial(_partial);
}

// The first entry whose label is equal, either as it stands or after both sides go through _norm,
// supplies the highlights. No match gives an empty list, which the callers treat as a passage that
// is not tinted yet.
QList<ReferenceHighlight> MrLoadingBody::refHighlights(const QString &label) const
{
    if (!_partial)
        return {};
    for (const PerReference &entry : _partial->references)
        if (entry.ref == label || multi_reference_labels::_norm(entry.ref) == multi_reference_labels::_norm(label))
            return entry.targetHighlights;
    return {};
}

void MrLoadingBody::setPartial(const std::optional<MultiReferenceWeight> &partial)
{
    // Stored first, because refHighlights below reads _partial and not the argument.
    _partial = partial;
    // One highlight is enough, in the source or in a reference listed in _refs; entries for other
    // labels do not count.
    bool anyHighlight = partial && !partial->sourceHighlights.isEmpty();
    for (const MrLoadingRef &ref : _refs)
        anyHighlight = anyHighlight || !refHighlights(ref.ref).isEmpty();
    if (analysisAggregationComplete(mrPercentsOf(partial), anyHighlight))
        rebuildPassages();
    // Not tied to the condition above: the dimensions are passed on even while the passages are
    // still held back.
    if (partial)
        _dimensionsSlot->setDimensions(partial->dimensions);
}

void MrLoadingBody::rebuildPassages()
{
    QList<ReferenceHighlight> source;
    if (_partial)
        for (const SourceMultiHighlight &highlight : _partial->sourceHighlights)
            source.push_back({highlight.text, highlight.dimension});
    // One flag for the source, then one per reference in _refs order, even for those with an empty
    // text. Highlights in the source and in the second of two references give {true, false, true}.
    QList<bool> tinted{!source.isEmpty()};
    for (const MrLoadingRef &ref : _refs)
        tinted.push_back(!refHighlights(ref.ref).isEmpty());
    // Each card changes once: from the wave to its tinted text.
    const bool first = !_passagesShown;
    // After the first build only a change in these flags rebuilds the cards. Further highlights
    // for a passage that is already tinted do not cause a rebuild by themselves.
    if (!first && tinted == _tinted)
        return;
    _passagesShown = true;
    _tinted = tinted;
    QLayout *layout = _passages->layout();
    // takeAt hands over the layout item, which does not own its widget, so both are deleted. A
    // spacing is an item without a widget, and deleting null does nothing.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Holds because analysisLoadingList set this layout up with rwColumnOf. The box layout type is
    // needed for addSpacing.
    auto *column = static_cast<QVBoxLayout *>(layout);
    if (!_sourceText.isEmpty()) {
        auto *reveal = new AnalysisReveal(rwPassage(_sourceLabel, _sourceText, source), 0ms, first);
        reveal->setObjectName(QStringLiteral("source-passage"));
        column->addWidget(reveal);
        column->addSpacing(14);
    }
    for (qsizetype k = 0; k < _refs.size(); ++k) {
        const MrLoadingRef &ref = _refs[k];
        // An empty text is never shown but keeps its place in the stagger.
        if (ref.text.isEmpty())
            continue;
        // The source has no delay and the references get 160, 320, 480 ms and so on. If the second
        // text is empty, the third still gets 480. On a later rebuild first is false, so the cards
        // are swapped without a new reveal.
        auto *reveal = new AnalysisReveal(rwPassage(ref.ref, ref.text, refHighlights(ref.ref)),
                                          std::chrono::milliseconds((k + 1) * 160), first);
        reveal->setObjectName(QStringLiteral("ref-passage-") + ref.ref);
        column->addWidget(reveal);
        column->addSpacing(12);
    }
    column->addSpacing(2);
    _passages->show();
}

QWidget *mrWitnessChips(const MultiReferenceWeight &result, std::optional<int> focused,
                        const std::function<void(std::optional<int>)> &onFocus)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("MrWitnessChips"));
    if (result.references.isEmpty()) {
        box->setFixedHeight(0);
        return box;
    }
    auto *column = rwColumnOf(box);
    column->addWidget(new KitText(QStringLiteral("Highlight by"),
                                  {.font = kitFont(11, 700, 0.2), .colour = [] { return AppColors::textMuted(); }}));
    column->addSpacing(8);
    // An empty optional equals no number, so without a focus only "All" is selected. The callbacks
    // copy onFocus, since it is just a reference here and the chips outlive this call.
    QList<QWidget *> chips{new MrChip(QStringLiteral("All"), AppColors::primary(), !focused,
                                      [onFocus] { onFocus(std::nullopt); }, false)};
    for (int i = 0; i < result.references.size(); ++i)
        chips.push_back(new MrChip(result.references[i].ref, AppColors::primary(), focused == i + 1,
                                   [onFocus, i] { onFocus(i + 1); }, true));
    column->addWidget(mrWrapRow(chips));
    return box;
}

QWidget *mrSynthesisBody(const QString &sourceLabel, const QString &sourceText, const MultiReferenceWeight &result,
                         const QMap<QString, QString> &refTextByRef, std::optional<int> focused,
                         const std::function<void(std::optional<int>)> &onFocus)
{
    auto *inner = new QWidget;
    auto *list = rwColumnOf(inner);
    RwHighlightCardParts source{.title = sourceLabel, .text = sourceText, .highlights = mrFocusedHighlights(result, focused)};
    if (!result.references.isEmpty())
        source.footer = mrWitnessChips(result, focused, onFocus);
    auto *sourceCard = new RwHighlightCard(std::move(source));
    sourceCard->setObjectName(QStringLiteral("MrSourceCard"));
    list->addWidget(sourceCard);
    // Focus is 1-based, so 2 picks references[1]. A value outside 1 to size, or a reference
    // without text, adds no card.
    if (focused && *focused >= 1 && *focused <= result.references.size()) {
        const PerReference &entry = result.references[*focused - 1];
        const QString text = multiRefText(refTextByRef, entry.ref);
        if (!text.isEmpty()) {
            list->addSpacing(10);
            auto *card = new RwHighlightCard({.title = entry.ref, .text = text, .highlights = entry.targetHighlights});
            card->setObjectName(QStringLiteral("MrFocusedCard"));
            list->addWidget(card);
        }
    }
    mrAddWeighing(*list, result.dimensions, result.summary);
    QScrollArea *scroll = rwScroll(inner);
    scroll->setObjectName(QStringLiteral("MrSynthesisTab"));
    return scroll;
}

QWidget *mrReferencesBody(const MultiReferenceWeight &result, const QMap<QString, QString> &refTextByRef, int selected,
                          const std::function<void(int)> &onSelect)
{
    const PerReference *shown = mrShownReference(result, selected);
    if (!shown)
        return new RwTabEmpty(QStringLiteral("Per-reference breakdowns are available in Deep Analysis."));
    auto *inner = new QWidget;
    auto *list = rwColumnOf(inner);
    QList<QWidget *> chips;
    // Compared by address, so a single chip is marked even when two references share a label.
    // onSelect gets the index from 0, unlike onFocus.
    for (int i = 0; i < result.references.size(); ++i)
        chips.push_back(new MrChip(result.references[i].ref, AppColors::primary(), &result.references[i] == shown,
                                   [onSelect, i] { onSelect(i); }, true));
    list->addWidget(mrWrapRow(chips));
    list->addSpacing(14);
    auto *card = new RwHighlightCard(
        {.title = shown->ref, .text = multiRefText(refTextByRef, shown->ref), .highlights = shown->targetHighlights});
    card->setObjectName(QStringLiteral("MrReferenceCard"));
    list->addWidget(card);
    mrAddWeighing(*list, shown->dimensions, shown->summary);
    QScrollArea *scroll = rwScroll(inner);
    scroll->setObjectName(QStringLiteral("MrReferencesTab"));
    return scroll;
}

QWidget *mrEvidenceBody(const MultiReferenceWeight &result, int selected, VerseActionsServices services)
{
    // The same choice as in mrReferencesBody, so both tabs show the same reference for the same
    // result and index.
    const PerReference *shown = mrShownReference(result, selected);
    if (!shown)
        return new RwTabEmpty(QStringLiteral("Evidence is available per reference in Deep Analysis."));
    return new RwEvidence(shown->evidence, kMrNoEvidence, std::move(services));
}

} // namespace lectorio
