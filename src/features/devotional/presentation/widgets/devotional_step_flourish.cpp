/*
 * Plays the short celebration after a finished step: a flame, the streak line and a tally chip
 * that count up. One content widget does the drawing and takes a progress and a scale; a card and
 * a window-wide overlay each host it. In both hosts a controller's value runs through _apply,
 * which cuts it into overlapping phases for scale, counting and, in the overlay, fading. The done
 * callback fires once, when the value reaches 1. The functions at the end keep at most one overlay
 * in a shared slot, and a new one replaces the old.
 */
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"

#include "features/devotional/presentation/widgets/devotional_palette.h"
#include "features/devotional/presentation/widgets/streak_fire_rive.h"
#include "platform/motion_preference.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

// Scales while the centre stays where it is. With the centre at (50, 50) and a scale of 0.8, the
// point (100, 50) lands on (90, 50). It changes the painter's transform, so it has to come before
// the drawing it should affect.
void scaleFlourishAbout(QPainter &painter, QPointF centre, double scale)
{
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
}

} // namespace

// The flame the streak fire shows until (or unless) its animation file is ready.
class DevotionalFallbackFlame final : public QWidget {
public:
    DevotionalFallbackFlame(int streak, double size) : _streak(streak), _size(size)
    {
        setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    }
    void setStreak(int streak)
    {
        _streak = streak;
        update();
    }
    void setScale(double scale)
    {
        _scale = scale;
        update();
    }

protected:
    // Everything is a share of the size, so the flame keeps its proportions: at a size of 100 the
    // icon is 93 wide, the digits use a 24 font and sit 20 below the middle. The scale shrinks or
    // grows the picture, not the widget, so anything beyond the widget's edges is clipped.
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QPointF centre = rect().toRectF().center();
        scaleFlourishAbout(painter, centre, _scale);
        const double icon = 0.93 * _size;
        paintIcon(painter, QRectF(centre.x() - icon / 2, centre.y() - icon / 2, icon, icon),
                  QStringLiteral("local_fire_department"), std::nullopt, devotionalAmber(), icon);
        painter.setFont(kitFont(0.24 * _size, 900));
        painter.setPen(QColor::fromRgba(0xFF3A2408));
        painter.drawText(rect().toRectF().translated(0, 0.2 * _size), Qt::AlignCenter, QString::number(_streak));
    }

private:
    int _streak;
    double _size;
    double _scale = 1;
};

namespace {

constexpr double kFlourishLineGap = 6;
constexpr double kFlourishChipGap = 10;
constexpr double kFlourishChipRadius = 20;
constexpr double kFlourishChipPadX = 14;
constexpr double kFlourishChipPadY = 8;
constexpr double kFlourishStar = 18;

QFont flourishLineFont() { return kitFont(18, 800); }
QFont flourishTallyFont() { return kitFont(15, 800); }

// Rounded up, and used by both sizeHint and paintEvent, so that the chip is painted where the hint
// reserved room for it.
double flourishLineHeight() { return std::ceil(QFontMetricsF(flourishLineFont()).height()); }

// Side padding, star, a gap of 6 and the text: a tally 50 wide gives 28 + 18 + 6 + 50 = 102. The
// same gap of 6 is written again where paintEvent places the text, so the two must change
// together. The height follows the taller of star and text.
QSizeF flourishChipSize(const QString &tally)
{
    const QFontMetricsF metrics(flourishTallyFont());
    return {kFlourishChipPadX * 2 + kFlourishStar + 6 + metrics.horizontalAdvance(tally),
            kFlourishChipPadY * 2 + std::max(kFlourishStar, metrics.height())};
}

QEasingCurve flourishEase()
{
    // The standard ease: a cubic Bézier through (0.25, 0.1) and (0.25, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The last point ends the segment and has to be (1, 1), so that the curve finishes at full
    // progress.
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

// Maps the part of the animation between a and b to a progress of its own. For a = 0.22 and b =
// 0.55, v = 0.385 is halfway, so the curve is asked for 0.5. Outside the range the result is
// exactly 0 or 1, and equal bounds never reach the division. Inside it, a curve such as OutBack
// may go above 1, so callers must allow for that.
double devotionalFlourishPhase(double v, double a, double b, const QEasingCurve &curve)
{
    if (v <= a)
        return 0;
    if (v >= b)
        return 1;
    return curve.valueForProgress((v - a) / (b - a));
}

// Both numbers count up by one step: done 3, streak 5 and total 4 give a streak from 4 to 5 and a
// tally from 2 to 3 of 4. With done at 0 the tally starts and stays at 0, since the start is not
// allowed below it.
DevotionalFlourishCounts DevotionalFlourishCounts::of(int done, int streak, int total)
{
    return {streak - 1, streak, std::max(done - 1, 0), done, total};
}

// The fallback is made first because the streak fire takes it as an argument. setProgress comes
// last, as it writes to both flames.
DevotionalFlourishContent::DevotionalFlourishContent(DevotionalFlourishCounts counts, QWidget *parent)
    : QWidget(parent), _counts(counts), _fallback(new DevotionalFallbackFlame(counts.fromStreak, kSize))
{
    _flame = new StreakFireRive(counts.fromStreak, _fallback, kSize, this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setProgress(0);
}

// Rounds the value between start and end, so a count from 4 to 5 switches at a progress of 0.5,
// where 4.5 rounds up. A tally that also rises by one switches at the same moment.
int DevotionalFlourishContent::shownStreak() const
{
    return int(std::lround(_counts.fromStreak + (_counts.toStreak - _counts.fromStreak) * _progress));
}

int DevotionalFlourishContent::shownDone() const
{
    return int(std::lround(_counts.fromDone + (_counts.toDone - _counts.fromDone) * _progress));
}

QString DevotionalFlourishContent::streakLine() const
{
    const int streak = shownStreak();
    return streak == 1 ? QStringLiteral("1 day streak") : QString::number(streak) + QStringLiteral(" day streak");
}

QString DevotionalFlourishContent::tallyText() const
{
    return QString::number(shownDone()) + u'/' + QString::number(_counts.total) + QStringLiteral(" today");
}

// Both flames get the number, whichever of them is showing, so a switch between them does not
// bring back an old count. The clamp keeps the counts within their start and end.
void DevotionalFlourishContent::setProgress(double progress)
{
    _progress = std::clamp(progress, 0.0, 1.0);
    _flame->setStreak(shownStreak());
    _fallback->setStreak(shownStreak());
    update();
}

// The scale acts while painting and leaves the size hint alone, so the hosts' layout does not move
// with it.
void DevotionalFlourishContent::setScale(double scale)
{
    _scale = scale;
    _fallback->setScale(scale);
    update();
}

// Measured with the final numbers and not the ones now shown. The overlay centres the content by
// this hint on each animation value, so a hint that followed the count would make it jump. The
// height adds up the same stack that paintEvent draws: flame, gap, line, gap, chip.
QSize DevotionalFlourishContent::sizeHint() const
{
    const QFontMetricsF metrics(flourishLineFont());
    // The widest the texts get while counting.
    const QString widestTally = QString::number(std::max(_counts.toDone, _counts.fromDone)) + u'/' +
                                QString::number(_counts.total) + QStringLiteral(" today");
    const double width = std::max({kSize, metrics.horizontalAdvance(QString::number(_counts.toStreak) +
                                                                     QStringLiteral(" day streak")),
                                   flourishChipSize(widestTally).width()});
    const double height = kSize + kFlourishLineGap + flourishLineHeight() + kFlourishChipGap +
                          flourishChipSize(widestTally).height();
    return {int(std::ceil(width)) + 2, int(std::ceil(height)) + 2};
}

void DevotionalFlourishContent::resizeEvent(QResizeEvent *) { _placeFlame(); }

// The flame sits at the top edge, centred; paintEvent counts on that when it starts the streak
// line below kSize.
void DevotionalFlourishContent::_placeFlame()
{
    _flame->setGeometry(int((width() - kSize) / 2), 0, int(kSize), int(kSize));
}

// Draws the streak line and the chip; the flame is a child widget and paints itself. The positions
// start from kSize and run downwards, each from the one before.
void DevotionalFlourishContent::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    scaleFlourishAbout(painter, rect().toRectF().center(), _scale);
    const double lineTop = kSize + kFlourishLineGap;
    painter.setFont(flourishLineFont());
    painter.setPen(devotionalAmber());
    painter.drawText(QRectF(0, lineTop, width(), flourishLineHeight()), Qt::AlignCenter, streakLine());

    const QString tally = tallyText();
    const QSizeF chip = flourishChipSize(tally);
    const QRectF box((width() - chip.width()) / 2, lineTop + flourishLineHeight() + kFlourishChipGap, chip.width(),
                     chip.height());
    // Moved in by half a pixel, so the border of width 1 stays inside the box and is not cut or
    // blurred at its edges.
    const QPainterPath outline = roundedPath(box.adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(kFlourishChipRadius));
    painter.fillPath(outline, AppColors::surface());
    painter.strokePath(outline, QPen(AppColors::border(), 1));
    const QRectF star(box.left() + kFlourishChipPadX, box.center().y() - kFlourishStar / 2, kFlourishStar, kFlourishStar);
    paintIcon(painter, star, QStringLiteral("star"), std::nullopt, AppColors::primary(), kFlourishStar);
    painter.setFont(flourishTallyFont());
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(star.right() + 6, box.top(), box.right() - star.right() - 6, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, tally);
}

// The signal is connected and the first state applied before the controller starts, so the card
// never shows unscaled content. The stretch below takes spare height and keeps the card at the
// top.
DevotionalStepFlourishCard::DevotionalStepFlourishCard(DevotionalFlourishCounts counts, std::function<void()> onDone,
                                                       QWidget *parent)
    : QWidget(parent), _content(new DevotionalFlourishContent(counts)),
      _controller(new AnimationController(std::chrono::milliseconds(kDurationMs), this)), _onDone(std::move(onDone))
{
    auto *outer = flushColumn(this);
    auto *card = new DecoratedBox([] { return gradientCardDecoration(18); });
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(_content, 0, Qt::AlignCenter);
    outer->addWidget(card);
    outer->addStretch(1);
    connect(_controller, &AnimationController::valueChanged, this, &DevotionalStepFlourishCard::_apply);
    _apply(0);
    _controller->forward();
}

// The content grows from 0.8 to full size in the first 0.34 of the run, passing it slightly on the
// way, and the counts move between 0.3 and 0.78. At v = 0.54 the count phase is half over, which
// OutCubic turns into 0.875, so a streak from 4 to 5 already reads 5. With animations disabled the
// final picture is shown from the start, but the callback still waits for v to reach 1.
void DevotionalStepFlourishCard::_apply(double v)
{
    const bool still = MotionPreference::instance().animationsDisabled();
    _content->setScale(still ? 1.0 : 0.8 + 0.2 * devotionalFlourishPhase(v, 0, 0.34, QEasingCurve::OutBack));
    _content->setProgress(still ? 1.0 : devotionalFlourishPhase(v, 0.3, 0.78, QEasingCurve::OutCubic));
    if (v >= 1.0 && !_finished) {
        // Set before the callback runs, so it is not called twice if the end value is reported
        // again or the callback leads back here.
        _finished = true;
        if (_onDone)
            _onDone();
    }
}

// Covers the whole window, which must not be null, yet lets mouse input through to what lies
// beneath. The event filter keeps the cover at the window's size. The opacity effect is set on the
// content alone, so the dark backdrop has to fade by itself in paintEvent.
DevotionalStepFlourishView::DevotionalStepFlourishView(DevotionalFlourishCounts counts, std::function<void()> onDone,
                                                       QWidget *window)
    : QWidget(window), _content(new DevotionalFlourishContent(counts, this)),
      _controller(new AnimationController(std::chrono::milliseconds(kDurationMs), this)),
      _fade(new QGraphicsOpacityEffect(this)), _onDone(std::move(onDone))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    _content->setGraphicsEffect(_fade);
    setGeometry(window->rect());
    window->installEventFilter(this);
    connect(_controller, &AnimationController::valueChanged, this, &DevotionalStepFlourishView::_apply);
    _apply(0);
    _controller->forward();
}

bool DevotionalStepFlourishView::eventFilter(QObject *watched, QEvent *event)
{
    // A child widget is not resized with its parent unless a layout does it. The content inside is
    // centred again with the next animation value.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

// Opacity rises until 0.14, holds, and falls from 0.84 to the end: at v = 0.5 it is 1 x (1 - 0) =
// 1, at v = 1 it is 0. The scale goes from 0.72 to 1 and sinks to 0.96 during the fade-out.
// Disabled animations fix the scale and the counts, while the fade still runs.
void DevotionalStepFlourishView::_apply(double v)
{
    const QEasingCurve ease = flourishEase();
    const double fadeOut = devotionalFlourishPhase(v, 0.84, 1, ease);
    _opacity = std::clamp(devotionalFlourishPhase(v, 0, 0.14, ease) * (1 - fadeOut), 0.0, 1.0);
    const bool still = MotionPreference::instance().animationsDisabled();
    _content->setProgress(still ? 1.0 : devotionalFlourishPhase(v, 0.22, 0.55, QEasingCurve::OutCubic));
    _content->setScale(still ? 1.0
                             : 0.72 + 0.28 * devotionalFlourishPhase(v, 0, 0.34, QEasingCurve::OutBack) - 0.04 * fadeOut);
    _fade->setOpacity(_opacity);
    const QSize size = _content->sizeHint();
    _content->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    update();
    if (v >= 1.0 && !_finished) {
        _finished = true;
        if (_onDone)
            _onDone();
    }
}

// At full opacity the alpha is 255 x 0.42, rounded to 107; at half opacity it is 54. The backdrop
// thus fades in step with the content.
void DevotionalStepFlourishView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, int(std::lround(255 * 0.42 * _opacity))));
}

namespace {

// The guarded pointer empties itself when the window deletes its child overlay, so the slot never
// dangles.
QPointer<DevotionalStepFlourishView> &flourishOverlaySlot()
{
    static QPointer<DevotionalStepFlourishView> slot;
    return slot;
}

} // namespace

// Does nothing without a context widget. The old overlay is dismissed before the new one takes the
// slot, and the new one is raised above its siblings in the window.
void showDevotionalStepFlourish(QWidget *context, int done, int streak, int total)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        return;
    dismissDevotionalStepFlourish();
    auto *view = new DevotionalStepFlourishView(DevotionalFlourishCounts::of(done, streak, total), {}, window);
    // Only the entry still in the slot is removed: a newer one stays.
    QPointer<DevotionalStepFlourishView> self(view);
    // Connected after the view's own handler, so the last value is applied before the overlay is
    // removed. Deletion is deferred because this runs inside a signal of the controller that the
    // view owns.
    QObject::connect(view->controller(), &AnimationController::valueChanged, view, [self](double v) {
        if (v < 1.0 || !self || flourishOverlaySlot() != self)
            return;
        flourishOverlaySlot().clear();
        self->deleteLater();
    });
    flourishOverlaySlot() = view;
    view->show();
    view->raise();
}

// The slot is emptied first, so the old view's end handler no longer finds itself there and leaves
// a successor alone. Hiding takes effect at once, while deletion waits for the event loop. With no
// overlay shown the call has no effect.
void dismissDevotionalStepFlourish()
{
    if (QPointer<DevotionalStepFlourishView> view = std::exchange(flourishOverlaySlot(), nullptr)) {
        view->hide();
        view->deleteLater();
    }
}

// Null when no overlay is up; the view stays owned by its window, so callers must not delete or
// keep it.
DevotionalStepFlourishView *shownDevotionalStepFlourish() { return flourishOverlaySlot().data(); }

} // namespace lectorio
