#pragma once

#include <QObject>

namespace lectorio {

// Whether a multi-touch pinch is in progress in the reader; the reader drops
// press highlights and ignores taps while it is.
class ReaderPinchSignal final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static ReaderPinchSignal &instance();

    [[nodiscard]] bool multiTouch() const { return _multiTouch; }

    void beginMultiTouch();
    void endMultiTouch();
    // Ends the pinch after the current gesture callback, unless a pinch
    // begins again before that.
    void endMultiTouchAfterGestureResolution();

Q_SIGNALS:
    void changed();

private:
    ReaderPinchSignal() = default;

    bool _multiTouch = false;
    bool _endPending = false;
};

} // namespace lectorio
