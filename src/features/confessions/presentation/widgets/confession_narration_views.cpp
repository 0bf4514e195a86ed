/*
 * Draws the narration pill, the transport row and the now-playing line as views that never look at
 * the player themselves. Their owner passes in the playing state and callbacks, and later changes
 * arrive through setNarrationActive and setOffer, which alter the existing child widgets instead
 * of rebuilding them. The pill keeps a flag that switches icon and margins at once, and beside it
 * an animated value from 0 to 1 that sets how strongly its outline and fill are painted.
 */
#include "features/confessions/presentation/widgets/confession_narration_views.h"

#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {
namespace {

constexpr std::chrono::milliseconds kPillBlend(240);
constexpr double kPillPadX = 10;
constexpr double kPillPadY = 4;
constexpr double kEqualiserSize = 14;

PaintedIconButton *transportButton(const QString &icon, const QString &tip, std::function<void()> action)
{
    // Read before the action is moved into the button: a moved-from std::function is left
    // unspecified, so testing it later could dim a button that works.
    const bool enabled = bool(action);
    auto *button = new PaintedIconButton(
        QSize(44, 44),
        PaintedIconLook{.icon = icon, .iconSize = 26, .iconColour = AppColors::text(), .opacity = enabled ? 1.0 : 0.35},
        std::move(action));
    button->setTip(tip);
    button->setObjectName(QStringLiteral("ConfessionTransport:") + tip);
    return button;
}

} // namespace

ConfessionAudioLabelPill::ConfessionAudioLabelPill(bool narrationActive, QWidget *textView, QWidget *parent)
    : QWidget(parent), _active(narrationActive), _blend(new AnimationController(kPillBlend, this))
{
    setObjectName(QStringLiteral("ConfessionAudioLabelPill"));
    auto *row = new QHBoxLayout(this);
    row->setSpacing(6);
    _icon = new KitIcon(QStringLiteral("equalizer"), kEqualiserSize, &AppColors::primary);
    row->addWidget(_icon, 0, Qt::AlignVCenter);
    row->addWidget(textView, 0, Qt::AlignVCenter);
    // The blend starts at the value that matches the flag, so a pill built active is drawn at full
    // strength without animating in.
    _blend->setValue(_active ? 1.0 : 0.0);
    _icon->setVisible(_active);
    row->setContentsMargins(_active ? int(kPillPadX) : 0, _active ? int(kPillPadY) : 0, _active ? int(kPillPadX) : 0,
                            _active ? int(kPillPadY) : 0);
    connect(_blend, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

double ConfessionAudioLabelPill::activeness() const { return _blend->value(); }

void ConfessionAudioLabelPill::setNarrationActive(bool active)
{
    // A repeated value returns here, so it does not restart a running blend.
    if (active == _active)
        return;
    _active = active;
    _icon->setVisible(active);
    const int x = active ? int(kPillPadX) : 0;
    const int y = active ? int(kPillPadY) : 0;
    // The margins jump to their new size while only the colours blend. On the way out the fading
    // pill is therefore already drawn tight around the text.
    layout()->setContentsMargins(x, y, x, y);
    _blend->animateTo(active ? 1.0 : 0.0, kPillBlend, easeOutCurve());
}

void ConfessionAudioLabelPill::paintEvent(QPaintEvent *)
{
    const double t = _blend->value();
    if (t <= 0)
        return;
    SmoothPainter painter(this);
    // Both strengths scale with the blend: at t = 0.5 the outline has alpha 0.225 and the fill
    // 0.07.
    painter.setPen(QPen(withAlpha(AppColors::primary(), 0.45 * t), 1));
    painter.setBrush(withAlpha(AppColors::primary(), 0.14 * t));
    // A one pixel pen is centred on its path, so the half pixel inset keeps the outline inside the
    // widget. Half the height as radius gives round ends: a widget 28 high has a box of 27 and a
    // radius of 13.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

ConfessionTransportControls::ConfessionTransportControls(bool playing, ConfessionTransportActions actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionTransportControls"));
    auto *row = flushRow(this, 10);
    row->addStretch(1);
    // Previous and next are built without an action, and the play button below without a look;
    // setOffer supplies these at the end of the constructor.
    _previous = transportButton(QStringLiteral("skip_previous"), QStringLiteral("Previous section"), {});
    row->addWidget(_previous);
    row->addWidget(transportButton(QStringLiteral("replay_10"), QStringLiteral("Back 10 seconds"), std::move(actions.back10)));
    _playPause = new PaintedIconButton(QSize(64, 64), {}, std::move(actions.playPause));
    _playPause->setObjectName(QStringLiteral("ConfessionTransport:PlayPause"));
    row->addWidget(_playPause);
    row->addWidget(
        transportButton(QStringLiteral("forward_10"), QStringLiteral("Forward 10 seconds"), std::move(actions.forward10)));
    _next = transportButton(QStringLiteral("skip_next"), QStringLiteral("Next section"), {});
    row->addWidget(_next);
    row->addStretch(1);
    // Has to come last, because setOffer dereferences the three buttons made above.
    setOffer(playing, std::move(actions.previousSection), std::move(actions.nextSection));
}

void ConfessionTransportControls::setOffer(bool playing, std::function<void()> previousSection,
                                           std::function<void()> nextSection)
{
    _playPause->setLook(PaintedIconLook{.icon = playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                                        .iconSize = 34,
                                        .iconColour = legibleOn(AppColors::primary()),
                                        .fill = AppColors::primary()});
    _playPause->setTip(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    // The pairs hold pointers to the parameters because the elements of a braced list are const:
    // functions stored there directly could only be copied, not moved on to the buttons.
    for (auto [button, action] : {std::pair{_previous, &previousSection}, std::pair{_next, &nextSection}}) {
        // Starting from the button's present look keeps its icon and size. The opacity must be
        // settled before the action is moved away below.
        PaintedIconLook look = button->look();
        look.opacity = *action ? 1.0 : 0.35;
        button->setLook(look);
        button->setAction(std::move(*action));
    }
}

// The text is fixed at construction, so showing another section means building a new line.
ConfessionNowPlayingSectionLine::ConfessionNowPlayingSectionLine(const QString &text, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionNowPlayingSectionLine"));
    auto *row = flushRow(this, 6);
    row->addStretch(1);
    row->addWidget(new KitIcon(QStringLiteral("equalizer"), 16, &AppColors::primary), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(text, {.font = kitFont(13, 500), .colour = &AppColors::textSecondary, .maxLines = 2}), 0,
                   Qt::AlignVCenter);
    row->addStretch(1);
}

} // namespace lectorio
