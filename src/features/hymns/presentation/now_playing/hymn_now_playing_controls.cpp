/*
 * Lays out title, slider, times and buttons once in the constructor, then refreshes them in place
 * from each HymnTransportState given to setState. The last state is kept in _state, and the button
 * and slider handlers look up their callbacks there when they fire, so an empty state makes them
 * do nothing. Only the download button and the instrument toggle are created and deleted as the
 * track changes. followPlayer feeds the controls from the store: once at binding, then on every
 * change it signals.
 */
#include "features/hymns/presentation/now_playing/hymn_now_playing_controls.h"

#include "features/listening/presentation/widgets/reader_rail_transport.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/presentation/widgets/hymn_download_button.h"
#include "features/hymns/presentation/widgets/hymn_instrument_toggle.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/controls/scrub_slider.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kNowPlayingPlaySide = 60;

// White on a fill that reads as dark, near-black on a light one.
PaintedIconLook nowPlayingPlayLook(bool playing)
{
    const QColor fill = AppColors::primary();
    // The icon colour follows the fill's luminance, so a theme with a pale primary still shows the
    // symbol: a luminance of 0.3 gives white, 0.6 the near-black.
    const QColor icon = relativeLuminance(fill) < 0.4 ? QColor(Qt::white) : QColor(0x1a, 0x1a, 0x1a);
    return {.icon = playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
            .iconSize = 32,
            .iconColour = icon,
            .fill = fill,
            .shadow = withAlpha(QColor(Qt::black), 0.25)};
}

} // namespace

HymnNowPlayingControls::HymnNowPlayingControls(ConnectivityStore &connectivity, QWidget *parent)
    : QWidget(parent), _connectivity(&connectivity), _title(new KitText({}, {.font = kitFont(20, 800), .wrap = false})),
      _titleRow(new QHBoxLayout),
      _subtitle(new KitText({}, {.font = kitFont(13), .colour = &AppColors::textSecondary, .wrap = false})),
      _slider(new ScrubSlider),
      _position(new KitText({}, {.font = playbackClockFont(12), .colour = &AppColors::textMuted, .wrap = false})),
      _duration(new KitText({}, {.font = playbackClockFont(12), .colour = &AppColors::textMuted, .wrap = false,
                                 .alignment = Qt::AlignRight | Qt::AlignTop})),
      _restart(new PaintedIconButton(QSize(48, 48), {.icon = QStringLiteral("replay"),
                                                     .iconSize = 26,
                                                     .iconColour = AppColors::textSecondary()})),
      _play(new PaintedIconButton(QSize(kNowPlayingPlaySide, kNowPlayingPlaySide), nowPlayingPlayLook(false)))
{
    setObjectName(QStringLiteral("HymnNowPlayingControls"));
    auto *column = flushColumn(this, 4);
    _titleRow->setSpacing(8);
    _titleRow->addWidget(_title, 1);
    column->addLayout(_titleRow);
    column->addWidget(_subtitle);
    column->addSpacing(4);
    column->addWidget(_slider);
    auto *times = new QHBoxLayout;
    times->setContentsMargins(10, 0, 10, 0);
    times->addWidget(_position);
    times->addStretch(1);
    times->addWidget(_duration);
    column->addLayout(times);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addStretch(1);
    buttons->addWidget(_restart, 0, Qt::AlignVCenter);
    buttons->addSpacing(18);
    buttons->addWidget(_play, 0, Qt::AlignVCenter);
    buttons->addSpacing(18);
    buttons->addSpacing(48);
    buttons->addStretch(1);
    column->addLayout(buttons);
    _instrumentRow = new QWidget;
    auto *instrumentLine = new QHBoxLayout(_instrumentRow);
    instrumentLine->setContentsMargins(0, 12, 0, 0);
    column->addWidget(_instrumentRow);
    _instrumentRow->hide();

    _restart->setTip(QStringLiteral("Restart"));
    // Reads _state at the click rather than capturing a callback, so it follows whichever state
    // was set last.
    _restart->setAction([this] {
        if (_state.seek)
            _state.seek(std::chrono::milliseconds(0));
    });
    _play->setAction([this] {
        if (_state.togglePlayPause)
            _state.togglePlayPause();
    });
    _slider->setOnScrub([this](qint64 ms) {
        if (_state.seek)
            _state.seek(std::chrono::milliseconds(ms));
    });
    // Comes last because setState touches every widget built above, _instrumentRow included; the
    // empty state blanks the texts and leaves no download button or toggle.
    setState({});
}

void HymnNowPlayingControls::setState(const HymnTransportState &state)
{
    // Stored before the widgets are touched, so a handler that fires from here on uses the new
    // callbacks.
    _state = state;
    _title->setText(state.track ? state.track->title : QString());
    // The hymn id comes first, so tracks that share a hymn share one key; a track without one goes
    // by its own id, and no track gives an empty key.
    _showDownloadFor(state.track ? state.track->hymnId.value_or(state.track->id) : QString());
    const QString subtitle = state.track ? state.track->displaySubtitle().value_or(QString()) : QString();
    _subtitle->setText(subtitle);
    _subtitle->setVisible(!subtitle.isEmpty());
    // The range never drops below 1, so a duration of 0 still gives the slider a valid span.
    _slider->setRange(std::max<qint64>(1, state.duration.count()));
    // A held slider keeps the user's value while playback ticks on; the clock below it still shows
    // the player's position.
    if (!_slider->isHeld())
        _slider->setValue(state.position.count());
    _position->setText(playbackClockText(state.position));
    _duration->setText(playbackClockText(state.duration));
    _play->setLook(nowPlayingPlayLook(state.playing));
    _play->setTip(state.playing ? QStringLiteral("Pause") : QStringLiteral("Play"));

    const QStringList names = state.track ? state.track->instrumentUrls.keys() : QStringList();
    // One recording leaves nothing to choose. The pointer is cleared with the deletion because the
    // next state tests it and instrumentToggle() hands it out.
    if (names.size() < 2) {
        delete _instruments;
        _instruments = nullptr;
        _instrumentRow->hide();
        return;
    }
    // Rebuilt only for a different set of names, so position ticks keep the same toggle; a mere
    // change of instrument goes through setCurrent below.
    if (!_instruments || _instruments->instruments() != names) {
        delete _instruments;
        _instruments = new HymnInstrumentToggle(names, state.track->instrument.value_or(QString()), [this](QString name) {
            if (_state.selectInstrument)
                _state.selectInstrument(std::move(name));
        });
        static_cast<QHBoxLayout *>(_instrumentRow->layout())->addWidget(_instruments, 0, Qt::AlignHCenter);
    }
    _instruments->setCurrent(state.track->instrument.value_or(QString()));
    _instrumentRow->show();
}

void HymnNowPlayingControls::_showDownloadFor(const QString &key)
{
    // Ticks of the position arrive here too, and without this check each would replace the button.
    // The first, empty state also stops here, since _downloadKey starts empty.
    if (key == _downloadKey)
        return;
    _downloadKey = key;
    delete _download;
    _download = nullptr;
    if (key.isEmpty() || !_connectivity)
        return;
    _download = new HymnDownloadButton(key, {}, std::nullopt, 26, *_connectivity, this);
    // Lands after the title, whose stretch of 1 pushes it to the row's right end.
    _titleRow->addWidget(_download, 0, Qt::AlignVCenter);
}

QString HymnNowPlayingControls::titleText() const { return _title->text(); }
QString HymnNowPlayingControls::subtitleText() const { return _subtitle->text(); }
QString HymnNowPlayingControls::positionText() const { return _position->text(); }
QString HymnNowPlayingControls::durationText() const { return _duration->text(); }

void followPlayer(HymnNowPlayingControls &controls, QPointer<HymnAudioPlaybackStore> player)
{
    if (!player)
        return;
    // The controls are the connection's context object, so it ends with them and the captured
    // reference is not used afterwards. Each call adds a connection, so bind a given pair once.
    QObject::connect(player, &HymnAudioPlaybackStore::changed, &controls,
                     [&controls, player] { controls.setState(transportStateOf(player)); });
    // The signal reports only later changes; this shows what the player already holds.
    controls.setState(transportStateOf(player));
}

} // namespace lectorio
