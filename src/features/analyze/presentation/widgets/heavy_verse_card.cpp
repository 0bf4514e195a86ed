/*
 * Stacks three single-line texts, the topic with its weight, the passage and the verse line, in a
 * decorated box, and wraps that box in a pressable that receives the tap callback.
 */
#include "features/analyze/presentation/widgets/heavy_verse_card.h"

#include "features/analyze/presentation/widgets/analyze_card_style.h"
#include "features/analyze/presentation/widgets/analyze_pressable.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

// The weight is printed as it stands, so it must already be a percentage: 61 reads as 61%, with no
// scaling.
QString HeavyVerseCard::kickerText(const HeavyVerse &verse)
{
    return verse.topic.toUpper() + QStringLiteral(" · ") + QString::number(verse.weight) + QLatin1Char('%');
}

HeavyVerseCard::HeavyVerseCard(const HeavyVerse &verse, std::function<void()> onTap, std::optional<int> width,
                               QWidget *parent)
    : QWidget(parent), _verse(verse)
{
    auto *box = new DecoratedBox(analyzeCardDecoration([] { return AppColors::background(); }, 14));
    auto *column = paddedColumn(box, QMargins(11, 10, 11, 10), 3);
    column->addWidget(new KitText(kickerText(verse), {.font = kitFont(9.5, 800, 1.0),
                                                      .colour = [] { return QColor::fromRgba(0xFF8A93A3); },
                                                      .wrap = false}));
    column->addWidget(new KitText(verse.ref.label(), {.font = kitFont(13, 800), .wrap = false}));
    column->addWidget(new KitText(verse.line, {.font = kitFont(11), .colour = [] { return AppColors::textSecondary(); },
                                               .wrap = false}));
    // Takes up spare height, so the lines stay together at the top when the card is made taller
    // than its text.
    column->addStretch(1);
    auto *outer = flushColumn(this);
    // The 14 matches the box's corner radius above; change both together.
    outer->addWidget(new AnalyzePressable(box, std::move(onTap), 14));
    if (width)
        setFixedWidth(*width);
}

} // namespace lectorio
