/*
 * Shows a transport snapshot on one line and sends taps and scrubs back through the callbacks that
 * snapshot carries. The row holds no link to the player: its owner calls setState after each
 * change.
 */
#include "features/hymns/presentation/now_playing/hymn_scrub_row.h"

#include "features/listening/presentation/widgets/reader_rail_transport.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/controls/scrub_slider.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>

namespace lectorio {

HymnScrubRow::HymnScrubRow(QWidget *parent)
    : QWidget(parent), _play(new PaintedIconButton(QSize(36, 36), {})),
      _slider(new ScrubSlider), _times(new KitText({}, {.font = playbackClockFont(12), .colour = &AppColors::textSecondary,
                                                        .wrap = false}))
{
    setObjectName(QStringLiteral("HymnScrubRow"));
    auto *row = flushRow(this, 6);
    row->addWidget(_play);
    row->addWidget(_slider, 1);
    row->addWidget(_times);
    // Both handlers read _state when they run, so they use the callbacks of the latest setState
    // without being set again.
    _slider->setOnScrub([this](qint64 ms) {
        if (_state.seek)
            _state.seek(std::chrono::milliseconds(ms));
    });
    _play->setAction([this] {
        if (_state.togglePlayPause)
            _state.togglePlayPause();
    });
    setState({});
}

void HymnScrubRow::setState(const HymnTransportState &state)
{
    _state = state;
    _play->setLook({.icon = state.playing ? QStringLiteral("pause_circle") : QStringLiteral("play_circle"),
                    .iconSize = 32,
                    .iconColour = AppColors::primary()});
    _play->setTip(state.playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    // An unknown duration of 0 still gives the slider a range of 1, never an empty one.
    _slider->setRange(std::max<qint64>(1, state.duration.count()));
    // While the user holds the thumb, player updates must not pull it away; the times text keeps
    // following the player.
    if (!_slider->isHeld())
        _slider->setValue(state.position.count());
    _times->setText(playbackClockText(state.position) + QStringLiteral(" / ") + playbackClockText(state.duration));
}

QString HymnScrubRow::timesText() const { return _times->text(); }

} // namespace lectorio
