#pragma once

// The transport row of the document readers' rail player: previous and next
// section, ten-second skips and play or pause; and the time text every
// now-playing view writes under its scrubber.

#include <QFont>
#include <QWidget>

#include <chrono>
#include <functional>

namespace lectorio {

class PaintedIconButton;

// Minutes within the hour and seconds, two digits each ("03:07"); hours are dropped.
[[nodiscard]] QString playbackClockText(std::chrono::milliseconds time);
// The times' font: 11.5 (drawn muted).
[[nodiscard]] QFont playbackClockFont(double pixelSize = 11.5);

struct ReaderRailTransportState {
    bool playing = false;
    std::function<void()> back;
    std::function<void()> forward;
    std::function<void()> playPause;
    // Absent when there is no such section.
    std::function<void()> previousSection;
    std::function<void()> nextSection;
};

class ReaderRailTransport final : public QWidget {
    Q_OBJECT
public:
    explicit ReaderRailTransport(ReaderRailTransportState state = {}, QWidget *parent = nullptr);

    void setState(ReaderRailTransportState state);
    [[nodiscard]] PaintedIconButton *previousButton() const { return _previous; }
    [[nodiscard]] PaintedIconButton *backButton() const { return _back; }
    [[nodiscard]] PaintedIconButton *playButton() const { return _play; }
    [[nodiscard]] PaintedIconButton *forwardButton() const { return _forward; }
    [[nodiscard]] PaintedIconButton *nextButton() const { return _next; }

private:
    PaintedIconButton *_previous;
    PaintedIconButton *_back;
    PaintedIconButton *_play;
    PaintedIconButton *_forward;
    PaintedIconButton *_next;
};

} // namespace lectorio
