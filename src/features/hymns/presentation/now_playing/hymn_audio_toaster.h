#pragma once

// The narrow layout's floating mini-player: a card above the bottom bar
// for every track but a Bible reading, sliding up and fading in over
// 220 ms. A hymn's card opens the now-playing screen.

#include "services/hymns/playback/hymn_track.h"
#include "shared/widgets/shell/shell_audio_surface.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;
class ConnectivityStore;
class HymnDownloadButton;
class HymnAudioPlaybackStore;
class HymnInstrumentToggle;
class HymnScrubRow;
class HymnToasterExpandHandle;
class KitText;
class PaintedIconButton;
class Router;

// One track's card: the expand handle (hymns), the header and the scrub row.
class HymnToasterCard final : public QWidget {
    Q_OBJECT
public:
    HymnToasterCard(QPointer<HymnAudioPlaybackStore> player, const HymnTrack &track, std::function<void()> expand,
                    ConnectivityStore &connectivity, QWidget *parent = nullptr);

    void sync();
    [[nodiscard]] const QString &trackId() const { return _trackId; }
    [[nodiscard]] HymnToasterExpandHandle *expandHandle() const { return _handle; }
    [[nodiscard]] QString titleText() const;
    // Empty without a second line.
    [[nodiscard]] QString secondLineText() const;
    [[nodiscard]] bool showsChoirIcon() const { return _choirIcon != nullptr; }
    [[nodiscard]] QWidget *askButton() const { return _ask; }
    [[nodiscard]] PaintedIconButton *stopButton() const { return _stop; }
    // For the track's hymn, else the track.
    [[nodiscard]] HymnDownloadButton *downloadButton() const { return _download; }
    [[nodiscard]] HymnScrubRow *scrubRow() const { return _scrub; }
    // Only for a track with more than one recording.
    [[nodiscard]] HymnInstrumentToggle *instrumentToggle() const { return _instruments; }
    [[nodiscard]] bool tapOpens() const { return bool(_expand); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<HymnAudioPlaybackStore> _player;
    QString _trackId;
    std::function<void()> _expand;
    HymnToasterExpandHandle *_handle = nullptr;
    KitText *_title;
    KitText *_source = nullptr;
    KitText *_secondLine = nullptr;
    QWidget *_choirIcon = nullptr;
    QWidget *_ask = nullptr;
    HymnDownloadButton *_download;
    PaintedIconButton *_stop;
    HymnScrubRow *_scrub;
    HymnInstrumentToggle *_instruments = nullptr;
};

class HymnAudioToaster final : public ShellAudioSurface {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 220;
    static constexpr int kSideMargin = 6;

    HymnAudioToaster(HymnAudioPlaybackStore &player, Router &router, ConnectivityStore &connectivity,
                     QWidget *parent = nullptr);

    [[nodiscard]] bool present() const override { return _card != nullptr; }
    // The card spans the area's width, less the side margins, and rests on its bottom edge.
    void placeIn(const QRect &area) override;

    [[nodiscard]] HymnToasterCard *card() const { return _card; }
    // 0 away below its place .. 1 in place.
    [[nodiscard]] double revealed() const;

private:
    void _onStore();
    void _applyReveal();

    QPointer<HymnAudioPlaybackStore> _player;
    Router &_router;
    ConnectivityStore &_connectivity;
    HymnToasterCard *_card = nullptr;
    AnimationController *_reveal;
    int _parentWidth = 0;
    int _bottom = 0;
    bool _leaving = false;
};

} // namespace lectorio
