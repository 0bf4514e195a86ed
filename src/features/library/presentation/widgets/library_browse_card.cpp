/*
 * Builds a card as one clickable face: a head row with icon, titles and chevron, then the
 * description, the optional samples and the action label. The data and the tap callback are fixed
 * at construction, so a changed count or sample needs a new card. Clicks on the face and direct
 * calls both go through tap(). The height follows from the width, which the size policy and
 * heightForWidth() both report to the layout around it.
 */
#include "features/library/presentation/widgets/library_browse_card.h"

#include "features/library/presentation/widgets/library_tile_grid.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kBrowseCardInset = 16;
constexpr int kBrowseIconTile = 40;

// The 22-pixel icon is centred in the 40-pixel square, leaving 9 pixels on each side. The
// decoration comes from a lambda, so its colour is read when the box asks for it and not once
// here.
QWidget *browseIconTile(const QString &icon)
{
    auto *tile = new DecoratedBox([] {
        return BoxDecoration{.color = AppColors::surfaceLight(), .radii = CornerRadii::all(10)};
    });
    tile->setFixedSize(kBrowseIconTile, kBrowseIconTile);
    auto *layout = flushColumn(tile);
    layout->addWidget(new KitIcon(icon, 22, &AppColors::primary), 0, Qt::AlignCenter);
    return tile;
}

// The label's object name is what shownSamples() searches for, so the two must change together.
// The fixed size policy keeps the box at the size of its text instead of letting a layout stretch
// it.
QWidget *browseSampleLabel(const QString &text)
{
    auto *box = new DecoratedBox([] {
        return BoxDecoration{.borderColor = AppColors::borderLight(), .radii = CornerRadii::all(8)};
    });
    box->setObjectName(QStringLiteral("BrowseSample"));
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 4, 8, 4);
    auto *label = new KitText(text, {.font = kitFont(12, 700), .colour = &AppColors::textSecondary, .wrap = false});
    label->setObjectName(QStringLiteral("BrowseSampleText"));
    layout->addWidget(label);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

} // namespace

LibraryBrowseCard::LibraryBrowseCard(LibraryBrowseCardData data, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _data(std::move(data)), _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("LibraryBrowseCard:") + _data.title);
    auto *face = new DecoratedBox([] { return gradientCardDecoration(kRadius, {.shadow = false}); });
    // The inset belongs to the face, inside the clickable area, so a press on the padding counts
    // as a tap too.
    auto *column = paddedColumn(face, QMargins(kBrowseCardInset, kBrowseCardInset, kBrowseCardInset, kBrowseCardInset), 12);

    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(browseIconTile(_data.icon), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new KitText(_data.title, {.font = kitFont(17, 700), .wrap = false}));
    titles->addWidget(new KitText(_data.subtitle, {.font = kitFont(13), .colour = &AppColors::textSecondary}));
    head->addLayout(titles, 1);
    head->addWidget(new KitIcon(QStringLiteral("chevron_right"), 22, &AppColors::textMuted), 0, Qt::AlignVCenter);
    column->addLayout(head);

    column->addWidget(new KitText(_data.description, {.font = kitFont(13), .colour = &AppColors::textSecondary}));
    // Without samples the whole wrap area is left out, so the column's 12-pixel spacing is not
    // applied twice around an empty widget. No limit is set here: each sample in the data gets a
    // box.
    if (!_data.samples.isEmpty()) {
        auto *samples = new QWidget;
        samples->setObjectName(QStringLiteral("BrowseSamples"));
        auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, samples);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (const QString &sample : _data.samples)
            wrap->addWidget(browseSampleLabel(sample));
        column->addWidget(samples);
    }
    column->addWidget(new KitText(_data.actionLabel, {.font = kitFont(14, 700), .colour = &AppColors::primary, .wrap = false}));
    // Takes up spare height when the card is made taller than its content, which keeps the texts
    // together at the top.
    column->addStretch(1);

    // Capturing this unguarded works because the card is a child of this widget and is destroyed
    // with it.
    auto *card = new InteractiveCard(face, [this] { tap(); }, CornerRadii::all(kRadius));
    _body = card;
    auto *layout = new QVBoxLayout(this);
    // Leaves room around the face. LibraryBrowseSections gives its grid the same constant as the
    // rule's bleed, so both have to use the same value.
    layout->setContentsMargins(kCardShadowBleed);
    layout->addWidget(card);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Reads the labels actually built rather than _data.samples, so it reports what the card displays.
QStringList LibraryBrowseCard::shownSamples() const
{
    QStringList shown;
    for (const KitText *text : findChildren<KitText *>(QStringLiteral("BrowseSampleText")))
        shown.push_back(text->text());
    return shown;
}

// An empty callback is allowed and does nothing; calling an empty std::function would throw.
void LibraryBrowseCard::tap() const
{
    if (_onTap)
        _onTap();
}

// Relies on the layout set in the constructor; its answer includes the margins around the face.
int LibraryBrowseCard::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

} // namespace lectorio
