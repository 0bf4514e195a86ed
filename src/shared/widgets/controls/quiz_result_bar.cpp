/*
 * Builds the result panel for one checked answer and slides it up into place when it is first
 * shown. The constructor fixes the content: icon, verdict, an answer line for a wrong result, and
 * two buttons. One animation value drives the entrance, and follow() translates it into an offset
 * and an opacity on the graphics effect. The background and its outline are painted here, under
 * the child widgets.
 */
#include "shared/widgets/controls/quiz_result_bar.h"

#include "platform/motion_preference.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace lectorio {

namespace {

using namespace std::chrono_literals;

constexpr QRgb kCorrectAccent = 0xFF34C759;
constexpr QRgb kWrongAccent = 0xFFE5484D;
constexpr auto kRiseMs = 280ms;
constexpr double kBarRadius = 22;

} // namespace

// A docked bar over a safe area of 34 gets 14 + 34 = 48; a floating bar ignores the safe area and
// gets 16.
double QuizResultBar::bottomPadding(bool docked, double safeAreaBottom) { return docked ? 14 + safeAreaBottom : 16; }

QuizResultBar::QuizResultBar(bool correct, QString answer, std::function<void()> onContinue,
                             QuizResultBarOptions options, QWidget *parent)
    : QWidget(parent), _correct(correct), _options(std::move(options)), _rise(new AnimationController(kRiseMs, this)),
      _slide(new SurfaceEffect(this))
{
    // The effect must be installed and follow() run once before the first show, so that the bar
    // starts at the animation's initial value and does not flash in its final place.
    setGraphicsEffect(_slide);
    connect(_rise, &AnimationController::valueChanged, this, [this] { follow(); });
    follow();

    const QColor accentColour = accent();
    // The texts and the icon take a function that yields their colour. The accent depends on the
    // result alone, so capturing it by value is enough, and the function does not refer back to
    // the bar.
    const ColourRole accentRole = [accentColour] { return accentColour; };
    auto *column = new QVBoxLayout(this);
    // The safe-area inset is read once, here; a later change of the shell's padding does not reach
    // these margins.
    const double safeBottom = ShellMetrics::of(this).padding.bottom();
    column->setContentsMargins(20, 16, 20, int(std::lround(bottomPadding(_options.docked, safeBottom))));
    column->setSpacing(0);

    auto *first = new QHBoxLayout;
    first->setSpacing(10);
    first->addWidget(new KitIcon(_correct ? QStringLiteral("check_circle_rounded") : QStringLiteral("cancel_rounded"), 26,
                                 accentRole, this),
                     0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new KitText(_correct ? QStringLiteral("Correct!") : QStringLiteral("Incorrect"),
                                 {.font = kitFont(19, 900), .colour = accentRole, .wrap = false, .lineHeight = 1.3},
                                 this));
    // A correct result has no answer line, so _answer stays null and answerLine() returns null;
    // callers must check for it.
    if (!_correct) {
        const std::optional<QColor> answerColour = _options.answerColor;
        // Without an override the colour function asks AppColors::text() each time it is called,
        // so the line can take up a changed theme colour. The text is limited to two lines.
        _answer = new KitText(QStringLiteral("Answer: ") + answer,
                              {.font = kitFont(13.5, 600),
                               .colour = [answerColour] { return answerColour.value_or(AppColors::text()); },
                               .maxLines = 2,
                               .lineHeight = 1.4},
                              this);
        texts->addWidget(_answer);
    }
    first->addLayout(texts, 1);
    column->addLayout(first);
    column->addSpacing(14);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    const QColor surface = _options.surfaceColor.value_or(AppColors::surface());
    _why = new QuizPushButton(QStringLiteral("Why?"), surface, _options.onWhy, {.height = 52}, this);
    // "Why?" keeps a fixed 96 px, and the stretch factor below gives the rest of the row to the
    // continue button.
    _why->setFixedWidth(96);
    buttons->addWidget(_why);
    _continue = new QuizPushButton(_options.isLast ? QStringLiteral("Finish") : QStringLiteral("Continue"), accentColour,
                                   std::move(onContinue), {.height = 52}, this);
    buttons->addWidget(_continue, 1);
    column->addLayout(buttons);
}

QColor QuizResultBar::accent() const { return QColor::fromRgba(_correct ? kCorrectAccent : kWrongAccent); }

double QuizResultBar::rise() const { return _rise->value(); }

// Maps the rise to the effect: at 0 the bar sits its full height lower and is transparent, at 1 it
// has no offset and is opaque. The offset follows the ease-out curve while the opacity stays
// linear. The height is read on each call, because it is not final when the constructor makes the
// first one.
void QuizResultBar::follow()
{
    const double v = _rise->value();
    _slide->setTranslation(QPointF(0, (1.0 - easeOutCubicCurve().valueForProgress(v)) * height()));
    _slide->setOpacity(v);
}

void QuizResultBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Rises once, the first time it is shown; never reversed.
    if (std::exchange(_started, true))
        return;
    // Setting the value directly still reaches follow() through valueChanged, so the bar appears
    // in place at once when animations are off.
    if (MotionPreference::instance().animationsDisabled())
        _rise->setValue(1.0);
    else
        _rise->forward();
}

void QuizResultBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor surface = _options.surfaceColor.value_or(AppColors::surface());
    // A docked bar touches the screen's bottom edge, so it rounds its top corners only.
    const CornerRadii corners = _options.docked ? CornerRadii::top(kBarRadius) : CornerRadii::all(kBarRadius);
    const QRectF box = rect().toRectF();
    // The surface colour moved a fifth of the way towards the accent, painted opaque over the
    // whole box.
    painter.fillPath(roundedPath(box, corners), lerpColor(surface, accent(), 0.2));
    // The top edge only, following the rounded corners.
    painter.save();
    // The clip is as tall as the corner radius, so the outline shows along the top edge and both
    // arcs and stops where the straight sides begin.
    painter.setClipRect(QRectF(0, 0, width(), kBarRadius));
    painter.setPen(QPen(withAlpha(accent(), 0.35), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the centre of the 1 px pen in the middle of the edge pixels, and
    // the radius shrinks with it from 22 to 21.5 to stay parallel to the fill.
    painter.drawPath(roundedPath(box.adjusted(0.5, 0.5, -0.5, 0), corners.shrunk(0.5)));
    painter.restore();
}

} // namespace lectorio
