#pragma once

// The transport under the score player: a seek slider that the player
// follows during the drag, then the play button, the "Piano"/"Organ" choice,
// the speed chip and "m:ss / m:ss". It shows what it is given.

#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;
class HymnScoreSpeedButton;
class KitText;
class PaintedIconButton;
class ScrubSlider;

struct HymnScoreTransportState {
    bool playing = false;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    // Labels that have a recording.
    QSet<QString> instruments;
    QString currentInstrument;
    double rate = 1.0;
};

struct HymnScoreTransportActions {
    std::function<void()> onToggle;
    std::function<void(qint64)> onSeek;
    std::function<void(QString)> onSelectInstrument;
    std::function<void(double)> onSetRate;
};

// Exactly two segments, "Piano" then "Organ"; one without a recording is dimmed and inert.
class HymnScoreInstrumentChoice final : public QWidget {
    Q_OBJECT
public:
    explicit HymnScoreInstrumentChoice(std::function<void(QString)> onSelect, QWidget *parent = nullptr);

    static const QStringList &labels();
    void setState(const QSet<QString> &instruments, const QString &current);
    [[nodiscard]] bool isSegmentEnabled(const QString &label) const { return _instruments.contains(label); }
    [[nodiscard]] const QString &current() const { return _current; }
    [[nodiscard]] QRect segmentRect(int index) const;

    [[nodiscard]] QSize sizeHint() const override { return {180, 32}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {96, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void(QString)> _onSelect;
    QSet<QString> _instruments;
    QString _current;
    // The fill moves from the previous choice to the current one.
    QString _previous;
    AnimationController *_fade;
};

class HymnScoreTransport final : public QWidget {
    Q_OBJECT
public:
    HymnScoreTransport(HymnScoreTransportState state, HymnScoreTransportActions actions, QWidget *parent = nullptr);

    // "1:15", "62:05": minutes unpadded and unbounded; negative times read 0:00.
    [[nodiscard]] static QString _fmt(qint64 ms);

    void setState(const HymnScoreTransportState &state);
    [[nodiscard]] ScrubSlider *slider() const { return _slider; }
    [[nodiscard]] PaintedIconButton *playButton() const { return _play; }
    [[nodiscard]] HymnScoreInstrumentChoice *instrumentChoice() const { return _choice; }
    [[nodiscard]] HymnScoreSpeedButton *speedButton() const { return _speed; }
    [[nodiscard]] QString timesText() const;

private:
    HymnScoreTransportState _state;
    HymnScoreTransportActions _actions;
    ScrubSlider *_slider;
    PaintedIconButton *_play;
    HymnScoreInstrumentChoice *_choice;
    HymnScoreSpeedButton *_speed;
    KitText *_times;
};

} // namespace lectorio
