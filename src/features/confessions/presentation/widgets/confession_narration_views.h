#pragma once

// The small views of confession narration: the label pill of the section
// being read, the transport row and the now-playing line.

#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;
class PaintedIconButton;

// Active: a primary pill with an equaliser icon before the text view;
// inactive: the text view alone. The change animates over 240 ms.
class ConfessionAudioLabelPill final : public QWidget {
    Q_OBJECT
public:
    ConfessionAudioLabelPill(bool narrationActive, QWidget *textView, QWidget *parent = nullptr);

    [[nodiscard]] bool isNarrationActive() const { return _active; }
    void setNarrationActive(bool active);
    // 0 inactive … 1 active, as drawn now.
    [[nodiscard]] double activeness() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _active;
    QWidget *_icon;
    AnimationController *_blend;
};

struct ConfessionTransportActions {
    std::function<void()> back10;
    std::function<void()> forward10;
    std::function<void()> playPause;
    std::function<void()> previousSection; // none on the first section
    std::function<void()> nextSection;     // none on the last section
};

class ConfessionTransportControls final : public QWidget {
    Q_OBJECT
public:
    ConfessionTransportControls(bool playing, ConfessionTransportActions actions, QWidget *parent = nullptr);

    // Play or pause, and the sections either side, changed in place: a press lands on the button it was
    // aimed at and the keys stay on it. No section action dims its button.
    void setOffer(bool playing, std::function<void()> previousSection, std::function<void()> nextSection);

    [[nodiscard]] PaintedIconButton *previousButton() const { return _previous; }
    [[nodiscard]] PaintedIconButton *nextButton() const { return _next; }
    [[nodiscard]] PaintedIconButton *playPauseButton() const { return _playPause; }

private:
    PaintedIconButton *_previous;
    PaintedIconButton *_next;
    PaintedIconButton *_playPause;
};

// Centred: an equaliser icon and the text, at most two lines.
class ConfessionNowPlayingSectionLine final : public QWidget {
    Q_OBJECT
public:
    explicit ConfessionNowPlayingSectionLine(const QString &text, QWidget *parent = nullptr);
};

} // namespace lectorio
