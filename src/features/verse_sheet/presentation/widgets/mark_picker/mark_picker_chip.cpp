/*
 * Builds the picker's small chips from one shared look and holds them in a row that scrolls
 * sideways without showing a scroll bar. The row is a scroll area around a strip whose layout ends
 * in a permanent stretch; adding a chip depends on that stretch staying last, and looking chips up
 * passes over it.
 */
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_chip.h"

#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

namespace lectorio {
namespace {

constexpr double kMarkChipPadX = 12.0;
constexpr double kChipDotSize = 9.0;
constexpr double kChipDotGap = 6.0;
constexpr int kMarkChipHeight = 30;
constexpr double kMaxLabelWidth = 120.0;

} // namespace

SelectableChip *makeMarkPickerChip(const QString &label, bool selected, std::function<void()> onTap,
                                   std::optional<QColor> dot)
{
    auto *chip = new SelectableChip(label, selected, std::move(onTap),
                                    {.font = kitFont(12, 600),
                                     .height = kMarkChipHeight,
                                     .padding = kMarkChipPadX,
                                     .maxLabelWidth = kMaxLabelWidth,
                                     .idle = {.fill = &AppColors::background,
                                              .outline = &AppColors::border,
                                              .ink = &AppColors::textSecondary},
                                     .selected = {.fill = &AppColors::surface,
                                                  .outline = &AppColors::primary,
                                                  .outlineWidth = 1.5,
                                                  .ink = &AppColors::text},
                                     .centred = false,
                                     .leadSize = kChipDotSize,
                                     .leadGap = kChipDotGap});
    if (dot)
        chip->setLeadingDot(*dot);
    chip->announce();
    return chip;
}

// The layout is created on _strip, so _strip must stay declared before _layout in the class, as
// members are initialised in that order.
MarkChipRow::MarkChipRow(QWidget *parent) : QScrollArea(parent), _strip(new QWidget), _layout(new QHBoxLayout(_strip))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the strip grow to the viewport when the chips are few, while its minimum size still
    // makes it scroll when they are many.
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    _strip->setAutoFillBackground(false);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(kGap);
    // Takes up the spare width, so a few chips stay together at the start instead of spreading
    // out.
    _layout->addStretch(1);
    // QScrollArea wants the layout in place before this call, which also makes it the owner of the
    // strip, created without a parent.
    setWidget(_strip);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MarkChipRow::addChip(SelectableChip *chip)
{
    chip->setParent(_strip);
    // Inserts just before the closing stretch: with two chips the layout counts three items, so
    // the new chip goes in at index 2.
    _layout->insertWidget(_layout->count() - 1, chip, 0, Qt::AlignVCenter);
}

QList<SelectableChip *> MarkChipRow::chips() const
{
    QList<SelectableChip *> out;
    // The stretch has no widget, and qobject_cast turns that null into null, so it is skipped.
    for (int i = 0; i < _layout->count(); ++i)
        if (auto *chip = qobject_cast<SelectableChip *>(_layout->itemAt(i)->widget()))
            out.append(chip);
    return out;
}

// Labels need not be unique: the first match in row order is returned, or null if there is none.
SelectableChip *MarkChipRow::chip(const QString &label) const
{
    for (SelectableChip *chip : chips())
        if (chip->label() == label)
            return chip;
    return nullptr;
}

void MarkChipRow::wheelEvent(QWheelEvent *event)
{
    // A mouse wheel moves the row sideways.
    const QPoint delta = event->angleDelta();
    // Sideways movement wins over vertical. An ordinary wheel notch is 120 units, so it moves the
    // row by 60, and setValue keeps the result within the bar's range.
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
    // Accepted even when the row is already at an end, so the event isn't passed on to a parent
    // that scrolls.
    event->accept();
}

} // namespace lectorio
