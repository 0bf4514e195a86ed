/*
 * Builds two bands for choosing a second text: a tappable row with a badge, hint and switch, and a
 * column of chips for pairs read before. Neither keeps state that changes: each is built from the
 * values passed in and reports a tap through its callback, so showing a new state takes a new
 * widget. Both paint the same tinted background with a line along the bottom.
 */
#include "features/reader_core/presentation/translation/translation_parallel_rows.h"

#include "constants/bible_translations.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>


namespace lectorio {

namespace {

ChipLook pairChipLook()
{
    return {.font = kitFont(11.5, 700, 0.2),
            .height = 28,
            .margin = 0.5,
            .idle = {.fill = &AppColors::surface, .outline = &AppColors::border, .ink = &AppColors::textSecondary,
                     .pressInk = &AppColors::text},
            .selected = {.fill = &AppColors::primary, .outline = &AppColors::primary, .ink = &AppColors::background,
                         .pressInk = &AppColors::text},
            .press = ChipLook::Press::overBox,
            .pressAlpha = 0.08};
}

QString hintFor(bool on)
{
    return on ? QStringLiteral("Tap a text to read it\nbeneath each verse") : QStringLiteral("A second text\nbeneath each verse");
}

QString abbreviationOrUpper(const QString &id)
{
    // An id the lookup does not find stands in for its own abbreviation, so "abc" shows as "ABC"
    // and the label still has both sides.
    const BibleTranslation *translation = translationById(id);
    return translation ? translation->abbreviation : id.toUpper();
}

// The 30 × 30 box with the view-agenda icon, filled when parallel reading is on.
class ParallelBadge final : public QWidget {
public:
    ParallelBadge(bool on, QWidget *parent) : QWidget(parent), _on(on) { setFixedSize(30, 30); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QPainterPath box = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(9));
        painter.fillPath(box, _on ? AppColors::primary() : AppColors::surface());
        painter.setPen(QPen(_on ? AppColors::primary() : AppColors::border(), 1));
        painter.drawPath(box);
        // The icon is centred in the 30 wide box: 6.5 + 17 + 6.5 = 30.
        paintIcon(painter, QRectF(6.5, 6.5, 17, 17), QStringLiteral("view_agenda_outlined"), std::nullopt,
                  _on ? AppColors::background() : AppColors::textMuted(), 17);
    }

private:
    bool _on;
};

void paintDropdownBand(QWidget &widget)
{
    QPainter painter(&widget);
    painter.fillRect(widget.rect(), withAlpha(AppColors::background(), 0.6));
    // The line takes the lowest pixel row of the widget itself, so stacked bands are divided
    // without a separate widget between them.
    painter.fillRect(QRectF(0, widget.height() - 1, widget.width(), 1), AppColors::border());
}

} // namespace

TranslationParallelRow::TranslationParallelRow(bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : TapSurface([onChanged, value] { if (onChanged) onChanged(!value); }, parent), _value(value)
{
    auto *layout = paddedRow(this, QMargins(14, 10, 14, 10), 10);
    layout->addWidget(new ParallelBadge(value, this));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new KitText(QStringLiteral("Parallel"), {.font = kitFont(15, 700), .colour = &AppColors::text, .wrap = false}));
    _hint = new KitText(hintFor(value), {.font = kitFont(11.5), .colour = &AppColors::textMuted, .maxLines = 3});
    texts->addWidget(_hint);
    // The stretch gives the texts all the spare width, which pushes the switch to the right edge.
    layout->addLayout(texts, 1);
    // The switch takes the callback directly, without the negation the row's own tap applies.
    _switch = new KitSwitch(value, onChanged, QStringLiteral("Parallel reading"));
    layout->addWidget(_switch, 0, Qt::AlignVCenter);
}

QString TranslationParallelRow::hint() const { return _hint->text(); }

void TranslationParallelRow::paintEvent(QPaintEvent *) { paintDropdownBand(*this); }

TranslationRecentPairsRow::TranslationRecentPairsRow(const QList<TranslationPair> &pairs, const TranslationPair &current,
                                                     std::function<void(const TranslationPair &)> onPick, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = paddedColumn(this, QMargins(14, 10, 14, 12), 6);
    layout->addWidget(new KitText(QStringLiteral("RECENT PAIRS"),
                                  {.font = kitFont(10.5, 700, 0.8), .colour = &AppColors::textMuted, .wrap = false}));
    auto *chips = new QWidget;
    auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, chips);
    for (const TranslationPair &pair : pairs) {
        // The pair is captured by value: the loop variable refers into the caller's list, which
        // may be gone by the time the chip is tapped. A chip is selected when both its texts match
        // the current pair, and more than one can be if the list repeats it.
        auto *chip = new SelectableChip(pairLabel(pair), pair == current, [onPick, pair] {
            if (onPick)
                onPick(pair);
        }, pairChipLook());
        chip->announce(QStringLiteral("Read "));
        // The same state is kept as a dynamic property, so it can be read from the chip with
        // property("selected").
        chip->setProperty("selected", pair == current);
        wrap->addWidget(chip);
    }
    layout->addWidget(chips);
}

// The search has to be recursive, because the chips sit in the inner wrapping widget and not
// directly under this one.
QList<SelectableChip *> TranslationRecentPairsRow::chips() const { return findChildren<SelectableChip *>(); }

QString TranslationRecentPairsRow::pairLabel(const TranslationPair &pair)
{
    return abbreviationOrUpper(pair.primary) + QStringLiteral(" + ") + abbreviationOrUpper(pair.second);
}

void TranslationRecentPairsRow::paintEvent(QPaintEvent *) { paintDropdownBand(*this); }

} // namespace lectorio
