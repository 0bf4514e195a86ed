/*
 * Shows the chips that fit the query's mode and keeps their selection in step with it. setState
 * compares the mode with the key of the row in the switcher: the same mode only moves the
 * selection, another has buildRow make a new row to fade in. Taps go out through the two callbacks
 * with the chip's value.
 */
#include "features/analyze/presentation/widgets/analyze_mode_chips.h"

#include "features/analyze/application/analyze_hub_texts.h"
#include "features/analyze/presentation/widgets/analyze_edge_fade.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

constexpr auto kChipSelectMs = 150ms;
constexpr auto kRowFadeMs = 200ms;
constexpr auto kRowResizeMs = 250ms;
constexpr int kChipHeight = 30;
// Two more than a chip, which leaves 1 above and 1 below a centred chip.
constexpr int kChipRowHeight = 32;
constexpr double kChipSide = 13;
constexpr double kChipBorder = 1.5;

// The selected chip is filled with the text colour; the change of state eases.
ChipLook modeChipLook()
{
    return {.font = kitFont(12.5, 700),
            .height = kChipHeight,
            .padding = kChipSide,
            .idle = {.fill = &AppColors::surface, .outline = &AppColors::border, .outlineWidth = kChipBorder,
                     .ink = &AppColors::textSecondary},
            .selected = {.fill = &AppColors::text, .outline = &AppColors::text, .outlineWidth = kChipBorder,
                         .ink = &AppColors::background},
            .selectEase = kChipSelectMs};
}

QString modeKey(AnalyzeMode mode) { return QString::number(int(mode)); }

} // namespace

AnalyzeModeChips::AnalyzeModeChips(const AnalyzeQueryState &state, std::function<void(WeightKind)> onWeightKind,
                                   std::function<void(AnalyzeLinkType)> onReferenceType, QWidget *parent)
    : QWidget(parent), _onWeightKind(std::move(onWeightKind)), _onReferenceType(std::move(onReferenceType)),
      _switcher(new AnalyzeSwitcher(kRowFadeMs, kRowResizeMs))
{
    auto *column = flushColumn(this);
    column->addWidget(_switcher);
    setState(state);
}

void AnalyzeModeChips::setState(const AnalyzeQueryState &state)
{
    const AnalyzeMode mode = state.mode();
    // The key alone isn't enough: a synthesis has no row, so it goes on to show nothing again
    // instead of looking for chips.
    if (_switcher->key() == modeKey(mode) && _switcher->content()) {
        const QList<SelectableChip *> shown = chips();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // Chips are told apart by position, so this order must match the one in buildRow. With
            // the topic weight chosen, chip 0 compares true with false and is off, while chip 1
            // compares false with false and is on. A link chip's position is its index in
            // kAnalyzeLinkTypes.
            const bool selected = mode == AnalyzeMode::verseWeight
                                      ? (i == 0) == (state.weightKind == WeightKind::interpretive)
                                      : kAnalyzeLinkTypes[size_t(i)] == state.referenceType;
            shown[i]->setSelected(selected);
        }
        return;
    }
    _switcher->show(mode == AnalyzeMode::synthesis ? nullptr : buildRow(state), modeKey(mode));
}

QList<SelectableChip *> AnalyzeModeChips::chips() const
{
    // The content is the scroll area, not the strip; findChildren searches all levels and so
    // reaches the chips inside it.
    QWidget *row = _switcher->content();
    return row ? row->findChildren<SelectableChip *>() : QList<SelectableChip *>{};
}

QWidget *AnalyzeModeChips::buildRow(const AnalyzeQueryState &state)
{
    auto *strip = new QWidget;
    auto *chips = flushRow(strip, 7);
    // The chips' callbacks hold a guarded pointer, so a tap that arrives after this widget is gone
    // does nothing.
    QPointer<AnalyzeModeChips> self(this);
    if (state.mode() == AnalyzeMode::verseWeight) {
        for (WeightKind kind : {WeightKind::interpretive, WeightKind::topic})
            chips->addWidget(new SelectableChip(weightKindLabel(kind), kind == state.weightKind, [self, kind] {
                if (self && self->_onWeightKind)
                    self->_onWeightKind(kind);
            }, modeChipLook()), 0, Qt::AlignVCenter);
    } else {
        // A synthesis would land here too, but setState passes no row for it and doesn't call
        // this.
        for (AnalyzeLinkType type : kAnalyzeLinkTypes)
            chips->addWidget(new SelectableChip(analyzeLinkTypeLabel(type), type == state.referenceType, [self, type] {
                if (self && self->_onReferenceType)
                    self->_onReferenceType(type);
            }, modeChipLook()), 0, Qt::AlignVCenter);
    }
    chips->addStretch(1);
    strip->setFixedHeight(kChipRowHeight);
    auto *scroll = new QScrollArea;
    makePlainHorizontalStrip(*scroll, strip);
    scroll->setFixedHeight(kChipRowHeight);
    AnalyzeEdgeFade::over(scroll, 40);
    return scroll;
}

} // namespace lectorio
