/*
 * Draws an answer card whose look follows three animations: selection, press and pulse. Selection
 * drives the fill, border, label colour and glow, while press and pulse multiply into one scale.
 * Each tick ends in applyLook, which passes that scale to the graphics effect, refreshes the
 * separately painted glow and repaints the card. The check indicator runs its own animation,
 * started from the card's setSelected.
 */
#include "features/onboarding/presentation/widgets/devotional_setup_option_card.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/shadow_caster.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kCardRadius = 14;
constexpr int kCardPadding = 16;
constexpr int kIndicatorSize = 22;
constexpr double kPressedScale = 0.97;
constexpr double kPulsePeak = 1.04;
constexpr double kPulseRise = 0.4;
constexpr auto kDecorationTurn = std::chrono::milliseconds(200);
constexpr auto kPressTurn = std::chrono::milliseconds(120);
constexpr auto kIndicatorTurn = std::chrono::milliseconds(260);
constexpr auto kPulseLength = std::chrono::milliseconds(320);
constexpr auto kExtraTurn = std::chrono::milliseconds(220);
constexpr double kGlowBlur = 18;
constexpr double kGlowReach = 24;

} // namespace

// The check circle when selected, the empty circle otherwise; the new icon grows in.
class DevotionalSetupIndicator final : public QWidget {
public:
    DevotionalSetupIndicator(ColourRole accent, bool selected, QWidget *parent = nullptr)
        : QWidget(parent), _accent(std::move(accent)), _selected(selected),
          _grow(new AnimationController(kIndicatorTurn, this))
    {
        setFixedSize(kIndicatorSize, kIndicatorSize);
        // Lets clicks on the circle reach the card beneath, which handles the tap.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _grow->setValue(1);
        connect(_grow, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }

    void setSelected(bool selected)
    {
        if (selected == _selected)
            return;
        // The icon switches at once and then grows from nothing, so the old icon is not animated
        // out.
        _selected = selected;
        _grow->setValue(0);
        _grow->animateTo(1, motionDuration(kIndicatorTurn), selected ? QEasingCurve::OutBack : QEasingCurve::InCubic);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // A negative scale would draw the icon mirrored, so it stops at zero.
        const double s = std::max(0.0, _grow->value());
        // Moving the origin to the centre and back makes the icon grow from its middle instead of
        // its top left corner.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(s, s);
        painter.translate(-width() / 2.0, -height() / 2.0);
        paintIcon(painter, QRectF(rect()), _selected ? QStringLiteral("check_circle_rounded")
                                                     : QStringLiteral("radio_button_unchecked"),
                  std::nullopt, _selected ? _accent() : AppColors::border(), kIndicatorSize);
    }

private:
    ColourRole _accent;
    bool _selected;
    AnimationController *_grow;
};

// The indicator copies _accent and not the parameter, which has been moved from by then; _accent
// must therefore stay declared before _indicator.
DevotionalSetupOptionCard::DevotionalSetupOptionCard(QString label, ColourRole accent, bool selected,
                                                     std::function<void()> onTap, QWidget *extra, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _accent(std::move(accent)), _selected(selected),
      _indicator(new DevotionalSetupIndicator(_accent, selected)), _extra(new AnimatedHeightBox(kExtraTurn)),
      _selection(new AnimationController(kDecorationTurn, this)),
      _press(new AnimationController(kPressTurn, this, AnimationController::Bounds::unbounded)),
      _pulse(new AnimationController(kPulseLength, this)), _effect(new SurfaceEffect(this))
{
    setObjectName(QStringLiteral("DevotionalSetupOptionCard:") + _label);
    setSemantics(this, _label, true);
    // The animations are put at rest before anything listens to them, so a card created selected
    // appears finished and does not pulse.
    _selection->setValue(selected ? 1 : 0);
    _press->setValue(1);
    _pulse->setValue(1);
    _text = new KitText(_label, {.font = kitFont(15, selected ? 700 : 500),
                                 .colour = [this] {
                                     // Read from the running selection value, so the label's
                                     // colour eases, while its weight switches between 500 and 700
                                     // in one step.
                                     return lerpColor(AppColors::textSecondary(), AppColors::text(), _selection->value());
                                 }});
    auto *row = flushRow(nullptr, 10);
    row->addWidget(_text, 1);
    row->addWidget(_indicator, 0, Qt::AlignVCenter);
    auto *column = paddedColumn(this, QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding), 0);
    column->addLayout(row);
    _extra->setCurve(QEasingCurve::OutCubic);
    column->addWidget(_extra);
    if (extra)
        _extra->setChild(extra);
    setGraphicsEffect(_effect);
    // The glow is painted by an ancestor with room for it, so that no box around the card cuts it.
    _caster = new ShadowCaster(
        *this,
        [this] {
            const double t = std::clamp(_selection->value(), 0.0, 1.0);
            // An unselected card casts no glow at all.
            if (t <= 0)
                return QList<CastShape>{};
            const QPointF centre = QRectF(rect()).center();
            const double s = scale();
            CastShape shape{.face = QRectF(rect()), .radii = CornerRadii::all(kCardRadius),
                            .shadows = {{withAlpha(_accent(), 0.22 * t), {}, kGlowBlur, 1}}};
            // The graphics effect scales the card but not this shape, which is painted elsewhere,
            // so the same scale about the centre is repeated here to keep the glow on the card's
            // edge.
            shape.transform.translate(centre.x(), centre.y()).scale(s, s).translate(-centre.x(), -centre.y());
            shape.sparesFace = true;
            return QList<CastShape>{shape};
        },
        QMarginsF(kGlowReach, kGlowReach, kGlowReach, kGlowReach));
    // Connected last because applyLook uses _caster, which is null until the line above has
    // created it.
    for (AnimationController *animation : {_selection, _press, _pulse})
        connect(animation, &AnimationController::valueChanged, this, &DevotionalSetupOptionCard::applyLook);
    applyLook();
}

QWidget *DevotionalSetupOptionCard::extra() const { return _extra->child(); }

void DevotionalSetupOptionCard::setExtra(QWidget *extra) { _extra->setChild(extra); }

void DevotionalSetupOptionCard::setSelected(bool selected)
{
    // The question sends the selection to all its cards; this check keeps an unchanged one from
    // pulsing again.
    if (selected == _selected)
        return;
    _selected = selected;
    KitTextStyle style = _text->style();
    style.font = kitFont(15, selected ? 700 : 500);
    _text->setStyle(style);
    _indicator->setSelected(selected);
    _selection->animateTo(selected ? 1 : 0, motionDuration(kDecorationTurn), QEasingCurve::OutCubic);
    // Pulses on selection, not on deselection. The length is not passed through motionDuration
    // because the branch is skipped when animations are off. Both ends of the pulse have scale 1,
    // so setting a resting pulse to 0 causes no jump.
    if (selected && !MotionPreference::instance().animationsDisabled()) {
        _pulse->setValue(0);
        _pulse->animateTo(1, kPulseLength);
    }
}

// Rises with OutCubic, then falls with InOutCubic; both parts give 1.04 where they meet at 0.4. At
// 0.2 the rise is half way: 1 + 0.04 × 0.875 = 1.035. At 0.7 the fall is half way: 1.04 - 0.04 ×
// 0.5 = 1.02.
double DevotionalSetupOptionCard::_pulseScale(double progress)
{
    const double p = std::clamp(progress, 0.0, 1.0);
    if (p < kPulseRise)
        return 1.0 + (kPulsePeak - 1.0) * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(p / kPulseRise);
    const double back = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress((p - kPulseRise) / (1.0 - kPulseRise));
    return kPulsePeak - (kPulsePeak - 1.0) * back;
}

// The factors multiply, so a card still held at 0.97 at the pulse's peak shows 0.97 × 1.04 =
// 1.0088.
double DevotionalSetupOptionCard::scale() const { return _press->value() * _pulseScale(_pulse->value()); }

void DevotionalSetupOptionCard::pressChanged(bool pressed)
{
    // Takes no part in selection: it just moves the press factor, from wherever it stands, towards
    // 0.97 or back to 1.
    _press->animateTo(pressed ? kPressedScale : 1.0, motionDuration(kPressTurn), QEasingCurve::OutCubic);
}

void DevotionalSetupOptionCard::applyLook()
{
    _effect->setScale(scale());
    _caster->refresh();
    update();
}

void DevotionalSetupOptionCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double t = std::clamp(_selection->value(), 0.0, 1.0);
    const QColor accent = _accent();
    const double border = 1.0 + t;
    // A pen is centred on its path, so the box is inset by half the border. As the border grows
    // from 1 to 2 px the inset goes from 0.5 to 1 px, and the stroke stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(lerpColor(AppColors::border(), accent, t), border));
    // The accent tint is first laid over the background colour, so the fill eases towards that
    // mixed colour and not towards a see-through accent.
    painter.setBrush(lerpColor(AppColors::surface(), compositeOver(withAlpha(accent, 0.14), AppColors::background()), t));
    painter.drawRoundedRect(box, kCardRadius, kCardRadius);
}

} // namespace lectorio
