/*
 * Builds the card's top row in two stages: the constructor lays out portrait, names and copy
 * button as plain widgets, then _linkIfKnown wraps the portrait and names in a pressable link.
 * That second stage runs once straight away and again when the directory reports it has loaded,
 * and whichever run first finds the commentator does the work. A name the lookup does not find
 * leaves the row plain, with a null link.
 */
#include "features/commentaries/presentation/widgets/commentary_voice_header.h"

#include "features/commentaries/application/commentary_source_link.h"
#include "features/commentaries/presentation/widgets/commentary_portrait.h"
#include "services/commentators/commentator_directory.h"
#include "services/commentators/commentator_lookup.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

// The options are moved into _options first, so the body must read _options and not the emptied
// parameter.
CommentaryVoiceHeader::CommentaryVoiceHeader(CommentaryVoiceHeaderOptions options, const CommentaryCardTapClaim &claim,
                                             QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _claim(claim)
{
    _identity = new QWidget;
    auto *identityRow = flushRow(_identity, 12);
    _portrait = new CommentaryPortrait(_options.portraitPath);
    identityRow->addWidget(_portrait, 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    // The colour is a callback that tests _link, so the name turns to the primary colour once the
    // link exists.
    _name = new KitText(_options.authorName, {.font = kitFont(15, 700),
                                             .colour = [this] { return _link ? AppColors::primary() : AppColors::text(); },
                                             .wrap = false});
    _name->setObjectName(QStringLiteral("commentatorName"));
    names->addWidget(_name);
    const QString subtitle = _options.subtitle.value_or(QString()).trimmed();
    // A missing or blank subtitle creates no label, so subtitle() can return null.
    if (!subtitle.isEmpty()) {
        _subtitle = new KitText(subtitle, {.font = kitFont(11.5), .colour = [] { return AppColors::textMuted(); },
                                           .wrap = false, .lineHeight = 1.2});
        names->addWidget(_subtitle);
    }
    identityRow->addLayout(names, 1);

    _row = flushRow(nullptr, 8);
    // The 4 px side inset stands in for the link's own padding. _linkIfKnown clears it when the
    // link brings the same 4 px, so the name does not shift sideways.
    _identity->setContentsMargins(4, 0, 4, 0);
    _row->addWidget(_identity, 1);
    _copy = new PaintedIconButton(QSize(32, 32),
                                  {.icon = QStringLiteral("content_copy"), .iconSize = 18, .iconColour = AppColors::textMuted()},
                                  _options.onCopy);
    _copy->setTip(QStringLiteral("Copy commentary"));
    CommentaryCardTapOwner::wrap(_copy, claim);
    _row->addWidget(_copy, 0, Qt::AlignVCenter);

    auto *column = paddedColumn(this, QMargins(0, 0, 0, 12), 0);
    column->addLayout(_row);
    // The row must already hold _identity and belong to the column, because this call may swap the
    // widget at once.
    _linkIfKnown();
    CommentatorDirectory::whenLoaded(this, [this] { _linkIfKnown(); });
}

void CommentaryVoiceHeader::_linkIfKnown()
{
    const std::optional<CommentatorRef> commentator = CommentatorLookup::byName(_options.authorName);
    // An existing link ends the call, so the second run cannot wrap _identity twice.
    if (_link || !commentator)
        return;
    const QString location = commentatorPageLocation(commentator->id, _options.bookId);
    // _identity leaves the row before the link takes it over; the link then goes in at index 0
    // with the same stretch, keeping the copy button at the right.
    _row->removeWidget(_identity);
    _identity->setContentsMargins(0, 0, 0, 0);
    _link = new PressableRow(
        _identity, [open = _options.openLocation, location] { if (open) open(location); }, QMargins(4, 2, 4, 2),
        CornerRadii::all(8), _options.authorName + QStringLiteral(". Open their page."));
    CommentaryCardTapOwner::wrap(_link, _claim);
    _row->insertWidget(0, _link, 1);
    // Setting _link changes what the colour callback returns, but the label needs a repaint to
    // show it.
    _name->update();
}

} // namespace lectorio
