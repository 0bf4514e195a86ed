/*
 * Formats playback times and lays out a centred row of five buttons that are driven entirely by
 * the state passed in. setState replaces actions and looks together, and the constructor uses it
 * too, so a button's appearance follows whether it has an action. The row knows nothing of the
 * player; the callbacks in the state do the work.
 */
#include "features/listening/presentation/widgets/reader_rail_transport.h"

#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>

namespace lectorio {

// Part seconds are cut off and negative times show as 00:00. For 3727000 ms, 3727 seconds make 62
// minutes, which wrap to 2, so the text is "02:07".
QString playbackClockText(std::chrono::milliseconds time)
{
    const qint64 seconds = std::max<qint64>(0, time.count() / 1000);
    const qint64 minutes = (seconds / 60) % 60;
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Qt 6.4 offers no font features: the kit font's own figures stand in for tabular ones.
QFont playbackClockFont(double pixelSize) { return kitFont(pixelSize); }

namespace {

PaintedIconLook sideLook(const QString &icon, bool enabled)
{
    return {.icon = icon,
            .iconSize = 21,
            .iconColour = enabled ? AppColors::textSecondary() : withAlpha(AppColors::textMuted(), 0.4)};
}

PaintedIconLook playLook(bool playing)
{
    return {.icon = playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
            .iconSize = 26,
            .iconColour = AppColors::background(),
            .fill = AppColors::primary(),
            .shadow = withAlpha(AppColors::primary(), 0.35)};
}

PaintedIconButton *sideButton(const QString &tip)
{
    auto *button = new PaintedIconButton(QSize(34, 34), {});
    button->setTip(tip);
    return button;
}

// The action decides the look as well: an empty function gives the faded icon, so a button without
// a target can't look available.
void setSide(PaintedIconButton *button, const QString &icon, const std::function<void()> &action)
{
    button->setAction(action);
    button->setLook(sideLook(icon, bool(action)));
}

} // namespace

ReaderRailTransport::ReaderRailTransport(ReaderRailTransportState state, QWidget *parent)
    : QWidget(parent), _previous(sideButton(QStringLiteral("Previous section"))),
      _back(sideButton(QStringLiteral("Back 10 seconds"))), _play(new PaintedIconButton(QSize(46 + 4, 46 + 4), {})),
      _forward(sideButton(QStringLiteral("Forward 10 seconds"))), _next(sideButton(QStringLiteral("Next section")))
{
    auto *row = flushRow(this, 0);
    // Equal stretches at both ends keep the buttons centred at any width.
    row->addStretch(1);
    row->addWidget(_previous);
    row->addSpacing(2);
    row->addWidget(_back);
    row->addSpacing(6);
    row->addWidget(_play);
    row->addSpacing(6);
    row->addWidget(_forward);
    row->addSpacing(2);
    row->addWidget(_next);
    row->addStretch(1);
    setState(std::move(state));
}

void ReaderRailTransport::setState(ReaderRailTransportState state)
{
    setSide(_previous, QStringLiteral("skip_previous"), state.previousSection);
    setSide(_back, QStringLiteral("replay_10"), state.back);
    setSide(_forward, QStringLiteral("forward_10"), state.forward);
    setSide(_next, QStringLiteral("skip_next"), state.nextSection);
    _play->setAction(state.playPause);
    _play->setLook(playLook(state.playing));
    // The icon and the spoken label both name what a tap will do, not the present state, so they
    // have to change together.
    _play->setSpokenLabel(state.playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
}

} // namespace lectorio
