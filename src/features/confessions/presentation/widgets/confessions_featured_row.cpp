/*
 * Lays out a list of documents as a grid of tiles or as a sideways rail of cards. Both kinds of
 * item are composed from the same parts: an emblem, a serif title, and the origin, kind and date
 * where the document has them, set on a shared decorated surface that takes the tap. The
 * constructor picks the layout, builds the items in list order and keeps them for items(). Each
 * item carries its own copy of its document for the tap.
 */
#include "features/confessions/presentation/widgets/confessions_featured_row.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/barless_scroll.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/card_strip_room.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/confession_serif.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Shared by the painted surface and the tappable card around it, so their corners agree.
constexpr double kFeaturedRadius = 18;
constexpr int kFeaturedCardWidth = 220;
// The rail's height without the shadows' room; the cards themselves are given a fixed width and no
// height.
constexpr int kFeaturedCardHeight = 204;

class ConfessionKindChip final : public QWidget {
public:
    explicit ConfessionKindChip(const QString &kind) : _text(confessionKindChipText(kind))
    {
        setObjectName(QStringLiteral("ConfessionKindChip"));
        const QFontMetricsF metrics(kitFont(11, 700));
        // The text width is rounded up before 16 px are added, 8 on each side: 37.3 becomes 38 and
        // the chip 54 wide. The font must be the one paintEvent draws with, or the text no longer
        // fits.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(_text))) + 16, 20);
    }
    [[nodiscard]] const QString &text() const { return _text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Half the height as radius, 10 px here, gives fully round ends. Colours are read at each
        // paint, so a repaint picks up a changed theme.
        paintTintedBox(painter, QRectF(rect()), height() / 2.0, AppColors::primary(), 0.14);
        painter.setPen(AppColors::primary());
        painter.setFont(kitFont(11, 700));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, _text);
    }

private:
    QString _text;
};

KitText *featuredTitle(const ConfessionDocument &document, Qt::Alignment alignment)
{
    KitTextStyle style = confessionSerif(17, {.fontWeight = 700});
    style.maxLines = 2;
    style.alignment = alignment;
    return new KitText(document.meta.title, style);
}

// The kind chip and the date label, each when not empty; null when neither.
QWidget *kindAndDate(const ConfessionDocument &document, const ConfessionDisplayMeta &display)
{
    if (document.meta.kind.isEmpty() && display.dateLabel.isEmpty())
        return nullptr;
    auto *row = new QWidget;
    auto *layout = flushRow(row, 8);
    if (!document.meta.kind.isEmpty())
        layout->addWidget(new ConfessionKindChip(document.meta.kind));
    if (!display.dateLabel.isEmpty())
        layout->addWidget(new KitText(display.dateLabel, {.font = kitFont(12, 600), .colour = &AppColors::textMuted,
                                                          .wrap = false}));
    // Takes the spare width, so chip and date stay together at the left.
    layout->addStretch(1);
    return row;
}

// Nests the content in a padded, decorated box and that box in the tappable card. The outermost
// widget is returned, and callers put the object name and the width on it.
QWidget *featuredSurface(QWidget *content, std::function<void()> onTap)
{
    auto *box = new DecoratedBox([] { return stainedGlassCardDecoration(kFeaturedRadius); });
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(content);
    return new InteractiveCard(box, std::move(onTap), CornerRadii::all(kFeaturedRadius));
}

// Desktop: the emblem beside title, origin, kind chip and date.
QWidget *featuredTile(const ConfessionDocument &document, std::function<void()> onTap)
{
    const ConfessionDisplayMeta display = ConfessionDisplayMeta::forMeta(document.meta);
    auto *content = new QWidget;
    auto *row = flushRow(content, 14);
    row->addWidget(new ConfessionEmblem(document.meta, 56), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(featuredTitle(document, Qt::AlignLeft | Qt::AlignTop));
    // The origin can be absent or present but empty; both are checked, so neither leaves a blank
    // line.
    if (display.origin && !display.origin->isEmpty())
        column->addWidget(new KitText(*display.origin, {.font = kitFont(12.5), .colour = &AppColors::textSecondary,
                                                        .wrap = false}));
    // A null result skips the extra 2 px as well as the row.
    if (QWidget *meta = kindAndDate(document, display)) {
        column->addSpacing(2);
        column->addWidget(meta);
    }
    // Tiles in one grid row can be stretched to the tallest. The slack collects here, below the
    // text, and the lines keep their spacing.
    column->addStretch(1);
    row->addLayout(column, 1);
    QWidget *tile = featuredSurface(content, std::move(onTap));
    tile->setObjectName(QStringLiteral("ConfessionFeaturedTile:") + document.meta.id);
    return tile;
}

// Narrow: a centred column of emblem, title, origin, kind chip and date.
QWidget *featuredCard(const ConfessionDocument &document, std::function<void()> onTap)
{
    const ConfessionDisplayMeta display = ConfessionDisplayMeta::forMeta(document.meta);
    auto *content = new QWidget;
    auto *column = flushColumn(content, 6);
    column->addWidget(new ConfessionEmblem(document.meta, 56), 0, Qt::AlignHCenter);
    column->addWidget(featuredTitle(document, Qt::AlignHCenter | Qt::AlignTop));
    if (display.origin && !display.origin->isEmpty())
        column->addWidget(new KitText(*display.origin, {.font = kitFont(12), .colour = &AppColors::textSecondary,
                                                        .wrap = false, .alignment = Qt::AlignCenter}));
    if (!document.meta.kind.isEmpty())
        column->addWidget(new ConfessionKindChip(document.meta.kind), 0, Qt::AlignHCenter);
    if (!display.dateLabel.isEmpty())
        column->addWidget(new KitText(display.dateLabel, {.font = kitFont(12, 600), .colour = &AppColors::textMuted,
                                                          .wrap = false, .alignment = Qt::AlignCenter}));
    column->addStretch(1);
    QWidget *card = featuredSurface(content, std::move(onTap));
    card->setObjectName(QStringLiteral("ConfessionFeaturedCard:") + document.meta.id);
    // Includes the surface's padding of 16 px on each side, so at most 188 px are left for the
    // content.
    card->setFixedWidth(kFeaturedCardWidth);
    return card;
}

} // namespace

QString confessionKindChipText(const QString &kind)
{
    if (kind.isEmpty())
        return kind;
    // Just the first letter changes and the rest stays as given: "larger catechism" becomes
    // "Larger catechism". For a single letter mid(1) is empty, which is fine.
    return kind.left(1).toUpper() + kind.mid(1);
}

ConfessionsFeaturedRow::ConfessionsFeaturedRow(QList<ConfessionDocument> documents, bool desktop,
                                               std::function<void(const ConfessionDocument &)> onOpen, int side,
                                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsFeaturedRow"));
    auto *layout = flushColumn(this);
    // An empty list takes the rail path even in the desktop shell: the rail then gets height 0 and
    // the tile row count stays 0.
    if (desktop && !documents.isEmpty()) {
        auto *grid = new QGridLayout;
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(14);
        grid->setVerticalSpacing(14);
        // Equal stretch on all three columns keeps a tile at a third of the width when its row is
        // not full.
        for (int column = 0; column < kTilesPerRow; ++column)
            grid->setColumnStretch(column, 1);
        for (int i = 0; i < documents.size(); ++i) {
            const ConfessionDocument document = documents[i];
            QWidget *tile = featuredTile(document, [onOpen, document] {
                if (onOpen)
                    onOpen(document);
            });
            _items.push_back(tile);
            grid->addWidget(tile, i / kTilesPerRow, i % kTilesPerRow);
        }
        // Integer division rounded up: 3 documents give 5 / 3 = 1 row, 4 give 6 / 3 = 2.
        _tileRows = int((documents.size() + kTilesPerRow - 1) / kTilesPerRow);
        layout->addLayout(grid);
        return;
    }
    _rail = new QScrollArea;
    _rail->setObjectName(QStringLiteral("ConfessionsFeaturedRail"));
    makeBarlessScroll(*_rail);
    auto *strip = new QWidget;
    strip->setAutoFillBackground(false);
    // The room lies inside the strip because a scroll area clips its content at the viewport;
    // shadows painted beyond it would be cut off.
    const QMargins room = cardStripMargins(side);
    auto *row = paddedRow(strip, room, 12);
    for (const ConfessionDocument &document : std::as_const(documents)) {
        QWidget *card = featuredCard(document, [onOpen, document] {
            if (onOpen)
                onOpen(document);
        });
        _items.push_back(card);
        row->addWidget(card);
    }
    // When the strip is wider than its cards, they stay at the start and the rest is left empty.
    row->addStretch(1);
    // Set after the strip has its layout and cards, as QScrollArea wants the layout in place
    // before it takes the widget.
    _rail->setWidget(strip);
    // The card height plus the room: with 10 px above and 30 below, 204 becomes 244. Without
    // documents the rail takes no height.
    _rail->setFixedHeight(documents.isEmpty() ? 0 : kFeaturedCardHeight + room.top() + room.bottom());
    layout->addWidget(_rail);
}

} // namespace lectorio
