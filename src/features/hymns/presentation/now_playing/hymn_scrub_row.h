#pragma once

// The one-line transport of compact now-playing layouts: play or pause, a
// thin slider that seeks on every step, and "position / duration".

#include "features/hymns/presentation/now_playing/hymn_now_playing_transport_state.h"

#include <QWidget>

namespace lectorio {

class KitText;
class PaintedIconButton;
class ScrubSlider;

class HymnScrubRow final : public QWidget {
    Q_OBJECT
public:
    explicit HymnScrubRow(QWidget *parent = nullptr);

    void setState(const HymnTransportState &state);
    [[nodiscard]] PaintedIconButton *playButton() const { return _play; }
    [[nodiscard]] ScrubSlider *slider() const { return _slider; }
    [[nodiscard]] QString timesText() const;

private:
    PaintedIconButton *_play;
    ScrubSlider *_slider;
    KitText *_times;
    HymnTransportState _state;
};

} // namespace lectorio
