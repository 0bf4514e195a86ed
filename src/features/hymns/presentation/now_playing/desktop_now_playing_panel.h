#pragma once

// The desktop shell's right-hand panel of the app-wide player: "NOW
// PLAYING" with Stop, the track's body by its kind and, for every kind but
// a confession (whose body brings its own transport), the full controls.

#include "services/hymns/playback/hymn_track.h"
#include "shared/widgets/shell/shell_audio_surface.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <tuple>

class QVBoxLayout;

namespace lectorio {

class ConnectivityStore;
class DecoratedBox;
class HymnAudioPlaybackStore;
class HymnNowPlayingControls;
class HymnScoreSync;
class HymnNowPlayingSheet;
class HymnPreferencesStore;
class KitText;
class PaintedIconButton;

// The artwork of a Bible, letter or journal track (or its icon) and where the queue stands.
class DesktopNowPlayingQueueBody final : public QWidget {
    Q_OBJECT
public:
    // `artworkFile` is the player's local copy of the track's artwork, when it may be shown.
    DesktopNowPlayingQueueBody(const HymnTrack &track, int queueIndex, const std::optional<QString> &artworkFile,
                               QWidget *parent = nullptr);

    [[nodiscard]] bool showsArtwork() const { return _showsArtwork; }
    // Empty without a position label.
    [[nodiscard]] QString positionText() const;

private:
    KitText *_position = nullptr;
    bool _showsArtwork = false;
};

class DesktopNowPlayingPanel final : public ShellAudioSurface {
    Q_OBJECT
public:
    static constexpr int kWidth = 440;
    using ConfessionBody = std::function<QWidget *(const QString &trackId, QWidget *parent)>;

    // Without preferences a hymn shows as the other kinds do, with its artwork.
    DesktopNowPlayingPanel(HymnAudioPlaybackStore &player, ConnectivityStore &connectivity, ConfessionBody confessionBody,
                           HymnPreferencesStore *preferences = nullptr, QWidget *parent = nullptr);

    [[nodiscard]] bool present() const override;
    [[nodiscard]] QSize sizeHint() const override { return {kWidth, 600}; }

    [[nodiscard]] PaintedIconButton *stopButton() const { return _stop; }
    [[nodiscard]] QWidget *body() const { return _body; }
    // Null for a confession track.
    [[nodiscard]] HymnNowPlayingControls *controls() const { return _controls; }
    // The hymn's sheet once its score has loaded; null for other kinds.
    [[nodiscard]] HymnNowPlayingSheet *sheet() const { return _sheet; }
    [[nodiscard]] HymnScoreSync *scoreFollow() const { return _follow; }

private:
    void _onStore();
    void _rebuildBody(const HymnTrack &track);
    void _showHymnScore();

    QPointer<HymnAudioPlaybackStore> _player;
    ConnectivityStore &_connectivity;
    ConfessionBody _confessionBody;
    QPointer<HymnPreferencesStore> _preferences;
    HymnScoreSync *_follow = nullptr;
    HymnNowPlayingSheet *_sheet = nullptr;
    DecoratedBox *_card;
    QVBoxLayout *_column;
    PaintedIconButton *_stop;
    QWidget *_body = nullptr;
    HymnNowPlayingControls *_controls = nullptr;
    // What the body was built for: track id, kind, queue index, artwork.
    std::optional<std::tuple<QString, QString, int, std::optional<QString>>> _shown;
    bool _present = false;
};

} // namespace lectorio
