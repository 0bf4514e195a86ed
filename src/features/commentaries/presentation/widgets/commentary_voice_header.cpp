#include "features/commentaries/presentation/widgets/commentary_voice_header.h"

#include "features/commentaries/application/commentary_source_link.h"
#include "features/commentaries/presentation/widgets/commentary_portrait.h"
#include "services/commentators/commentator_lookup.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

CommentaryVoiceHeader::CommentaryVoiceHeader(CommentaryVoiceHeaderOptions options, const CommentaryCardTapClaim &claim,
                                             QWidget *parent)
    : QWidget(parent)
{
    const std::optional<CommentatorRef> commentator = CommentatorLookup::byName(options.authorName);
    auto *identity = new QWidget;
    auto *identityRow = flushRow(identity, 12);
    _portrait = new CommentaryPortrait(options.portraitPath);
    identityRow->addWidget(_portrait, 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    const bool found = commentator.has_value();
    _name = new KitText(options.authorName, {.font = kitFont(15, 700),
                                             .colour = [found] { return found ? AppColors::primary() : AppColors::text(); },
                                             .wrap = false});
    _name->setObjectName(QStringLiteral("commentatorName"));
    names->addWidget(_name);
    const QString subtitle = options.subtitle.value_or(QString()).trimmed();
    if (!subtitle.isEmpty()) {
        _subtitle = new KitText(subtitle, {.font = kitFont(11.5), .colour = [] { return AppColors::textMuted(); },
                                           .wrap = false, .lineHeight = 1.2});
        names->addWidget(_subtitle);
    }
    identityRow->addLayout(names, 1);

    auto *row = flushRow(nullptr, 8);
    if (commentator) {
        const QString location = commentatorPageLocation(commentator->id, options.bookId);
        _link = new PressableRow(
            identity, [open = options.openLocation, location] { if (open) open(location); }, QMargins(4, 2, 4, 2),
            CornerRadii::all(8), options.authorName + QStringLiteral(". Open their page."));
        CommentaryCardTapOwner::wrap(_link, claim);
        row->addWidget(_link, 1);
    } else {
        identity->setContentsMargins(4, 0, 4, 0);
        row->addWidget(identity, 1);
    }
    _copy = new PaintedIconButton(QSize(32, 32),
                                  {.icon = QStringLiteral("content_copy"), .iconSize = 18, .iconColour = AppColors::textMuted()},
                                  options.onCopy);
    _copy->setTip(QStringLiteral("Copy commentary"));
    CommentaryCardTapOwner::wrap(_copy, claim);
    row->addWidget(_copy, 0, Qt::AlignVCenter);

    auto *column = paddedColumn(this, QMargins(0, 0, 0, 12), 0);
    column->addLayout(row);
}

} // namespace lectorio
