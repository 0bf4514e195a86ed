/*
 * Shows the streak sheet and builds the panel inside it. celebrateBankedDay records the
 * celebration in the store, reads the week and the streak from it and awaits
 * showDevotionalStreakCelebration, which hands the modal sheet a factory for the panel. The panel
 * stacks a close icon, the flame on its disc, the title, a message, the week strip and an amber
 * button. Both the icon and the button run the same onClose callback, which closes the sheet
 * through a guarded pointer. The sheet's own background is transparent, so the visible surface is
 * what the panel paints.
 */
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"

#include "services/devotional/progress/devotional_streak_store.h"
#include "features/devotional/presentation/widgets/devotional_palette.h"
#include "features/devotional/presentation/widgets/devotional_week_strip.h"
#include "features/devotional/presentation/widgets/streak_fire_rive.h"
#include "platform/motion_preference.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

// Used for the panel's painted corners and for the sheet's topRadius, so the two shapes agree.
constexpr double kCelebrationRadius = 28;
constexpr int kFlameCircle = 120;
// Centred in the 120 pixel disc, the flame leaves 12 pixels on each side.
constexpr double kFlameSize = 96;
constexpr double kFallbackFlame = 68;
constexpr auto kFlameScaleIn = 420ms;
constexpr double kFlameStartScale = 0.5;

// A function rather than a constant, because KitIcon is given its address as the colour source.
QColor celebrationFallbackBlue()
{
    return QColor::fromRgba(0xFF4A90E2);
}
// Shared by sizeHint and paintEvent of the button, so the measured text is the text that gets
// drawn.
QFont celebrationButtonFont()
{
    return kitFont(16, 700);
}

// The amber disc behind the flame.
class CelebrationFlameCircle final : public QWidget {
public:
    explicit CelebrationFlameCircle(QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedSize(kFlameCircle, kFlameCircle);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(devotionalAmber(), 0.14));
        painter.drawEllipse(rect());
    }
};

// The week strip on the background colour at 40 %.
class CelebrationStripBox final : public QWidget {
public:
    explicit CelebrationStripBox(QWidget *strip, QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(8, 10, 8, 10);
        layout->addWidget(strip);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(16)), withAlpha(AppColors::background(), 0.4));
    }
};

} // namespace

// Only exactly 1 takes the first wording; 0 gives "0 Daily Streak".
QString DevotionalStreakCelebration::title(int streak)
{
    return QString::number(streak) + (streak == 1 ? QStringLiteral(" Day Streak") : QStringLiteral(" Daily Streak"));
}

DevotionalStreakCelebration::DevotionalStreakCelebration(QList<DevotionalDayMark> weekMarks, int streak,
                                                         std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalStreakCelebration"));
    auto *column = paddedColumn(this, QMargins(24, 20, 24, 20), 0);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    // onClose is passed here without a move, because the button at the bottom needs it as well.
    auto *close = new PaintedIconButton(
        QSize(36, 36), {.icon = QStringLiteral("close"), .iconSize = 22, .iconColour = AppColors::textMuted()},
        onClose);
    close->setObjectName(QStringLiteral("DevotionalCelebrationClose"));
    close->setTip(QStringLiteral("Close"));
    closeRow->addWidget(close);
    column->addLayout(closeRow);

    auto *circle = new CelebrationFlameCircle;
    auto *circleLayout = flushColumn(circle);
    auto *fallback = new KitIcon(QStringLiteral("local_fire_department"), kFallbackFlame, &celebrationFallbackBlue);
    // The fallback icon is handed to the flame widget, not to the layout; the layout receives just
    // the flame.
    _flame = new StreakFireRive(streak, fallback, kFlameSize);
    circleLayout->addWidget(_flame, 0, Qt::AlignCenter);
    auto *scale = new SurfaceEffect(circle);
    circle->setGraphicsEffect(scale);
    // The elastic curve swings past 1.0 before it settles, so the controller is unbounded to let
    // those values through to the scale.
    _scaleIn = new AnimationController(kFlameScaleIn, this, AnimationController::Bounds::unbounded);
    // Connected before the start value is set, so the effect can follow from 0.5 onwards. With the
    // effect as context object, the connection ends when the effect is destroyed.
    connect(_scaleIn, &AnimationController::valueChanged, scale, [scale](double value) { scale->setScale(value); });
    _scaleIn->setValue(kFlameStartScale);
    _scaleIn->animateTo(1.0, motionDuration(kFlameScaleIn), elasticOutCurve());
    column->addWidget(circle, 0, Qt::AlignHCenter);

    column->addSpacing(12);
    column->addWidget(new KitText(
        title(streak),
        {.font = kitFont(22, 800), .colour = &AppColors::text, .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addSpacing(10);
    column->addWidget(
        new KitText(QStringLiteral("You returned to God’s Word today. His steadfast love is new every morning."),
                    {.font = kitFont(15),
                     .colour = &AppColors::textSecondary,
                     .lineHeight = 1.35,
                     .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addSpacing(22);
    column->addWidget(new CelebrationStripBox(new DevotionalWeekStrip(std::move(weekMarks))));
    column->addSpacing(22);
    // The last use of onClose, so it can be moved; moving it any earlier would leave the close
    // icon with an empty callback.
    auto *again = new DevotionalCelebrationButton(QStringLiteral("Lord willing, again tomorrow"), std::move(onClose));
    again->setObjectName(QStringLiteral("DevotionalCelebrationAgain"));
    column->addWidget(again);
}

double DevotionalStreakCelebration::flameScale() const
{
    return _scaleIn->value();
}

void DevotionalStreakCelebration::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::top(kCelebrationRadius)), AppColors::surface());
}

DevotionalCelebrationButton::DevotionalCelebrationButton(QString label, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSemantics(this, _label, true);
}

// Text size rounded up to whole pixels plus 16 on each side: a label 210.3 wide gives 211 + 32 =
// 243. The width is a hint that the expanding policy may exceed, while the height is fixed.
QSize DevotionalCelebrationButton::sizeHint() const
{
    const QFontMetricsF metrics(celebrationButtonFont());
    return {int(std::ceil(metrics.horizontalAdvance(_label))) + 32, int(std::ceil(metrics.height())) + 32};
}

void DevotionalCelebrationButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QPainterPath shape = roundedPath(rect().toRectF(), CornerRadii::all(16));
    painter.fillPath(shape, devotionalAmber());
    // The pressed state lays black at 26 of 255, about 10 %, over the amber and under the label.
    if (isPressed())
        painter.fillPath(shape, QColor(0, 0, 0, 26));
    painter.setFont(celebrationButtonFont());
    painter.setPen(QColor::fromRgba(0xFF1A1A1A));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _label);
}

// The parameters are taken by value, so they live in the coroutine's frame while the sheet is
// open; references could outlive the caller's objects.
QCoro::Task<> showDevotionalStreakCelebration(QPointer<QWidget> context, QList<DevotionalDayMark> weekMarks, int streak)
{
    ModalSheetOptions options;
    options.background = QColor(Qt::transparent);
    options.dragHandle = false;
    options.topRadius = kCelebrationRadius;
    std::function<QWidget *(ModalSheet &)> content = [weekMarks = std::move(weekMarks),
                                                      streak](ModalSheet &sheet) -> QWidget * {
        // The callback is kept by widgets and may run when the sheet is already gone, hence the
        // guarded pointer instead of the reference.
        QPointer<ModalSheet> owner(&sheet);
        // weekMarks is copied, not moved: the lambda is not mutable, and a further call of the
        // factory would need the marks again.
        return new DevotionalStreakCelebration(weekMarks, streak, [owner] {
            if (owner)
                owner->close();
        });
    };
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(std::move(context), std::move(content), options);
    co_await std::move(sheet);
}

QCoro::Task<> celebrateBankedDay(QPointer<QWidget> context, QPointer<DevotionalStreakStore> streak)
{
    if (!context || !streak)
        co_return;
    // Noted before the sheet opens, so the day counts as celebrated while the sheet is still
    // showing.
    QCoro::Task<> noting = streak->noteCelebrationShown();
    co_await std::move(noting);
    // Either object can be destroyed while the note is awaited, so both are tested again. The
    // marks and the streak are read after this point and reflect the store as it is then.
    if (!context || !streak)
        co_return;
    QCoro::Task<> sheet = showDevotionalStreakCelebration(context, streak->weekMarks(), streak->currentStreak());
    co_await std::move(sheet);
}

} // namespace lectorio
