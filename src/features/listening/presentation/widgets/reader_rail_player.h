#pragma once

// The audio card in the side rail of the document readers. While the
// app-wide player is not playing this document it offers "Listen"; while it
// is, it is a small now-playing card with a scrubber and a transport. It
// follows every change of the player and keeps no state of its own.

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;
class HymnAudioPlaybackStore;
class KitText;
class PaintedIconButton;
class ReaderRailTransport;
class ScrubSlider;

// A slider over a recording with its position at the left and its length at
// the right; every change under the pointer seeks.
class ReaderRailScrubber final : public QWidget {
    Q_OBJECT
public:
    using Duration = std::chrono::milliseconds;

    explicit ReaderRailScrubber(std::function<void(Duration)> seek = {}, QWidget *parent = nullptr);

    void setTimes(Duration position, Duration duration);
    [[nodiscard]] ScrubSlider *slider() const { return _slider; }
    [[nodiscard]] QString positionText() const;
    [[nodiscard]] QString durationText() const;

private:
    ScrubSlider *_slider;
    KitText *_position;
    KitText *_duration;
};

// Seeks the player, while it is there, to where a scrubber is let go.
[[nodiscard]] std::function<void(ReaderRailScrubber::Duration)> seekingPlayer(QPointer<HymnAudioPlaybackStore> player);

struct ReaderRailDocument {
    // Whether the player's current track (none without one) is this document's narration.
    std::function<bool(const std::optional<QString> &trackId)> isActive;
    QString title;
    std::optional<QString> subtitle;
    // The document's artwork in a square of the given size.
    std::function<QWidget *(int size)> artworkBuilder;
    std::function<void()> onListen;
};

class ReaderRailPlayer final : public QWidget {
    Q_OBJECT
public:
    ReaderRailPlayer(HymnAudioPlaybackStore &player, ReaderRailDocument document, QWidget *parent = nullptr);

    [[nodiscard]] bool showsPlaying() const { return _showsPlaying; }
    [[nodiscard]] QWidget *idleView() const { return _idle; }
    [[nodiscard]] QWidget *playingView() const { return _playing; }
    [[nodiscard]] PaintedIconButton *closeButton() const { return _close; }
    [[nodiscard]] QWidget *listenButton() const { return _listen; }
    // Empty when the section line is not shown.
    [[nodiscard]] QString sectionText() const;
    [[nodiscard]] ReaderRailScrubber *scrubber() const { return _scrubber; }
    [[nodiscard]] ReaderRailTransport *transport() const { return _transport; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _sync();
    void _syncPlaying();
    [[nodiscard]] int _heightOf(QWidget *view) const;
    void _place();

    QPointer<HymnAudioPlaybackStore> _player;
    ReaderRailDocument _document;
    QWidget *_idle;
    QWidget *_playing;
    QWidget *_listen = nullptr;
    PaintedIconButton *_close = nullptr;
    QWidget *_sectionRow = nullptr;
    KitText *_section = nullptr;
    ReaderRailScrubber *_scrubber = nullptr;
    ReaderRailTransport *_transport = nullptr;
    AnimationController *_resize;
    int _fromHeight = 0;
    int _toHeight = 0;
    bool _showsPlaying = false;
    bool _synced = false;
};

} // namespace lectorio
