/*
 * Paints a shadowed card behind the score system that is sounding. Each change of the fraction
 * reaches follow, which resolves it to a system index; a new index starts a glide whose progress
 * blends the old card into the new one on every repaint. Geometry stays in score units until
 * cardRect applies the scale, so a scale change during a glide needs no correction.
 */
#include "features/hymns/presentation/widgets/hymn_score_stage.h"

#include "features/hymns/application/hymn_score_fraction.h"
#include "features/hymns/domain/hymn_score_playback.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

constexpr double kStageCorner = 14;

// Position and size are blended alike: x going from 100 to 300 at t = 0.25 gives 150.
QRectF lerpStageRect(const QRectF &a, const QRectF &b, double t)
{
    const auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return {mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height())};
}

} // namespace

HymnScoreStage::HymnScoreStage(std::shared_ptr<const HymnScoreMap> map, HymnScoreFraction *fraction, double scale,
                               QColor accent, QWidget *parent)
    : QWidget(parent), _map(std::move(map)), _scale(scale), _accent(accent), _glide(new AnimationController(320ms, this))
{
    // Mouse events pass through, so the card does not block interaction with what lies around it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _glide->setValue(1);
    connect(_glide, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // Comes last because follow needs both _map, which must not be null, and _glide.
    setFraction(fraction);
}

void HymnScoreStage::setFraction(HymnScoreFraction *fraction)
{
    followFraction(_fraction, fraction, this, &HymnScoreStage::follow);
    follow();
}

void HymnScoreStage::setScale(double scale)
{
    if (scale == _scale)
        return;
    _scale = scale;
    update();
}

bool HymnScoreStage::isGliding() const { return _glide->isAnimating(); }

void HymnScoreStage::follow()
{
    // A missing fraction counts as 0, and a position that resolves to no bar falls back to the
    // first system.
    const auto bar = HymnScorePlayback::resolve(*_map, _fraction ? _fraction->value() : 0.0);
    const int index = bar ? bar->systemIndex : 0;
    if (index == _index)
        return;
    // Must run before _index changes and the glide is reset: currentCard depends on both. If a
    // glide is interrupted, this captures the half-way card, so the next one continues from there
    // without a jump.
    if (!_map->systems.isEmpty())
        _fromCard = currentCard();
    _index = index;
    _glide->setValue(0);
    _glide->animateTo(1, motionDuration(320ms), easeOutCubicCurve());
    update();
}

QRectF HymnScoreStage::cardFor(int index) const
{
    // Needs at least one system, since the clamp has no valid range otherwise; callers check for
    // an empty list first.
    const ScoreSystem &system = _map->systems[std::clamp(index, 0, int(_map->systems.size()) - 1)];
    // With space 10 the padding is 14, so a system at x 50 and width 400 gets a card at x 36 and
    // width 428.
    const double pad = _map->space * 1.4;
    return {system.x - pad, system.y, system.w + 2 * pad, system.h};
}

QRectF HymnScoreStage::currentCard() const
{
    // _fromCard is null until the first system change. It need not be cleared later, as a finished
    // glide at 1 yields the target card.
    if (_fromCard.isNull())
        return cardFor(_index);
    return lerpStageRect(_fromCard, cardFor(_index), _glide->value());
}

QRectF HymnScoreStage::cardRect() const
{
    if (_map->systems.isEmpty())
        return {};
    const QRectF card = currentCard();
    return {card.x() * _scale, card.y() * _scale, card.width() * _scale, card.height() * _scale};
}

void HymnScoreStage::paintEvent(QPaintEvent *)
{
    if (_map->systems.isEmpty())
        return;
    const QRectF card = cardRect();
    SmoothPainter painter(this);
    paintBoxShadows(painter, card, CornerRadii::all(kStageCorner),
                    {BoxShadow{.color = QColor(0, 0, 0, 30), .offset = QPointF(0, 6), .blurRadius = 22, .spread = 0},
                     BoxShadow{.color = QColor(0, 0, 0, 14), .offset = QPointF(0, 1), .blurRadius = 4, .spread = 0}});
    painter.setPen(QPen(withAlpha(_accent, 0.22), 1));
    // The 7% accent is blended into the surface colour first, because a translucent brush would
    // let the shadow show through the card.
    painter.setBrush(compositeOver(withAlpha(_accent, 0.07), AppColors::surface()));
    painter.drawRoundedRect(card, kStageCorner, kStageCorner);
}

} // namespace lectorio
