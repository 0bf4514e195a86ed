/*
 * The medallion, stars and button paint themselves and read their colours at each paint.
 * AppReviewStarRow holds five AppReviewStar children, each running its own animation from its
 * first show and repainting on every value change. The stagger needs no shared clock: popAt() cuts
 * a different slice out of an equal run for each index. AppReviewCta leaves tap handling to
 * TapSurface.
 */
#include "shared/widgets/sheets/app_review_thanks_parts.h"

#include "config/app_paths.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kStarRun{900};
constexpr double kStarGap = 6;

} // namespace

AppReviewMedallion::AppReviewMedallion(QWidget *parent) : QWidget(parent) { setFixedHeight(100); }

void AppReviewMedallion::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre(width() / 2.0, 50);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(AppColors::primary(), 0.12));
    painter.drawEllipse(centre, 50, 50);
    const QRectF inner(centre.x() - 36, centre.y() - 36, 72, 72);
    paintBoxShadows(painter, inner, CornerRadii::all(36), {{withAlpha(AppColors::primary(), 0.34), QPointF(0, 8), 22, 0}});
    // Loaded at the first paint, when the application object a QPixmap needs exists, then reused
    // by later paints. If loading fails, the plain surface disc stays.
    static const QPixmap icon(assetPath(QStringLiteral("images/app_v4.png")));
    QPainterPath clip;
    clip.addEllipse(inner);
    painter.save();
    painter.setClipPath(clip);
    painter.fillPath(clip, AppColors::surface());
    if (!icon.isNull()) {
        // Enlarged 1.25 times about its centre, so the icon's own margin is cut away.
        const QRectF cover(centre.x() - 45, centre.y() - 45, 90, 90);
        painter.drawPixmap(cover, icon, icon.rect());
    }
    // Lifts the clip before the ring is drawn: its stroke straddles the circle's edge, and the
    // clip would cut off the outer half.
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(AppColors::primary(), 0.35), 1.5));
    painter.drawEllipse(inner);
}

AppReviewStar::AppReviewStar(int index, QWidget *parent)
    : QWidget(parent), _index(index), _run(new AnimationController(kStarRun, this))
{
    setFixedSize(int(kStarSize + kStarGap), int(kStarSize + kStarGap));
    connect(_run, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// Each slice is 0.5 long, so the last star (index 4) is done at 0.9 of the run. For index 2 at run
// 0.45: (0.45 - 0.2) / 0.5 = 0.5, halfway along the curve. Ease-out-back passes 1 before it
// settles, so results can exceed 1.
double AppReviewStar::popAt(int index, double run)
{
    const double begin = 0.1 * index;
    const double end = 0.5 + 0.1 * index;
    const double local = std::clamp((run - begin) / (end - begin), 0.0, 1.0);
    return easeOutBackCurve().valueForProgress(local);
}

double AppReviewStar::scale() const { return 0.55 + 0.45 * popAt(_index, _run->value()); }

// Clamped because popAt() overshoots; scale() is not, so the star swells briefly past full size.
double AppReviewStar::opacity() const { return std::clamp(popAt(_index, _run->value()), 0.0, 1.0); }

void AppReviewStar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show starts the run; a star hidden and shown again does not replay it.
    if (std::exchange(_started, true))
        return;
    _run->animateTo(1.0, motionDuration(kStarRun));
}

void AppReviewStar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setOpacity(opacity());
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(scale(), scale());
    const QColor colour = readableHueOn(AppColors::accent(), AppColors::surface());
    paintIcon(painter, QRectF(-kStarSize / 2, -kStarSize / 2, kStarSize, kStarSize), QStringLiteral("star_rounded"),
              std::nullopt, colour, kStarSize);
}

AppReviewStarRow::AppReviewStarRow(QWidget *parent) : QWidget(parent)
{
    auto *layout = flushRow(this, 0);
    layout->addStretch(1);
    // Created without a parent; addWidget() gives them to the row, which is how stars() finds
    // them.
    for (int i = 0; i < 5; ++i)
        layout->addWidget(new AppReviewStar(i));
    layout->addStretch(1);
    setSemantics(this, QStringLiteral("Five stars"), false);
}

QList<AppReviewStar *> AppReviewStarRow::stars() const { return findChildren<AppReviewStar *>(); }

AppReviewCta::AppReviewCta(QString label, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _shadow(new SurfaceEffect(this))
{
    setFixedHeight(52);
    setSemantics(this, _label, true);
    _shadow->setCornerRadii(CornerRadii::all(16));
    // Passed as a function, so the primary colour is read whenever the source is called instead of
    // being fixed at construction.
    _shadow->setShadowSource([] { return QList<BoxShadow>{{withAlpha(AppColors::primary(), 0.30), QPointF(0, 8), 18, 0}}; });
    setGraphicsEffect(_shadow);
}

void AppReviewCta::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QPainterPath shape = roundedPath(rect().toRectF(), CornerRadii::all(16));
    QLinearGradient fill(0, 0, width(), 0);
    fill.setColorAt(0, AppColors::primary());
    fill.setColorAt(1, AppColors::primaryDark());
    painter.fillPath(shape, fill);
    // One colour serves the whole label, so it is picked against the gradient's midpoint.
    const QColor content = legibleOn(lerpColor(AppColors::primary(), AppColors::primaryDark(), 0.5));
    if (isPressed())
        painter.fillPath(shape, withAlpha(content, 0.12));
    const QFont font = kitFont(15, 700, 0.1);
    const double labelWidth = QFontMetricsF(font).horizontalAdvance(_label);
    // Icon (20), gap (8) and label are centred as one block: at width 300 with a label of 100,
    // left is 86 and the text starts at 114.
    const double left = (width() - (20 + 8 + labelWidth)) / 2;
    paintIcon(painter, QRectF(left, (height() - 20) / 2.0, 20, 20), QStringLiteral("star_rounded"), std::nullopt, content, 20);
    painter.setFont(font);
    painter.setPen(content);
    painter.drawText(QRectF(left + 28, 0, labelWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
}

} // namespace lectorio
