#pragma once

// The full transport under the now-playing sheet and at the foot of the
// desktop panel: title, subtitle, a slider that seeks on every step, the
// times, and Restart beside the round play button.

#include "features/hymns/presentation/now_playing/hymn_now_playing_transport_state.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace lectorio {

class ConnectivityStore;
class HymnDownloadButton;
class HymnInstrumentToggle;
class KitText;
class PaintedIconButton;
class ScrubSlider;

class HymnNowPlayingControls final : public QWidget {
    Q_OBJECT
public:
    explicit HymnNowPlayingControls(ConnectivityStore &connectivity, QWidget *parent = nullptr);

    // Updated in place, so that a tick of the position keeps the drag.
    void setState(const HymnTransportState &state);

    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString subtitleText() const;
    [[nodiscard]] QString positionText() const;
    [[nodiscard]] QString durationText() const;
    [[nodiscard]] ScrubSlider *slider() const { return _slider; }
    [[nodiscard]] PaintedIconButton *restartButton() const { return _restart; }
    [[nodiscard]] PaintedIconButton *playButton() const { return _play; }
    // Beside the title, for the track's hymn (else the track); null without a track.
    [[nodiscard]] HymnDownloadButton *downloadButton() const { return _download; }
    // Only while the track has more than one recording.
    [[nodiscard]] HymnInstrumentToggle *instrumentToggle() const { return _instruments; }

private:
    void _showDownloadFor(const QString &key);

    QPointer<ConnectivityStore> _connectivity;
    KitText *_title;
    QHBoxLayout *_titleRow;
    HymnDownloadButton *_download = nullptr;
    QString _downloadKey;
    KitText *_subtitle;
    ScrubSlider *_slider;
    KitText *_position;
    KitText *_duration;
    PaintedIconButton *_restart;
    PaintedIconButton *_play;
    QWidget *_instrumentRow = nullptr;
    HymnInstrumentToggle *_instruments = nullptr;
    HymnTransportState _state;
};

// Binds the controls to the player: every change of it reaches them.
void followPlayer(HymnNowPlayingControls &controls, QPointer<HymnAudioPlaybackStore> player);

} // namespace lectorio
