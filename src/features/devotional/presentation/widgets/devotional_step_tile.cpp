/*
 * Builds a step tile from a rail and an interactive card, and paints the card's face. The tile
 * copies its state into the rail, creates the trailing piece and hands it to the face, which lays
 * it out beside the icon and texts. The face becomes the content of the card, whose tap callback
 * emits the tile's signal. Painting is split: the tile draws the glow behind the current card, the
 * face draws glass, gradient and border. State is fixed at construction, so a changed step needs a
 * new tile.
 */
#include "features/devotional/presentation/widgets/devotional_step_tile.h"

#include "features/devotional/presentation/widgets/devotional_step_rail.h"
#include "features/devotional/presentation/widgets/devotional_step_tint.h"
#include "features/devotional/presentation/widgets/devotional_step_trailing.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/stained_glass_band.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kStepCardRadius = 14;
constexpr double kLockedOpacity = 0.45;
constexpr double kStepGlassOpacity = 0.55;
constexpr int kStepCardGap = 6;
constexpr double kStepIconBox = 42;

QColor whiteAt(double alpha)
{
    return withAlpha(Qt::white, alpha);
}

// The icon on its tinted square.
class StepIconBox final : public QWidget {
public:
    StepIconBox(QString icon, QColor tint, QWidget *parent = nullptr)
        : QWidget(parent), _icon(std::move(icon)), _tint(tint)
    {
        setFixedSize(int(kStepIconBox), int(kStepIconBox));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // The half-pixel inset centres the 1 px outline on whole pixels and keeps it inside the
        // box.
        const QPainterPath box = roundedPath(rect().toRectF().adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(12));
        painter.fillPath(box, withAlpha(_tint, 0.55));
        painter.strokePath(box, QPen(whiteAt(0.22), 1));
        // The 22 px icon sits centred: 10 + 22 + 10 fills the 42 px box.
        paintIcon(painter, QRectF(10, 10, 22, 22), _icon, std::nullopt, Qt::white, 22);
    }

private:
    QString _icon;
    QColor _tint;
};

} // namespace

// For the scripture tint (26, 79, 176) the result is about (16, 25, 56): still near black, so
// white text stays readable.
QColor DevotionalStepCardFace::baseColour(const QColor &tint)
{
    return lerpColor(QColor::fromRgba(0xFF0E0B1A), tint, 0.2);
}

// The trailing widget must not be null, as it goes straight into the row, which makes it a child
// of the face.
DevotionalStepCardFace::DevotionalStepCardFace(const DevotionalStep &step, bool current, QWidget *trailing,
                                               QWidget *parent)
    : QWidget(parent), _kind(step.kind), _tint(devotionalStepTint(step.kind)), _current(current)
{
    auto *row = new QHBoxLayout(this);
    const int inset = current ? 16 : 14;
    row->setContentsMargins(inset, inset, inset, inset);
    row->setSpacing(0);
    row->addWidget(new StepIconBox(step.icon, _tint), 0, Qt::AlignVCenter);
    row->addSpacing(12);
    auto *texts = flushColumn(nullptr, 0);
    // Equal stretches above and below keep the two text lines centred together when the row is
    // taller than they are.
    texts->addStretch(1);
    texts->addWidget(
        new KitText(step.title, {.font = kitFont(15, 700), .colour = [] { return QColor(Qt::white); }, .wrap = false}));
    texts->addSpacing(3);
    texts->addWidget(
        new KitText(step.toolLabel, {.font = kitFont(12), .colour = [] { return whiteAt(0.72); }, .wrap = false}));
    texts->addStretch(1);
    row->addLayout(texts, 1);
    row->addSpacing(8);
    row->addWidget(trailing, 0, Qt::AlignVCenter);
}

void DevotionalStepCardFace::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = rect().toRectF();
    const QPainterPath shape = roundedPath(box, CornerRadii::all(kStepCardRadius));
    painter.setClipPath(shape);
    const double dpr = devicePixelRatioF();
    // The glass is rendered only when its pixel size no longer fits, which covers both a resize
    // and a move to a screen with another pixel ratio. Kind and tint need no check because they
    // never change after construction.
    if (_glass.size() != StainedGlassPainter::pixelSize(size(), dpr))
        _glass = StainedGlassPainter(int(_kind) * 3 + 7, _tint, std::nullopt).picture(size(), dpr);
    painter.setOpacity(kStepGlassOpacity);
    painter.drawPixmap(0, 0, _glass);
    // Back to full opacity, or the gradient would also be drawn at 0.55 and let too much glass
    // through.
    painter.setOpacity(1);
    const QColor base = baseColour(_tint);
    QLinearGradient shade(box.topLeft(), box.topRight());
    // Denser at the left, under the icon and the start of the texts; more glass shows toward the
    // trailing end.
    shade.setColorAt(0, withAlpha(base, 0.94));
    shade.setColorAt(1, withAlpha(base, 0.62));
    painter.fillRect(box, shade);
    // The border is drawn unclipped, so the clip edge can't shave its outer side. Insetting by
    // half the line (0.7 px for the current step's 1.4) keeps the stroke within the widget.
    painter.setClipping(false);
    const double line = _current ? 1.4 : 1.0;
    painter.strokePath(
        roundedPath(box.adjusted(line / 2, line / 2, -line / 2, -line / 2), CornerRadii::all(kStepCardRadius)),
        QPen(_current ? withAlpha(_tint, 0.85) : whiteAt(0.10), line));
}

// The initialisers read _step and not the step parameter, which has been moved from by then. This
// relies on _step being declared before _trailing. The card starts as null because it needs the
// face, which in turn needs the trailing piece.
DevotionalStepTile::DevotionalStepTile(DevotionalStep step, DevotionalStepTileState state, QWidget *parent)
    : QWidget(parent), _step(std::move(step)), _state(state),
      _rail(new DevotionalStepRail({.done = state.done,
                                    .locked = state.locked,
                                    .previousDone = state.previousDone,
                                    .nextDone = state.nextDone,
                                    .isFirst = state.isFirst,
                                    .isLast = state.isLast})),
      _card(nullptr), _trailing(new DevotionalStepTrailing(devotionalStepTint(_step.kind), state.current))
{
    setObjectName(QStringLiteral("DevotionalStepTile"));
    auto *face = new DevotionalStepCardFace(_step, state.current, _trailing);
    if (state.locked) {
        // The effect sits on the face alone, so the rail beside a locked card keeps its full
        // strength.
        auto *fade = new QGraphicsOpacityEffect(face);
        fade->setOpacity(kLockedOpacity);
        face->setGraphicsEffect(fade);
    }
    // The signal is emitted whatever the state, locked included; a receiver that treats locked
    // steps differently can ask state().
    _card = new InteractiveCard(
        face, [this] { Q_EMIT tapped(); }, CornerRadii::all(kStepCardRadius));
    auto *row = flushRow(this, 0);
    row->addWidget(_rail);
    row->addSpacing(10);
    auto *cardColumn = new QVBoxLayout;
    // The gap belongs to the card's column only. The rail spans the tile's full height, so the
    // rails of tiles stacked without spacing join while their cards stay 12 px apart.
    cardColumn->setContentsMargins(0, kStepCardGap, 0, kStepCardGap);
    cardColumn->addWidget(_card);
    row->addLayout(cardColumn, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

double DevotionalStepTile::contentOpacity() const
{
    return _state.locked ? kLockedOpacity : 1.0;
}

void DevotionalStepTile::paintEvent(QPaintEvent *)
{
    if (!_state.current)
        return;
    SmoothPainter painter(this);
    // Drawn by the tile because a widget can't paint outside its own rectangle. The card is a
    // direct child, so its geometry is already in the tile's coordinates, and children paint over
    // the shadow.
    paintBoxShadows(painter, _card->geometry().toRectF(), CornerRadii::all(kStepCardRadius),
                    {{withAlpha(devotionalStepTint(_step.kind), 0.3), QPointF(0, 6), 18, 0}});
}

} // namespace lectorio
