/*
 * Builds a section card from two nested widgets: a plain outer one that carries the gap below, and
 * a decorated box that stacks title, subtitle and child. `empty` goes through the same constructor
 * with a note as its child, so a section without rows gets the same frame and spacing.
 */
#include "features/library/presentation/widgets/library_section_card.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kSectionCardRadius = 16;
constexpr int kSectionCardInset = 16;
constexpr int kSectionCardBelow = 14;
constexpr int kSectionChildGap = 14;

} // namespace

QWidget *librarySectionNote(const QString &text)
{
    auto *note = new KitText(text, {.font = kitFont(13), .colour = &AppColors::textMuted});
    note->setObjectName(QStringLiteral("LibrarySectionNote"));
    return note;
}

LibrarySectionCard::LibrarySectionCard(QString title, QString subtitle, QWidget *child, QWidget *parent)
    : QWidget(parent), _title(std::move(title)), _subtitle(std::move(subtitle)), _child(child)
{
    // The parameter has been moved from by now, so the name is built from the member.
    setObjectName(QStringLiteral("LibrarySectionCard:") + _title);
    auto *card = new DecoratedBox([] { return stainedGlassCardDecoration(kSectionCardRadius); });
    // Spacing is 0 because the gaps differ: 4 under the title, 14 above the child.
    auto *column = paddedColumn(card, QMargins(kSectionCardInset, kSectionCardInset, kSectionCardInset, kSectionCardInset), 0);
    column->addWidget(new KitText(_title, {.font = kitFont(18, 700)}));
    column->addSpacing(4);
    column->addWidget(new KitText(_subtitle, {.font = kitFont(13), .colour = &AppColors::textSecondary}));
    column->addSpacing(kSectionChildGap);
    column->addWidget(_child);

    auto *layout = new QVBoxLayout(this);
    // The gap lies outside the decorated box, so it stays undecorated.
    layout->setContentsMargins(0, 0, 0, kSectionCardBelow);
    layout->addWidget(card);
}

LibrarySectionCard *LibrarySectionCard::empty(QString title, QString subtitle, const QString &emptyText)
{
    return new LibrarySectionCard(std::move(title), std::move(subtitle), librarySectionNote(emptyText));
}

} // namespace lectorio
