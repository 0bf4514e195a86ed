/*
 * Builds a tappable card from a passage: a book icon, the formatted reference over at most two
 * lines of text, and a chevron. All of it happens in the constructor, and no member keeps the
 * passage, so showing another one takes a new card.
 */
#include "features/topics/presentation/widgets/topic_passage_card.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/reference_format.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

TopicPassageCard::TopicPassageCard(const BiblePassage &passage, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicPassageCard:") + passage.id);
    auto *face = new DecoratedBox([] { return gradientCardDecoration(kRadius, {.shadow = false}); });
    auto *row = paddedRow(face, QMargins(14, 12, 10, 12), 12);
    row->addWidget(new KitIcon(QStringLiteral("menu_book_outlined"), 22, &AppColors::primary), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new KitText(formatReference(passage), {.font = kitFont(16, 700), .wrap = false}));
    texts->addWidget(new KitText(passage.text, {.font = kitFont(14), .colour = &AppColors::textMuted, .maxLines = 2}));
    // The stretch gives the texts all spare width, which keeps the chevron at the right edge.
    row->addLayout(texts, 1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, &AppColors::textMuted), 0, Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(this);
    // The bottom margin is part of the widget, so stacked cards stand 12 px apart without spacing
    // from their list.
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(new InteractiveCard(face, std::move(onTap), CornerRadii::all(kRadius)));
}

} // namespace lectorio
