/*
 * Lays out one hymn as a row: picture, a column of texts, the download control and the play
 * button. The first tradition decides both the chip beside the title and the accent of the play
 * button, so the order of the list passed in matters. The constructor does the whole build and the
 * card keeps no copy of the hymn, so changed data needs a new card.
 */
#include "features/hymns/presentation/widgets/tab/hymn_list_card.h"

#include "features/hymns/application/hymns_tab_index.h"
#include "features/hymns/presentation/widgets/hymn_card_pieces.h"
#include "features/hymns/presentation/widgets/hymn_download_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/title_and_badge.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/tradition_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

QColor hymnAccentColour(const QStringList &traditions)
{
    return traditions.isEmpty() ? AppColors::primary() : traditionColor(traditions.first());
}

HymnListCard::HymnListCard(const Hymn &hymn, const QStringList &traditions, const QStringList &topicIds,
                           const HymnCardServices &services, QWidget *parent)
    : QWidget(parent)
{
    // The id in the name tells the cards of one list apart when they are looked up by object name.
    setObjectName(QStringLiteral("HymnListCard:") + hymn.id);
    auto *outer = flushColumn(this);
    auto *ground = new DecoratedBox([] { return gradientCardDecoration(12, {.shadow = false}); });
    outer->addWidget(ground);
    auto *row = paddedRow(ground, QMargins(12, 12, 12, 12), 0);
    row->addWidget(new HymnLeadingThumb(hymn.author, traditions, 44), 0, Qt::AlignTop);
    row->addSpacing(12);

    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *title = new KitText(hymn.title, {.font = kitFont(15, 700), .maxLines = 2});
    title->setObjectName(QStringLiteral("HymnListCardTitle"));
    if (traditions.isEmpty()) {
        column->addWidget(title);
    } else {
        auto *chip = new HymnTraditionChip(hymnTraditionLabel(traditions.first()), traditionColor(traditions.first()));
        column->addWidget(new TitleAndBadge(title, chip));
    }
    // An empty meta line adds no label, which spares the column a blank line and its 4 px gap.
    if (const QString meta = hymnMetaLine(hymn); !meta.isEmpty()) {
        auto *line = new KitText(meta, {.font = kitFont(12), .colour = &AppColors::textMuted, .maxLines = 2});
        line->setObjectName(QStringLiteral("HymnListCardMeta"));
        column->addWidget(line);
    }
    if (!topicIds.isEmpty())
        column->addWidget(new HymnTopicChipRow(topicIds));
    // Takes the spare height, so the texts stay at the top beside the picture while the two
    // controls are centred.
    column->addStretch(1);
    row->addLayout(column, 1);

    row->addSpacing(8);
    row->addWidget(new HymnDownloadButton(hymn.id, traditions, hymn.version, 24, services.connectivity), 0,
                   Qt::AlignVCenter);
    row->addSpacing(4);
    row->addWidget(new HymnCardPlayButton(hymn, traditions, hymnAccentColour(traditions), 40, services.player,
                                          services.router),
                   0, Qt::AlignVCenter);
}

} // namespace lectorio
