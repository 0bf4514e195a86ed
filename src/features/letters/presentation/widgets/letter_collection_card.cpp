/*
 * Assembles a catalogue card for one letter collection from its inputs. All widgets are made in
 * the constructor, and no method here applies new inputs afterwards, so a changed install state
 * calls for a new card. What to show and which action fits comes from the inputs' own methods;
 * texts() and openLabel() read the answer back from the built widgets.
 */
#include "features/letters/presentation/widgets/letter_collection_card.h"

#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "shared/widgets/catalog/catalog_open_action.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/library_part_chips.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

// The parameter is moved from in the initialiser, so the body must read _inputs, not inputs.
LetterCollectionCard::LetterCollectionCard(LetterCollectionCardInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("LetterCollectionCard:") + _inputs.entry.id);
    const LetterCollectionCatalogEntry &entry = _inputs.entry;
    auto *ground = new DecoratedBox([] { return gradientCardDecoration(16, {.shadow = false}); });
    auto *row = paddedRow(ground, QMargins(14, 14, 14, 14), 14);
    _portrait = new CatalogCardPortrait(entry.portraitUrl, QStringLiteral("mail_outline"));
    row->addWidget(_portrait, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(new KitText(entry.author, {.font = kitFont(16, 700)}));
    column->addWidget(new KitText(_inputs.metaLine(), {.font = kitFont(12, 500), .colour = &AppColors::textMuted}));
    // Both an absent and an empty description add no widget, so the column has no blank line or
    // doubled spacing there.
    if (entry.description && !entry.description->isEmpty())
        column->addWidget(
            new KitText(*entry.description, {.font = kitFont(13), .colour = &AppColors::textSecondary, .maxLines = 2}));
    if (const QString sizes = _inputs.sizeLine(); !sizes.isEmpty()) {
        auto *line = new KitText(sizes, {.font = kitFont(12), .colour = &AppColors::textMuted});
        line->setObjectName(QStringLiteral("LetterCollectionSizeLine"));
        column->addWidget(line);
    }
    column->addSpacing(4);
    column->addWidget(new CatalogOpenAction(_inputs.openActionLabel()));
    column->addWidget(catalogOfflineCaption());
    column->addSpacing(4);
    auto *controls = new QHBoxLayout;
    controls->setSpacing(8);
    // State and action of each part come from the same inputs, so that a chip showing an installed
    // text carries the removal and one showing an available text the installation.
    _chips = new LibraryPartChips({.textState = _inputs.textState(),
                                   .narrationState = _inputs.shownNarrationState(),
                                   .textProgress = _inputs.progress,
                                   .narrationProgress = _inputs.narrationProgress,
                                   .onText = _inputs.textAction(),
                                   .onNarration = _inputs.narrationAction()});
    controls->addWidget(_chips, 1);
    // Without the control _remove stays null, which is how removeButton() says that removal isn't
    // offered.
    if (_inputs.showsRemoveControl()) {
        auto *remove = new PaintedIconButton(
            QSize(36, 36), {.icon = QStringLiteral("delete_outline"), .iconSize = 20, .iconColour = AppColors::textMuted()},
            _inputs.onRemove);
        remove->setObjectName(QStringLiteral("LetterCollectionRemove"));
        remove->setTip(QStringLiteral("Remove from device"));
        _remove = remove;
        controls->addWidget(remove, 0, Qt::AlignVCenter);
    }
    column->addLayout(controls);
    // Until now the column had no parent widget; joining the row makes its texts and controls
    // children of the ground, where findChildren() can reach them.
    row->addLayout(column, 1);

    // The whole ground opens the collection, while the chips and the remove button inside it carry
    // their own actions. The radius of 16 repeats the ground's, so the two outlines coincide.
    auto *card = new InteractiveCard(ground, _inputs.onOpen, CornerRadii::all(16));
    auto *layout = flushColumn(this);
    layout->addWidget(card);
}

QStringList LetterCollectionCard::texts() const
{
    QStringList all;
    // Searches the whole tree, so kit texts nested inside child widgets are included too.
    for (KitText *text : findChildren<KitText *>())
        all.append(text->text());
    return all;
}

QString LetterCollectionCard::openLabel() const
{
    const auto *open = findChild<CatalogOpenAction *>();
    // Empty when no open action is found among the children.
    return open ? open->label() : QString();
}

} // namespace lectorio
