/*
 * Lays out one study path as a row: the rail on the left, the tappable card on the right. The
 * constructor takes the content once and derives the rail, the face, the dimming and the
 * accessible name from it; nothing refreshes later, so changed progress needs a new tile. The
 * status line is shared by the visible text and the accessible name. Painting adds only the glow,
 * behind the child widgets, from the card's current geometry.
 */
#include "features/paths/presentation/widgets/path_list_tile.h"

#include "features/paths/presentation/widgets/path_tile_parts.h"
#include "features/paths/presentation/widgets/paths_kicker.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Equal to PathCardFace::kRadius, so the card's corners and the glow follow the face painted
// inside them.
constexpr double kTileRadius = 14;

// A completed path counts as started even when its question index is back at 0.
bool pathTileStarted(const PathProgress &progress) { return progress.completed || progress.question > 0; }

ColourRole whiteAt(double alpha)
{
    // The alpha is captured by value, so the role stays valid after this call returns.
    return [alpha] { return withAlpha(Qt::white, alpha); };
}

} // namespace

QString pathTileStartLabel(const PathProgress &progress)
{
    return pathTileStarted(progress) ? QStringLiteral("Continue") : QStringLiteral("Start");
}

QString pathTileStatusLine(const PathTileContent &content)
{
    const QString range = content.path.rangeLabel;
    const PathProgress &p = content.progress;
    switch (content.state) {
    case PathTileState::done:
        // Without a stored total the score would read "0 of 0", so the range stands in for it.
        if (p.total < 1)
            return QStringLiteral("Complete · ") + range;
        return QStringLiteral("Complete · %1 of %2 first try").arg(p.correct).arg(p.total);
    case PathTileState::locked:
        // Path numbers are taken as consecutive: path 3 reads "Opens after path 2".
        return QStringLiteral("Opens after path %1 · ").arg(content.path.number - 1) + range;
    case PathTileState::active:
        // The question index counts from 0: index 2 of 8 gives "Question 3 of 8".
        if (pathTileStarted(p) && p.total > 0)
            return QStringLiteral("Question %1 of %2 · ").arg(p.question + 1).arg(p.total) + range;
        return QStringLiteral("Start here · ") + range;
    }
    return range;
}

PathListTile::PathListTile(PathTileContent content, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _content(std::move(content))
{
    const QColor tint = pathTint(_content.path.number);
    // The rail's state is filled by position. Most of its fields are bools, so reordering them in
    // the struct would still compile and light the wrong parts.
    _rail = new PathRail({_content.state == PathTileState::done, _content.state == PathTileState::active, tint,
                          _content.previousComplete, _content.nextComplete, _content.first, _content.last},
                         this);
    QWidget *face = _body();
    // An empty handler is wrapped too, so the card always holds something callable. Locked tiles
    // pass their taps on like the others; refusing them is up to the handler.
    _card = new InteractiveCard(
            face, [onTap = std::move(onTap)] { if (onTap) onTap(); }, CornerRadii::all(kTileRadius), this);
    if (_content.state == PathTileState::locked) {
        // The effect sits on the face alone, so the rail of a locked path keeps its full strength.
        // Qt hands ownership of the effect to the face.
        auto *dim = new QGraphicsOpacityEffect(face);
        dim->setOpacity(0.45);
        face->setGraphicsEffect(dim);
    }
    auto *row = flushRow(this, 10);
    row->addWidget(_rail);
    // Room below the card for the active path's glow; the rail runs on through it to the next tile.
    auto *cardColumn = new QVBoxLayout;
    cardColumn->setContentsMargins(0, 0, 0, 12);
    cardColumn->addWidget(_card);
    row->addLayout(cardColumn, 1);
    setAccessibleName(pathNumberLabel(_content.path.number) + QStringLiteral(", ") + _content.path.title
                      + QStringLiteral(", ") + pathTileStatusLine(_content));
}

void PathListTile::paintEvent(QPaintEvent *)
{
    if (_content.state != PathTileState::active)
        return;
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    const QColor glow = pathTint(_content.path.number);
    // The card is a direct child of the tile, so its geometry is already in the painter's
    // coordinates. Reading it on each paint keeps the glow with the card after a resize.
    const QRectF card = QRectF(_card->geometry()).translated(0, 6);
    // Rings of falling alpha stand in for an 18 px blur at 30 %.
    constexpr int kRings = 9;
    // Each ring adds an alpha of 0.30 / 9, about 0.033. Next to the card all nine overlap to
    // roughly 0.26, and at the outer edge only one is left. The radius grows with the spread to
    // keep the corners concentric.
    for (int ring = kRings; ring >= 1; --ring) {
        const double spread = ring;
        painter.setBrush(withAlpha(glow, 0.30 / kRings));
        painter.drawRoundedRect(card.adjusted(-spread, -spread, spread, spread), kTileRadius + spread, kTileRadius + spread);
    }
}

// Reads _content, so it may run only once that is initialised. The face starts without a parent
// and is handed to the card by the constructor.
QWidget *PathListTile::_body()
{
    const QColor tint = pathTint(_content.path.number);
    auto *face = new PathCardFace(tint, _content.path.number, _content.state == PathTileState::active, nullptr);
    auto *column = paddedColumn(face, QMargins(16, 14, 14, 14), 6);
    column->addWidget(makePathsKicker(pathNumberLabel(_content.path.number), withAlpha(Qt::white, 0.72), face));
    KitTextStyle title;
    title.font = kitFont(17, QFont::ExtraBold);
    title.colour = [] { return QColor(Qt::white); };
    column->addWidget(new KitText(_content.path.title, title, face));
    column->addWidget(new PathKindChips(_content.kinds, face));
    auto *meta = new QHBoxLayout;
    meta->setSpacing(8);
    KitTextStyle status;
    status.font = kitFont(12.5);
    status.colour = whiteAt(0.72);
    status.maxLines = 2;
    // The stretch gives the status the spare width and keeps the pill or chevron at the right
    // edge.
    meta->addWidget(new KitText(pathTileStatusLine(_content), status, face), 1);
    if (_content.state == PathTileState::active)
        meta->addWidget(new PathStartPill(pathTileStartLabel(_content.progress), tint, face));
    else
        meta->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, whiteAt(0.6), face));
    column->addLayout(meta);
    return face;
}

} // namespace lectorio
