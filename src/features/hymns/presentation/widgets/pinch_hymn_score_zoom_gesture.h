#pragma once

// Wraps sheet music so that a pinch over it sets the score zoom within the
// view's range, with a "Zoom" badge.

#include <QPointer>
#include <QWidget>

namespace lectorio {

class HymnPreferencesStore;
class PinchTracker;

class PinchHymnScoreZoomGesture final : public QWidget {
    Q_OBJECT
public:
    // 1.0 inline, 3.0 full screen and in the now-playing view.
    PinchHymnScoreZoomGesture(QWidget *content, HymnPreferencesStore &store, double minZoom = 0.6,
                              double maxZoom = 1.0, QWidget *parent = nullptr);

    [[nodiscard]] PinchTracker *tracker() const { return _tracker; }
    // A host entering or leaving full screen widens or narrows the range.
    void setZoomBounds(double minZoom, double maxZoom)
    {
        _minZoom = minZoom;
        _maxZoom = maxZoom;
    }
    [[nodiscard]] double maxZoom() const { return _maxZoom; }

protected:
    // Ctrl and the wheel over the sheet zoom as a pinch does.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<HymnPreferencesStore> _store;
    double _minZoom;
    double _maxZoom;
    PinchTracker *_tracker;
};

} // namespace lectorio
