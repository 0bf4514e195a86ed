/*
 * Paints a progress bar and a pill-shaped download button by hand. The bar shows a fraction when
 * it has one and otherwise places a moving segment by an AnimationController that its creator
 * supplies and runs. The button derives its width from its label, and its ink from the wash behind
 * it.
 */
#include "shared/widgets/status/pack_download_parts.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// sizeHint() and paintEvent() share these sizes, so the reserved space and the drawn parts stay in
// step.
constexpr double kTonalButtonIcon = 18;
constexpr int kTonalButtonHeight = 40;

QFont tonalButtonFont() { return kitFont(14, 600); }

} // namespace

// The controller is kept by reference and read while painting, so it has to outlive the bar.
PackProgressBar::PackProgressBar(AnimationController &running, QWidget *parent) : QWidget(parent), _running(running)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&running, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void PackProgressBar::setProgress(std::optional<double> progress)
{
    // An empty value switches to the sweeping segment; the controller is neither started nor
    // stopped here.
    _progress = progress;
    update();
}

void PackProgressBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF track = rect();
    const double radius = track.height() / 2;
    QPainterPath clip;
    clip.addRoundedRect(track, radius, radius);
    // The clip rounds the track and also the square-ended fill below, so a small value keeps to
    // the bar's rounded end.
    painter.setClipPath(clip);
    painter.fillRect(track, withAlpha(AppColors::primary(), 0.18));
    const QColor fill = AppColors::primary();
    if (_progress) {
        // Values outside 0 to 1 are held at the ends: on a 200 px track 0.25 fills 50 px and 1.2
        // fills all 200.
        painter.fillRect(QRectF(0, 0, track.width() * std::clamp(*_progress, 0.0, 1.0), track.height()), fill);
        return;
    }
    // A segment a third of the track wide sweeping from edge to edge and
    // back; held in the middle while motion is off, so it never reads as a value.
    const double segment = track.width() / 3;
    // The left edge moves only over what the segment leaves free: a 300 px track has a segment of
    // 100 and a travel of 200, so a value of 1 ends flush at 300 and the resting place is 100 to
    // 200.
    const double travel = track.width() - segment;
    const double left = _running.isAnimating() ? _running.value() * travel : travel / 2;
    QPainterPath bar;
    bar.addRoundedRect(QRectF(left, 0, segment, track.height()), radius, radius);
    painter.fillPath(bar, fill);
}

PackTonalButton::PackTonalButton(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void PackTonalButton::setLabel(const QString &label)
{
    _label = label;
    setSemantics(this, label, true);
    // The size policy is fixed and the hint depends on the label, so the layout must be told to
    // ask for it again.
    updateGeometry();
    update();
}

QSize PackTonalButton::sizeHint() const
{
    const QFontMetricsF metrics(tonalButtonFont());
    // From the left: 16 px of padding, the icon, a gap of 8, the label and 24 px of padding. A
    // label 100 px wide gives 166.
    return {int(std::ceil(16 + kTonalButtonIcon + 8 + metrics.horizontalAdvance(_label) + 24)), kTonalButtonHeight};
}

void PackTonalButton::pressChanged(bool) { update(); }

void PackTonalButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The wash is flattened over the surface first, so that the ink is chosen against the opaque
    // colour it will stand on.
    const QColor wash = compositeOver(withAlpha(AppColors::primary(), 0.22), AppColors::surface());
    const QColor ink = readableHueOn(AppColors::primary(), wash);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isPressed() ? compositeOver(withAlpha(ink, 0.12), wash) : wash);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const double mid = height() / 2.0;
    paintIcon(painter, QRectF(16, mid - kTonalButtonIcon / 2, kTonalButtonIcon, kTonalButtonIcon),
              QStringLiteral("download_rounded"), std::nullopt, ink, kTonalButtonIcon);
    painter.setFont(tonalButtonFont());
    painter.setPen(ink);
    // The label starts at 42 px, the same padding, icon and gap that sizeHint() counts.
    painter.drawText(QRectF(16 + kTonalButtonIcon + 8, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _label);
}

} // namespace lectorio
