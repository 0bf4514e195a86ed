#pragma once

// The sheet where the listener picks the narration speed: "Playback speed"
// over one row per offered speed, the current one checked.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// 0.75, 1, 1.25, 1.5, 1.75, 2.
[[nodiscard]] QList<double> playbackSpeeds();
// The speed without a fractional part when whole ("1", "2"), else in its shortest decimal form ("1.25").
[[nodiscard]] QString playbackSpeedNumber(double speed);

class PlaybackSpeedList final : public QWidget {
    Q_OBJECT
public:
    PlaybackSpeedList(double current, std::function<void(double)> onPick, QWidget *parent = nullptr);

    // The rows in order, each named by its label ("1.25x").
    [[nodiscard]] QList<QWidget *> rows() const { return _rows; }
    // None when no row equals the current speed exactly.
    [[nodiscard]] QWidget *checkedRow() const { return _checked; }

private:
    QList<QWidget *> _rows;
    QWidget *_checked = nullptr;
};

// Completes when the sheet closes; a tap hands its speed to onPick (not
// awaited) and closes the sheet.
QCoro::Task<> showPlaybackSpeedSheet(QPointer<QWidget> context, std::function<void(double)> onPick, double current);

} // namespace lectorio
